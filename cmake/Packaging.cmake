# What `make install` puts in place, and the Debian package CPack makes of the same files.
include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horalux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hourly call bulletins for a bulletin board system")
set(CPACK_PACKAGE_DESCRIPTION "Horalux reads the caller log of a bulletin board kept for a PC emulator,
counts the calls of each hour of the day and writes the bulletin that callers
see: a framed bar chart of each hour's share of the calls, as plain code page
437 text and with ANSI colours. It runs in the directory that stands for the
board's drive C:, by hand, from cron or from a systemd timer (example units
in its documentation).")
set(CPACK_PACKAGE_CONTACT "Horalux developers <horalux@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The architecture is dpkg's unless the toolchain file names one (the cross build does).

install(TARGETS horalux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# bash-completion loads a command's completion on demand from the file named as the command.
install(FILES ${PROJECT_SOURCE_DIR}/completions/horalux.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME horalux)
# The README holds the exit statuses and the Troubleshooting table beside the manual page's.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/board DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN .keep EXCLUDE)
# The example units name the program where it is installed: PREFIX/bin/horalux, /usr/bin/horalux
# in the package. The prefix is known only when installing (cmake --install --prefix), so the
# service is made then, in the build directory, and installed from there; DESTDIR, where the files
# are put, is no part of the path they name.
set(HORALUX_UNITS ${PROJECT_BINARY_DIR}/systemd)
install(CODE "
  file(READ [[${PROJECT_SOURCE_DIR}/examples/systemd/horalux.service]] unit)
  string(REPLACE [[ExecStart=/usr/local/bin/horalux]]
         \"ExecStart=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/horalux\" unit \"\${unit}\")
  file(WRITE [[${HORALUX_UNITS}/horalux.service]] \"\${unit}\")")
install(FILES ${HORALUX_UNITS}/horalux.service ${PROJECT_SOURCE_DIR}/examples/systemd/horalux.timer
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/systemd)

# A Debian package keeps its man page and change log compressed, and its licence beside the
# examples; `make install` puts the plain page in place.
option(HORALUX_DEBIAN_LAYOUT "Install in the layout of a Debian package" OFF)
set(HORALUX_MAN_PAGE ${PROJECT_SOURCE_DIR}/doc/horalux.1)
if(NOT HORALUX_DEBIAN_LAYOUT)
  install(FILES ${HORALUX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  set(debian ${PROJECT_BINARY_DIR}/debian)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE HORALUX_LICENSE)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${debian}/copyright @ONLY)
  # The change log's one entry is dated when configured, or at SOURCE_DATE_EPOCH when that is set.
  string(TIMESTAMP HORALUX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${debian}/changelog @ONLY)
  # gzip -n: no name or time stamp inside.
  add_custom_command(OUTPUT ${debian}/horalux.1.gz ${debian}/changelog.gz
                     COMMAND gzip -9nc ${HORALUX_MAN_PAGE} > ${debian}/horalux.1.gz
                     COMMAND gzip -9nc ${debian}/changelog > ${debian}/changelog.gz
                     DEPENDS ${HORALUX_MAN_PAGE} ${debian}/changelog VERBATIM)
  add_custom_target(horalux_debian_files ALL DEPENDS ${debian}/horalux.1.gz ${debian}/changelog.gz)
  install(FILES ${debian}/horalux.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${debian}/copyright ${debian}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# What `make uninstall` runs (cmake -P): it removes what the last install put in place.
configure_file(${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake.in ${PROJECT_BINARY_DIR}/uninstall.cmake @ONLY)

include(CPack)
