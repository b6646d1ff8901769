# SPDX-License-Identifier: MIT
# The packages, from one build: cpack -G DEB makes one Debian package per install component, and
# cpack -G TGZ one tarball of all of them (the same tree, plus a README). scripts/package builds
# both with one command. Dependencies come from dpkg-shlibdeps over the installed programs, plus
# the font the game draws its texts with and xdg-open for Modset's help.
#
# CPack components rather than a debian/ directory and dpkg-buildpackage: the project's one CMake
# build makes the installed tree, the tarball and the three .deb files at once (the test command
# checks all of them), and needs no debhelper; the files a debian/ directory would add (copyright,
# changelog, lintian overrides) are installed by packaging/CMakeLists.txt.
set(CPACK_PACKAGE_NAME cinegard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane Corp.")
set(CPACK_PACKAGE_CONTACT "cinegard maintainers <maintainers@users.noreply.c-seed-a5be1f0f.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY cinegard)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL cinegard modset tools)
# Install as root would: the prefix /usr inside the staging folder, so the game's desktop entry,
# written at install time, names /usr/games/cinegard.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# Debian: one package per component. Lines of the long descriptions stay within 79 columns once
# the package indents them; the first line of each is the summary.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Directories 0755 and files 0644/0755 whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_CINEGARD_PACKAGE_NAME cinegard)
set(CPACK_DEBIAN_CINEGARD_PACKAGE_SECTION games)
set(CPACK_DEBIAN_CINEGARD_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_CINEGARD_PACKAGE_RECOMMENDS "modset")
set(CPACK_DEBIAN_CINEGARD_DESCRIPTION "shooting gallery in front of a cinema
cinegard is a small 2-D shooting gallery with Slovak texts. Soldiers and
civilians walk in front of a cinema; aim the crosshair with the mouse and
shoot the soldiers against a 100-second clock, but spare the civilians.
Five levels and a bonus level; passwords on the briefings lead back to a
level. The layout is made for an 800 x 600 screen; with the package modset
installed, the menu entry's action Play at 800 x 600 runs the game at that
size and switches the screen back afterwards.")

set(CPACK_DEBIAN_MODSET_PACKAGE_NAME modset)
set(CPACK_DEBIAN_MODSET_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_MODSET_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_MODSET_DESCRIPTION "run a program at a chosen screen size
Modset lists the desktop sizes the X display offers (through RandR) and
switches to one, or runs a program at a chosen size and switches back when
it ends, as in Modset MODSET=800x600 cinegard. A small dialog, or the
command line.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME cinegard-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "picture tool of the game cinegard
dxgtool makes and inspects the picture-collection files (.dxg) of the game
cinegard, packs PNG pictures into them, extracts them again, and encodes
the game's JPEG screens. It is what the game's build uses to make its
pictures; players do not need it.")

# The tarball: the whole install tree in one archive, with its README at the top
# (cpack-project.cmake adds it).
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarball-readme.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/tarball-readme.cmake @ONLY)
set(CPACK_CINEGARD_TARBALL_SCRIPT ${CMAKE_BINARY_DIR}/packaging/tarball-readme.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_GENERATOR "DEB;TGZ")
include(CPack)
