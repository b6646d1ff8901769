# The package: cpack -G DEB (Debian) and cpack -G TGZ (a tarball of the same install tree).
# scripts/package builds both with one command. Dependencies come from dpkg-shlibdeps over the
# installed programs, plus the font the game draws its texts with and xdg-open for Modset's help.
set(CPACK_PACKAGE_NAME cinegard)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Quorvane Corp.")
set(CPACK_PACKAGE_CONTACT "cinegard maintainers <maintainers@users.noreply.c-seed-a5be1f0f.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quorvane.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shooting gallery in front of a cinema, with a display-size launcher")
# Lines of the long description stay within 79 columns once the package indents them.
set(CPACK_PACKAGE_DESCRIPTION
    "cinegard is a small 2-D shooting gallery with Slovak texts. Soldiers and
civilians walk in front of a cinema; aim the crosshair with the mouse and
shoot the soldiers against a 100-second clock, but spare the civilians.
Five levels and a bonus level; passwords on the briefings lead back to a
level.

Modset lists the desktop sizes the display offers and switches to one, or
runs a program at a chosen size and switches back when it ends, as in
Modset MODSET=800x600 cinegard.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY cinegard)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Section x11 rather than games: Debian puts the programs of the games section in /usr/games,
# while this package installs in /usr/bin, and it holds a display utility as well.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Directories 0755 and files 0644/0755 whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The tarball's name; the Debian package keeps Debian's own name (DEB-DEFAULT).
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_GENERATOR "DEB;TGZ")
include(CPack)
