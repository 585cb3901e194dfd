# cmake -DBUILD=DIR -DPREFIX=DIR -DWINDOWS=BOOL -P CheckInstall.cmake
# Installs the build into a fresh PREFIX, checks the layout and, on Linux,
# runs the installed host on the examples: it finds the installed module, and
# the programs and the module find the platform library from where they are
# installed.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

if(WINDOWS)
  set(expected
    bin/brindlecast-host.exe bin/brindlecast-check.exe bin/BrindlePlatform.dll
    bin/BrindleCast.dll bin/ExamplePlugIn.dll bin/libstdc++-6.dll examples/BrindleCast.ini README.txt)
else()
  set(expected
    bin/brindlecast-host bin/brindlecast-check lib/libBrindlePlatform.so lib/BrindleCast.so lib/ExamplePlugIn.so
    share/BrindleCast/examples/BrindleCast.ini)
endif()
list(APPEND expected
  include/BrindleCast/afxwin.h include/BrindleCast/PlugInApp.h
  include/BrindleCast/BrindleCastVersion.h
  share/BrindleCast/frame/PlugInApp.cpp share/BrindleCast/frame/PlugInExports.cpp
  lib/cmake/BrindleCast/BrindlePlugIn.cmake
  lib/cmake/BrindleCast/BrindleCastConfig.cmake
  lib/cmake/BrindleCast/BrindleCastConfigVersion.cmake
  lib/cmake/BrindleCast/BrindleCastTargets.cmake)
set(missing "")
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

if(NOT WINDOWS)
  execute_process(
    COMMAND "${PREFIX}/bin/brindlecast-host" --dir "${PREFIX}/share/BrindleCast/examples" about
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output MATCHES "BrindleCast")
    message(FATAL_ERROR "the installed host failed (${status}):\n${output}")
  endif()
endif()
message(STATUS "installed into ${PREFIX}")
