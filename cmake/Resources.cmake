# Copies the three Roboto Condensed faces into the resource tree, where the app opens them
# by name ("RobotoCondensed-Regular" -> fonts/RobotoCondensed-Regular.ttf).
set(CALVESSA_FONT_DIR /usr/share/fonts/truetype/roboto/unhinted CACHE PATH "Where the Roboto Condensed faces are")
set(_fonts)
foreach(face Regular Bold Italic)
  set(src ${CALVESSA_FONT_DIR}/RobotoCondensed-${face}.ttf)
  set(dst ${CALVESSA_RESOURCES}/fonts/RobotoCondensed-${face}.ttf)
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
                     DEPENDS ${src} COMMENT "Copying font RobotoCondensed-${face}")
  list(APPEND _fonts ${dst})
endforeach()
add_custom_target(fonts ALL DEPENDS ${_fonts})

# Everything the app reads at run time; areas add their generated files to it with
# add_dependencies(resources <target>).
add_custom_target(resources ALL DEPENDS fonts)
