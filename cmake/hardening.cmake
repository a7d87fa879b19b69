# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Hardening, as Debian builds its packages: a position-independent executable,
# relocations made read-only and bound before main(), the strong stack
# protector, and checked memory and string functions where optimisation lets
# the compiler see object sizes.
if(MSVC)
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
# AddressSanitizer replaces the checked functions with its own.
if(NOT NIROMAR_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# The compile commands, for the test that checks every object was hardened:
# _FORTIFY_SOURCE leaves a trace in the binary only where it found a call to check.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
