# Run at install time: links each face the resource tree names to the system's file. Inside
# one prefix (the Debian package's /usr) the link is relative, as Debian's policy asks;
# across prefixes it is absolute, so the install can be moved.
set(fonts_dir "${CMAKE_INSTALL_PREFIX}/${CALVESSA_FONTS_DESTINATION}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${fonts_dir}")
foreach(face Regular Bold Italic)
  set(name RobotoCondensed-${face}.ttf)
  set(target "${CALVESSA_FONT_DIR}/${name}")
  cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${target}" NORMALIZE inside)
  if(inside)
    file(RELATIVE_PATH target "${fonts_dir}" "${target}")
  endif()
  set(link "$ENV{DESTDIR}${fonts_dir}/${name}")
  message(STATUS "Installing: ${link} -> ${target}")
  file(REMOVE "${link}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()
