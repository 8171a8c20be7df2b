# Runs a scenario headless, dumps the state after it and checks the exit request.
# Each command-line test has its folder to itself, made afresh: nothing of an earlier run
# or of a test running beside it is read.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(MAKE_DIRECTORY ${OUT}/documents)
file(READ ${SCRIPT} steps)
file(WRITE ${OUT}/back_on_home_full.script "${steps}\ndump ${OUT}/back_on_home.json\n")
execute_process(COMMAND ${APP} --headless --resources ${RESOURCES} --documents ${OUT}/documents
                        --script ${OUT}/back_on_home_full.script
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}): ${err}")
endif()
# The run stops at the exit request, so no dump is written after it: that is the check.
if(EXISTS ${OUT}/back_on_home.json)
  file(REMOVE ${OUT}/back_on_home.json)
  message(FATAL_ERROR "the app went on after Back on the home screen")
endif()
# And a dump taken at the exit request says so.
file(WRITE ${OUT}/back_then_dump.script "wait 100\nkey volup\ndump ${OUT}/before_back.json\n")
execute_process(COMMAND ${APP} --headless --resources ${RESOURCES} --documents ${OUT}/documents
                        --script ${OUT}/back_then_dump.script RESULT_VARIABLE rc2)
file(READ ${OUT}/before_back.json dump)
string(JSON exit_requested GET "${dump}" exit_requested)
if(NOT rc2 EQUAL 0 OR exit_requested)
  message(FATAL_ERROR "a run without Back should not request the exit")
endif()
