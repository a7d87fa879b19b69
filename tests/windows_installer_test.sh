#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer under Wine, in a prefix of its own on a private X
# server: it installs silently (/S) for the user, with a Start-menu shortcut
# to the program and its icon, and an entry in the list of installed programs;
# the installed program starts; its uninstaller, also silent, takes away every
# file, the shortcut and the entry, leaving the prefix's files as they were.
# Usage: windows_installer_test.sh SETUP_EXE
set -uo pipefail
source "$(dirname "$0")/../scripts/xsession.sh"
setup=$1
failures=0
expect() { # description, command that must succeed
    local what=$1; shift
    if "$@" >/dev/null; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
# wait_for DESCRIPTION COMMAND...: up to a minute, for the command to succeed.
wait_for() {
    local what=$1 deadline=$((SECONDS + 60)); shift
    until "$@" >/dev/null 2>&1; do
        if [ $SECONDS -ge $deadline ]; then
            echo "FAIL: $what (waited 60 s)"
            failures=$((failures + 1))
            return 1
        fi
        sleep 0.2
    done
    echo "ok: $what"
}

start_x_session || exit 1
# No Wine Mono or Gecko: a new prefix would offer to download them.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; end_x_session' EXIT
wineboot --init && wineserver -w
# Every file of the prefix but those Wine itself rewrites as it runs.
files() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort); }
files >"$work/before"

wine "$setup" /S
wineserver -w
folder=$(find "$WINEPREFIX/drive_c/users" -type d -path '*/AppData/Local/Programs/niromar' | head -n 1)
expect "installed in the user's own program folder" test -n "$folder"
for file in niromar.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libssp-0.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll uninstall.exe; do
    expect "installed: $file" test -f "$folder/$file"
done
shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Niromar.lnk' | head -n 1)
expect "a Start-menu shortcut" test -n "$shortcut"
# A shortcut names its target and its icon's file in UTF-16.
expect "the shortcut starts niromar.exe, with its icon" \
    test "$(strings -a -el "${shortcut:-/dev/null}" | grep -ci 'niromar\\niromar.exe')" -ge 1
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\niromar'
expect "listed among the installed programs" wine reg query "$key" /v DisplayVersion

wine "$folder/niromar.exe" &
wait_for "the installed program shows its instructions" \
    xdotool search --onlyvisible --name '^التعليمات$'
wineserver -k
wineserver -w

# The uninstaller runs a copy of itself from the temporary folder, which
# Windows deletes at the next start (wineboot --restart plays that start); the
# empty folder that held it stays, as NSIS leaves it on Windows too.
wine "$folder/uninstall.exe" /S
wineserver -w
wineboot --restart
wineserver -w
expect "the program's folder is gone" test ! -e "$folder"
expect "the shortcut is gone" test ! -e "$shortcut"
expect "no longer listed among the installed programs" bash -c "! wine reg query '$key'"
files | grep -v '^\./users/[^/]*/Temp/~nsu[^/]*\.tmp$' >"$work/after"
left=$(diff "$work/before" "$work/after")
expect "the prefix's files are as before" test -z "$left"
[ -z "$left" ] || printf 'changed:\n%s\n' "$left"

[ "$failures" -eq 0 ]
