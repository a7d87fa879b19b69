#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds in build/, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/apt.sh"
source "$root/scripts/build.sh"

install_missing "${run_packages[@]}"
build_project "$root/build" -DBUILD_TESTING=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "niromar: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set);" \
         "without a desktop, try: xvfb-run -a $0 (xvfb-run is in the package xvfb)" >&2
    exit 1
fi
exec "$root/build/ui/niromar"
