# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by cpack. Every file in the package carries the time in SOURCE_DATE_EPOCH;
# where it is not set, the time of the last commit, or outside a git checkout the
# time the sources were last changed, so that the same sources give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "")
    if(CPACK_NIROMAR_GIT)
        execute_process(COMMAND "${CPACK_NIROMAR_GIT}" log -1 --format=%ct
                        WORKING_DIRECTORY "${CPACK_NIROMAR_SOURCE_DIR}"
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT epoch)
        file(TIMESTAMP "${CPACK_NIROMAR_SOURCE_DIR}/CMakeLists.txt" epoch "%s" UTC)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()

# The installer and the zip of the same program differ by name, not only by ending.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
