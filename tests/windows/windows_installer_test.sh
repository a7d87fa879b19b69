#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer under Wine, in a prefix of its own on a private X
# server, silent (/S) throughout: it installs for the user, with a Start-menu
# shortcut named as the windows name the program, and an entry, with its size,
# in the list of installed programs; the installed program starts; while it
# runs, neither the uninstaller nor the installer touches a file and both say
# they failed; an uninstaller that cannot delete a file says it failed and
# stays; a second install goes where the first went, a folder of the
# user's choosing included; the uninstaller takes away every file it
# installed, and the shortcut and the entry only while they are its own, and
# what the install made besides, the folders above a chosen one, the list of
# installed programs' own key, its copy's temporary folder, and nothing that
# was there before, leaving the prefix's files as they were. The entry links
# to the program's home page; the uninstaller is drawn at the screen's scale.
# Usage: windows_installer_test.sh SETUP_EXE HOME_PAGE
set -uo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
setup=$1 home_page=$2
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
# Wine names the files it makes in the locale's character set: the folder of
# Arabic letters comes out as such only in a UTF-8 one, whatever the caller's.
export LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null; end_x_session' EXIT
wineboot --init && wineserver -w
# Every file of the prefix but those Wine itself rewrites as it runs.
files() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort); }
# Each file with its size and time, to tell a file left untouched.
stamps() { (cd "$1" && find . -type f -printf '%p %s %T@\n' | sort); }
files >"$work/before"

