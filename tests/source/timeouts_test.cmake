# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every test says how long it may run, a few times what it takes, so that a
# hang fails within minutes under the test's own name rather than after
# CTest's 25 minutes.
#   cmake -DBUILD_DIR=... -P timeouts_test.cmake
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --show-only=json-v1
                OUTPUT_VARIABLE listed COMMAND_ERROR_IS_FATAL ANY)
string(JSON tests LENGTH "${listed}" tests)
set(untimed)
math(EXPR last "${tests} - 1")
foreach(test RANGE ${last})
    string(JSON name GET "${listed}" tests ${test} name)
    set(timeout 0)
    string(JSON properties ERROR_VARIABLE none LENGTH "${listed}" tests ${test} properties)
    if(properties)
        math(EXPR lastProperty "${properties} - 1")
        foreach(property RANGE ${lastProperty})
            string(JSON key GET "${listed}" tests ${test} properties ${property} name)
            if(key STREQUAL "TIMEOUT")
                string(JSON timeout GET "${listed}" tests ${test} properties ${property} value)
            endif()
        endforeach()
    endif()
    if(NOT timeout GREATER 0)
        list(APPEND untimed "${name}")
    endif()
endforeach()
if(untimed)
    list(JOIN untimed ", " untimed)
    message(FATAL_ERROR "tests without a TIMEOUT: ${untimed}")
endif()
message(STATUS "${tests} tests, each with a TIMEOUT")
