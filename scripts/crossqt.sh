# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the scripts that build the program for another platform (Windows,
# the web): builds Qt's base module for it from Debian's own source of the Qt
# that the desktop build uses, once, and keeps the result in a cache folder
# keyed by that version and the configure line. Needs $root, the project's
# folder, and the packages of the caller's list (scripts/packages.sh).

: "${root:?must be the project folder}"
qt_cache=${NIROMAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/niromar}

# Where apt knows no source packages, apt-get runs on a configuration of the
# project's own in the cache: the machine's own archives, each as a source
# archive with the same keys, and lists and downloads of its own. Nothing under
# /etc/apt is written, so the machine's package manager stays as it was.
private_apt() {
    local apt="$qt_cache/apt" file
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
    : >"$apt/sources.list"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$apt/sources.list"
    done
    rm -f "$apt/sources.list.d/"*
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/${file##*/}"
    done
    apt_options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/sources.list.d"
                 -o "Dir::State::lists=$apt/lists" -o "Dir::Cache=$apt" -o "Dir::Cache::archives=$apt/archives"
                 -o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update -qq
}

# An earlier version of this script added a source line to the machine's apt
# configuration, without the keyring that Debian's own lines name; apt then
# refuses the whole configuration. Taken away once, saying so.
remove_old_source_line() {
    local old=/etc/apt/sources.list.d/niromar-qt-source.list sudo=()
    [ -e "$old" ] || return 0
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "crossqt: removing $old, which an earlier version of this script left behind"
    "${sudo[@]}" rm -f "$old"
}
remove_old_source_line

# The source of the desktop's Qt, unpacked once into the cache.
fetch_qt_source() {
    local version=$1 lock
    qt_source="$qt_cache/src/qt6-base-${version%-*}"
    # The Windows and the web build may ask for it at once: one fetches.
    exec {lock}>"$qt_cache/src.lock"
    flock "$lock"
    if [ ! -f "$qt_source/.unpacked" ]; then
        apt_options=()
        apt-get source --print-uris "qt6-base=$version" >/dev/null 2>&1 || private_apt
        rm -rf "$qt_cache/src"
        mkdir -p "$qt_cache/src"
        (cd "$qt_cache/src" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version" >/dev/null 2>&1) || {
            echo "crossqt: could not fetch the source of qt6-base $version" >&2
            exec {lock}>&-
            return 1
        }
        touch "$qt_source/.unpacked"
    fi
    exec {lock}>&-
}

# What no cross-built Qt carries, Windows' and the web's alike: the program
# shows fixed windows of labels, buttons, radio buttons and group boxes in the
# platform's own style and draws its icons itself, and its tests on those
# platforms drive that same program. With these left out, Qt's build is the
# libraries, the platform plug-in and the style plug-in the program loads; no
# tool is built, the desktop's moc, rcc and uic serve (-qt-host-path). What
# each choice saves is given as the files it leaves uncompiled and their share
# of the compile time in a whole build's ninja log (the web's, on this
# project's machine). Together, with the input dialog and (for the web) the
# file system model kept, as Qt needs: 883 build steps instead of 1,015 for
# Windows, and 845 instead of 975 for the web before its own list below.
qt_left_out=(
    # The image format plug-ins and the bundled libjpeg: the program reads no
    # image file, and PNG is built into Qt Gui. 59 files, 3 %.
    -no-feature-gif -no-feature-ico -no-feature-jpeg
    # The graphics scene and graphics effects. 25 files, 0.5 % or more.
    -no-feature-graphicsview -no-feature-graphicseffect
    # Style sheets: the program sets none. Their files compile to nothing,
    # 0.6 %. Model/view and QMainWindow stay: without them Qt 6.4.2's Widgets
    # does not compile (its styles find QHash only through the item views'
    # headers; it includes the tool bar's header whatever is configured).
    -no-feature-style-stylesheet
    # Widgets and dialogs the program never shows. 16 files; 3.2 % for the
    # ten of them the log timed (the dialogs it had not reached). The input
    # dialog stays: Qt 6.4.2's Windows style includes its header whatever is
    # configured.
    -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit
    -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
    -no-feature-progressdialog -no-feature-errormessage -no-feature-wizard -no-feature-keysequenceedit
    -no-feature-lcdnumber -no-feature-dial -no-feature-splashscreen -no-feature-textbrowser
    -no-feature-syntaxhighlighter -no-feature-undoview
    # Documents the program neither writes nor reads, and desktop services it
    # does not use: ODF and Markdown, PDF, animated images, undo, the session
    # manager, the tray, the file system model. 8 files, 1.8 %.
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-pdf -no-feature-movie -no-feature-undocommand -no-feature-sessionmanager
    -no-feature-systemtrayicon -no-feature-filesystemmodel
)

# build_qt NAME ARGUMENT...: Qt configured with ARGUMENT... (configure's own,
# then after -- CMake's) and without what qt_left_out names, built and
# installed into $qt_prefix, which it sets.
# A file named in an argument counts by its content, not its path, so that a
# clone elsewhere finds the same cache.
build_qt() {
    local name=$1 version key argument
    shift
    set -- "${qt_left_out[@]}" "$@"
    version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
    key=$(for argument in "$@"; do
              if [ -f "${argument#*=}" ]; then cat "${argument#*=}"; else echo "$argument"; fi
          done | { echo "$version"; cat; } | sha256sum | cut -c1-12)
    qt_prefix="$qt_cache/qt-${version%%+*}-$name-$key"
    mkdir -p "$qt_cache"
    # Another run building the same Qt: wait for it rather than build twice.
    exec {lock}>"$qt_cache/$name.lock"
    flock "$lock"
    if [ ! -f "$qt_prefix/.built" ]; then
        echo "Building Qt ${version%%+*} for $name once, into $qt_prefix"
        fetch_qt_source "$version" || return 1
        local build="$qt_cache/build-$name-$key" arguments=()
        rm -rf "$build" "$qt_prefix"
        mkdir -p "$build" "$qt_prefix/files"
        # Qt keeps the paths of the files it was configured with: those of the
        # project's (a toolchain file) are copied to live as long as it does.
        for argument in "$@"; do
            if [[ -f "${argument#*=}" && "${argument#*=}" == "$root"/* ]]; then
                cp "${argument#*=}" "$qt_prefix/files/"
                argument="${argument%%=*}=$qt_prefix/files/$(basename "${argument#*=}")"
            fi
            arguments+=("$argument")
        done
        if ! (cd "$build" && "$qt_source/configure" -prefix "$qt_prefix" "${arguments[@]}") \
            >"$build/configure.log" 2>&1; then
            tail -n 40 "$build/configure.log" >&2
            return 1
        fi
        cmake --build "$build" --parallel "${NIROMAR_QT_JOBS:-$(nproc)}" >"$build/build.log" 2>&1 || {
            tail -n 40 "$build/build.log" >&2
            return 1
        }
        cmake --install "$build" >/dev/null
        touch "$qt_prefix/.built"
        rm -rf "$build"
    fi
    exec {lock}>&-
}

# Qt for 64-bit Windows: what the program needs, no more. Debian's source lacks
# wintab, hence no tablet events; Qt 6.4.2's Windows plug-in does not link with
# Direct2D's font database left half in. Optimised for size rather than speed
# (-Os, where Qt's MinGW settings say -O3): a program of fixed windows asks no
# speed of Qt, the libraries the zip carries come out smaller, and the build,
# the longest step of a first test run, takes less time.
build_qt_for_windows() {
    build_qt windows -release -optimize-size -shared -qt-host-path /usr -nomake examples -nomake tests \
        -no-opengl -no-dbus -no-icu -no-pkg-config -qt-zlib -qt-pcre -qt-harfbuzz -qt-freetype \
        -qt-libpng -qt-libjpeg -qt-doubleconversion -no-feature-sql -no-feature-network \
        -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-testlib \
        -no-feature-direct2d1_1 -no-feature-androiddeployqt -no-feature-tabletevent \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
}

# Qt's WebAssembly build looks for an Emscripten SDK by the folder in EMSDK:
# one that points at Debian's emscripten is made in the cache. Node must find
# Debian's own modules for emscripten, and emscripten runs on Debian's python
# (another first on the PATH, a version manager's say, may start slowly). The
# toolchain file, reached through that folder, is told where emscripten is.
use_debian_emscripten() {
    export EMSDK="$qt_cache/emsdk" EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs \
        PATH="/usr/bin:$PATH"
    mkdir -p "$EMSDK/emscripten"
    echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$EMSDK/.emscripten"
    ln -sf /usr/bin/emcc "$EMSDK/emscripten/emcc"
    ln -sfn /usr/share/emscripten/cmake "$EMSDK/emscripten/cmake"
}

# What the web's Qt leaves out besides: a page has no use for the built-in
# MIME database (dropped files aside, which the program takes none of), and
# the program shows no rich text, pictures or images of those formats, no
# calendar but the Gregorian, and none of these widgets. (The message box and
# the dialog buttons stay: Qt 6.4.2's accessibility of simple widgets includes
# their headers whatever is configured.)
qt_web_left_out=(
    -no-feature-mimetype-database -no-feature-texthtmlparser -no-feature-cssparser
    -no-feature-picture -no-feature-imageformat_bmp -no-feature-imageformat_ppm
    -no-feature-imageformat_xbm -no-feature-hijricalendar -no-feature-jalalicalendar
    -no-feature-translation -no-feature-commandlineparser -no-feature-desktopservices
    -no-feature-whatsthis -no-feature-gestures -no-feature-effects
    -no-feature-combobox -no-feature-fontcombobox -no-feature-commandlinkbutton
    -no-feature-toolbox -no-feature-dockwidget -no-feature-spinbox
    -no-feature-tabwidget -no-feature-tabbar -no-feature-rubberband
    -no-feature-treewidget -no-feature-listwidget -no-feature-tablewidget -no-feature-columnview
    -no-feature-datawidgetmapper -no-feature-completer -no-feature-fscompleter
    -no-feature-textedit -no-feature-progressbar -no-feature-sizegrip -no-feature-statusbar
    -no-feature-splitter -no-feature-stackedwidget
)

# Qt for the web: static, single-threaded, with asyncify so that the modal
# windows' nested event loops can wait in a browser, built for size. The file
# system model stays: Qt 6.4.2's QtWidgets module header includes its header
# whatever is configured, and the OpenGL widgets' precompiled header, built
# only where there is OpenGL, includes that module header.
build_qt_for_web() {
    use_debian_emscripten
    build_qt web -platform wasm-emscripten -qt-host-path /usr -static -release -optimize-size \
        -device-option QT_EMSCRIPTEN_ASYNCIFY=1 -no-feature-thread -no-feature-network \
        -no-feature-sql -no-feature-concurrent -no-feature-xml -no-feature-dbus \
        -no-feature-testlib -no-feature-printsupport -nomake examples -nomake tests \
        -feature-filesystemmodel "${qt_web_left_out[@]}" \
        -- -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
}