# The name the questionnaire's title gives the program, in the tests' own record of it
# (the window Form1's title, its first word).
name=$(sed -n 's/^ *{"Form1", "", " *\([^ ]*\) .*/\1/p' "$(dirname "$0")/../record/content.h")
# A value of the program's entry in the list of installed programs, as
# regedit exports it (in UTF-16; reg query would print in the console's
# code page): a text unquoted, a number in decimal; nothing without the entry.
entry() {
    rm -f "$work/entry.reg"
    wine regedit /E "Z:$work/entry.reg" \
        'HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\niromar' >/dev/null 2>&1
    [ -f "$work/entry.reg" ] || return 0
    iconv -f utf-16 -t utf-8 "$work/entry.reg" | tr -d '\r' | python3 -c '
import re, sys
for line in sys.stdin:
    found = re.match(r"\"%s\"=(?:\"(.*)\"|dword:([0-9a-f]+))$" % re.escape(sys.argv[1]), line.strip())
    if found:
        print(found.group(1).replace("\\\\", "\\") if found.group(1) is not None else int(found.group(2), 16))
' "$1"
}
# The installer, silent, into FOLDER where one is given, waited for. NSIS reads
# /D= unquoted, last on its command line, which wine would quote where the
# folder has a space: cmd passes the line on as it is.
install() { # [FOLDER]
    wine cmd /c "start /wait $(winepath -w "$setup") /S${1:+ /D=$1}"
    local status=$?
    wineserver -w
    return $status
}
# The uninstaller of FOLDER, silent, run where it is (as its copy in the
# temporary folder would run it) so that its exit status reaches the test.
uninstall_in_place() {
    wine "$1/uninstall.exe" /S "_?=$(winepath -w "$1")"
}
# The uninstaller as a user runs it: it runs a copy of itself from the temporary
# folder, which Windows deletes at the next start (wineboot --restart plays that
# start); the empty folder that held it stays, as NSIS leaves it on Windows too.
uninstall() {
    wine "$1/uninstall.exe" /S
    wineserver -w
    wineboot --restart
    wineserver -w
}
# The Unix path of a folder on drive C:.
unix_path() { local path=${1#[Cc]:}; echo "$WINEPREFIX/drive_c${path//\\//}"; }
# Whether the user's list of installed programs has a key of its own.
list_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
has_list_key() { wine reg query "$list_key" >/dev/null 2>&1; }
# The folders the uninstaller's copies ran in, in the temporary folder.
temporary_copies() { find "$WINEPREFIX/drive_c/users" -maxdepth 3 -name '~nsu*.tmp'; }
has_list_key
expect "a new prefix has no list of the user's installed programs" test $? -ne 0

# --- The first install, into the user's own program folder.
install
expect "installs, saying so" test $? -eq 0
folder=$(find "$WINEPREFIX/drive_c/users" -type d -path '*/AppData/Local/Programs/niromar' | head -n 1)
expect "installed in the user's own program folder" test -n "$folder"
for file in niromar.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libssp-0.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll uninstall.exe; do
    expect "installed: $file" test -f "$folder/$file"
done
shortcut=$(find "$WINEPREFIX/drive_c/users" -path "*/Start Menu/Programs/$name.lnk" | head -n 1)
expect "a Start-menu shortcut named $name" test -n "$shortcut"
# A shortcut names its target and its icon's file in UTF-16.
expect "the shortcut starts niromar.exe, with its icon" \
    test "$(strings -a -el "${shortcut:-/dev/null}" | grep -ci 'niromar\\niromar.exe')" -ge 1
expect "listed among the installed programs as $name" test "$(entry DisplayName)" = "$name"
expect "listed with its version" test "$(entry DisplayVersion)" = 1.00
expect "the entry links to the home page" test "$(entry URLInfoAbout)" = "$home_page"
expect "the entry's help is the home page" test "$(entry HelpLink)" = "$home_page"
expect "the entry records the folder" test "$(unix_path "$(entry InstallLocation)")" = "$folder"
size=$(entry EstimatedSize)
installed=$(du -sk --apparent-size "$folder" | cut -f1)
echo "the entry's size: $size KB; the folder: $installed KB"
expect "the entry gives the installed size" test $((size * 100 / installed)) -ge 95 -a $((size * 100 / installed)) -le 105
# The uninstaller shows the program's icon and carries the version record.
wrestool -x -t 14 -o "$work/uninstall.ico" "$folder/uninstall.exe"
expect "the uninstaller has the program's icon" test "$(icotool -l "$work/uninstall.ico" | grep -c -- '--width=32 --height=32')" -eq 2
wrestool -x --raw -t 16 -o "$work/uninstall-version.bin" "$folder/uninstall.exe"
product=$(python3 - "$work/uninstall-version.bin" <<'PYTHON'
import re, sys
data = open(sys.argv[1], "rb").read()
found = re.search(re.escape("ProductName\0".encode("utf-16-le")) + b"(?:\0\0)*((?:[^\0].|\0[^\0])*?)\0\0", data, re.S)
print(found.group(1).decode("utf-16-le") if found else "")
PYTHON
)
expect "the uninstaller's version record names $name" test "$product" = "$name"
# Resource type 24 is the manifest: Windows scales a program that does not
# declare itself DPI-aware as a picture, blurred.
wrestool -x --raw -t 24 -o "$work/uninstall-manifest.xml" "$folder/uninstall.exe"
expect "the uninstaller's manifest: DPI-aware" \
    grep -q '<dpiAware[^>]*>true</dpiAware>' "$work/uninstall-manifest.xml"

# --- While the program runs, nothing is removed or replaced, and neither says it succeeded.
wine "$folder/niromar.exe" &
wait_for "the installed program shows its instructions" \
    xdotool search --onlyvisible --name '^التعليمات$'
stamps "$folder" >"$work/running"
uninstall_in_place "$folder"
expect "the uninstaller fails while the program runs" test $? -ne 0
expect "the uninstaller left every file while the program runs" \
    test -z "$(diff "$work/running" <(stamps "$folder"))"
expect "the entry stays while the program runs" test -n "$(entry InstallLocation)"
expect "the shortcut stays while the program runs" test -e "$shortcut"
# Started plainly, as Settings starts it, it hands over to its copy in the
# temporary folder, which refuses too; that copy's folder goes at the next start.
wine "$folder/uninstall.exe" /S
wait_for "the uninstaller's copy has ended" bash -c '! pgrep -f "[~]nsu"'
expect "the uninstaller's copy left every file while the program runs" \
    test -z "$(diff "$work/running" <(stamps "$folder"))"
# Not install: the Wine server's wait would be for the program too.
wine cmd /c "start /wait $(winepath -w "$setup") /S"
expect "the installer fails while the program runs" test $? -ne 0
expect "the installer replaced no file while the program runs" \
    test -z "$(diff "$work/running" <(stamps "$folder"))"
wineserver -k
wineserver -w

# --- A file another program holds open, which no mutex tells of: the
# uninstaller takes what it can, says it failed, and keeps itself, the entry
# and the shortcut, so that it can be run again once the file is free.
# Notepad keeps open the input cmd opens for it, without letting it be deleted.
wine cmd /c "notepad < $(winepath -w "$folder/LICENSE.txt")" &
wait_for "another program holds the licence open" xdotool search --onlyvisible --class '^notepad\.exe$'
uninstall_in_place "$folder"
expect "the uninstaller fails with a file held open" test $? -eq 2
expect "the held file stays" test -f "$folder/LICENSE.txt"
expect "the uninstaller stays, to be run again" test -f "$folder/uninstall.exe"
expect "the entry stays with a file left" test -n "$(entry InstallLocation)"
expect "the shortcut stays with a file left" test -e "$shortcut"
wineserver -k
wineserver -w

# --- Installed again, it goes where it is, and puts back what the failed
# uninstaller took.
install
expect "installs again" test $? -eq 0
expect "installed again in the same folder, and nowhere else" \
    test "$(find "$WINEPREFIX/drive_c" -name niromar.exe | wc -l)" -eq 1
expect "installed again: every file back, at its size" \
    test -z "$(diff <(cut -d' ' -f1,2 "$work/running") <(stamps "$folder" | cut -d' ' -f1,2))"

uninstall "$folder"
expect "the program's folder is gone" test ! -e "$folder"
expect "the user's program folder the install made is gone" test ! -e "${folder%/*}"
expect "the shortcut is gone" test ! -e "$shortcut"
expect "no longer listed among the installed programs" test -z "$(entry InstallLocation)"
has_list_key
expect "the list's own key, which the install made, is gone" test $? -ne 0
expect "the folder the uninstaller's copy ran in is gone" test -z "$(temporary_copies)"

# --- A folder of the user's choosing, with spaces and Arabic letters: a second
# install goes there too; another copy, installed apart, takes over the
# shortcut and the entry, which the first copy's uninstaller then leaves.
chosen='C:\users\Public\برامج المستخدم\niromar'
install "$chosen"
expect "installs into a chosen folder" test $? -eq 0
chosen_folder=$(unix_path "$chosen")
expect "installed in the chosen folder" test -f "$chosen_folder/niromar.exe"
install
expect "installed again in the chosen folder, and nowhere else" \
    test "$(find "$WINEPREFIX/drive_c" -name niromar.exe)" = "$chosen_folder/niromar.exe"
other='C:\users\Public\other\niromar'
install "$other"
other_folder=$(unix_path "$other")
expect "a second copy, installed apart" test -f "$other_folder/niromar.exe"
expect "the entry names the second copy" test "$(unix_path "$(entry InstallLocation)")" = "$other_folder"
uninstall "$chosen_folder"
expect "the first copy is gone" test ! -e "$chosen_folder"
expect "the folder the install made above the chosen one is gone" test ! -e "${chosen_folder%/*}"
expect "the second copy keeps its entry" test "$(unix_path "$(entry InstallLocation)")" = "$other_folder"
expect "the second copy keeps its shortcut" test -e "$shortcut"
uninstall "$other_folder"
expect "the second copy is gone, its shortcut and entry with it" \
    test ! -e "$other_folder" -a ! -e "$shortcut" -a -z "$(entry InstallLocation)"
# The key the first copy's install made went with the entry the second took over.
has_list_key
expect "the list's own key is gone with the last entry" test $? -ne 0

# --- What was there before the install stays: an empty folder above the
# chosen one, and an empty list of installed programs.
mkdir "$WINEPREFIX/drive_c/users/Public/kept"
wine reg add "$list_key" /f >/dev/null 2>&1
install 'C:\users\Public\kept\niromar'
expect "installs below a folder that was there" test -f "$WINEPREFIX/drive_c/users/Public/kept/niromar/niromar.exe"
uninstall "$WINEPREFIX/drive_c/users/Public/kept/niromar"
expect "the program's folder is gone, the folder that was there before stays" \
    test ! -e "$WINEPREFIX/drive_c/users/Public/kept/niromar" -a -d "$WINEPREFIX/drive_c/users/Public/kept"
has_list_key
expect "the list's own key, there before, stays" test $? -eq 0
rmdir "$WINEPREFIX/drive_c/users/Public/kept"
wine reg delete "$list_key" /f >/dev/null 2>&1

files >"$work/after"
left=$(diff "$work/before" "$work/after")
expect "the prefix's files are as before" test -z "$left"
[ -z "$left" ] || printf 'changed:\n%s\n' "$left"

[ "$failures" -eq 0 ]
