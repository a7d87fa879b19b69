# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DSITE=DIR -DTEMPLATE=FILE -P stamp.cmake: writes DIR/build.js, then
# DIR/serviceworker.js from TEMPLATE, listing every other file of the site but
# the compressed copies, with the SHA-256 of its contents (and the site's
# address, ./, with the page's), and naming its cache by a digest of them all.

# build.js gives the page the WebAssembly's size, by which it tells how much
# of it has arrived (a server gives the compressed size, if any).
file(SIZE ${SITE}/niromar.wasm size)
file(CONFIGURE OUTPUT ${SITE}/build.js CONTENT
     "// The build this site is, for the page.\n\"use strict\";\nconst niromarBuild = { wasmSize: ${size} };\n")
file(GLOB paths RELATIVE ${SITE} ${SITE}/*)
# The compressed copies are the server's to send in the files' stead.
list(FILTER paths EXCLUDE REGEX "\\.(br|gz)$")
list(REMOVE_ITEM paths serviceworker.js)
list(SORT paths)
set(digests)
set(NIROMAR_SITE_FILES)
foreach(path IN LISTS paths)
    file(SHA256 ${SITE}/${path} digest)
    string(APPEND digests "${path} ${digest}\n")
    list(APPEND NIROMAR_SITE_FILES "[\"${path}\", \"${digest}\"]")
    if(path STREQUAL "index.html")
        list(APPEND NIROMAR_SITE_FILES "[\"./\", \"${digest}\"]")
    endif()
endforeach()
string(SHA256 NIROMAR_SITE_VERSION "${digests}")
string(SUBSTRING ${NIROMAR_SITE_VERSION} 0 16 NIROMAR_SITE_VERSION)
list(JOIN NIROMAR_SITE_FILES ",\n  " NIROMAR_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/serviceworker.js @ONLY)
