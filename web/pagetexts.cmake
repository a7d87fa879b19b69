# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# niromar_page_texts(PREFIX): the instructions window's title, text and Start
# caption, read from the window's own source, in PREFIX_TITLE, PREFIX_TEXT
# and PREFIX_START. The page shows them while the program is on its way, so
# that they are written once, in the window. ui/autotests' instructionswindow
# test holds these against the window the program builds.
function(niromar_page_texts prefix)
    set(source ${PROJECT_SOURCE_DIR}/ui/windows/instructionswindow.cpp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} code)
    foreach(text IN ITEMS "TITLE;FixedWindow\\(u\"Form3\"_s, u\"([^\"]*)\"_s"
                          "TEXT;setText\\([ \n]*u\"([^\"]*)\"_s"
                          "START;PushButton\\(u\"Command1\"_s, u\"([^\"]*)\"_s")
        list(GET text 0 name)
        list(GET text 1 pattern)
        if(NOT code MATCHES "${pattern}")
            message(FATAL_ERROR "${source} no longer has the instructions' ${name} where "
                                "web/pagetexts.cmake reads it")
        endif()
        set(${prefix}_${name} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    endforeach()
endfunction()
