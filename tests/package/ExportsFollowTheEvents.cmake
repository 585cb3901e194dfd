# cmake -DSOURCE=DIR -DSCRATCH=DIR -DGENERATOR=NAME -P ExportsFollowTheEvents.cmake
# The export files follow the list of events on an incremental build: a
# scratch project makes them from a copy of frame/PlugInEvents.h as the frame
# does, is built, the copy is edited (OnClose gets a plain name, ordinal 21),
# and a plain build again must configure anew and write the edited exports.
file(REMOVE_RECURSE "${SCRATCH}")
set(source "${SCRATCH}/source")
set(binary "${SCRATCH}/build")
set(events "${source}/PlugInEvents.h")
file(MAKE_DIRECTORY "${source}")
configure_file("${SOURCE}/frame/PlugInEvents.h" "${events}" COPYONLY)
file(WRITE "${source}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.20)
project(ExportsFollowTheEvents NONE)
include(\"${SOURCE}/cmake/PlugInExportFiles.cmake\")
brindle_plugin_export_files(EVENTS \"${events}\" OUTPUT_DIR \"${binary}/exports\")
add_custom_target(something_to_build ALL)
")

# expect_exports(WHEN PRESENT REGEX...) / (WHEN ABSENT REGEX...): what the
# export files say of OnClose.
function(expect_exports when presence)
  file(READ "${binary}/exports/PlugInExports.map" map)
  file(READ "${binary}/exports/PlugInExports.def" def)
  foreach(pattern IN LISTS ARGN)
    if(presence STREQUAL "PRESENT" AND NOT "${map}${def}" MATCHES "${pattern}")
      message(FATAL_ERROR "${when}: the export files lack ${pattern}:\n${map}\n${def}")
    elseif(presence STREQUAL "ABSENT" AND "${map}${def}" MATCHES "${pattern}")
      message(FATAL_ERROR "${when}: the export files still have ${pattern}:\n${map}\n${def}")
    endif()
  endforeach()
endfunction()

set(plainName "\n +OnClose.\n")  # "." for the ";", which would split the pattern
set(plainDef "\n +OnClose = _Z7OnClosev @21\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${binary}" -G "${GENERATOR}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${binary}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
expect_exports("as the list stands" PRESENT "\"OnClose\\(\\)\"." "_Z7OnClosev @3\n")
expect_exports("as the list stands" ABSENT "${plainName}" "${plainDef}")

# A file system with coarse times could give the edit the build's time.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
file(READ "${events}" text)
string(REPLACE "EVENT(OnClose, void, NoArguments, Nothing, 3, 0)  "
               "EVENT(OnClose, void, NoArguments, Nothing, 3, 21) " edited "${text}")
if(edited STREQUAL text)
  message(FATAL_ERROR "the OnClose line of ${events} is not as this test expects:\n${text}")
endif()
file(WRITE "${events}" "${edited}")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${binary}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
expect_exports("after the edit and an incremental build" PRESENT "${plainName}" "${plainDef}")
message(STATUS "the export files followed the edited list of events")
