# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix P, and the Debian package made of the same.
#
#   P/lib/parvix/run/       the run folder: parvix, parvix-console, bin/g++.exe, the materials.
#                           The program finds its compiler and materials beside itself, so they
#                           stay together, one level inside a folder of our own.
#   P/lib/parvix/run1.skn   the skin file that the program writes beside its run folder, with
#                           the skin's own bytes, there for every user and gone with the package
#   P/bin/parvix            a relative link to the program, the only file of ours in P/bin
#   P/share/...             the menu entry, the icon in its sizes, the AppStream metadata,
#                           the manual page, and the copyright and changelog in doc/parvix
set(PARVIX_INSTALL_HOME lib/parvix)
set(PARVIX_INSTALL_RUN ${PARVIX_INSTALL_HOME}/run)
set(PARVIX_STAGED_INSTALL ${CMAKE_BINARY_DIR}/install-staging)

install(TARGETS parvix parvix-console RUNTIME DESTINATION ${PARVIX_INSTALL_RUN})
install(TARGETS parvix-compiler-front RUNTIME DESTINATION ${PARVIX_INSTALL_RUN}/bin)
foreach(folder ${PARVIX_MATERIAL_FOLDERS})
    install(DIRECTORY "${CMAKE_SOURCE_DIR}/materials/${folder}" DESTINATION ${PARVIX_INSTALL_RUN})
endforeach()

# runDirectory + "1.skn": the run folder's name with "1.skn" after it, beside the run folder.
get_filename_component(PARVIX_RUN_NAME ${PARVIX_INSTALL_RUN} NAME)
install(FILES ${CMAKE_SOURCE_DIR}/resources/skin/parvix.qss
        DESTINATION ${PARVIX_INSTALL_HOME} RENAME ${PARVIX_RUN_NAME}1.skn)

# bin/parvix leads to the program relatively, so the install can be moved or staged whole.
file(MAKE_DIRECTORY ${PARVIX_STAGED_INSTALL})
file(RELATIVE_PATH PARVIX_LINK_TARGET /prefix/bin /prefix/${PARVIX_INSTALL_RUN}/parvix)
file(CREATE_LINK ${PARVIX_LINK_TARGET} ${PARVIX_STAGED_INSTALL}/parvix SYMBOLIC)
install(FILES ${PARVIX_STAGED_INSTALL}/parvix DESTINATION bin)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/parvix.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.parvix.workbench.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/parvix.svg DESTINATION share/icons/hicolor/scalable/apps)

# The licence in Debian's machine-readable form, the change log and the manual page; the
# last two compressed as Debian wants them (gzip -9n: no name or time inside, so every
# build gives the same bytes).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION share/doc/parvix)
find_program(PARVIX_GZIP gzip REQUIRED)
set(PARVIX_GZIPPED)
foreach(entry changelog:share/doc/parvix parvix.1:share/man/man1)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 name)
    list(GET entry 1 destination)
    set(copy ${PARVIX_STAGED_INSTALL}/gzipped/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${name} ${copy}
        COMMAND ${PARVIX_GZIP} -9nf ${copy}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${name}
        COMMENT "Compressing ${name}" VERBATIM)
    list(APPEND PARVIX_GZIPPED ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
endforeach()
add_custom_target(parvix_gzipped ALL DEPENDS ${PARVIX_GZIPPED})

# The same icon drawn at the sizes that menus and panels without SVG support look for.
set(PARVIX_ICON_SIZES 16 24 32 48 64 128 256)
add_executable(parvix_render_icon ${CMAKE_CURRENT_LIST_DIR}/rendericon.cpp)
target_link_libraries(parvix_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(PARVIX_ICON_PNGS)
foreach(size ${PARVIX_ICON_SIZES})
    list(APPEND PARVIX_ICON_PNGS ${PARVIX_STAGED_INSTALL}/icons/${size}x${size}/parvix.png)
    install(FILES ${PARVIX_STAGED_INSTALL}/icons/${size}x${size}/parvix.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${PARVIX_ICON_PNGS}
    COMMAND parvix_render_icon ${CMAKE_CURRENT_LIST_DIR}/parvix.svg ${PARVIX_STAGED_INSTALL}/icons ${PARVIX_ICON_SIZES}
    DEPENDS parvix_render_icon ${CMAKE_CURRENT_LIST_DIR}/parvix.svg
    COMMENT "Rendering the menu icon" VERBATIM)
add_custom_target(parvix_icons ALL DEPENDS ${PARVIX_ICON_PNGS})

# `cpack -G DEB` in the build folder: parvix_<version>_amd64.deb, installed under /usr. Its
# Depends are the libraries the programs link (worked out by dpkg-shlibdeps) and what the
# workbench starts or loads at run time: the compiler, the console, Qt's window plugins, SVG
# image plugin and Chinese texts, the fonts. Two of them moved between Debian 12 and 13, and
# each alternative names the version that still ships the file, so that an older or newer
# package of the same name cannot stand in for it:
#   luit: Debian 12 ships it in x11-utils 7.7+5, Debian 13 in the luit package only (from
#     x11-utils 7.7+6 on, which the luit package Replaces);
#   the SVG image plugin (imageformats/libqsvg.so): Debian 12 ships it in libqt6svg6 6.4,
#     Debian 13 in qt6-svg-plugins, split from libqt6svg6 in its package 6.7.2-5.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parvix)
set(CPACK_PACKAGE_VENDOR "Parvix developers")
set(CPACK_PACKAGE_CONTACT "Parvix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for learning C and C++")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Parvix is a small desktop workbench for people learning C and C++:"
    "a code editor with C++ colouring, compiling with g++, the compiler's"
    "messages with their common phrases in Chinese, a jump from a message"
    "to its source line, running the program in a console window, and"
    "tutorial pages and example programs to insert. The interface is Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "g++, xterm, luit | x11-utils (<< 7.7+6), qt6-svg-plugins | libqt6svg6 (<< 6.7.2-5), qt6-qpa-plugins, qt6-translations-l10n, fonts-arphic-uming, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "galculator | gnome-calculator | kcalc | x11-apps")
include(CPack)
