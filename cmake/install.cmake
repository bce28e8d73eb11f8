# What `cmake --install` puts where, and the Debian package made from it (cpack -G DEB).
# The program finds its data beside itself: <prefix>/bin/morvane reads <prefix>/share/morvane.
if(NOT TARGET morvane)
  return()
endif()

install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build's assets folder: art, sounds, fonts, walkthrough pages and the window's icon.
install(DIRECTORY ${MORVANE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane)
# The menu entry, the software centres' description and the icon theme's copies.
install(FILES ${CMAKE_SOURCE_DIR}/data/morvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/morvane.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME example.morvane.Morvane.metainfo.xml)
install(DIRECTORY ${MORVANE_ASSET_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click room-escape game")
set(CPACK_PACKAGE_DESCRIPTION
    "Three levels of rooms, close-ups, an inventory bar, items to drag onto what they fit and small\n puzzles, with saved progress and a walkthrough page for hints.")
set(CPACK_PACKAGE_CONTACT "The Morvane developers <games@morvane.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program really links, as dpkg-shlibdeps finds them; the opener for the hint
# pages and a font fallback are recommendations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
