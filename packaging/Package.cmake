# The Debian package: what `cmake --install` puts under /usr, its dependencies read from the
# shared libraries the executable links (dpkg-shlibdeps) plus the font it draws its texts with.
# No maintainer scripts: the icon cache, the menu and the manual index are refreshed by the
# triggers of the packages that own them, and `apt remove` takes every file of the package away
# (a player's data under ~/.local/share/noughts is theirs and stays).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME noughts)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${NOUGHTS_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${NOUGHTS_SUMMARY}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NOUGHTS_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The long description under the summary line (CPack indents it as Debian wants).
set(CPACK_PACKAGE_DESCRIPTION "A game of the noughts-and-crosses family: boards of 3x3 to 9x9 and a
winning run of 3 to 5, against a computer opponent of five grades up to an
exact solver, or two players on one device, with a twelve-level campaign
whose progress is kept.")
include(CPack)
