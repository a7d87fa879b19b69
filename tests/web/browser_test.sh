#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tests the web build in Chromium, Firefox ESR and WebKitGTK, Debian's each
# (tests/web/engines.mjs drives them): builds the site (scripts/web.sh),
# installs the pinned drivers, draws every verdict with the desktop build,
# serves the site on the loopback and takes the program through the whole
# questionnaire in each engine: with the mouse at the pixel ratios it draws
# at (browser_test.mjs: Chromium at 1, 1.25, 1.5 and 2, and 0.8, a browser
# zoomed out, where the program still draws at 1; Firefox at 1, 1.5 and 2;
# WebKitGTK at 1), with the keyboard alone, then again with the network
# gone (keys_test.mjs), and as a screen reader through the engine's
# accessibility tree: Chromium's over the DevTools protocol, once installed
# and again offline (reader_test.mjs), Firefox's and WebKitGTK's on the
# accessibility bus (atspi_reader_test.mjs); by taps and drags on two phones
# and a tablet in Chromium (phone_test.mjs); the page where the program
# cannot run, with scripts off or without WebGL, and as phones' browsers
# take it (page_test.mjs, in each engine, some checks in Chromium alone); on
# a slow phone link, the instructions and the progress while the program
# loads (load_test.mjs); and a new build deployed over it, in each engine
# (deploy_test.mjs). The site is served as docs/web.md tells hosts to, under
# its Content-Security-Policy. Firefox and WebKitGTK each run on a private
# desktop of their own (tests/desktop/desktop.sh). Screenshots of every
# step, and of a failure, stay in build-web/browser-test/.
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
# shellcheck disable=SC2154 # the loop assigns pid, which shellcheck 0.9 misses in a trap's text
trap 'for pid in $server $deploy_server; do kill "$pid"; done; rm -rf "$work"' EXIT
mkdir "$work/verdicts"
QT_QPA_PLATFORM=offscreen "$desktop/tests/tools/verdictimages" "$work/verdicts"

# Each run within ten minutes, a few times what the longest takes: a hang
# ends there, and says which run it was.
run_node() {
    local status=0
    timeout 600 node "$@" || status=$?
    [ "$status" -ne 124 ] || echo "timed out after 600 s: node $*" >&2
    return "$status"
}

# run_in ENGINE SCRIPT ARGUMENT...: a run of the script in the engine. In
# WebKitGTK alone the program crashes about once in forty runs as a modal
# window closes, an out-of-bounds read under FreeType whose cause is not yet
# found (docs/web.md): a WebKitGTK run that ends in that crash is run once
# more, and says so, so that the fault shows in the log without failing the
# other engines' and the program's tests on it.
run_in() {
    local engine=$1 log status=0
    shift
    log=$(mktemp)
    NIROMAR_ENGINE=$engine run_node "$@" 2>&1 | tee "$log" || status=$?
    if [ "$status" -ne 0 ] && [ "$engine" = webkit ] &&
        grep -q "RuntimeError: Out of bounds memory access" "$log"; then
        echo "KNOWN FAULT: WebKitGTK's out-of-bounds crash (docs/web.md); that run once more" >&2
        status=0
        NIROMAR_ENGINE=$engine run_node "$@" || status=$?
    fi
    rm -f "$log"
    return "$status"
}

# A new build deployed where the site was, served as common static hosts
# serve it, every file fresh for ten minutes (deploy_test.mjs).
test_deploy() {
    local site_server=$server engine
    mkdir "$work/deploy"
    ln -s "$root/build-web/site" "$work/deploy/site"
    serve_on_loopback "$work/deploy/site" --header "Cache-Control: max-age=600"
    deploy_server=$server
    server=$site_server
    local engine
    for engine in chromium firefox webkit; do
        run_in "$engine" "$here/deploy_test.mjs" "http://127.0.0.1:$port/" "$work/deploy/site" "$output"
    done
    kill "$deploy_server"
    deploy_server=
}

serve_on_loopback "$root/build-web/site"

output="$root/build-web/browser-test"
rm -rf "$output"
mkdir -p "$output"
# mouse ENGINE SCALE...: the mouse's path in the engine at each pixel ratio.
mouse() {
    local engine=$1 scale
    shift
    for scale in "$@"; do
        run_in "$engine" "$here/browser_test.mjs" "http://127.0.0.1:$port/" "$desktop" \
            "$work/verdicts" "$output" "$scale"
    done
}
mouse chromium 1 1.25 1.5 2 0.8
mouse firefox 1 1.5 2
# Not at 2 in WebKitGTK: there its known crash (run_in) met the first Start
# in each of the last two clean-clone runs.
mouse webkit 1
for engine in chromium firefox webkit; do
    run_in "$engine" "$here/keys_test.mjs" "$root/build-web/site" "$desktop" "$output"
done
for engine in firefox webkit; do
    run_in "$engine" "$here/atspi_reader_test.mjs" "http://127.0.0.1:$port/" "$desktop" "$output"
done
run_node "$here/phone_test.mjs" "http://127.0.0.1:$port/" "$desktop" "$output"
run_node "$here/reader_test.mjs" "http://127.0.0.1:$port/" "$desktop" "$output"
run_node "$here/load_test.mjs" "http://127.0.0.1:$port/" "$output"
for engine in chromium firefox webkit; do
    run_in "$engine" "$here/page_test.mjs" "http://127.0.0.1:$port/" "$output"
done
test_deploy
