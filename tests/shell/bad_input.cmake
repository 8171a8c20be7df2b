# Bad input gets one clear line and a non-zero exit, never a crash.
# Each command-line test has its folder to itself, made afresh: nothing of an earlier run
# or of a test running beside it is read.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
function(expect_failure what pattern)
  execute_process(COMMAND ${APP} --headless --resources ${RESOURCES} --documents ${OUT}/documents ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${what}: expected a clean failure, got '${rc}'")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: the message '${out}${err}' does not say '${pattern}'")
  endif()
endfunction()
expect_failure("unknown device" "known devices: phone" --device watch)
expect_failure("malformed location" "LAT,LON" --location 38.0)
expect_failure("location out of range" "LAT,LON" --location 138.0,10)
file(WRITE ${OUT}/unknown_step.script "wait 10\njump 3 4\n")
expect_failure("unknown script step" "unknown_step.script:2: unknown step \"jump\"" --script ${OUT}/unknown_step.script)
file(WRITE ${OUT}/no_alert.script "alert 0\n")
expect_failure("alert with none up" "no alert is up" --script ${OUT}/no_alert.script)
execute_process(COMMAND ${APP} --headless --resources ${OUT}/no-such-dir RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "no resources at")
  message(FATAL_ERROR "missing resource directory: got ${rc} '${err}'")
endif()
# A resource tree without its database: one line naming the file, exit 1.
file(REMOVE_RECURSE ${OUT}/no-db)
file(MAKE_DIRECTORY ${OUT}/no-db/assets/img)
execute_process(COMMAND ${APP} --headless --resources ${OUT}/no-db --documents ${OUT}/documents
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "db.sqlite3")
  message(FATAL_ERROR "missing database: got ${rc} '${err}'")
endif()
# An empty or foreign file in the database's place: the reason, the file, exit 1.
foreach(kind empty text)
  file(REMOVE_RECURSE ${OUT}/${kind}-db)
  file(MAKE_DIRECTORY ${OUT}/${kind}-db/assets/img ${OUT}/${kind}-db/assets/db)
  if(kind STREQUAL "empty")
    file(WRITE ${OUT}/${kind}-db/assets/db/db.sqlite3 "")
    set(reason "db.sqlite3: it has no table tu_categories")
  else()
    file(WRITE ${OUT}/${kind}-db/assets/db/db.sqlite3 "not a database, but long enough to have a header's worth of bytes in it\n")
    set(reason "db.sqlite3: file is not a database")
  endif()
  execute_process(COMMAND ${APP} --headless --resources ${OUT}/${kind}-db --documents ${OUT}/cli-documents
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "${reason}")
    message(FATAL_ERROR "${kind} database: got ${rc} '${err}'")
  endif()
endforeach()
# --frames says what it wants, whatever was given in its place.
foreach(value abc -3 1.5 99999999999)
  expect_failure("--frames '${value}'" "--frames wants a whole number of frames, 0 or more" --frames "${value}")
endforeach()
# 0 frames is the start-up alone, pictured.
file(REMOVE ${OUT}/no_frames.png)
execute_process(COMMAND ${APP} --headless --resources ${RESOURCES} --documents ${OUT}/cli-documents
                        --frames 0 --screenshot ${OUT}/no_frames.png RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/no_frames.png)
  message(FATAL_ERROR "--frames 0 should run and picture the start-up: got ${rc} '${err}'")
endif()
# A screenshot that cannot be written fails the run, after a script too.
file(WRITE ${OUT}/short.script "wait 10\n")
expect_failure("unwritable screenshot" "cannot write the screenshot"
               --screenshot ${OUT}/no-such-dir/shot.png)
expect_failure("unwritable screenshot after a script" "cannot write the screenshot"
               --script ${OUT}/short.script --screenshot ${OUT}/no-such-dir/shot.png)
# A documents path that cannot be used: the app starts anyway, says once that marks will not
# be kept, and leaves the path as it was.
file(WRITE ${OUT}/documents-file "not a directory")
execute_process(COMMAND ${APP} --headless --resources ${RESOURCES} --documents ${OUT}/documents-file
                        --frames 5 RESULT_VARIABLE rc ERROR_VARIABLE err)
