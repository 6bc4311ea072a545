# The Debian package, by CPack's DEB generator: `cpack -G DEB` in the build folder, or
# scripts/package.sh, which builds for it first.
set(CPACK_PACKAGE_NAME ardisle)
set(CPACK_PACKAGE_VENDOR "The Ardisle developers")
set(CPACK_PACKAGE_CONTACT "${ARDISLE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game of bouncing balls and growing walls")
# Read here rather than named as CPACK_PACKAGE_DESCRIPTION_FILE, which CPack escapes for XML
# ("level&apos;s").
file(READ ${ARDISLE_PACKAGING_DIR}/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ardisle)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # ardisle_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the executable links (SDL_mixer among them) are found by dpkg-shlibdeps; named
# here only what it cannot see: the fonts that fontconfig finds for the game's texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The control files get the owner and modes that Debian's policy asks for.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
