#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tests the web build in Chromium, Firefox ESR and WebKitGTK, Debian's each
# (tests/web/engines.mjs drives them): builds the site (scripts/web.sh),
# installs the pinned drivers, draws every verdict with the desktop build,
# serves the site on the loopback and takes the program through the whole
# questionnaire: with the mouse in Chromium at desktop pixel ratios 1, 1.25,
# 1.5 and 2, and 0.8 (a browser zoomed out, where the program still draws at
# 1), and in Firefox at 1, 1.5 and 2 (browser_test.mjs), by taps and drags on
# two phones and a tablet in Chromium (phone_test.mjs), and through Chromium's
# accessibility tree as a screen reader, once installed and again offline
# (reader_test.mjs); the page where the program cannot run, with scripts off
# or without WebGL, and as phones' browsers take it (page_test.mjs); on a
# slow phone link, the instructions and the progress while the program loads
# (load_test.mjs); and a new build deployed over it (deploy_test.mjs). The site is served as
# docs/web.md tells hosts to, under its Content-Security-Policy. Firefox runs
# on a private X server of its own (tests/desktop/desktop.sh). Screenshots of
# every step, and of a failure, stay in build-web/browser-test/.
#   tests/web/browser_test.sh [DESKTOP_BUILD]    (default: build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/apt.sh"
source "$root/scripts/serve.sh"

desktop=$(realpath "${1:-$root/build}")
here="$root/tests/web"
install_missing "${browser_packages[@]}"
command -v npm >/dev/null || install_missing npm
"$root/scripts/web.sh"
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

work=$(mktemp -d)
server=
deploy_server=
trap 'for pid in $server $deploy_server; do kill "$pid"; done; rm -rf "$work"' EXIT
mkdir "$work/verdicts"
QT_QPA_PLATFORM=offscreen "$desktop/tests/tools/verdictimages" "$work/verdicts"

# A new build deployed where the site was, served as common static hosts
# serve it, every file fresh for ten minutes (deploy_test.mjs).
test_deploy() {
    local site_server=$server
    mkdir "$work/deploy"
    ln -s "$root/build-web/site" "$work/deploy/site"
    serve_on_loopback "$work/deploy/site" --header "Cache-Control: max-age=600"
    deploy_server=$server
    server=$site_server
    node "$here/deploy_test.mjs" "http://127.0.0.1:$port/" "$work/deploy/site" "$output"
    kill "$deploy_server"
    deploy_server=
}

serve_on_loopback "$root/build-web/site"

output="$root/build-web/browser-test"
rm -rf "$output"
mkdir -p "$output"
for scale in 1 1.25 1.5 2 0.8; do
    node "$here/browser_test.mjs" "http://127.0.0.1:$port/" "$desktop" "$work/verdicts" "$output" "$scale"
done
for scale in 1 1.5 2; do
    NIROMAR_ENGINE=firefox node "$here/browser_test.mjs" "http://127.0.0.1:$port/" "$desktop" "$work/verdicts" "$output" "$scale"
done
node "$here/phone_test.mjs" "http://127.0.0.1:$port/" "$desktop" "$output"
node "$here/reader_test.mjs" "http://127.0.0.1:$port/" "$desktop" "$output"
node "$here/load_test.mjs" "http://127.0.0.1:$port/" "$output"
for engine in chromium firefox; do
    NIROMAR_ENGINE=$engine node "$here/page_test.mjs" "http://127.0.0.1:$port/" "$output"
done
test_deploy
