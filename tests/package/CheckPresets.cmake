# cmake -DSOURCE=DIR -DSCRATCH=DIR -DCTEST=PROGRAM -P CheckPresets.cmake
# Checks the presets of SOURCE/CMakePresets.json as their user meets them:
# every configure, build, test and workflow preset has a displayName (what
# --list-presets shows), every test preset runs its tests in parallel jobs
# and fails when no test matches, instead of passing with "No tests were
# found". Each test preset is run in SCRATCH, beside a copy of the presets, on
# a binary folder that holds one passing test.
cmake_policy(VERSION 3.20)

file(READ "${SOURCE}/CMakePresets.json" presets)
set(problems "")
foreach(kind configurePresets buildPresets testPresets workflowPresets)
  string(JSON count LENGTH "${presets}" ${kind})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${presets}" ${kind} ${i} name)
    string(JSON shown ERROR_VARIABLE missing GET "${presets}" ${kind} ${i} displayName)
    if(missing OR shown STREQUAL "")
      list(APPEND problems "${kind} \"${name}\" has no displayName")
    endif()
    if(kind STREQUAL "testPresets")
      string(JSON jobs ERROR_VARIABLE missing GET "${presets}" ${kind} ${i} execution jobs)
      if(missing OR NOT jobs GREATER 1)
        list(APPEND problems "test preset \"${name}\" runs its tests one at a time (no jobs)")
      endif()
    endif()
  endforeach()
endforeach()

# The binary folder of each configure preset, as the scratch copy resolves it.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(COPY "${SOURCE}/CMakePresets.json" DESTINATION "${SCRATCH}")
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  string(JSON binaryDir GET "${presets}" configurePresets ${i} binaryDir)
  string(REPLACE "\${sourceDir}" "${SCRATCH}" binaryDir "${binaryDir}")
  set(binaryDir_${name} "${binaryDir}")
endforeach()

string(JSON count LENGTH "${presets}" testPresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" testPresets ${i} name)
  string(JSON configure GET "${presets}" testPresets ${i} configurePreset)
  set(binaryDir "${binaryDir_${configure}}")
  file(WRITE "${binaryDir}/CTestTestfile.cmake" "add_test(present \"${CMAKE_COMMAND}\" -E true)\n")
  execute_process(COMMAND "${CTEST}" --preset ${name} WORKING_DIRECTORY "${SCRATCH}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    list(APPEND problems "test preset \"${name}\" fails on one passing test:\n${output}")
    continue()
  endif()
  execute_process(COMMAND "${CTEST}" --preset ${name} -R "^no test has this name$"
                  WORKING_DIRECTORY "${SCRATCH}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status EQUAL 0)
    list(APPEND problems "test preset \"${name}\" passes when no test matches:\n${output}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" problems)
  message(FATAL_ERROR "${problems}")
endif()
message(STATUS "every preset has a displayName; every test preset runs in jobs and fails without tests")
