# cmake -DGAME_FILE=path -DLINES=n -P ExpectWholeOrNone.cmake -- PROGRAM [ARGUMENT...]
#
# Writes a game file of LINES lines that all list the key 101 (unless it is
# there already), runs the host with --json and passes when it ends as a run
# under load must: with status 0, or with 1 where memory ran out, which it
# says; with one whole JSON document, or none and standard error saying so;
# never with an abort (3 from the system's abort on Windows, which --strict
# means otherwise; 134 on Linux).
include(${CMAKE_CURRENT_LIST_DIR}/../support/ProgramRun.cmake)
program_after_dashes(command)
if(NOT EXISTS "${GAME_FILE}")
  string(REPEAT "101 X\n" ${LINES} lines)
  file(WRITE "${GAME_FILE}" "${lines}")
  unset(lines)
endif()
execute_process(COMMAND ${command} --json --objects ${GAME_FILE} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(LENGTH "${errors}" length)
if(length GREATER 2000)
  string(SUBSTRING "${errors}" 0 2000 errors)
endif()
message("${errors}")
expect_done_or_out_of_memory("${status}" errors)
if(output STREQUAL "")
  if(NOT errors MATCHES "no JSON document")
    message(FATAL_ERROR "no JSON document, and standard error does not say so")
  endif()
  return()
endif()
expect_document_of_status(output "${status}")
string(JSON problems GET "${output}" problems)
message("problems: ${problems}")
