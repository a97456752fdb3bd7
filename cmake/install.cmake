# What `cmake --install` puts where, and the Debian package made of the same (`make deb`). The
# executable finds its own files from where it stands, ../share/quillsender from bin/, so the
# folders below keep that relation whatever the prefix.
include(GNUInstallDirs)

if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "quillsender finds its samples at ../share/quillsender from its own folder: "
    "install it with CMAKE_INSTALL_BINDIR=bin and CMAKE_INSTALL_DATADIR=share")
endif()

install(TARGETS quillsender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/quillsender/samples)

# The manual pages, compressed as Debian keeps them; print-sheet has the page of preview.
set(qs_built_pages)
foreach(page quillsender.1 quillsender-list.1 quillsender-preview.1 quillsender-files.5)
  set(built ${PROJECT_BINARY_DIR}/man/${page})
  add_custom_command(OUTPUT ${built}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/${page} ${built}
    COMMAND gzip -9nf ${built}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page} VERBATIM)
  list(APPEND qs_built_pages ${built}.gz)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(quillsender_manual ALL DEPENDS ${qs_built_pages})
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
file(CREATE_LINK quillsender-preview.1.gz ${PROJECT_BINARY_DIR}/man/quillsender-print-sheet.1.gz
  SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/man/quillsender-print-sheet.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/completion/quillsender
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The README with the pages it links to, as they stand in the source.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The Debian package: quillsender_VERSION_ARCH.deb, installed under /usr, its library
# dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillsender)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "QUILLSENDER developers <quillsender@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mail postcards to your lists from a small emulated PC")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "QUILLSENDER prints one postcard per picked record of a mailing list on continuous\n"
  "card stock, or copies of one card face, for clubs, shops, parishes and small offices.\n"
  "It is a small emulated PC with its menu and programs, run in a terminal: the card\n"
  "printing program, a header editor and a message editor; and tools that make mailing\n"
  "lists from CSV files and draw printed cards as PDF and PNG pictures.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The card pictures are drawn in DejaVu Sans Mono.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
