# What `cmake --install` lays out, and the CMake package a plug-in author
# builds on with find_package(BrindleCast):
#
#   bin/                   brindlecast-host, brindlecast-check (on Windows also
#                          every DLL: the programs load them from their folder)
#   lib/                   the platform library; in lib/BrindleCast/ the modules
#                          (on Windows in bin/), installed by brindle_add_plugin;
#                          in lib/BrindleCast/testing/ the test-support library,
#                          the libraries it stands on, the contract suite and,
#                          where it was built here, GoogleTest
#   include/BrindleCast/   the stand-in's and the frame's headers, the version
#                          header; testing/ the test-support library's headers
#   lib/cmake/BrindleCast/ the package: BrindleCast::Platform,
#                          BrindleCast::PlugInFrame (sources, compiled into the
#                          author's module, with the module's own state
#                          BrindleCast::ModuleState), BrindleCast::PlugInExportList,
#                          brindle_add_plugin, brindle_add_contract_tests and,
#                          component Testing, BrindleCast::PlugInTesting and
#                          BrindleCast::PlugInContract;
#                          on Windows also the MinGW toolchain file and its Wine runner,
#                          on Linux host-compiler/, the host compiler check
#   share/BrindleCast/     the frame's sources and export lists, the examples
#                          (on Windows examples/ at the top)
#   share/doc/BrindleCast/ LICENSE, README.md, CHANGELOG.md, the notice of
#                          others' software, the JSON schemas; in docs/ the guides
#   share/man/man1/        the tools' man pages, where help2man made them
include(CMakePackageConfigHelpers)

# CMake files installed into the package folder and included by the package
# config after its targets, e.g. the function that makes a plug-in module.
# Append to it (before this file is included) to ship another one.
list(APPEND BRINDLECAST_PACKAGE_HELPERS)

# brindlecast_install_includes(TARGET DIR): the target's include folders hold
# for the build tree only; installed, it finds its headers in DIR.
function(brindlecast_install_includes target dir)
  get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT folders)
    set(folders "")
  endif()
  set(wrapped "")
  foreach(folder IN LISTS folders)
    if(folder MATCHES "^\\$<")
      list(APPEND wrapped "${folder}")
    else()
      list(APPEND wrapped "$<BUILD_INTERFACE:${folder}>")
    endif()
  endforeach()
  list(APPEND wrapped "$<INSTALL_INTERFACE:${dir}>")
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
endfunction()

# The package's names for the build tree's targets, so CMake code written for
# the package (such as a helper above that makes a plug-in module) works in
# this tree as well; the frame's are beside it (frame/CMakeLists.txt).
add_library(BrindleCast::Platform ALIAS BrindlePlatform)
if(TARGET TestSupport)
  add_library(BrindleCast::PlugInTesting ALIAS TestSupport)
endif()

