# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the package and install tests: builds the .deb, and checks what an
# installed tree holds. Callers set -euo pipefail and define fail().

# build_deb BUILD_DIR OUT_DIR: runs cpack on the build tree and prints the .deb's path.
build_deb() {
    cpack --config "$1/CPackConfig.cmake" -B "$2" >/dev/null 2>&1 || fail "cpack failed"
    local debs=("$2"/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
    echo "${debs[0]}"
}

# A gzip file without its name or a time in the header, as Debian wants it.
check_gzip() {
    gzip -t "$1" || fail "$1 is not gzip"
    # Flags at byte 3 (no name, no comment), then the modification time, all zero.
    [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' ')" = 0000000000 ] ||
        fail "$1 keeps a name or a time in its gzip header"
}

# check_installed PREFIX APP_ID VERSION THEME_ICONS_TEST: the program, its desktop
# entry, AppStream metadata and icons at every size, all agreeing, and the
# licence, history and manual page, under PREFIX (usr/ of a package, or where
# cmake --install put them).
check_installed() {
    local prefix=$1 id=$2 version=$3 icons_test=$4
    local desktop=$prefix/share/applications/$id.desktop
    local metainfo=$prefix/share/metainfo/$id.metainfo.xml
    [ -f "$desktop" ] || fail "no desktop entry $id.desktop"
    [ -f "$metainfo" ] || fail "no AppStream metadata $id.metainfo.xml"
    local exec_name icon_name
    exec_name=$(sed -n 's/^Exec=//p' "$desktop")
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an executable in bin"
    [ "$icon_name" = "$id" ] || fail "Icon=$icon_name is not the program's id"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
        fail "the AppStream metadata names no GPL-3.0-or-later licence"
    local report
    report=$(NIROMAR_ICON_THEME=$prefix/share/icons/hicolor QT_QPA_PLATFORM=offscreen \
        "$icons_test" 2>&1) ||
        fail "the theme's icons are not the drawing at every size:"$'\n'"$report"

    local doc=$prefix/share/doc/niromar
    [ "$(head -1 "$doc/copyright")" = \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
        fail "the copyright file is not machine-readable"
    grep -q '^License: GPL-3.0-or-later$' "$doc/copyright" ||
        fail "the copyright names no GPL-3.0-or-later"
    check_gzip "$doc/changelog.gz"
    [ "$(zcat "$doc/changelog.gz" | head -1)" = "niromar ($version) unstable; urgency=medium" ] ||
        fail "the changelog does not start with version $version"

    local manual=$prefix/share/man/man1/niromar.1.gz
    check_gzip "$manual"
    # As lintian reads a manual page: any warning from the formatter is a fault.
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" \
        2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page has faults: $warnings"
    local page
    page=$(MANWIDTH=80 man -l "$manual" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "SEE ALSO"; do
        grep -q "^$section\$" <<<"$page" || fail "the manual page has no $section"
    done
    # Each option that the program's own usage lists, such as "-h, --help", is
    # in the manual page too; the program answers them with no display.
    local program=$prefix/bin/$exec_name usage options option
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)" = "niromar $version" ] ||
        fail "niromar --version does not print niromar $version"
    usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || fail "niromar --help failed"
    mapfile -t options < <(sed -n 's/^  \(-[^ ,]*\(, --[^ ]*\)\?\) .*/\1/p' <<<"$usage")
    [ ${#options[@]} -gt 0 ] || fail "niromar --help lists no options:"$'\n'"$usage"
    for option in "${options[@]}"; do
        grep -Fq -- "$option" <<<"$page" || fail "the manual page does not name $option"
    done
    grep -Eq 'Any +other +argument +is +ignored' <<<"$page" ||
        fail "the manual page does not say that any other argument is ignored"
}
