# Building host plug-in modules on the plug-in frame.
#
# brindle_add_plugin(NAME SOURCES source... [RESOURCES file.rc...] [NO_INSTALL])
#
# Makes the plug-in module NAME (NAME.so on Linux, NAME.dll on Windows) from a
# plug-in author's sources: a class derived from CPlugInApp, overriding the
# events it serves, and the one global application object `theApp` of that
# class. The module gets the frame (CPlugInApp and the fourteen exported event
# functions, which forward to theApp under the module's own state), the
# class-library stand-in's per-module part, the shared class library, and
# exactly the frame's export list. RESOURCES are added on Windows only, such
# as the module's version record.
#
# `cmake --install` puts the module into BRINDLECAST_MODULE_INSTALL_DIR, by
# default lib/BrindleCast on Linux (where the installed stand-in host looks
# for BrindleCast.so) and bin on Windows (beside the host and the platform's
# DLL, which Windows finds there). Set it before the call for another folder,
# relative to the prefix. On Linux the installed module finds the platform
# library by a RUNPATH relative to its own folder ($ORIGIN/.. by default), so
# the installation can be moved as a whole. NO_INSTALL leaves the module out
# of the installation, as for a module that only tests use.
#
# Where the compiler is GCC on Linux, the sources are also compiled once more as
# C++98 (target NAME_cxx98, part of cxx98_check), as the game host's compiler
# would see them; see brindle_cxx98_check.
include(GNUInstallDirs)
if(NOT DEFINED BRINDLECAST_MODULE_INSTALL_DIR)
  if(WIN32)
    set(BRINDLECAST_MODULE_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
  else()
    set(BRINDLECAST_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/BrindleCast)
  endif()
endif()

function(brindle_add_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 PLUGIN "NO_INSTALL" "" "SOURCES;RESOURCES")
  if(PLUGIN_UNPARSED_ARGUMENTS OR NOT PLUGIN_SOURCES)
    message(FATAL_ERROR
      "usage: brindle_add_plugin(NAME SOURCES source... [RESOURCES file.rc...] [NO_INSTALL])")
  endif()
  add_library(${name} MODULE ${PLUGIN_SOURCES})
  if(WIN32)
    target_sources(${name} PRIVATE ${PLUGIN_RESOURCES})
  endif()
  if(MSVC)
    # A regular library module of the shared class library, as the class
    # library's headers are told.
    target_compile_definitions(${name} PRIVATE _USRDLL _WINDLL)
  endif()
  if(TARGET PlugInExports)
    # In the BrindleCast tree. The frame's objects are linked directly: those
    # of an object library are not passed on.
    target_link_libraries(${name} PRIVATE PlugInFrame PlugInExports BrindleModuleState
                                          PlugInExportList)
  else()
    # From the installed package (find_package(BrindleCast)).
    target_link_libraries(${name} PRIVATE BrindleCast::PlugInFrame BrindleCast::PlugInExportList)
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "")
  if(NOT WIN32)
    # The way from the module's folder to the platform library's in lib/.
    cmake_path(ABSOLUTE_PATH BRINDLECAST_MODULE_INSTALL_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
               OUTPUT_VARIABLE moduleDir)
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_LIBDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
               OUTPUT_VARIABLE libDir)
    cmake_path(RELATIVE_PATH libDir BASE_DIRECTORY ${moduleDir} OUTPUT_VARIABLE platformFromModule)
    set(runpath "$ORIGIN")
    if(NOT platformFromModule STREQUAL ".")
      string(APPEND runpath "/${platformFromModule}")
    endif()
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "${runpath}")
  endif()
  if(NOT PLUGIN_NO_INSTALL)
    install(TARGETS ${name} LIBRARY DESTINATION ${BRINDLECAST_MODULE_INSTALL_DIR}
                            RUNTIME DESTINATION ${BRINDLECAST_MODULE_INSTALL_DIR})
  endif()
  brindle_cxx98_check(${name}_cxx98 SOURCES ${PLUGIN_SOURCES})
endfunction()

# brindle_cxx98_check(NAME SOURCES source...)
#
# Compiles each source alone as C++98 with -pedantic-errors -Wall -Wextra
# -Werror, with only the include folders of the class-library stand-in and the
# frame (and the source's own folder): a check that plug-in sources keep to
# what the compilers of the host's class library understand. Nothing is
# linked. The target NAME joins cxx98_check, which builds every such check.
# GCC on Linux only: on Windows the headers are the system's, not the stand-in's.
function(brindle_cxx98_check name)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "SOURCES")
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  add_library(${name} OBJECT ${CHECK_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_STANDARD 98 CXX_STANDARD_REQUIRED ON
                                           CXX_EXTENSIONS OFF)
  target_compile_options(${name} PRIVATE -pedantic-errors -Wall -Wextra -Werror)
  if(TARGET PlugInFrame)
    # PlugInFrame brings its own folder and the stand-in's include and win32 folders.
    target_link_libraries(${name} PRIVATE PlugInFrame)
  else()
    # The installed package keeps the stand-in's and the frame's headers in one folder.
    target_include_directories(${name} PRIVATE ${BrindleCast_INCLUDE_DIR})
  endif()
  if(NOT TARGET cxx98_check)
    add_custom_target(cxx98_check)
  endif()
  add_dependencies(cxx98_check ${name})
endfunction()
