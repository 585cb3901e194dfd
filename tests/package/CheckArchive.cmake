# cmake -DBUILD=DIR -DOUT=DIR -DCPACK=PROGRAM -DWINDOWS=BOOL -DVERSION=X.Y.Z.W
#       -DARCH=PROCESSOR -DMAN_PAGES=BOOL -DOBJDUMP=PROGRAM -P CheckArchive.cmake
# Makes the build's archive with CPack in OUT and checks it as its user meets
# it: its name (version and, on Linux, the architecture), the README, the
# licence and the notice of others' software at its top, what it holds, only
# the package's own names in lib/, its programs and shared libraries
# stripped, its static libraries and objects without debug information. It
# stays unpacked in OUT/unpacked, where plug-ins are built against it.
include(${CMAKE_CURRENT_LIST_DIR}/PackageChecks.cmake)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${CPACK}" --config "${BUILD}/CPackConfig.cmake" -B "${OUT}"
                WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${output}")
endif()
file(GLOB archives RELATIVE "${OUT}" "${OUT}/BrindleCast-*.zip" "${OUT}/BrindleCast-*.tar.gz")
if(WINDOWS)
  set(name BrindleCast-${VERSION}-win32.zip)
else()
  set(name BrindleCast-${VERSION}-Linux-${ARCH}.tar.gz)
endif()
if(NOT archives STREQUAL name)
  message(FATAL_ERROR "expected the one archive ${name} in ${OUT}, found: ${archives}\n${output}")
endif()

set(unpacked "${OUT}/unpacked")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${OUT}/${name}"
                WORKING_DIRECTORY "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\\.(zip|tar\\.gz)$" "" top "${name}")
set(top "${unpacked}/${top}")

set(notices THIRD-PARTY-NOTICES.txt)
if(WINDOWS)
  set(programs bin/brindlecast-host.exe bin/brindlecast-check.exe)
  set(libraries bin/BrindleCast.dll bin/ExamplePlugIn.dll bin/BrindlePlatform.dll)
  # MinGW's run-time, stripped of what is not needed: it keeps its import symbols.
  set(runtime bin/libgcc_s_dw2-1.dll bin/libstdc++-6.dll bin/libwinpthread-1.dll)
  set(expected README.txt LICENSE.txt examples/BrindleCast.ini
      lib/cmake/BrindleCast/toolchain-i686-w64-mingw32.cmake lib/cmake/BrindleCast/wine-run.sh)
else()
  set(programs bin/brindlecast-host bin/brindlecast-check)
  set(libraries lib/BrindleCast/BrindleCast.so lib/BrindleCast/ExamplePlugIn.so
                lib/libBrindlePlatform.so.${VERSION})
  set(expected README.md LICENSE lib/libBrindlePlatform.so lib/libBrindlePlatform.so.1
      share/BrindleCast/examples/BrindleCast.ini)
  if(MAN_PAGES)
    list(APPEND expected share/man/man1/brindlecast-host.1 share/man/man1/brindlecast-check.1)
  endif()
endif()
list(APPEND expected ${programs} ${libraries} ${runtime} ${notices} share/doc/BrindleCast/LICENSE
     lib/cmake/BrindleCast/BrindleCastConfig.cmake lib/BrindleCast/testing/libTestSupport.a)
expect_files("${top}" "in ${name}" ${expected})
expect_own_library_names("${top}")
expect_notices("${top}/${notices}" "${top}" "${WINDOWS}")

list(TRANSFORM programs PREPEND "${top}/")
list(TRANSFORM libraries PREPEND "${top}/")
list(TRANSFORM runtime PREPEND "${top}/")
expect_stripped("${OBJDUMP}" ${programs} ${libraries})
expect_no_debug_sections("${OBJDUMP}" ${runtime})
expect_no_debug_in_static("${top}")
message(STATUS "${name} holds what it should")
