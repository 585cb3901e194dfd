# cmake -DBUILD=DIR -DOUT=DIR -DCPACK=PROGRAM -DWINDOWS=BOOL -P CheckArchive.cmake
# Makes the build's archive with CPack in OUT and checks what it holds.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${CPACK}" --config "${BUILD}/CPackConfig.cmake" -B "${OUT}"
                WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${output}")
endif()
file(GLOB archives "${OUT}/BrindleCast-*.zip" "${OUT}/BrindleCast-*.tar.gz")
list(LENGTH archives count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one archive in ${OUT}, found: ${archives}\n${output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${archives}"
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)

get_filename_component(name "${archives}" NAME)
string(REGEX REPLACE "\\.(zip|tar\\.gz)$" "" top "${name}")
if(WINDOWS)
  set(expected README.txt bin/BrindleCast.dll bin/ExamplePlugIn.dll bin/BrindlePlatform.dll bin/brindlecast-host.exe
      bin/brindlecast-check.exe bin/libgcc_s_dw2-1.dll bin/libstdc++-6.dll
      bin/libwinpthread-1.dll examples/BrindleCast.ini)
else()
  set(expected bin/brindlecast-host bin/brindlecast-check lib/BrindleCast.so lib/ExamplePlugIn.so
      lib/libBrindlePlatform.so share/BrindleCast/examples/BrindleCast.ini
      lib/cmake/BrindleCast/BrindleCastConfig.cmake)
endif()
set(missing "")
foreach(file IN LISTS expected)
  string(FIND "${listing}" "${top}/${file}\n" at)
  if(at EQUAL -1)
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${name} lacks: ${missing}\nIt holds:\n${listing}")
endif()
message(STATUS "${name} holds what it should")
