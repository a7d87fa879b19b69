#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb from the build tree, unpacks it into a throwaway root and
# checks what a desktop user gets: the program, its desktop entry, AppStream
# metadata, icons, copyright, changelog and manual page, and the package's
# version and dependencies, which the source package in debian/ gives its own.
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

# The source package builds this package as Debian builds it: debian/control
# gives it the same section, home page, description and recommendations, and
# names the same dependencies that dpkg-shlibdeps does not find (it finds the
# libraries, for both). A release's upstream tarball has no debian/.
control=$(dirname "$0")/../debian/control
[ -f "$control" ] || exit 0
control_field() {
    perl -MDpkg::Control::Info -e '
        my ($file, $field) = @ARGV;
        my $info = Dpkg::Control::Info->new($file);
        print $info->get_pkg_by_name("niromar")->{$field} // $info->get_source->{$field} // "";
    ' "$control" "$1"
}
# named RELATIONS: the packages a relation field names, one a line, but
# libraries and substitution variables.
named() {
    tr ',' '\n' <<<"$1" | sed -E 's/^[[:space:]]+//; s/[[:space:]]*\(.*//; s/[[:space:]]+$//' |
        grep -Ev '^(lib.*|\$\{.*\})?$' | sort
}
[ "$(named "$depends")" = "$(named "$(control_field Depends)")" ] ||
    fail "Depends: $depends; debian/control: $(control_field Depends)"
for field in Section Homepage Recommends; do
    [ "$(dpkg-deb -f "$deb" "$field")" = "$(control_field "$field")" ] ||
        fail "$field: $(dpkg-deb -f "$deb" "$field"); debian/control: $(control_field "$field")"
done
[ "$(dpkg-deb -f "$deb" Description | sed 's/^ //')" = "$(control_field Description)" ] ||
    fail "the description is not debian/control's"
