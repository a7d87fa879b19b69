# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# niromar_add_qt_test(NAME [HEADLESS] [TIMEOUT seconds] [SOURCES file...]
#                     LIBRARIES target...):
# the Qt Test program NAME.cpp of the calling folder, run by CTest as NAME.
# HEADLESS runs it on Qt's offscreen platform, within 60 seconds unless told
# otherwise; the others start the desktop they need themselves, and say how
# long they may take.
function(niromar_add_qt_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "HEADLESS" "TIMEOUT" "SOURCES;LIBRARIES")
    qt_add_executable(${name} ${name}.cpp ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    if(arg_HEADLESS AND NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    elseif(NOT arg_TIMEOUT)
        message(FATAL_ERROR "niromar_add_qt_test(${name}): how long may it take? (TIMEOUT)")
    endif()
    set(environment)
    if(arg_HEADLESS)
        list(APPEND environment QT_QPA_PLATFORM=offscreen)
    endif()
    niromar_qt_test_timeout(environment ${arg_TIMEOUT})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()

# Appends to the list named variable what stops a Qt Test program's function
# that hangs, within half the whole program's timeout: Qt's watchdog, which
# names the function as it ends the program.
function(niromar_qt_test_timeout variable seconds)
    math(EXPR milliseconds "${seconds} * 500")
    set(${variable} ${${variable}} QTEST_FUNCTION_TIMEOUT=${milliseconds} PARENT_SCOPE)
endfunction()
