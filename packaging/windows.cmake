# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on Windows: the executable's icon and version record, the Qt and
# compiler libraries it loads installed beside it, and two ways to ship it: a
# zip that runs wherever it is unpacked, and an installer for one user that
# asks for no administrator rights.

# The program's name as its windows show it, for Windows' lists of programs.
set(NIROMAR_DISPLAY_NAME "نيرومار")
set(NIROMAR_COPYRIGHT "Copyright © 2026 The Niromar developers. GPL-3.0-or-later")
set(CPACK_PACKAGE_VENDOR "The Niromar developers")

# 1.00 as numbers is 1,0: the resource compiler reads a leading zero as octal.
math(EXPR NIROMAR_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(NIROMAR_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/niromar.exe.manifest)
configure_file(niromar.exe.manifest.in ${NIROMAR_MANIFEST} @ONLY)
configure_file(niromar.rc.in niromar.rc @ONLY)
# A source file's properties belong to the folder of the target that compiles
# it; the icon is drawn by a target of another folder.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/niromar.rc TARGET_DIRECTORY niromar
    PROPERTIES OBJECT_DEPENDS "${NIROMAR_PROGRAM_ICO};${NIROMAR_MANIFEST}")
target_sources(niromar PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/niromar.rc)
add_dependencies(niromar picture_files)
set_target_properties(niromar PROPERTIES WIN32_EXECUTABLE ON)
# Made for Windows 10: an older Windows refuses to start it, in its own words,
# rather than start a program whose Qt cannot show a window there.
target_link_options(niromar PRIVATE LINKER:--major-subsystem-version,10,--minor-subsystem-version,0
                    LINKER:--major-os-version,10,--minor-os-version,0)

# Everything in one folder: Windows looks for a program's libraries beside it,
# and Qt for its plug-ins in folders beside it.
install(TARGETS niromar DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
# The compiler's own libraries: C++, its exceptions, threads, and the stack protector.
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${found}")
        message(FATAL_ERROR "The compiler does not find its library ${library}")
    endif()
    install(FILES ${found} DESTINATION .)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# Debian's MinGW libraries keep their debugging sections (19 of libstdc++'s
# 24 MB), which no user needs. Only those go: the symbol tables stay, as a full
# strip of them was seen to make the program crash at exit under Wine.
install(CODE "set(strip \"${CMAKE_STRIP}\")")
install(CODE [[
    file(GLOB_RECURSE binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll"
         "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.exe")
    foreach(binary IN LISTS binaries)
        execute_process(COMMAND "${strip}" --strip-debug "${binary}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
]])

# The installer's pages show the program's icon in their header, which NSIS
# takes as a bitmap of the header's size only.
find_program(NIROMAR_CONVERT convert REQUIRED)
set(NIROMAR_HEADER_BMP ${CMAKE_CURRENT_BINARY_DIR}/header.bmp)
add_custom_command(OUTPUT ${NIROMAR_HEADER_BMP}
    COMMAND ${NIROMAR_CONVERT} ${NIROMAR_PROGRAM_PNG} -background white -flatten
            -gravity center -extent 150x57 BMP3:${NIROMAR_HEADER_BMP}
    DEPENDS picture_files ${NIROMAR_PROGRAM_PNG}
    COMMENT "Drawing the installer's header"
    VERBATIM)
add_custom_target(installer_header ALL DEPENDS ${NIROMAR_HEADER_BMP})

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME niromar-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY niromar)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY niromar)
set(CPACK_NSIS_DISPLAY_NAME ${NIROMAR_DISPLAY_NAME})
set(CPACK_NSIS_MUI_ICON ${NIROMAR_PROGRAM_ICO})
set(CPACK_NIROMAR_HEADER_BMP ${NIROMAR_HEADER_BMP})
# For the installer's own script, which CPack fills in with its CPACK_ settings.
set(CPACK_NIROMAR_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR}.${NIROMAR_VERSION_MINOR}.0.0)
set(CPACK_NIROMAR_COPYRIGHT ${NIROMAR_COPYRIGHT})
# The entry in the list of installed programs links to the home page the
# AppStream metadata names.
set(CPACK_NIROMAR_HOMEPAGE_URL ${NIROMAR_HOMEPAGE_URL})
# The program holds this mutex while it runs; the installer and the
# uninstaller look for it (ui/platform/identity.cpp).
set(CPACK_NIROMAR_MUTEX ${NIROMAR_APP_ID})
# The installer's script is the project's own: CPack's asks for administrator
# rights and installs for every user.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR})
include(CPack)
