# Install layout and the Debian package. The installed binary finds its icons and
# language list in ../share/quendle, the font in fonts-open-sans and the tools on PATH.
include(GNUInstallDirs)

# `cmake --install` and `cpack` take what the build made; scripts/package.sh builds first.
# Without this, cpack would rebuild (and rewrite build/bin/Resources) under running tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(QUENDLE_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS quendle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/Icons ${CMAKE_SOURCE_DIR}/resources/Languages
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quendle)
install(FILES ${QUENDLE_PACKAGING_DIR}/quendle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUENDLE_PACKAGING_DIR}/quendle.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUENDLE_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Man pages go compressed; made at configure time, again whenever the page changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUENDLE_PACKAGING_DIR}/quendle.1)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
configure_file(${QUENDLE_PACKAGING_DIR}/quendle.1 ${CMAKE_BINARY_DIR}/man/quendle.1 COPYONLY)
file(ARCHIVE_CREATE OUTPUT ${CMAKE_BINARY_DIR}/man/quendle.1.gz
     PATHS ${CMAKE_BINARY_DIR}/man/quendle.1 FORMAT raw COMPRESSION GZip)
install(FILES ${CMAKE_BINARY_DIR}/man/quendle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendle)
set(CPACK_PACKAGE_VENDOR "The Quendle developers")
set(CPACK_PACKAGE_CONTACT "The Quendle developers <quendle@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch-mux subtitles, audio tracks and chapters into MKV videos")
set(CPACK_PACKAGE_DESCRIPTION
    "Quendle pairs the n-th file of folders of subtitles, audio tracks, chapters and
attachments with the n-th video of a folder, and runs one MKVToolNix job per
video into a new Matroska file, or edits the videos in place when only
attachments, chapters and flags change.")
set(CPACK_PACKAGE_FILE_NAME quendle)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quendle.example.org/")
# The Qt libraries (and the C++ runtime) come from dpkg-shlibdeps reading the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SVG icons need Qt's SVG plugins, which the binary does not link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5svg5 (>= 5.15), mkvtoolnix, fonts-open-sans")
set(CPACK_STRIP_FILES ON)
include(CPack)
