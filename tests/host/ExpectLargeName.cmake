# cmake -DGAME_FILE=path -DNAME_BYTES=n -P ExpectLargeName.cmake -- PROGRAM [ARGUMENT...]
#
# Writes a game file of one object whose name is NAME_BYTES NUL bytes (sparse,
# with truncate, unless it is there already), runs the host on it with the
# table shown, its output thrown away, and passes when the host runs through:
# the file costs its size once more than the object, and the table is
# written cell by cell, never copied.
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
execute_process(COMMAND ${command} --objects ${GAME_FILE} RESULT_VARIABLE status
                OUTPUT_FILE /dev/null ERROR_VARIABLE errors)
message("${errors}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, not 0")
endif()
