# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Mends embind's glue in the linked program's script (FILE, niromar.js), run
# after every link:
#   cmake -DFILE=niromar.js -P embindsleep.cmake
#
# While a modal window waits, the program sleeps (asyncify) and the page goes
# on: its events still call into the program through embind. Emscripten
# 3.1.6's embind takes every such call for one that went to sleep itself,
# since a sleep is under way (Asyncify.currData): it hands the call's result
# to a promise for the end of that sleep, in the one slot there is for it,
# and runs the call's clean-up of its arguments only then, or never for all
# but the last. A build with assertions stops there ("Cannot have multiple
# async operations in flight at once"), in every engine, at the first click
# in the instructions. A call waits for the sleep's end only where that
# sleep began within it.
file(READ "${FILE}" script)
set(call "var rv=cppInvokerFunc.apply(null,invokerFuncArgs);")
set(wait "if(Asyncify.currData){return Asyncify.whenDone().then(onDone)}")
set(mended_call "var sleepBefore=Asyncify.currData;${call}")
set(mended_wait "if(Asyncify.currData&&Asyncify.currData!==sleepBefore){return Asyncify.whenDone().then(onDone)}")
foreach(part call wait)
    string(FIND "${script}" "${${part}}" first)
    string(FIND "${script}" "${${part}}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "${FILE}: embind's glue is not the one this mends (no single \"${${part}}\"); "
                            "see whether this emscripten still needs it")
    endif()
    string(REPLACE "${${part}}" "${mended_${part}}" script "${script}")
endforeach()
file(WRITE "${FILE}" "${script}")
