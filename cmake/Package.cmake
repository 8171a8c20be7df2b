# `make package`: a Debian package of what cmake/Install.cmake installs, under /usr. Its
# library dependencies come from dpkg-shlibdeps on the program; the fonts package is named,
# since the resource tree links to its files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvessa-lumivar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CALVESSA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline guide to the city of Calvessa")
# Debian wants the lines of the long description under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Calvessa Lumivar is a guide to the city of Calvessa for its visitors that
works without a network. It lists the city's spots by category, by name or by
distance, with their details, keeps favourites, searches spot names while
typing, follows suggested routes and the picks of local personalities, finds
tourist guides by language, and shows spots on an offline map. The interface
speaks Portuguese, English or Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CALVESSA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-roboto-unhinted)
set(CPACK_THREADS 0)
include(CPack)
