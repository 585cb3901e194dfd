# cmake -DGENERATED=FILE -DCOPY=FILE -P CheckVersionCopy.cmake
# Fails when the version header kept for builds without CMake defines other
# values than the one CMake writes from project(VERSION).
# Reads the BRINDLECAST_VERSION_ definitions of a header into PREFIX_NAME
# variables and their names into PREFIX_NAMES; a definition continued on the
# next line is read as one.
function(read_definitions file prefix)
  file(READ "${file}" text)
  string(REGEX REPLACE "\\\\\n *" "" text "${text}")
  string(REGEX MATCHALL "#define BRINDLECAST_VERSION_[A-Z_]+ [^\n]*" lines "${text}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^#define (BRINDLECAST_VERSION_[A-Z_]+) +(.*)$" ignored "${line}")
    list(APPEND names ${CMAKE_MATCH_1})
    set(${prefix}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_NAMES "${names}" PARENT_SCOPE)
endfunction()

read_definitions("${GENERATED}" made)
read_definitions("${COPY}" kept)

if(NOT made_NAMES)
  message(FATAL_ERROR "${GENERATED} defines no version")
endif()
if(NOT made_NAMES STREQUAL kept_NAMES)
  message(FATAL_ERROR "${COPY} defines ${kept_NAMES}, CMake writes ${made_NAMES}")
endif()
set(differences "")
foreach(name IN LISTS made_NAMES)
  if(NOT made_${name} STREQUAL kept_${name})
    string(APPEND differences "\n  ${name}: ${kept_${name}} there, ${made_${name}} from project(VERSION)")
  endif()
endforeach()
if(differences)
  message(FATAL_ERROR "${COPY} is out of step with project(VERSION):${differences}")
endif()
message(STATUS "${COPY} matches project(VERSION)")
