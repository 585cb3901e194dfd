# cmake -DGAME_FILE=path -DNAME_BYTES=n [-DDOCUMENT=ON] -P ExpectLargeName.cmake --
#       PROGRAM [ARGUMENT...]
#
# Writes a game file of one object whose name is NAME_BYTES NUL bytes (sparse,
# with truncate, unless it is there already) and runs the host on it. Without
# DOCUMENT its output, the table, is thrown away, and the test passes when
# the host runs through: the file costs its size once more than the object,
# and the table is written cell by cell, never copied. With DOCUMENT (a JSON
# run, of a name that may not fit in memory) it passes when the host ends as
# a run under load must: status 0, or 1 where memory ran out, which it says;
# one whole JSON document; never an abort.
include(${CMAKE_CURRENT_LIST_DIR}/../support/ProgramRun.cmake)
program_after_dashes(command)
if(NOT EXISTS "${GAME_FILE}")
  file(WRITE "${GAME_FILE}.part" "big ")
  math(EXPR size "${NAME_BYTES} + 4")
  execute_process(COMMAND truncate -s ${size} "${GAME_FILE}.part" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "truncate: ${status}")
  endif()
  file(APPEND "${GAME_FILE}.part" "N\n")
  file(RENAME "${GAME_FILE}.part" "${GAME_FILE}")
endif()
if(NOT DOCUMENT)
  execute_process(COMMAND ${command} --objects ${GAME_FILE} RESULT_VARIABLE status
                  OUTPUT_FILE /dev/null ERROR_VARIABLE errors)
  message("${errors}")
  expect_status("${status}" 0)
  return()
endif()
execute_process(COMMAND ${command} --objects ${GAME_FILE} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${errors}")
expect_done_or_out_of_memory("${status}" errors)
expect_document_of_status(output "${status}")
