# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Hardening, as the strictest distributions build their packages: a
# position-independent executable, relocations made read-only and bound before
# main(), the strong stack protector, probes that keep a growing stack from
# jumping over the guard page, control-flow protection (indirect branch targets
# marked, where the processor has it), and checked memory and string functions
# where optimisation lets the compiler see object sizes. A Windows executable
# gets what its format offers instead: a relocatable image at a random address
# anywhere in the 64-bit space, and memory that is never both data and code.
# None of it applies to WebAssembly, which keeps code and return addresses out
# of the memory a program writes; emscripten's C library has no stack protector
# to link against either.
if(MSVC OR EMSCRIPTEN)
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

add_compile_options(-fstack-protector-strong)
# Not every target processor has these; where the compiler has them, they are used.
# Windows probes a growing stack itself, and MinGW's GCC 12 crashes on the clash
# protection (GCC bug 90458).
set(flags -fcf-protection=full)
if(NOT WIN32)
    list(PREPEND flags -fstack-clash-protection)
endif()
include(CheckCXXCompilerFlag)
foreach(flag IN LISTS flags)
    string(MAKE_C_IDENTIFIER "NIROMAR_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options(${flag})
    endif()
endforeach()
if(WIN32)
    # MinGW's stack protector lives in libssp, which only the link brings in.
    add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--high-entropy-va
                     LINKER:--nxcompat)
else()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
# AddressSanitizer replaces the checked functions with its own.
if(NOT NIROMAR_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# The compile commands, for the test that checks every object was hardened:
# _FORTIFY_SOURCE leaves a trace in the binary only where it found a call to check.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
