# What `make package` puts in the Debian package for authors' machines: the menu, the authoring
# and publishing commands, their manual pages and the demo disc.
include(GNUInstallDirs)

install(TARGETS velmora velmora-check velmora-render velmora-web RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/velmora-disc DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/demo-disc/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora/demo-disc)

# Manual pages go in compressed, as Debian keeps them.
set(velmora_man_pages velmora velmora-disc velmora-check velmora-render velmora-web)
set(velmora_man_outputs "")
foreach(page ${velmora_man_pages})
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1)
  set(output ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${output} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9 -n -c ${source} > ${output} DEPENDS ${source} VERBATIM)
  list(APPEND velmora_man_outputs ${output})
endforeach()
add_custom_target(velmora_man_pages ALL DEPENDS ${velmora_man_outputs})
install(FILES ${velmora_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmora <menu@velmora.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "disc start-up menu, with its authoring and publishing commands")
set(CPACK_PACKAGE_DESCRIPTION "Velmora shows a disc's contents as pages of pictures and texts in a rounded window.
velmora-check and velmora-render show authors what the menu will do with their pages; velmora-disc
makes a disc with a self-contained menu, and its ISO image; velmora-web makes a website of it. A demo disc is in /usr/share/velmora.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link are found by dpkg-shlibdeps. Qt's X11 platform plugin is opened
# at run time, so the loader's list cannot show it; it ships in the package of Qt's GUI library,
# which the menu links. velmora-disc calls programs, not libraries: they are recommended.
# velmora-web puts the menu's fonts on its sites and cuts them down with fonttools' pyftsubset.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 (>= 2.1)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "patchelf, binutils, xorriso, fonttools")
# Signing velmora.exe (--sign) is for some publishers only.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "osslsigncode, openssl")
include(CPack)
