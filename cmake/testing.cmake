# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# niromar_add_qt_test(NAME [HEADLESS] [SOURCES file...] LIBRARIES target...):
# the Qt Test program NAME.cpp of the calling folder, run by CTest as NAME.
# HEADLESS runs it on Qt's offscreen platform; the others start the desktop
# they need themselves.
function(niromar_add_qt_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "HEADLESS" "" "SOURCES;LIBRARIES")
    qt_add_executable(${name} ${name}.cpp ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    if(arg_HEADLESS)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
endfunction()
