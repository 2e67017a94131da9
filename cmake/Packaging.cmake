# What a Linux install carries besides the programs: the manual pages, shell
# completion for dravik-cli, the software-centre metadata, the MIME types of
# Dravik's own files; and the Debian package made of the install (cpack, or
# scripts/package for a Release build).

# The manual pages carry the version and the install prefix; the installed
# copies are compressed, as Debian keeps them. The uncompressed pages stay in
# the build tree (build/man) for the tests.
find_program(DRAVIK_GZIP gzip REQUIRED)
set(_man_pages dravik-cli.1)
if(DRAVIK_WITH_GUI)
  list(APPEND _man_pages dravik.1 dravik-open.1)
endif()
set(_man_archives "")
foreach(_page ${_man_pages})
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${_page}.in ${CMAKE_BINARY_DIR}/man/${_page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${_page}.gz
    COMMAND ${DRAVIK_GZIP} -9nc ${CMAKE_BINARY_DIR}/man/${_page} > ${CMAKE_BINARY_DIR}/man/${_page}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/man/${_page}
    COMMENT "Compressing the manual page ${_page}" VERBATIM)
  list(APPEND _man_archives ${CMAKE_BINARY_DIR}/man/${_page}.gz)
endforeach()
add_custom_target(dravik_man_pages ALL DEPENDS ${_man_archives})
install(FILES ${_man_archives} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Tab completion of dravik-cli: bash-completion loads the file named after the
# command on first use; zsh finds _dravik-cli in Debian's vendor folder.
install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/dravik-cli.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME dravik-cli)
install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/_dravik-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

if(DRAVIK_WITH_GUI)
  # The desktop entry is named by the application's id, as the software
  # centres match it with the metadata.
  set(DRAVIK_APP_ID example.morvane.Dravik)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${DRAVIK_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${DRAVIK_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/dravik-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME dravik.xml)
endif()

# The Debian package: dravik_<version>_amd64.deb. Its dependencies are those of
# the binaries (dpkg-shlibdeps), plus Qt's platform plugins, which Qt loads at
# run time and so no binary names. The desktop, MIME, icon and manual
# databases are refreshed by their packages' dpkg triggers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravik)
set(CPACK_PACKAGE_VENDOR Morvane)
set(CPACK_PACKAGE_CONTACT "Morvane <dravik@morvane.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hex editor for files and disks")
set(CPACK_PACKAGE_DESCRIPTION
  "Dravik shows the bytes of files of any size, logical drives and physical\n"
  "disks, and edits them with unlimited undo and redo. It finds and replaces\n"
  "bytes, text and values, computes checksums, compares files, lays C\n"
  "structures over the data, keeps bookmarks and exports text, C or Java\n"
  "source. dravik-cli offers the same operations on the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.morvane.example/dravik/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(DRAVIK_WITH_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
