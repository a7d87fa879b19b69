# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# -DNIROMAR_SANITIZE=ON builds everything with AddressSanitizer (leaks included)
# and UndefinedBehaviorSanitizer; any report ends the process that made it.
option(NIROMAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(NIROMAR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer
                        # GCC's bounds warnings misfire on sanitized code; the
                        # plain build keeps them.
                        -Wno-array-bounds)
    add_link_options(-fsanitize=address,undefined)
endif()

# Gives every test that the calling directory adds, whichever block of its
# CMakeLists.txt adds it, the sanitizers' run-time options: runs once the
# directory has been read to its end.
function(niromar_sanitizer_environment)
    if(NIROMAR_SANITIZE)
        cmake_language(DEFER CALL niromar_set_sanitizer_environment)
    endif()
endfunction()

function(niromar_set_sanitizer_environment)
    get_property(tests DIRECTORY PROPERTY TESTS)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT
        ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1)
endfunction()
