cmake_minimum_required(VERSION 3.25)
# Builds the package into OUT with CPack and checks it without lintian.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${OUT}
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}): ${out}${err}")
endif()
file(GLOB deb ${OUT}/calvessa-lumivar_*.deb)
if(NOT deb)
  message(FATAL_ERROR "cpack wrote no calvessa-lumivar_*.deb into ${OUT}: ${out}")
endif()
execute_process(COMMAND ${CHECK} --no-lintian ${deb} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out}${err}")
endif()
# Inside /usr the font links are relative, as Debian's policy asks, and lead to the system's
# faces.
file(STRINGS ${OUT}/contents.txt links REGEX "calvessa-lumivar/fonts/.* -> ")
list(LENGTH links count)
if(NOT count EQUAL 3 OR NOT links MATCHES " -> \\.\\./\\.\\./fonts/truetype/")
  message(FATAL_ERROR "the package's font links are not the three relative links: ${links}")
endif()
file(REMOVE_RECURSE ${OUT}/_CPack_Packages)
