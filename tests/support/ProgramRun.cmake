# What the test scripts run with cmake -P share: the program they are given
# after "--" on their command line, and how a run of the host must end.
#
#   include(${CMAKE_CURRENT_LIST_DIR}/../support/ProgramRun.cmake)
#   program_after_dashes(command)

# program_after_dashes(VAR): in VAR the words after "--" of the script's
# command line: the program to run (after its emulator, if any) and its
# arguments. Fails when there is none.
function(program_after_dashes var)
  set(command "")
  set(taking OFF)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(taking)
      list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(taking ON)
    endif()
  endforeach()
  if(NOT command)
    message(FATAL_ERROR "no program given after --")
  endif()
  set(${var} "${command}" PARENT_SCOPE)
endfunction()

# expect_status(STATUS EXPECTED [TEXT]): fails unless the program exited with
# EXPECTED, showing TEXT (such as its output) when it did not.
function(expect_status status expected)
  if(NOT status STREQUAL "${expected}")
    message(FATAL_ERROR "exit status ${status}, not ${expected}\n${ARGN}")
  endif()
endfunction()

# The texts below are passed by the names of the variables that hold them:
# a document may be of gigabytes, and is not copied.

# expect_done_or_out_of_memory(STATUS ERRORS_VAR): a run under load ends with
# 0, or with 1 where memory ran out, which its standard error says.
function(expect_done_or_out_of_memory status errorsVar)
  if(NOT status STREQUAL "0" AND NOT status STREQUAL "1")
    message(FATAL_ERROR "exit status ${status}: neither done (0) nor out of memory (1)")
  endif()
  if(status STREQUAL "1" AND NOT ${errorsVar} MATCHES "memory")
    message(FATAL_ERROR "exit status 1, and standard error does not say memory ran out")
  endif()
endfunction()

# expect_document_of_status(OUTPUT_VAR STATUS): the output is one whole JSON
# document of the host's, and its "exit_status" is the status the host ended with.
function(expect_document_of_status outputVar status)
  string(JSON exitStatus ERROR_VARIABLE problem GET "${${outputVar}}" exit_status)
  if(problem)
    string(SUBSTRING "${${outputVar}}" 0 2000 start)
    message(FATAL_ERROR "not one JSON document: ${problem}\n${start}")
  endif()
  if(NOT exitStatus STREQUAL "${status}")
    message(FATAL_ERROR "the document says exit status ${exitStatus}, the host ended with ${status}")
  endif()
endfunction()
