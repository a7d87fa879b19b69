#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb from the build tree, unpacks it into a throwaway root and
# checks what a desktop user gets: the program, its desktop entry, AppStream
# metadata and icon, all agreeing, and the package's version and dependencies.
# Usage: package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root"

# Fields.
[ "$(dpkg-deb -f "$deb" Package)" = niromar ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.00 ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
# The fonts and the platform plugins are loaded, not linked; libqt6widgets6
# shows that dpkg-shlibdeps found the linked libraries.
for package in fonts-dejavu-core fonts-kacst qt6-qpa-plugins libqt6widgets6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"

# Contents: the desktop entry names the program and an icon that the package
# holds, and the AppStream metadata launches that entry.
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry $id.desktop"
[ -f "$metainfo" ] || fail "no AppStream metadata $id.metainfo.xml"
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an executable in usr/bin"
icon=$root/usr/share/icons/hicolor/32x32/apps/$icon_name.png
[ -f "$icon" ] || fail "Icon=$icon_name is not in the hicolor theme at 32x32"
# A PNG's signature, then the width and height of its header, big-endian.
[ "$(od -An -tx1 -N8 "$icon" | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon_name.png is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$icon" | xargs)" = "0 0 0 32 0 0 0 32" ] || fail "$icon_name.png is not 32x32"
desktop-file-validate "$desktop"
appstreamcli validate-tree --no-net --pedantic --strict "$root"
