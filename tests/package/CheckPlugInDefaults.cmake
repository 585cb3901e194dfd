# cmake -DPREFIX=DIR -DSCRATCH=DIR -DSOURCE=DIR -DGENERATOR=NAME -DWINDOWS=BOOL
#       [-DTOOLCHAIN=FILE] -P CheckPlugInDefaults.cmake
# What a plug-in project gets from the package in PREFIX when it leaves
# things out, each configured in SCRATCH (nothing is built):
#   - no build type: brindle_add_plugin makes it RelWithDebInfo and says so;
#   - no version: the project's version goes into the module's record
#     (Windows), and without one a warning names VERSION;
#   - a component the package cannot give: find_package fails and says why,
#     for an unknown one and for Testing from a package installed without it.
# SOURCE holds a plug-in's HelloApp.cpp.
cmake_policy(VERSION 3.20)

file(REMOVE_RECURSE "${SCRATCH}")

# configure(NAME PACKAGE CMAKELISTS): configures a project of that text
# against PACKAGE; sets status, output and binary.
function(configure name package text)
  set(source "${SCRATCH}/${name}")
  set(binary "${SCRATCH}/${name}-build")
  file(WRITE "${source}/CMakeLists.txt" "${text}")
  set(command "${CMAKE_COMMAND}" -S "${source}" -B "${binary}" -G "${GENERATOR}"
      "-DCMAKE_PREFIX_PATH=${package}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  if(TOOLCHAIN)
    list(APPEND command "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(status ${result} PARENT_SCOPE)
  set(output "${log}" PARENT_SCOPE)
  set(binary "${binary}" PARENT_SCOPE)
endfunction()

set(plugin "brindle_add_plugin(Defaults SOURCES \"${SOURCE}/HelloApp.cpp\")\n")
configure(unversioned "${PREFIX}" "cmake_minimum_required(VERSION 3.20)
project(Defaults LANGUAGES CXX)
find_package(BrindleCast 1.0 REQUIRED)
${plugin}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the project without build type and version failed:\n${output}")
endif()
file(STRINGS "${binary}/CMakeCache.txt" buildType REGEX "^CMAKE_BUILD_TYPE:")
if(NOT buildType MATCHES "=RelWithDebInfo$" OR NOT output MATCHES "no CMAKE_BUILD_TYPE given")
  message(FATAL_ERROR "no build type did not become RelWithDebInfo (${buildType}):\n${output}")
endif()
if(WINDOWS)
  file(READ "${binary}/DefaultsVersion.rc" record)
  if(NOT output MATCHES "no VERSION, in the call or in project\\(\\)" OR
     NOT record MATCHES "FILEVERSION 1,0,0,0")
    message(FATAL_ERROR "no version was not named:\n${output}\n${record}")
  endif()
elseif(output MATCHES "no VERSION")
  message(FATAL_ERROR "a warning of the version record, which Linux modules have not:\n${output}")
endif()

configure(versioned "${PREFIX}" "cmake_minimum_required(VERSION 3.20)
project(Defaults VERSION 2.5 LANGUAGES CXX)
find_package(BrindleCast 1.0 REQUIRED)
${plugin}")
if(NOT status EQUAL 0 OR output MATCHES "no VERSION")
  message(FATAL_ERROR "the project with a version failed or was warned:\n${output}")
endif()
if(WINDOWS)
  file(READ "${binary}/DefaultsVersion.rc" record)
  if(NOT record MATCHES "FILEVERSION 2,5,0,0")
    message(FATAL_ERROR "the record does not carry project()'s version:\n${record}")
  endif()
endif()

configure(unknown "${PREFIX}" "cmake_minimum_required(VERSION 3.20)
project(Defaults LANGUAGES CXX)
find_package(BrindleCast 1.0 REQUIRED COMPONENTS Tools)")
if(status EQUAL 0 OR NOT output MATCHES "BrindleCast has no component Tools")
  message(FATAL_ERROR "an unknown component was not named (${status}):\n${output}")
endif()

# A copy of the package without its testing component.
file(COPY "${PREFIX}/" DESTINATION "${SCRATCH}/bare")
file(GLOB testingTargets "${SCRATCH}/bare/lib/cmake/BrindleCast/BrindleCastTestingTargets*.cmake")
file(REMOVE ${testingTargets})
configure(untested "${SCRATCH}/bare" "cmake_minimum_required(VERSION 3.20)
project(Defaults LANGUAGES CXX)
find_package(BrindleCast 1.0 REQUIRED COMPONENTS Testing)")
if(status EQUAL 0 OR NOT output MATCHES "component Testing is missing: this BrindleCast was installed without it")
  message(FATAL_ERROR "the missing Testing component was not explained (${status}):\n${output}")
endif()
message(STATUS "a build type, the version and missing components as the author expects")