string(REGEX MATCHALL "will not be kept" said "${err}")
list(LENGTH said times)
file(READ ${OUT}/documents-file left)
if(NOT rc EQUAL 0 OR NOT times EQUAL 1 OR NOT err MATCHES "cannot use the documents directory"
   OR NOT left STREQUAL "not a directory")
  message(FATAL_ERROR "unusable documents path: got ${rc}, said ${times} times: '${err}'")
endif()
# A database that is there but damaged: not a database at all, or one with a page overwritten.
function(expect_damaged_database what)
  execute_process(COMMAND ${APP} --headless --resources ${OUT}/damaged --documents ${OUT}/documents
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "Cannot open the content database .*db.sqlite3: ")
    message(FATAL_ERROR "${what}: got ${rc} '${err}'")
  endif()
endfunction()
file(MAKE_DIRECTORY ${OUT}/damaged/assets/img ${OUT}/damaged/assets/db)
file(WRITE ${OUT}/damaged/assets/db/db.sqlite3 "SQLite format 2\nthis is no database at all\n")
expect_damaged_database("not a database")
# The shipped database with the first page's b-tree header (bytes 100-199) overwritten.
file(COPY_FILE ${DATABASE} ${OUT}/damaged/assets/db/db.sqlite3)
execute_process(COMMAND dd if=/dev/zero of=${OUT}/damaged/assets/db/db.sqlite3 bs=1 seek=100
                        count=100 conv=notrunc RESULT_VARIABLE dd_rc OUTPUT_QUIET ERROR_QUIET)
if(NOT dd_rc EQUAL 0)
  message(FATAL_ERROR "could not damage the copy of the database")
endif()
expect_damaged_database("a damaged page")
# A screenshot onto a full disk fails the run with the reason, from the command line and from
# a scenario's step, and reports no success.
if(EXISTS /dev/full)
  expect_failure("screenshot on a full disk" "cannot write the screenshot /dev/full: No space left"
                 --screenshot /dev/full)
  file(WRITE ${OUT}/full.script "wait 10\nscreenshot /dev/full\n")
  expect_failure("scenario screenshot on a full disk" "cannot write screenshot \"/dev/full\""
                 --script ${OUT}/full.script)
endif()
# Files given to read are regular files of a bounded size: a device, a directory or a huge
# file is refused with the reason, not read until memory runs out.
expect_failure("--locations from a device" "location file is not read: /dev/zero is not a regular file"
               --locations /dev/zero)
expect_failure("--script from a device" "script is not read: /dev/zero is not a regular file"
               --script /dev/zero)
expect_failure("--script a directory" "script is not read: .* is a directory" --script ${OUT})
file(WRITE ${OUT}/huge.fixes "")
execute_process(COMMAND truncate -s 17M ${OUT}/huge.fixes)
expect_failure("--locations too large" "huge.fixes is larger than 16 MB" --locations ${OUT}/huge.fixes)
file(WRITE ${OUT}/bad_fix.script "fix 95 200\n")
expect_failure("a fix off the Earth" "bad_fix.script:1: \"fix\" takes a latitude within"
               --script ${OUT}/bad_fix.script)
# stderr piped into a program that has gone: the log lines fail quietly, the run goes on
# (it used to die of SIGPIPE, exit 141, at the first line).
execute_process(COMMAND sh -c "(sleep 0.3; \"$0\" --headless --resources \"$1\" --documents \"$2\" --frames 3; echo $? > \"$3\") 2>&1 >/dev/null | true"
                        ${APP} ${RESOURCES} ${OUT}/documents-file ${OUT}/sigpipe.rc)
file(READ ${OUT}/sigpipe.rc sigpipe_rc)
string(STRIP "${sigpipe_rc}" sigpipe_rc)
if(NOT sigpipe_rc EQUAL 0)
  message(FATAL_ERROR "a closed stderr ended the run: exit ${sigpipe_rc}")
endif()
# A script streamed on standard input is bounded line by line: a stream of zeros with no line
# end stops with the reason instead of filling the memory.
execute_process(COMMAND sh -c "head -c 200000 /dev/zero | \"$0\" --headless --resources \"$1\" --documents \"$2\" --script -"
                        ${APP} ${RESOURCES} ${OUT}/documents
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "stdin: a line is longer than 64 KB")
  message(FATAL_ERROR "an endless line on standard input: got ${rc} '${err}'")
endif()
