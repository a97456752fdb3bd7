# What `cmake --install` puts where, and the Debian packages made of the same (`make deb`). The
# executable finds its own files from where it stands, ../share/quillsender from bin/, so the
# folders below keep that relation whatever the prefix. Everything here is the component "core";
# the modules loaded on demand (render/, printers/) are the component "printing".
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME core)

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

# Each package's copyright and changelog, in its own documentation folder as Debian keeps them.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
    ${PROJECT_BINARY_DIR}/packaging/changelog
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(quillsender_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
foreach(component core printing)
  set(folder ${CMAKE_INSTALL_DATAROOTDIR}/doc/quillsender)
  if(component STREQUAL "printing")
    set(folder ${folder}-printing)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${folder} COMPONENT ${component})
endforeach()

# The Debian packages, installed under /usr, their library dependencies found by
# dpkg-shlibdeps: quillsender_VERSION_ARCH.deb, the core, which runs without the printing parts
# and so only recommends them, and quillsender-printing_VERSION_ARCH.deb, the card pictures
# (cairo, FreeType) and CUPS printing.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillsender)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "QUILLSENDER developers <quillsender@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL core printing)
set(CPACK_DEBIAN_CORE_PACKAGE_NAME quillsender)
set(CPACK_DEBIAN_PRINTING_PACKAGE_NAME quillsender-printing)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_PRINTING_DEPENDS core)
set(CPACK_DEBIAN_CORE_PACKAGE_RECOMMENDS quillsender-printing)
# The card pictures are drawn in DejaVu Sans Mono.
set(CPACK_DEBIAN_PRINTING_PACKAGE_DEPENDS "fonts-dejavu-core")
string(CONCAT CPACK_DEBIAN_CORE_DESCRIPTION
  "mail postcards to your lists from a small emulated PC\n"
  "QUILLSENDER prints one postcard per picked record of a mailing list on\n"
  "continuous card stock, or copies of one card face, for clubs, shops, parishes\n"
  "and small offices. It is a small emulated PC with its menu and programs, run in\n"
  "a terminal: the card printing program, a header editor and a message editor;\n"
  "and tools that make mailing lists from CSV files and sort, de-duplicate and\n"
  "count them for bulk mail. Card pictures and CUPS queues are in\n"
  "quillsender-printing.")
string(CONCAT CPACK_DEBIAN_PRINTING_DESCRIPTION
  "card pictures and CUPS printing for QUILLSENDER\n"
  "The parts of QUILLSENDER that it loads when they are first wanted: the card\n"
  "pictures (printed cards drawn as PDF and PNG, on card stock or on sheets of\n"
  "postcards) and printing on CUPS queues, raw for the card printer or as sheets.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/without_ldconfig.cmake)
include(CPack)
