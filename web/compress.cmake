# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DSITE=DIR -P compress.cmake: beside every file of the site that
# compresses, a Brotli (.br) and a gzip (.gz) copy, which a server sends as
# they are to a browser that takes them (scripts/siteserver.py does). The
# pictures are compressed already.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
file(GLOB stale ${SITE}/*.br ${SITE}/*.gz)
if(stale)
    file(REMOVE ${stale})
endif()
file(GLOB files ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm ${SITE}/*.webmanifest)
foreach(file IN LISTS files)
    # -n: no name or time in the copy, so that the same site gives the same bytes.
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
