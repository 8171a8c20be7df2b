# What a desktop needs of the program besides the program itself, written into
# ${CALVESSA_DESKTOP_DIR}: the launcher entry, the AppStream metainfo with its releases from
# packaging/NEWS, the icon's scalable form, the manual page made from --help, screenshots made
# by the app, and the documents a Debian package carries. cmake/Install.cmake installs them.
set(CALVESSA_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(CALVESSA_PROGRAM calvessa)
set(CALVESSA_HOMEPAGE "https://calvessa.org/lumivar/" CACHE STRING
    "The guide's home page, named in the AppStream metainfo")
set(CALVESSA_SCREENSHOT_URL "${CALVESSA_HOMEPAGE}screenshots/" CACHE STRING
    "Where the screenshots in ${CALVESSA_DESKTOP_DIR}/screenshots are published")
set(CALVESSA_CONTACT_EMAIL "lumivar@calvessa.org" CACHE STRING "The maintainers' address")
set(CALVESSA_MAINTAINER "The Calvessa Lumivar developers <${CALVESSA_CONTACT_EMAIL}>")

find_program(CALVESSA_APPSTREAMCLI appstreamcli REQUIRED)
find_program(CALVESSA_HELP2MAN help2man REQUIRED)
find_program(CALVESSA_GZIP gzip REQUIRED)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(out ${CALVESSA_DESKTOP_DIR})

configure_file(${packaging}/app.desktop.in ${out}/${CALVESSA_APP_ID}.desktop @ONLY)
configure_file(${packaging}/copyright ${out}/doc/copyright @ONLY)

# The screenshots: each script in packaging/screenshots/ run headless in English, captioned
# by its first comment line. The home screen is the default one.
file(GLOB screenshot_scripts CONFIGURE_DEPENDS ${packaging}/screenshots/*.script)
list(SORT screenshot_scripts)
list(PREPEND screenshot_scripts ${packaging}/screenshots/home.script)
list(REMOVE_DUPLICATES screenshot_scripts)
set(CALVESSA_SCREENSHOTS_XML)
set(screenshots)
foreach(script IN LISTS screenshot_scripts)
  get_filename_component(name ${script} NAME_WE)
  file(STRINGS ${script} caption LIMIT_COUNT 1 REGEX "^# ")
  string(REGEX REPLACE "^# *" "" caption "${caption}")
  string(REGEX REPLACE "[.]$" "" caption "${caption}")
  set(type)
  if(name STREQUAL "home")
    set(type " type=\"default\"")
  endif()
  string(APPEND CALVESSA_SCREENSHOTS_XML
         "    <screenshot${type}>\n"
         "      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"640\" height=\"960\">${CALVESSA_SCREENSHOT_URL}${name}.png</image>\n"
         "    </screenshot>\n")
  set(shot ${out}/screenshots/${name}.png)
  add_custom_command(
    OUTPUT ${shot}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}/screenshot-documents/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/screenshots
    COMMAND calvessa --headless --lang en --resources ${CALVESSA_RESOURCES}
            --documents ${out}/screenshot-documents/${name} --script ${script} --screenshot ${shot}
    DEPENDS calvessa resources ${script}
    COMMENT "Screenshot ${name}.png"
    VERBATIM)
  list(APPEND screenshots ${shot})
endforeach()
string(REGEX REPLACE "\n$" "" CALVESSA_SCREENSHOTS_XML "${CALVESSA_SCREENSHOTS_XML}")
configure_file(${packaging}/app.metainfo.xml.in ${out}/metainfo.xml.in @ONLY)

set(metainfo ${out}/${CALVESSA_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${metainfo}
  COMMAND ${CALVESSA_APPSTREAMCLI} news-to-metainfo --format text ${packaging}/NEWS
          ${out}/metainfo.xml.in ${metainfo}
  DEPENDS ${packaging}/NEWS ${out}/metainfo.xml.in
  COMMENT "Writing ${CALVESSA_APP_ID}.metainfo.xml with the releases of packaging/NEWS"
  VERBATIM)

# The icon: its PNG sizes are the art build's own rendering of the same picture.
set(icon_svg ${out}/icons/${CALVESSA_APP_ID}.svg)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*)
add_custom_command(
  OUTPUT ${icon_svg}
  COMMAND calvessa_app_icon --art ${PROJECT_SOURCE_DIR}/art --picture ${CALVESSA_ICON_PICTURE}
          --out ${icon_svg}
  DEPENDS calvessa_app_icon ${art_sources}
  COMMENT "Writing the scalable icon"
  VERBATIM)

# The manual page is --help and --version run through help2man, so the two cannot disagree.
set(manual ${out}/man/calvessa.1)
add_custom_command(
  OUTPUT ${manual}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/man
  COMMAND ${CALVESSA_HELP2MAN} --no-info --section 1 --name "offline guide to the city of Calvessa"
          --output ${manual} $<TARGET_FILE:calvessa>
  COMMAND ${CALVESSA_GZIP} -9nf ${manual}
  DEPENDS calvessa
  COMMENT "Writing the manual page calvessa.1 from --help"
  VERBATIM)

# Debian wants the release notes as a Debian changelog in doc/changelog.gz, compressed
# without a time stamp.
set(changelog ${out}/doc/changelog)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -DNEWS=${packaging}/NEWS -DPACKAGE=calvessa-lumivar
          "-DMAINTAINER=${CALVESSA_MAINTAINER}" -DOUT=${changelog}
          -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMAND ${CALVESSA_GZIP} -9nf ${changelog}
  DEPENDS ${packaging}/NEWS ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMENT "Writing the Debian changelog from packaging/NEWS"
  VERBATIM)

add_custom_target(desktop_files ALL
  DEPENDS ${metainfo} ${icon_svg} ${manual}.gz ${changelog}.gz ${screenshots})
