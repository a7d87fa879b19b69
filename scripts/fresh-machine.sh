#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tries the project as a new user would, on a Debian 12 made from nothing the
# way Debian's official images are: the important packages with git, sudo and
# ca-certificates, apt's sources in deb822 form with Signed-By and no
# sources.list. Clones the committed HEAD into it, runs the README's commands
# there, each in a chroot with /proc, /sys and /dev, and reports each one's
# status, time and processor time; then checks that apt still works (apt-get update and an
# install) and that no file under /etc/apt was left that no package owns.
# Nothing comes from this machine's caches: packages are downloaded anew, and
# Qt for Windows and the web built from nothing. The root and everything
# running in it go when the script ends, interrupted or not; the logs stay.
#   scripts/fresh-machine.sh [--cores LIST] [COMMAND...]
#     --cores LIST  runs everything on those cores only (taskset -c LIST), as
#                   the README's timings on two cores: --cores 0,1
#     COMMAND...    the commands to run, from the project's folder; by default
#                   the README's: scripts/run.sh, then scripts/test.sh --full
# Needs root and the network; installs mmdebstrap and slirp4netns where missing.
set -euo pipefail

# Inside the root's own namespaces (see below): mounts what a booted system
# has, runs each command in a chroot, and reports. The mounts belong to the
# namespace and vanish with it.
if [ "${1:-}" = --inside ]; then
    target=$2 logs=$3
    shift 3
    mount -t proc proc "$target/proc"
    mount --rbind /sys "$target/sys"
    mount --rbind /dev "$target/dev"
    mount -t tmpfs tmpfs "$target/run"
    # The root's own network (see below), its loopback, and slirp4netns's
    # name server.
    ip link set lo up
    until ip link show tap0 >/dev/null 2>&1; do sleep 0.1; done
    echo 'nameserver 10.0.2.3' >"$target/etc/resolv.conf"
    certificates=()
    [ ! -f "$target/root/.network-certificates.crt" ] ||
        certificates=(NODE_EXTRA_CA_CERTS=/root/.network-certificates.crt)
    in_root() {
        chroot "$target" env -i HOME=/root TERM="${TERM:-dumb}" "${certificates[@]}" \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "$1"
    }
    minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
    # The processor time the commands have taken so far, in seconds, into
    # $used: a figure that, unlike their time, does not grow when others
    # share the cores. Read here, not in a subshell, which has its own.
    ticks=$(getconf CLK_TCK)
    processor_time() {
        local stat
        read -r -a stat </proc/self/stat
        used=$(((stat[15] + stat[16]) / ticks))
    }
    # What no package owns under /etc/apt: a command must leave none behind.
    unowned_apt_files() {
        in_root 'find /etc/apt -type f | sort | while read -r file; do
                     dpkg -S "$file" >/dev/null 2>&1 || echo "$file"; done'
    }
    unowned_before=$(unowned_apt_files)
    failed=0 number=0
    for command in "$@"; do
        name=${command//[^A-Za-z0-9.-]/_}
        log="$logs/$((++number))-${name:0:40}.log"
        started=$SECONDS
        processor_time
        before=$used
        status=0
        in_root "cd /root/niromar && $command" >"$log" 2>&1 </dev/null || status=$?
        outcome="status $status"
        # scripts/run.sh builds, then ends with status 1 and says so where
        # there is no display to show the window on, as here.
        if [ "$command" = scripts/run.sh ] && [ $status -eq 1 ] &&
            tail -n 2 "$log" | grep -q 'no display to open a window on'; then
            outcome="status 1, no display, as expected"
            status=0
        fi
        processor_time
        echo "$command: $outcome, $(minutes $((SECONDS - started))), $((used - before)) s of processor time"
        if [ $status -ne 0 ]; then
            failed=1
            echo "  FAILED; the end of $log:"
            tail -n 30 "$log" | sed 's/^/    /'
        fi
    done
    # apt as the user will use it next: the lists, then a package to install.
    log="$logs/apt.log"
    if in_root 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y hello && hello' \
        >"$log" 2>&1 </dev/null; then
        echo "apt afterwards: apt-get update and apt-get install hello work"
    else
        failed=1
        echo "apt afterwards: FAILED; the end of $log:"
        tail -n 20 "$log" | sed 's/^/    /'
    fi
    left=$(comm -13 <(echo "$unowned_before") <(unowned_apt_files) | paste -sd' ' -)
    if [ -n "$left" ]; then
        failed=1
        echo "/etc/apt afterwards: FAILED, left behind, owned by no package: $left"
    else
        echo "/etc/apt afterwards: no file left behind that no package owns"
    fi
    exit $failed
fi

cores=''
if [ "${1:-}" = --cores ]; then
    cores=$2
    shift 2
fi
[ $# -gt 0 ] || set -- scripts/run.sh 'scripts/test.sh --full'
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine: run it as root (it makes a root file system)" >&2; exit 1; }
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$project/scripts/apt.sh"
install_missing mmdebstrap slirp4netns
pin=()
[ -z "$cores" ] || pin=(taskset -c "$cores")

head=$(git -C "$project" rev-parse HEAD)
work=$(mktemp -d "${TMPDIR:-/var/tmp}/niromar-fresh-XXXXXX")
logs=$(mktemp -d "${TMPDIR:-/var/tmp}/niromar-fresh-logs-XXXXXX")
target="$work/root"
inside='' network=''
# The namespaces take the mounts and every process started in the root with
# them when their first process ends; only the files are left to remove, and
# they are removed only where nothing is mounted any more.
# shellcheck disable=SC2317 # the traps below call it
clean_up() {
    trap - EXIT INT TERM
    if [ -n "$inside" ]; then
        # unshare waits on for its child whatever it is sent but SIGKILL; its
        # death (--kill-child) ends the namespace's processes and mounts.
        kill -KILL "$inside" 2>/dev/null || true
        wait "$inside" 2>/dev/null || true
    fi
    [ -z "$network" ] || kill "$network" 2>/dev/null || true
    if grep -q " $work" /proc/self/mountinfo; then
        echo "fresh-machine: $work still has mounts; left in place" >&2
    else
        rm -rf --one-file-system "$work"
    fi
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "Making a Debian 12 root in $target; logs in $logs"
started=$SECONDS
# Debian's official images keep their sources in deb822 form, with the
# archive's keyring named, and no sources.list.
sources='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
"${pin[@]}" mmdebstrap --variant=important --include=git,sudo,ca-certificates \
    --customize-hook='rm -f "$1/etc/apt/sources.list"' \
    --customize-hook="printf '%s\n' '$sources' >\"\$1/etc/apt/sources.list.d/debian.sources\"" \
    bookworm "$target" http://deb.debian.org/debian >"$logs/mmdebstrap.log" 2>&1 || {
    tail -n 30 "$logs/mmdebstrap.log" >&2
    exit 1
}
# The root reaches out through this machine's network: where this machine's
# node is told to trust certificates of the network's own (a proxy's, in
# NODE_EXTRA_CA_CERTS), npm in the root is told so too, and nothing else is.
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
    cp "$NODE_EXTRA_CA_CERTS" "$target/root/.network-certificates.crt"
fi
git clone -q "$project" "$target/root/niromar"
git -C "$target/root/niromar" checkout -q "$head"
echo "Root made in $((SECONDS - started)) s; running at $head${cores:+, on cores $cores}:"

# The root has its own network, as another machine would: its X servers'
# abstract sockets, which X clients try first, are then its own, and not
# those of servers outside with the same display number. slirp4netns gives it
# a way out through this machine's, for apt.
"${pin[@]}" unshare --pid --fork --kill-child --mount --propagation private --net \
    bash "$project/scripts/fresh-machine.sh" --inside "$target" "$logs" "$@" &
inside=$!
until first=$(pgrep -P "$inside"); do sleep 0.1; done
slirp4netns --configure --mtu=65520 --disable-host-loopback "$first" tap0 >"$logs/slirp4netns.log" 2>&1 &
network=$!
status=0
wait "$inside" || status=$?
inside=''
exit $status
