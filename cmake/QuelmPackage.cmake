# The Debian package (`make package`, or `cpack -G DEB` in the build folder):
# everything the install rules of dist/ place under /usr, with the package's
# dependencies worked out by dpkg-shlibdeps from the shared libraries the
# programs load. The file types and the desktop entry are picked up by the
# triggers of shared-mime-info and desktop-file-utils on installation.
#
# Packaging takes what is built already: the install step never starts a
# build (make package builds first), so the package test stays cheap.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelmvantrelpro)
set(CPACK_PACKAGE_VENDOR "Quelm Media")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "authoring tool for interactive multitrack music")
set(CPACK_PACKAGE_DESCRIPTION
    "Quelm Vantrel Pro imports audio stem tracks, arranges them in a tree of groups,
states which elements may or must sound together, mixes them on a mixing desk,
stores named mixes, previews them and exports an interactive file or a
rendered mix. The package holds the program, its updater, the help pages in
French and English and a demo project.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debugging symbols stay in the build; the package holds stripped programs.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quelm Media <support@quelm-media.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quelm-media.com/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: Qt's platform plugin for X, and
# SDL2 (threads and the audio output), opened on its first call.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")

include(CPack)