# The programs find the platform library in ../lib.
if(NOT WIN32)
  set_target_properties(brindlecast-host brindlecast-check PROPERTIES
    INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()
install(TARGETS brindlecast-host brindlecast-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules BrindleCast and ExamplePlugIn install themselves (brindle_add_plugin).

# The platform library and its headers. Its ABI follows the major version:
# libBrindlePlatform.so.1 is the name the programs and modules record.
set_target_properties(BrindlePlatform PROPERTIES EXPORT_NAME Platform)
if(NOT MSVC)
  set_target_properties(BrindlePlatform PROPERTIES VERSION ${PROJECT_VERSION}
                                                   SOVERSION ${PROJECT_VERSION_MAJOR})
endif()
brindlecast_install_includes(BrindlePlatform ${BRINDLECAST_INSTALL_INCLUDEDIR})
install(TARGETS BrindlePlatform EXPORT BrindleCastTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The part of the stand-in each module links in: the module's own state.
set_target_properties(BrindleModuleState PROPERTIES EXPORT_NAME ModuleState)
install(TARGETS BrindleModuleState EXPORT BrindleCastTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
file(GLOB platformHeaders ${PROJECT_SOURCE_DIR}/platform/include/*.h)
if(NOT WIN32)
  file(GLOB win32Headers ${PROJECT_SOURCE_DIR}/platform/win32/*.h)
  list(APPEND platformHeaders ${win32Headers})
endif()
install(FILES ${platformHeaders} ${PROJECT_BINARY_DIR}/generated/BrindleCastVersion.h
        DESTINATION ${BRINDLECAST_INSTALL_INCLUDEDIR})

# The frame installs its headers, sources, export files and targets itself
# (frame/CMakeLists.txt).

# The library for testing a plug-in and the contract suite, in the package's
# folder for testing. Installed where GoogleTest is installed, or built here
# and installed with them (cmake/BrindleGoogleTest.cmake).
set(BRINDLECAST_INSTALL_TESTING OFF)
set(BRINDLECAST_INSTALL_GTEST_CONFIGDIR "")
if(TARGET TestSupport)
  get_target_property(gtestImported GTest::gtest IMPORTED)
  if(gtestImported OR DEFINED BRINDLECAST_GTEST_INSTALL_DIR)
    set(BRINDLECAST_INSTALL_TESTING ON)
  else()
    message(STATUS "BrindleCast::PlugInTesting is not installed: GoogleTest has no package here")
  endif()
  if(DEFINED BRINDLECAST_GTEST_INSTALL_DIR)
    set(BRINDLECAST_INSTALL_GTEST_CONFIGDIR ${BRINDLECAST_GTEST_INSTALL_DIR}/${CMAKE_INSTALL_LIBDIR}/cmake/GTest)
  endif()
endif()
set(testingLibraries TestSupport ScratchFiles RequestReceiver ModuleLoader InputFiles)
if(BRINDLECAST_INSTALL_TESTING)
  set(testingIncludes ${BRINDLECAST_INSTALL_INCLUDEDIR}/testing)
  foreach(library IN LISTS testingLibraries)
    brindlecast_install_includes(${library} ${testingIncludes})
  endforeach()
  install(TARGETS ${testingLibraries} PlugInContract EXPORT BrindleCastTestingTargets
    ARCHIVE DESTINATION ${BRINDLECAST_INSTALL_TESTINGDIR}
    OBJECTS DESTINATION ${BRINDLECAST_INSTALL_TESTINGDIR})
  file(GLOB testingHeaders ${PROJECT_SOURCE_DIR}/tests/support/*.h)
  # Those of the project's own tests only, which know its plug-in and its tools.
  list(FILTER testingHeaders EXCLUDE REGEX
       "/(SpecialFiles|ProgramRun|Bytes|BuiltModules|BrindleCastHost|BrindleCastAppSeam|FlagListModel|StdHashKeys)\\.h$")
  install(FILES ${testingHeaders} ${PROJECT_SOURCE_DIR}/tools/loader/PlugInModule.h
          DESTINATION ${testingIncludes})
  install(EXPORT BrindleCastTestingTargets NAMESPACE BrindleCast::
          DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR})
endif()

set(BRINDLECAST_PACKAGE_HELPER_NAMES "")
foreach(helper IN LISTS BRINDLECAST_PACKAGE_HELPERS)
  get_filename_component(helperName ${helper} NAME)
  list(APPEND BRINDLECAST_PACKAGE_HELPER_NAMES ${helperName})
endforeach()
install(EXPORT BrindleCastTargets NAMESPACE BrindleCast:: DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR})
configure_package_config_file(cmake/BrindleCastConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/BrindleCastConfig.cmake
  INSTALL_DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR}
  PATH_VARS BRINDLECAST_INSTALL_GTEST_CONFIGDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/BrindleCastConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/BrindleCastConfig.cmake
              ${PROJECT_BINARY_DIR}/package/BrindleCastConfigVersion.cmake
              ${BRINDLECAST_PACKAGE_HELPERS}
              ${PROJECT_SOURCE_DIR}/cmake/PlugInVersion.rc.in  # brindle_add_plugin's version record
        DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR})

if(NOT WIN32)
  # The host compiler check that brindle_add_plugin gives an author's sources
  # on Linux: its script, rules and shim headers, and the makefile whose
  # definitions it compiles with.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/cmake/host-compiler
          DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR} PATTERN __pycache__ EXCLUDE)
  install(FILES ${PROJECT_SOURCE_DIR}/BrindleCast.mak
          DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR}/host-compiler)
endif()

# The examples, to try the host and the checker on.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${BRINDLECAST_INSTALL_EXAMPLESDIR})

include(${CMAKE_CURRENT_LIST_DIR}/Notices.cmake)  # BRINDLECAST_NOTICES

# What the project's users read: the licence, the README, the changes of
# each release, the notice of others' software and the schemas of the tools'
# JSON documents, in share/doc/BrindleCast; the guides in docs/ beside the
# README, so that its links hold there too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${BRINDLECAST_NOTICES}
              ${PROJECT_SOURCE_DIR}/tools/host/brindlecast-host.schema.json
              ${PROJECT_SOURCE_DIR}/tools/check/brindlecast-check.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(MINGW)
  # The toolchain and its Wine runner, for cross-building plug-ins against
  # the Windows package and running their tests (see the toolchain file).
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/toolchain-i686-w64-mingw32.cmake
          DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR})
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh DESTINATION ${BRINDLECAST_INSTALL_CMAKEDIR})
  # MinGW's run-time DLLs beside the programs, without their symbols.
  foreach(runtime libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
    install(PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${runtime} DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${runtime}\"
                  COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
endif()

# `cmake --install --strip`, and cpack, which strips what it packs: the
# programs and shared libraries lose their symbols (their install rules);
# the static libraries and the contract suite's objects keep the symbols a
# link needs and lose their debug information. Only the package's own files
# are touched: the module-state library, and what the folder for testing holds.
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  if(CMAKE_INSTALL_DO_STRIP)
    set(files \"\${root}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:BrindleModuleState>\")
    file(GLOB_RECURSE testing \"\${root}/${BRINDLECAST_INSTALL_TESTINGDIR}/*${CMAKE_STATIC_LIBRARY_SUFFIX}\"
                              \"\${root}/${BRINDLECAST_INSTALL_TESTINGDIR}/*${CMAKE_CXX_OUTPUT_EXTENSION}\")
    foreach(file IN LISTS files testing)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
if(DEFINED BRINDLECAST_GTEST_INSTALL_DIR)
  # GoogleTest's pkg-config files name the folder it was installed in, not the
  # one the package is unpacked in: its CMake package is the way to it here.
  install(CODE "file(REMOVE_RECURSE
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BRINDLECAST_GTEST_INSTALL_DIR}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")")
endif()
