# cmake -DCHECK=NAME -DMESSAGE=REGEX -P ExpectFault.cmake -- [EMULATOR...] PROGRAM MODULE [ARGUMENT...]
# The contract program on a module with one fault planted: the one check
# NAME (a GoogleTest name), run alone, fails and says what matches MESSAGE;
# every other check, run together in another process, passes. MODULE is the
# last argument: the copies of it that the module-state check makes beside
# it, and a module that keeps itself loaded keeps from being removed, are
# removed at the end.
include(${CMAKE_CURRENT_LIST_DIR}/../support/ProgramRun.cmake)
program_after_dashes(command)

list(GET command -1 module)
cmake_path(GET module STEM stem)
cmake_path(GET module EXTENSION LAST_ONLY extension)
cmake_path(GET module PARENT_PATH folder)
function(remove_copies)
  file(GLOB copies "${folder}/${stem}-copy-*${extension}")
  if(copies)
    file(REMOVE ${copies})
  endif()
endfunction()

execute_process(COMMAND ${command} --gtest_filter=${CHECK} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "." "\\." checkPattern "${CHECK}")
remove_copies()
if(status EQUAL 0 OR NOT output MATCHES "\n\\[  FAILED  \\] ${checkPattern} "
   OR NOT output MATCHES "\\[==========\\] 1 test from 1 test suite ran")
  message(FATAL_ERROR "${CHECK} did not fail (status ${status}):\n${output}")
endif()
if(NOT output MATCHES "${MESSAGE}")
  message(FATAL_ERROR "${CHECK} failed, but not saying \"${MESSAGE}\":\n${output}")
endif()
message(STATUS "${CHECK} failed as it should:\n${output}")

execute_process(COMMAND ${command} --gtest_filter=-${CHECK} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
remove_copies()
if(NOT status EQUAL 0 OR output MATCHES "\\[  FAILED  \\]" OR NOT output MATCHES "\\[  PASSED  \\]")
  message(FATAL_ERROR "the other checks did not all pass (status ${status}):\n${output}")
endif()
message(STATUS "the other checks passed")
