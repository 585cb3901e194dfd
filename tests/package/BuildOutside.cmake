# cmake -DPREFIX=DIR -DSOURCE=DIR -DBINARY=DIR -DGENERATOR=NAME -DCXX=COMPILER
#       -DCXX_FLAGS=FLAGS -DBUILD_TYPE=TYPE -DCTEST=PROGRAM -DOBJDUMP=PROGRAM
#       -DMODULE=NAME -DCOMMAND=TEXT -DNAME=TEXT
#       [-DTOOLCHAIN=FILE -DWINE_RUN=SCRIPT -DWINE_PREFIX=DIR] -P BuildOutside.cmake
# Configures and builds the plug-in project in SOURCE against the package
# in PREFIX alone, with this build's compiler and flags (or the package's
# toolchain file), runs its tests where it has them (under Wine for a Windows
# build), the contract tests among them, installs it, and has the package's
# host load the installed plug-in MODULE and run its COMMAND, which must send
# a request, and the description, whose "Name" must be NAME.
include(${CMAKE_CURRENT_LIST_DIR}/PackageChecks.cmake)

file(REMOVE_RECURSE "${BINARY}")
set(configure "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
if(TOOLCHAIN)
  # The package is found through CMAKE_PREFIX_PATH as on Linux, although the
  # toolchain looks for packages under its roots only.
  list(APPEND configure "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
else()
  list(APPEND configure "-DCMAKE_CXX_COMPILER=${CXX}")
endif()
execute_process(COMMAND ${configure} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" COMMAND_ERROR_IS_FATAL ANY)
if(EXISTS "${BINARY}/CTestTestfile.cmake")
  execute_process(COMMAND "${CTEST}" --output-on-failure --no-tests=error --parallel 4
                  WORKING_DIRECTORY "${BINARY}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "the plug-in's tests:\n${output}")
  # Every check of the contract ran and passed, none was left out.
  foreach(check ContractExports ContractEvents ContractMenu ContractRequests ContractModuleState
                ContractLifetime)
    if(NOT output MATCHES "${MODULE}\\.${check}\\.[A-Za-z]+ \\.+ +Passed")
      message(FATAL_ERROR "the contract check ${check} did not pass")
    endif()
  endforeach()
  if(NOT status EQUAL 0 OR output MATCHES "NOT_BUILT|Skipped")
    message(FATAL_ERROR "the plug-in's tests failed (${status})")
  endif()
endif()

# The plug-in's own installation: brindle_add_plugin gave the module its
# place and, on Linux, a RUNPATH relative to it.
set(installed "${BINARY}/installed")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY}" --prefix "${installed}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(TOOLCHAIN)
  set(moduleFile bin/${MODULE}.dll)
  set(host "${WINE_RUN}" "${WINE_PREFIX}" "${PREFIX}/bin/brindlecast-host.exe")
else()
  set(moduleFile lib/BrindleCast/${MODULE}.so)
  set(host "${PREFIX}/bin/brindlecast-host")
endif()
expect_files("${installed}" "installed by the plug-in's project" ${moduleFile})
set(module "${installed}/${moduleFile}")
if(NOT TOOLCHAIN)
  expect_runpath("${OBJDUMP}" "${module}" "$ORIGIN/..")
endif()

execute_process(COMMAND ${host} --module "${module}" --requests "${COMMAND}" about
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "Request 1: Set" OR NOT output MATCHES "Name +${NAME}")
  message(FATAL_ERROR "the installed host and the plug-in failed (${status}):\n${output}")
endif()
message(STATUS "the installed host ran the installed plug-in:\n${output}")
