# cmake -DBUILD=DIR -DPREFIX=DIR -DWINDOWS=BOOL -DMAN_PAGES=BOOL -DOBJDUMP=PROGRAM
#       -DOURS=TEXT;... -P CheckInstall.cmake
# Installs the build into a fresh PREFIX and checks the layout: the programs,
# the modules in their folder, the versioned platform library, the headers and
# the package with its testing component (in lib/BrindleCast/testing, and only
# the package's own names in lib/; its headers name none of the plug-in's
# own texts in OURS, such as its game), the documents with the notice of others'
# software, and (MAN_PAGES) the man pages, on Windows the toolchain file and
# the GoogleTest the package carries. On Linux it checks what the dynamic
# linker reads (every RUNPATH relative to $ORIGIN, the platform library named
# by its SONAME) and runs the installed host on the examples: it finds the
# installed module, and the programs and the module find the platform library
# from where they are installed.
include(${CMAKE_CURRENT_LIST_DIR}/PackageChecks.cmake)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

if(WINDOWS)
  set(expected
    bin/brindlecast-host.exe bin/brindlecast-check.exe bin/BrindlePlatform.dll
    bin/BrindleCast.dll bin/ExamplePlugIn.dll bin/libstdc++-6.dll examples/BrindleCast.ini
    README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt
    lib/cmake/BrindleCast/toolchain-i686-w64-mingw32.cmake lib/cmake/BrindleCast/wine-run.sh
    lib/BrindleCast/testing/googletest/lib/cmake/GTest/GTestConfig.cmake
    lib/BrindleCast/testing/googletest/include/gtest/gtest.h)
else()
  set(expected
    bin/brindlecast-host bin/brindlecast-check
    lib/libBrindlePlatform.so lib/libBrindlePlatform.so.1
    lib/BrindleCast/BrindleCast.so lib/BrindleCast/ExamplePlugIn.so
    share/BrindleCast/examples/BrindleCast.ini)
endif()
list(APPEND expected
  include/BrindleCast/afxwin.h include/BrindleCast/PlugInApp.h
  include/BrindleCast/BrindleCastVersion.h
  share/BrindleCast/frame/PlugInApp.cpp share/BrindleCast/frame/PlugInExports.cpp
  share/doc/BrindleCast/LICENSE share/doc/BrindleCast/README.md share/doc/BrindleCast/CHANGELOG.md
  share/doc/BrindleCast/brindlecast-host.schema.json
  share/doc/BrindleCast/brindlecast-check.schema.json
  lib/cmake/BrindleCast/BrindlePlugIn.cmake
  lib/cmake/BrindleCast/BrindleContractTests.cmake
  lib/cmake/BrindleCast/BrindleCastTestingTargets.cmake
  lib/BrindleCast/testing/libTestSupport.a
  include/BrindleCast/testing/TestHost.h
  share/doc/BrindleCast/THIRD-PARTY-NOTICES.txt
  share/doc/BrindleCast/docs/writing-a-plug-in.md
  lib/cmake/BrindleCast/PlugInVersion.rc.in
  lib/cmake/BrindleCast/BrindleCastConfig.cmake
  lib/cmake/BrindleCast/BrindleCastConfigVersion.cmake
  lib/cmake/BrindleCast/BrindleCastTargets.cmake)
if(MAN_PAGES)
  list(APPEND expected share/man/man1/brindlecast-host.1 share/man/man1/brindlecast-check.1)
endif()
expect_files("${PREFIX}" "installed" ${expected})
file(GLOB testingHeaders "${PREFIX}/include/BrindleCast/testing/*.h")
foreach(header IN LISTS testingHeaders)
  file(READ "${header}" text)
  foreach(ours IN LISTS OURS)
    string(FIND "${text}" "${ours}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${header}, of the generic test kit, names the plug-in's \"${ours}\"")
    endif()
  endforeach()
endforeach()
expect_own_library_names("${PREFIX}")
expect_no_dl_by_name("${PREFIX}/lib/cmake/BrindleCast")
expect_notices("${PREFIX}/share/doc/BrindleCast/THIRD-PARTY-NOTICES.txt" "${PREFIX}" "${WINDOWS}")

if(MAN_PAGES)
  expect_man_pages("${PREFIX}/share/man/man1")
endif()
if(WINDOWS)
  file(STRINGS "${PREFIX}/LICENSE.txt" license REGEX "MIT License")
  if(NOT license)
    message(FATAL_ERROR "LICENSE.txt is not the MIT licence")
  endif()
  # What one needs where nobody can press OK, and how to build a plug-in here.
  file(READ "${PREFIX}/README.txt" readme)
  if(NOT readme MATCHES "--auto-ok" OR NOT readme MATCHES "toolchain-i686-w64-mingw32\\.cmake")
    message(FATAL_ERROR "README.txt does not name --auto-ok and the toolchain file:\n${readme}")
  endif()
else()
  # What the dynamic linker reads: nothing points into the build tree or any
  # other absolute folder, and the platform library goes by its SONAME.
  foreach(file bin/brindlecast-host bin/brindlecast-check lib/BrindleCast/BrindleCast.so
               lib/BrindleCast/ExamplePlugIn.so)
    expect_relative_runpath("${OBJDUMP}" "${PREFIX}/${file}")
  endforeach()
  foreach(file bin/brindlecast-host lib/BrindleCast/BrindleCast.so)
    expect_dynamic_entry("${OBJDUMP}" "${PREFIX}/${file}" NEEDED "libBrindlePlatform.so.1")
  endforeach()
  expect_runpath("${OBJDUMP}" "${PREFIX}/lib/BrindleCast/BrindleCast.so" "$ORIGIN/..")
  expect_dynamic_entry("${OBJDUMP}" "${PREFIX}/lib/libBrindlePlatform.so" SONAME
                       "libBrindlePlatform.so.1")

  execute_process(
    COMMAND "${PREFIX}/bin/brindlecast-host" --dir "${PREFIX}/share/BrindleCast/examples" about
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output MATCHES "/lib/BrindleCast/BrindleCast\\.so")
    message(FATAL_ERROR "the installed host failed (${status}):\n${output}")
  endif()
endif()
message(STATUS "installed into ${PREFIX}")
