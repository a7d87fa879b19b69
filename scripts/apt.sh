# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the commands: install_missing PACKAGE... installs, through apt,
# the Debian packages of the list that are not installed yet, with sudo where
# the caller is not root. Nothing else on the machine is changed.

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Background updates may hold apt's locks: wait for them rather than fail.
    # apt waits for the package lock itself, but not for the one on the lists.
    local waited=0 output
    until output=$("${sudo[@]}" apt-get update -qq 2>&1); do
        if ! grep -q 'Could not get lock' <<<"$output" || [ $((waited++)) -ge 600 ]; then
            echo "$output" >&2
            return 1
        fi
        sleep 1
    done
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}
