#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source package from the project's tracked files, then, as
# Debian builds it, the binary packages from it in a clean Debian 12 chroot of
# their own with no network, and checks them: lintian --pedantic finds nothing
# on the .changes, the .dsc and the .debs; autopkgtest passes on the built
# packages in another clean chroot; a second build, at another time, in another
# build path and time zone, without running the tests, gives the same .debs,
# which diffoscope compares.
#
# Usage: scripts/debian-package.sh [OUT_DIR]   (build-debian/ by default)
#        NIROMAR_JOBS=N sets the build's and its tests' parallel jobs.
#
# Needs root (the chroots) and Debian's archive (the chroot, the build's and the
# tests' packages). The base chroot, a tarball made by mmdebstrap, is kept in
# the project's cache, with the packages downloaded into it; it is made anew
# when its recipe changes or once it is a week old, to take Debian's updates.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/apt.sh"

# The tools: mmdebstrap makes the chroot, pbuilder builds in it and runs
# autopkgtest there, lintian checks, diffoscope compares, and dpkg-dev builds
# the source package.
debian_packages=(mmdebstrap pbuilder lintian diffoscope-minimal dpkg-dev xz-utils)
install_missing "${debian_packages[@]}"

out=$(realpath -m "${1:-$root/build-debian}")
cache=${NIROMAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/niromar}/debian
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
step_start=$SECONDS

fail() { echo "FAIL: $*" >&2; exit 1; }
# step NAME LOG COMMAND...: runs the command with its output in LOG, says how
# long it took, and shows the log's end when it fails.
step() {
    local name=$1 log=$2 start=$SECONDS
    shift 2
    echo "== $name"
    if ! "$@" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        fail "$name failed; the whole log is $log"
    fi
    echo "   $((SECONDS - start)) s"
}

# The source package. ----------------------------------------------------------
source_name=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Source)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
upstream=${version%-*}
"${sudo[@]}" rm -rf "$out"
mkdir -p "$out/source"
# The tracked files as they are now, changes not yet committed included.
# (The stash commit is never stored, so whose name it carries does not matter.)
tree=$(git -C "$root" -c user.name=niromar -c user.email=niromar@localhost stash create)
tree=${tree:-HEAD}
# The upstream tarball: the project's files without debian/, as a release has them.
git -C "$root" archive --format=tar --prefix="$source_name-$upstream/" "$tree" -- . ':(exclude)debian' |
    xz -6 -T1 >"$out/source/${source_name}_$upstream.orig.tar.xz"
git -C "$root" archive --format=tar --prefix="$source_name-$upstream/" "$tree" | tar -x -C "$out/source"
step "source package ${source_name}_$version" "$out/source.log" \
    sh -c "cd '$out/source' && dpkg-source --build '$source_name-$upstream'"
dsc=$out/source/${source_name}_$version.dsc
rm -rf "${out:?}/source/$source_name-$upstream"

# The base chroot: Debian 12 with what building needs (the buildd variant),
# kept under a key of its recipe. --------------------------------------------------
suite=bookworm
mirror=http://deb.debian.org/debian
recipe=(--variant=buildd --mode=root --format=tar --components=main
        "--aptopt=Acquire::Languages \"none\""
        "$suite" - "deb $mirror $suite main" "deb $mirror $suite-updates main"
        "deb $mirror-security $suite-security main")
key=$(printf '%s\n' "${recipe[@]}" "$(dpkg-query -W -f='${Version}' mmdebstrap)" | sha256sum | cut -c1-12)
base=$cache/$suite-buildd-$key.tar.gz
mkdir -p "$cache/aptcache"
exec 9>"$cache/base.lock"
flock 9
if [ -f "$base" ] && [ -n "$(find "$base" -mtime +6)" ]; then
    echo "The base chroot is a week old: making it anew for Debian's updates"
    rm -f "$base"
fi
if [ ! -f "$base" ]; then
    # Base chroots of other recipes are of no further use.
    rm -f "$cache"/$suite-buildd-*.tar.gz
    step "base chroot $base (mmdebstrap)" "$out/mmdebstrap.log" \
        bash -o pipefail -c '"$@" | gzip -n >"'"$base.tmp"'"' bash "${sudo[@]}" mmdebstrap "${recipe[@]}"
    mv "$base.tmp" "$base"
fi
flock -u 9

# pbuilder's settings, all of them here: nothing is read from or written to the
# machine's own configuration beyond pbuilder's defaults. BUILDDIR is where the
# source is unpacked in the chroot; the build runs as an unprivileged user with
# no network.
pbuilder_config() {
    cat <<EOF
BUILDDIR=$1
USENETWORK=$2
APTCACHEHARDLINK=no
AUTOCLEANAPTCACHE=yes
USECGROUP=no
PBUILDERSATISFYDEPENDSCMD=/usr/lib/pbuilder/pbuilder-satisfydepends-apt
SOURCE_ONLY_CHANGES=no
HOOKDIR=$out/hooks
EOF
}
# The base chroot keeps no package lists: they are fetched before the build
# dependencies are installed, while the network is still there.
mkdir -p "$out/hooks"
printf '#!/bin/sh\nset -e\napt-get update -qq\n' >"$out/hooks/D10update"
chmod +x "$out/hooks/D10update"
# pbuilder in a mount namespace of its own, where it can be had: the chroot's
# /proc, /sys and /dev mounts are nobody else's to hold open (stress-ng's disk
# stressor opens every mount point there is as it starts, and pbuilder waits
# for ever to unmount a busy one), and they go with it whatever way it ends.
# Inside a chroot whose root is no mount point, the namespace's mounts cannot
# be made private, and pbuilder mounts in the machine's own namespace.
pbuilder=(pbuilder)
if "${sudo[@]}" unshare --mount --propagation private true 2>/dev/null; then
    pbuilder=(unshare --mount --propagation private pbuilder)
