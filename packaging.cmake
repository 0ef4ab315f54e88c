# What `cmake --install` puts where, and the Debian package CPack makes of it (`cpack -G DEB` in
# the build directory).
install(TARGETS gamesheet rostercard pennantbook almanac make_sample_league RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/gamesheet.1 man/rostercard.1 man/pennantbook.1 man/almanac.1 man/make_sample_league.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- The Debian package -------------------------------------------------------------------------

set(VIEWERS_PACKAGE_MAINTAINER "Baseball viewers authors <baseball-viewers@example.org>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the authors of this project")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewers for the save files of a baseball league simulation")
set(CPACK_PACKAGE_DESCRIPTION "\
Three full-screen text-mode programs that read the save directory of a
baseball league simulation: gamesheet pages through the box scores of the
games played, rostercard shows every team's batters and pitchers with this
and last season's figures, and pennantbook shows the division standings and
the state of the postseason. Each prints what it shows to a file or printer.
almanac exports the whole league as CSV files, an SQLite database or a
static website with a page for every game, team and player.
They were designed for an 80x25 PC colour text screen and run on any terminal
of that size. make_sample_league writes an invented league to try them on.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VIEWERS_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian wants more in a package than an install gives: manual pages compressed, the licence as
# the copyright file, a changelog. The script does that to the staged files before they are packed.
set(VIEWERS_DEBIAN_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
configure_file(packaging/debian-files.cmake.in ${PROJECT_BINARY_DIR}/debian-files.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/debian-files.cmake)

include(CPack)
