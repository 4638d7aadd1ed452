# Every outside library the build uses, found once here.

if(NOT QUELM_FUZZ)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Xml Network Svg Test LinguistTools)
endif()
find_package(PkgConfig REQUIRED)

pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisenc vorbisfile)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
# One resampler for every path that changes a track's rate.
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)

# LAME ships no pkg-config file on Debian.
find_path(LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_library(LAME_LIBRARY mp3lame REQUIRED)
add_library(Quelm::Lame UNKNOWN IMPORTED)
set_target_properties(Quelm::Lame PROPERTIES
    IMPORTED_LOCATION ${LAME_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${LAME_INCLUDE_DIR})

if(QUELM_BUILD_TESTS AND NOT QUELM_FUZZ)
    find_package(GTest REQUIRED)
endif()
if(QUELM_BUILD_BENCH AND NOT QUELM_FUZZ)
    find_package(benchmark REQUIRED)
endif()
if(QUELM_FUZZ)
    return()
endif()

# The updater checks the signature of what it downloads.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

# Qt's own catalogues, packed into the programs as :/QtTr/EN and :/QtTr/FR.
set(QUELM_QT_TRANSLATIONS_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS})
find_file(QUELM_QT_CATALOGUE_FR qtbase_fr.qm PATHS ${QUELM_QT_TRANSLATIONS_DIR} /usr/share/qt6/translations REQUIRED NO_DEFAULT_PATH)
find_file(QUELM_QT_CATALOGUE_EN qtbase_en.qm PATHS ${QUELM_QT_TRANSLATIONS_DIR} /usr/share/qt6/translations REQUIRED NO_DEFAULT_PATH)
