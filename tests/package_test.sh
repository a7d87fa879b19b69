#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb from the build tree, unpacks it into a throwaway root and
# checks what a desktop user gets: the program, its desktop entry, AppStream
# metadata, icons, copyright, changelog and manual page, and the package's
# version and dependencies.
# Usage: package_test.sh BUILD_DIR APP_ID THEME_ICONS_TEST
set -euo pipefail
build=$1 id=$2 icons_test=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/package.sh"

deb=$(build_deb "$build" "$work/out")
root=$work/root
dpkg-deb -x "$deb" "$root"

# Fields.
[ "$(dpkg-deb -f "$deb" Package)" = niromar ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.00 ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = misc ] || fail "Section: $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
# The fonts and the platform plugins are loaded, not linked; libqt6widgets6
# shows that dpkg-shlibdeps found the linked libraries.
for package in fonts-dejavu-core fonts-hosny-amiri qt6-qpa-plugins libqt6widgets6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"

check_installed "$root/usr" "$id" 1.00 "$icons_test"
# Debian keeps the licence's text in /usr/share/common-licenses, for every package.
[ ! -e "$root/usr/share/licenses" ] || fail "the package carries a copy of the licence text"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate-tree --no-net --pedantic --strict "$root"
