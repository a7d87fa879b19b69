# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on Windows: the executable's icon and version record, the Qt and
# compiler libraries it loads installed beside it, and two ways to ship it: a
# zip that runs wherever it is unpacked, and an installer for one user that
# asks for no administrator rights.

# 1.00 as numbers is 1,0: the resource compiler reads a leading zero as octal.
math(EXPR NIROMAR_VERSION_MINOR ${PROJECT_VERSION_MINOR})
configure_file(niromar.rc.in niromar.rc @ONLY)
# A source file's properties belong to the folder of the target that compiles
# it; the icon is drawn by a target of another folder.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/niromar.rc TARGET_DIRECTORY niromar
    PROPERTIES OBJECT_DEPENDS ${NIROMAR_PROGRAM_ICO})
target_sources(niromar PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/niromar.rc)
add_dependencies(niromar picture_files)
set_target_properties(niromar PROPERTIES WIN32_EXECUTABLE ON)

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

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_VENDOR "The Niromar developers")
set(CPACK_PACKAGE_FILE_NAME niromar-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY niromar)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY niromar)
set(CPACK_NSIS_DISPLAY_NAME Niromar)
set(CPACK_NSIS_MUI_ICON ${NIROMAR_PROGRAM_ICO})
# The installer's script is the project's own: CPack's asks for administrator
# rights and installs for every user.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR})
include(CPack)
