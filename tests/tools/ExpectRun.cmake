# cmake -DSTATUS=N [-DOUTPUT=REGEX] [-DERRORS=REGEX] [-DNOT_OUTPUT=REGEX]
#       -P ExpectRun.cmake -- PROGRAM [ARGUMENT...]
# Runs the program once and passes when it exits with status N and its
# standard output (and error) match the patterns, and its output does not
# match NOT_OUTPUT: a program's exit status, which a plain CTest test can only
# tell from zero or not.
include(${CMAKE_CURRENT_LIST_DIR}/../support/ProgramRun.cmake)
program_after_dashes(command)

execute_process(COMMAND ${command} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}")
message("${errors}")
expect_status("${status}" "${STATUS}")
if(DEFINED OUTPUT AND NOT output MATCHES "${OUTPUT}")
  message(FATAL_ERROR "standard output does not match: ${OUTPUT}")
endif()
if(DEFINED NOT_OUTPUT AND output MATCHES "${NOT_OUTPUT}")
  message(FATAL_ERROR "standard output matches: ${NOT_OUTPUT}")
endif()
if(DEFINED ERRORS AND NOT errors MATCHES "${ERRORS}")
  message(FATAL_ERROR "standard error does not match: ${ERRORS}")
endif()
