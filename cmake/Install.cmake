# `cmake --install BUILD --prefix P`: the program in P/bin, its resource tree in
# P/share/calvessa-lumivar (where the program looks first, relative to itself, so a prefix
# moved as a whole still works), and the desktop's files from cmake/Desktop.cmake. The
# resource tree's fonts are links to the system's Roboto Condensed faces, not copies.
include(GNUInstallDirs)
set(data_dir ${CMAKE_INSTALL_DATADIR}/calvessa-lumivar)
set(desktop ${CALVESSA_DESKTOP_DIR})

install(TARGETS calvessa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CALVESSA_RESOURCES}/ DESTINATION ${data_dir} PATTERN fonts EXCLUDE)
install(CODE "set(CALVESSA_FONT_DIR [[${CALVESSA_FONT_DIR}]])
set(CALVESSA_FONTS_DESTINATION [[${data_dir}/fonts]])")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallFontLinks.cmake)

install(FILES ${desktop}/${CALVESSA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${CALVESSA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
string(REPLACE ".png" "@2x.png" icon_at_2x ${CALVESSA_ICON_PICTURE})
foreach(size_and_file "48;web/icon_48.png" "128;${CALVESSA_ICON_PICTURE}" "256;${icon_at_2x}")
  list(GET size_and_file 0 size)
  list(GET size_and_file 1 file)
  install(FILES ${CALVESSA_RESOURCES}/${file} DESTINATION ${icons}/${size}x${size}/apps
          RENAME ${CALVESSA_APP_ID}.png)
endforeach()
install(FILES ${desktop}/icons/${CALVESSA_APP_ID}.svg DESTINATION ${icons}/scalable/apps)
install(FILES ${desktop}/man/calvessa.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${desktop}/doc/copyright ${desktop}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/calvessa-lumivar)
