cmake_minimum_required(VERSION 3.25)
# Installs the build into OUT/staged, moves the whole prefix to OUT/moved, and checks what an
# installed program must do and be. The folder is made afresh for each run.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/elsewhere)

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/staged
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}): ${err}")
endif()
file(RENAME ${OUT}/staged ${OUT}/moved)
set(prefix ${OUT}/moved)
set(program ${prefix}/bin/calvessa)

# A resource folder beside the program that cannot be used: the installed layout comes first,
# so the run below must not pick it.
file(MAKE_DIRECTORY ${prefix}/bin/resources/assets)

# The home screen with no --resources, from a folder with no resources of its own, against
# the build tree's program with its own resources.
execute_process(COMMAND ${program} --headless --lang en --documents ${OUT}/documents-installed
                        --frames 30 --screenshot ${OUT}/installed_home.png
                WORKING_DIRECTORY ${OUT}/elsewhere RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed program failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${APP} --headless --lang en --resources ${RESOURCES}
                        --documents ${OUT}/documents-build --frames 30
                        --screenshot ${OUT}/build_home.png
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the build tree's program failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/installed_home.png
                        ${OUT}/build_home.png RESULT_VARIABLE differ)
if(differ)
  fail("the installed program's home screen (${OUT}/installed_home.png) differs from the "
       "build tree's (${OUT}/build_home.png)")
endif()

# --resources still wins over the installed layout.
execute_process(COMMAND ${program} --headless --resources ${OUT}/nowhere --frames 0
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "no resources at ${OUT}/nowhere")
  fail("--resources ${OUT}/nowhere was not the folder used (${rc}): ${err}")
endif()

# With the installed resources gone, the error names where the program looked.
file(RENAME ${prefix}/share/calvessa-lumivar ${prefix}/share/calvessa-lumivar.away)
file(REMOVE_RECURSE ${prefix}/bin/resources)
execute_process(COMMAND ${program} --headless --frames 0 WORKING_DIRECTORY ${OUT}/elsewhere
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "looked for assets/ in ${prefix}/share/calvessa-lumivar, ")
  fail("a program without resources should say where it looked (${rc}): ${err}")
endif()
file(RENAME ${prefix}/share/calvessa-lumivar.away ${prefix}/share/calvessa-lumivar)

# The launcher entry names the program, the icon and the window class the program sets.
set(entry ${prefix}/share/applications/${APP_ID}.desktop)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  fail("desktop-file-validate ${entry}: ${out}${err}")
endif()
file(STRINGS ${entry} lines)
foreach(wanted "Exec=calvessa" "Icon=${APP_ID}" "StartupWMClass=${APP_ID}"
               "Categories=Utility;Maps;")
  if(NOT wanted IN_LIST lines)
    fail("${entry} lacks the line ${wanted}")
  endif()
endforeach()
foreach(lang pt es)
  if(NOT lines MATCHES "Comment\\[${lang}\\]=")
    fail("${entry} has no comment in ${lang}")
  endif()
endforeach()

set(metainfo ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("appstreamcli validate --no-net ${metainfo} (${rc}): ${out}${err}")
endif()

# The icon at each size, each PNG of its size (the width and height in its IHDR chunk).
foreach(size 48 128 256)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    fail("no icon at ${icon}")
  endif()
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" hex_size ${hex_size})
  string(LENGTH ${hex_size} digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${hex_size}${zeros}${hex_size}")
    fail("${icon} is not ${size} by ${size} pixels (IHDR ${header})")
  endif()
endforeach()
set(svg ${prefix}/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
file(READ ${svg} drawing)
if(NOT drawing MATCHES "<svg" OR drawing MATCHES "{{")
  fail("${svg} is not a finished SVG drawing")
endif()

foreach(file share/man/man1/calvessa.1.gz share/doc/calvessa-lumivar/copyright)
  if(NOT EXISTS ${prefix}/${file})
    fail("nothing installed at ${prefix}/${file}")
  endif()
endforeach()
