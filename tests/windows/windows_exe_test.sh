#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows executable as the zip ships it, and the installer, read back
# from their files: the program's icon (two 32×32 images, 16 and 256 colours,
# no other), the version records ("1.00" as file and product version, the
# program's name as its questionnaire window shows it, the copyright and the
# licence), the program's manifest and the installer's, the Windows version
# the program is made for, the hardening its format offers, what it
# loads, every library of which the zip must hold, and no debugging sections
# left in any file of the zip, whose libraries keep their symbol tables.
# Usage: windows_exe_test.sh ZIP PROGRAM_ICO SETUP_EXE
set -uo pipefail
zip=$1 ico=$2 setup=$3
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect() { # description, command that must succeed
    local what=$1; shift
    if "$@" >/dev/null; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

unzip -q "$zip" -d "$work" || exit 1
folder=$(echo "$work"/niromar-*-win64)
exe=$folder/niromar.exe

# Resource type 14 is an icon group; wrestool puts it back together as an .ico file.
wrestool -x -t 14 -o "$work/icon.ico" "$exe"
images=$(icotool -l "$work/icon.ico" | grep -o -- '--width=[0-9]* --height=[0-9]* --bit-depth=[0-9]*' | sort)
echo "icon: $(xargs <<<"$images")"
expect "one icon group" test "$(wrestool -l -t 14 "$exe" | wc -l)" -eq 1
expect "two 32x32 images, 16 and 256 colours" test "$images" = \
    "$(printf -- '--width=32 --height=32 --bit-depth=%s\n' 4 8)"
# The images as the program's icon holds them, pixel for pixel.
mkdir "$work/shipped" "$work/drawn"
icotool -x -o "$work/shipped" "$work/icon.ico" && icotool -x -o "$work/drawn" "$ico"
same_images() {
    local image
    for image in "$work"/drawn/*; do
        cmp "$image" "$work/shipped/icon${image##*/program}" || return 1
    done
}
expect "the program's own icon, image for image" same_images

# The name the questionnaire's title gives the program, in the tests' own record of it
# (the window Form1's title, its first word).
name=$(sed -n 's/^ *{"Form1", "", " *\([^ ]*\) .*/\1/p' "$(dirname "$0")/../record/content.h")
echo "the program's name: $name"
expect "the program's name read from the questionnaire's title" test -n "$name"

# Resource type 16 is the version record: the fixed part after its signature
# 0xFEEF04BD holds the numbers, and the string table the texts, in UTF-16.
version_record() { # executable
    wrestool -x --raw -t 16 -o "$work/version.bin" "$1"
    python3 - "$work/version.bin" <<'PYTHON'
import re, struct, sys
data = open(sys.argv[1], "rb").read()
fixed = data.index(struct.pack("<I", 0xFEEF04BD))
file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, fixed + 8)
print("FileVersionNumber", file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF)
print("ProductVersionNumber", product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16, product_ls & 0xFFFF)
for key in ("FileVersion", "ProductVersion", "ProductName", "FileDescription", "CompanyName",
            "LegalCopyright"):
    found = re.search(re.escape((key + "\0").encode("utf-16-le")) + b"(?:\0\0)*((?:[^\0].|\0[^\0])*?)\0\0",
                      data, re.S)
    print(key, found.group(1).decode("utf-16-le") if found else "missing")
PYTHON
}
check_version_record() { # what, executable
    local version
    version=$(version_record "$2")
    printf '%s\n' "$version"
    expect "$1: file version 1.00" grep -qx "FileVersion 1.00" <<<"$version"
    expect "$1: product version 1.00" grep -qx "ProductVersion 1.00" <<<"$version"
    expect "$1: file version number 1.0.0.0" grep -qx "FileVersionNumber 1 0 0 0" <<<"$version"
    expect "$1: product version number 1.0.0.0" grep -qx "ProductVersionNumber 1 0 0 0" <<<"$version"
    expect "$1: product name $name" grep -qx "ProductName $name" <<<"$version"
    expect "$1: description names the program" grep -q "^FileDescription $name" <<<"$version"
    expect "$1: copyright and licence" grep -qx \
        "LegalCopyright Copyright © 2026 The Niromar developers. GPL-3.0-or-later" <<<"$version"
}
check_version_record niromar.exe "$exe"
check_version_record setup "$setup"

# Resource type 24 is the manifest.
wrestool -x --raw -t 24 -o "$work/manifest.xml" "$exe"
manifest=$(cat "$work/manifest.xml" 2>/dev/null)
expect "a manifest" test -n "$manifest"
expect "manifest: runs with the user's own rights" grep -q 'level="asInvoker"' <<<"$manifest"
expect "manifest: made for Windows 10 and 11" \
    grep -q '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' <<<"$manifest"
expect "manifest: per-monitor DPI awareness, version 2, as Qt sets it" \
    grep -q '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>' <<<"$manifest"
# Windows draws an installer that does not declare itself DPI-aware at 96 DPI
# and stretches it, blurred, on a screen scaled to 125 % or more.
wrestool -x --raw -t 24 -o "$work/setup-manifest.xml" "$setup"
setup_manifest=$(cat "$work/setup-manifest.xml" 2>/dev/null)
expect "the installer's manifest: DPI-aware" grep -q '<dpiAware[^>]*>true</dpiAware>' <<<"$setup_manifest"
expect "the installer's manifest: runs with the user's own rights" \
    grep -q 'level="asInvoker"' <<<"$setup_manifest"

# What a PE file offers: a relocatable image (with its relocations kept) at a
# random address anywhere in the 64-bit space, data that never runs, and the
# stack protector's library.
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
# Made for Windows 10: an older Windows refuses it in its own words, where Qt
# would start and fail to show a window.
for field in MajorSubsystemVersion MajorOSystemVersion; do
    expect "$field 10" grep -qx "$field\s*10" <<<"$headers"
done
for field in MinorSubsystemVersion MinorOSystemVersion; do
    expect "$field 0" grep -qx "$field\s*0" <<<"$headers"
done
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    expect "DllCharacteristics: $flag" grep -qw "$flag" <<<"$headers"
done
expect "relocations kept" grep -qw .reloc <(x86_64-w64-mingw32-objdump -h "$exe")
expect "stack protector linked" grep -q "DLL Name: libssp-0.dll" <<<"$headers"

# Every library it loads is in Windows itself or beside it in the zip.
for library in $(sed -n 's/^\s*DLL Name: //p' <<<"$headers"); do
    case ${library,,} in
        kernel32.dll | user32.dll | msvcrt.dll | shell32.dll | ole32.dll | advapi32.dll) ;;
        *) expect "$library is in the zip" test -f "$folder/$library" ;;
    esac
done
expect "Qt's Windows platform plug-in is in the zip" test -f "$folder/platforms/qwindows.dll"

# Debugging sections are for debuggers, not users: none is shipped. The
# libraries keep their symbol tables, their local symbols too, which a strip
# of the unneeded symbols takes: stripped so, the program was seen to crash at
# exit under Wine.
while IFS= read -r -d '' binary; do
    expect "no debugging sections: ${binary#"$folder/"}" \
        bash -c '! x86_64-w64-mingw32-objdump -h "$0" | grep -q "\.debug_"' "$binary"
    [[ $binary == *.dll ]] || continue
    expect "symbol table kept, local symbols too: ${binary#"$folder/"}" \
        bash -c 'x86_64-w64-mingw32-nm "$0" | grep -q " [tdb] "' "$binary"
done < <(find "$folder" \( -name '*.dll' -o -name '*.exe' \) -print0)

[ "$failures" -eq 0 ]