fi
# pbuild OUT BUILDDIR [PBUILDER_OPTION...]: builds the source package in a
# fresh chroot into OUT, with NIROMAR_JOBS parallel jobs (as many as there are
# processors by default; a shared machine asks for fewer).
pbuild() {
    local result=$1 builddir=$2
    shift 2
    mkdir -p "$result" "$out/place"
    pbuilder_config "$builddir" no >"$result.pbuilderrc"
    "${sudo[@]}" env DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=${NIROMAR_JOBS:-$(nproc)}" \
        "${pbuilder[@]}" build --configfile "$result.pbuilderrc" --basetgz "$base" \
        --buildplace "$out/place" --aptcache "$cache/aptcache" --buildresult "$result" "$@" "$dsc"
}

# The build, its tests run, into first/. ---------------------------------------
step "binary packages, built in a clean chroot with no network (pbuilder)" "$out/first.log" \
    pbuild "$out/first" /build
changes=("$out"/first/*.changes)
debs=("$out"/first/*.deb)
[ ${#changes[@]} -eq 1 ] && [ -f "${changes[0]}" ] || fail "no single .changes: ${changes[*]}"
ls -l "${debs[@]}"

# lintian on the .changes, which names the .dsc and every .deb; its strictest,
# with the informational tags too: any tag is a fault. (It warns when run as
# root, which is no finding.)
echo "== lintian --pedantic on $(grep -Eo '[^ ]+\.(dsc|deb)$' "${changes[0]}" | sort -u | xargs) and the .changes"
lintian_start=$SECONDS
tags=$(lintian --pedantic --display-info --fail-on none "${changes[0]}" 2> >(grep -v 'root privileges' >&2))
[ -z "$tags" ] || { printf '%s\n' "$tags"; fail "lintian reports the tags above"; }
echo "   no tags; $((SECONDS - lintian_start)) s"

# autopkgtest: the package's own tests on the installed packages, in another
# fresh chroot, which installs them and what the tests need from the archive.
# Its results (each test's log, the summary) land in first/autopkgtest/, which
# the chroot gets bound from outside.
cat >"$out/autopkgtest.sh" <<'EOF'
#!/bin/sh
set -eu
results=$1
cd /build
apt-get update -qq
apt-get install -y -qq --no-install-recommends autopkgtest apt-utils >/dev/null
status=0
autopkgtest --output-dir "$results" ./*.deb ./*.dsc -- null || status=$?
echo "autopkgtest summary:"
cat "$results/summary"
echo "autopkgtest ended with status $status"
exit $status
EOF
pbuilder_config /build yes >"$out/autopkgtest.pbuilderrc"
# The build made the source package anew beside the .debs, as the .changes
# names it: that one goes with them.
inputs=()
for file in "$out"/first/*.deb "$out"/first/*.dsc "$out"/first/*.tar.*; do
    inputs+=(--inputfile "$file")
done
results=$out/first/autopkgtest
mkdir -p "$results"
step "autopkgtest on the built packages in a clean chroot" "$out/autopkgtest.log" \
    "${sudo[@]}" "${pbuilder[@]}" execute --configfile "$out/autopkgtest.pbuilderrc" --basetgz "$base" \
    --buildplace "$out/place" --aptcache "$cache/aptcache" --bindmounts "$results" "${inputs[@]}" \
    -- "$out/autopkgtest.sh" "$results"
sed -n '/^autopkgtest summary:$/,/^autopkgtest ended/p' "$out/autopkgtest.log" | grep -v '^autopkgtest ended'

# Reproducible: a second build, later, elsewhere, in another time zone, with
# another number of parallel jobs (so in another order), and with the nocheck
# build profile, which builds no tests and must not change the packages
# either. (pbuilder sets the umask and the locale itself.) ---------------------------
build_again() {
    local jobs=${NIROMAR_JOBS:-$(nproc)}
    NIROMAR_JOBS=$((jobs > 1 ? (jobs + 1) / 2 : 2)) DEB_BUILD_OPTIONS=nocheck TZ=XYZ-14 \
        pbuild "$out/second" /build/elsewhere/deeper --profiles nocheck
}
step "binary packages again: another build path, time zone and job count, no tests" "$out/second.log" build_again
for deb in "${debs[@]}"; do
    again=$out/second/${deb##*/}
    [ -f "$again" ] || fail "the second build made no ${deb##*/}"
    diffoscope --text "$out/${deb##*/}.diffoscope.txt" "$deb" "$again" >/dev/null ||
        { head -n 80 "$out/${deb##*/}.diffoscope.txt" >&2; fail "${deb##*/} differs between the builds"; }
done
echo "== the two builds gave the same $(printf '%s ' "${debs[@]##*/}")(diffoscope)"
echo "Debian package: all steps passed in $((SECONDS - step_start)) s; the packages are in $out/first"
