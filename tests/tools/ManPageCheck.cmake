# cmake -DPROGRAM=tool -DPAGE=tool.1 -DGROFF=groff -P ManPageCheck.cmake
#
# Renders a tool's man page as a terminal of 80 columns shows it and checks
# that it reads well: the sections EXIT STATUS, FILES and EXAMPLES are there,
# and each example of the tool's --help ("$ command") stands on a line of its
# own, whole and with the hyphens a shell reads.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help: exit status ${status}")
endif()
execute_process(COMMAND ${GROFF} -mandoc -Tutf8 -rLL=78n -P-cbou ${PAGE}
                OUTPUT_VARIABLE rendered ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff: exit status ${status}: ${errors}")
endif()
message("${rendered}")

string(REPLACE ";" "\\;" rendered "${rendered}")
string(REPLACE "\n" ";" lines "${rendered}")
set(trimmed "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  list(APPEND trimmed "${line}")
endforeach()

foreach(section "EXIT STATUS" "FILES" "EXAMPLES" "OPTIONS")
  if(NOT rendered MATCHES "(^|\n)${section}\n")
    message(FATAL_ERROR "no section ${section}")
  endif()
endforeach()
string(FIND "${rendered}" "\nOPTIONS\n" options)
string(FIND "${rendered}" "\nEXIT STATUS\n" exitStatus)
if(exitStatus LESS options)
  message(FATAL_ERROR "EXIT STATUS does not follow OPTIONS")
endif()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" helpLines "${help}")
set(examples 0)
foreach(line IN LISTS helpLines)
  if(line MATCHES "^  (\\$ .*)$")
    set(example "${CMAKE_MATCH_1}")
    math(EXPR examples "${examples} + 1")
    list(FIND trimmed "${example}" found)
    if(found LESS 0)
      message(FATAL_ERROR "the example is not a line of its own: ${example}")
    endif()
  endif()
endforeach()
if(examples EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help shows no example")
endif()
