# What `make package` puts in the Debian package for authors' machines: the menu, the authoring
# and publishing commands, their manual pages and the demo disc.
include(GNUInstallDirs)

set(velmora_programs velmora velmora-check velmora-render velmora-web)
install(TARGETS ${velmora_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped, the programs also lose the compiler's notes (.comment, .note), as Debian ships them.
set(velmora_installed_programs "")
foreach(program ${velmora_programs})
  list(APPEND velmora_installed_programs "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}")
endforeach()
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
                          ${velmora_installed_programs} COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(PROGRAMS ${CMAKE_BINARY_DIR}/velmora-disc DESTINATION ${CMAKE_INSTALL_BINDIR})
# The demo disc as it is, without the files that are the repository's, not the disc's.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/demo-disc/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora/demo-disc
        PATTERN ".git*" EXCLUDE)

# Manual pages go in compressed, as Debian keeps them, each in the folder of its section: the
# commands in 1, the page definition's format in 5.
set(velmora_man_pages velmora.1 velmora-disc.1 velmora-check.1 velmora-render.1 velmora-web.1 velmora-pages.5)
set(velmora_man_outputs "")
foreach(page ${velmora_man_pages})
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page})
  set(output ${CMAKE_BINARY_DIR}/man/${page}.gz)
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${page})
  add_custom_command(OUTPUT ${output} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9 -n -c ${source} > ${output} DEPENDS ${source} VERBATIM)
  list(APPEND velmora_man_outputs ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(velmora_man_pages ALL DEPENDS ${velmora_man_outputs})

# What Debian asks of every package: its copyright and licences (the fonts' among them) in the
# machine-readable format, and its changelog, compressed as the manual pages are. The overrides
# say which of lintian's findings are no fault of the package, and why.
set(velmora_changelog ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${velmora_changelog} velmora_changelog_head LIMIT_COUNT 1)
if(NOT velmora_changelog_head MATCHES "^velmora \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
                   COMMAND gzip -9 -n -c ${velmora_changelog} > ${CMAKE_BINARY_DIR}/changelog.gz
                   DEPENDS ${velmora_changelog} VERBATIM)
add_custom_target(velmora_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
set(velmora_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velmora)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${velmora_doc_dir})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME velmora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmora <menu@velmora.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "disc start-up menu, with its authoring and publishing commands")
# Lines of at most 79 characters: the package's control file indents each by one.
set(CPACK_PACKAGE_DESCRIPTION "Velmora shows a disc's contents as pages of pictures and texts in a
rounded window. velmora-check and velmora-render show authors what the menu
will do with their pages; velmora-disc makes a disc with a self-contained
menu, and its ISO image; velmora-web makes a website of it. A demo disc is in
/usr/share/velmora/demo-disc.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link are found by dpkg-shlibdeps, with the least version of each that
# has every symbol they use: Qt, libuemf, and the C and C++ runtimes, libgcc-s1 among them (g++
# links libgcc_s into C++ programs: the unwinder that exceptions need, and helpers such as the
# bit count std::popcount calls). Qt's X11 platform plugin is opened at run time, so the loader's
# list cannot show it; it ships in the package of Qt's GUI library, which the programs link.
# velmora-web puts the menu's fonts on its sites, with their licence from the same package.
# The menu opens documents, folders and web pages with xdg-open; velmora-disc calls patchelf,
# strip and xorriso, and velmora-web fonttools' pyftsubset: programs, not libraries, recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 (>= 2.1)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, patchelf, binutils, xorriso, fonttools")
# Signing velmora.exe (--sign) is for some publishers only.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "osslsigncode, openssl")
include(CPack)
