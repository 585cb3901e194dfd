# Building host plug-in modules on the plug-in frame.
#
# brindle_add_plugin(NAME SOURCES source... [VERSION x.y.z.w] [DESCRIPTION text]
#                    [RESOURCES file.rc...] [NO_INSTALL])
#
# Makes the plug-in module NAME (NAME.so on Linux, NAME.dll on Windows) from a
# plug-in author's sources: a class derived from CPlugInApp, overriding the
# events it serves, and the one global application object `theApp` of that
# class. The module gets the frame (CPlugInApp and the fourteen exported event
# functions, which forward to theApp under the module's own state), the
# class-library stand-in's per-module part, the shared class library, and
# exactly the frame's export list.
#
# On Windows the module gets a version record made for it: file and product
# version VERSION (by default the project's, its missing numbers 0), shown as
# "1, 0, 0, 1"; FileDescription DESCRIPTION (by default "NAME plug-in
# module"); InternalName and ProductName NAME and OriginalFilename NAME.dll.
# Without VERSION in the call or in project() the record says 1, 0, 0, 0, and
# a warning says so. The record is written to NAMEVersion.rc in the build
# folder. RESOURCES are further resource scripts, added on Windows only.
#
# A project that names no build type (CMAKE_BUILD_TYPE empty, with a
# single-configuration generator) is built as RelWithDebInfo, optimised with
# debug information, as a module for players is: the call sets the cache's
# CMAKE_BUILD_TYPE and says so.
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
# The author's sources are also checked against what the game host's compiler
# accepts (brindle_check_plugin_sources): where the compiler is GCC on Linux,
# compiled once more as C++98 (target NAME_cxx98, part of cxx98_check), and
# on Linux checked as the game host's own compiler would see them (target
# NAME_host_compiler, part of host_compiler_check, where clang++, clang-query
# and python3 are found); see brindle_cxx98_check and
# brindle_host_compiler_check.
include(GNUInstallDirs)
if(NOT DEFINED BRINDLECAST_MODULE_INSTALL_DIR)
  if(WIN32)
    set(BRINDLECAST_MODULE_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
  else()
    set(BRINDLECAST_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/BrindleCast)
  endif()
endif()

set(_BRINDLE_PLUGIN_VERSION_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/PlugInVersion.rc.in)
set(_BRINDLE_HOST_COMPILER_DIR ${CMAKE_CURRENT_LIST_DIR}/host-compiler)
# The host's makefile, whose definitions the host compiler check compiles
# with: the package keeps a copy beside the check.
if(NOT DEFINED BRINDLE_HOST_MAKEFILE)
  set(BRINDLE_HOST_MAKEFILE ${_BRINDLE_HOST_COMPILER_DIR}/BrindleCast.mak)
endif()

function(brindle_add_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 PLUGIN "NO_INSTALL" "VERSION;DESCRIPTION" "SOURCES;RESOURCES")
  if(PLUGIN_UNPARSED_ARGUMENTS OR NOT PLUGIN_SOURCES)
    message(FATAL_ERROR "usage: brindle_add_plugin(NAME SOURCES source... [VERSION x.y.z.w] "
                        "[DESCRIPTION text] [RESOURCES file.rc...] [NO_INSTALL])")
  endif()
  if(NOT CMAKE_CONFIGURATION_TYPES AND "${CMAKE_BUILD_TYPE}" STREQUAL "")
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING
        "Build type; brindle_add_plugin's default: optimised, with debug information" FORCE)
    message(STATUS "brindle_add_plugin(${name}): no CMAKE_BUILD_TYPE given, building "
                   "RelWithDebInfo (optimised, with debug information)")
  endif()
  add_library(${name} MODULE ${PLUGIN_SOURCES})
  if(WIN32)
    brindle_plugin_version_record(${name} "${PLUGIN_VERSION}" "${PLUGIN_DESCRIPTION}"
                                  ${CMAKE_CURRENT_BINARY_DIR}/${name}Version.rc)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}Version.rc
                                   ${PLUGIN_RESOURCES})
  endif()
  if(MSVC)
    # A regular library module of the shared class library, as the class
    # library's headers are told.
    target_compile_definitions(${name} PRIVATE _USRDLL _WINDLL)
  endif()
  target_link_libraries(${name} PRIVATE BrindleCast::PlugInFrame BrindleCast::PlugInExportList)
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
  brindle_check_plugin_sources(${name} ${PLUGIN_SOURCES})
endfunction()

# brindle_check_plugin_sources(NAME source...)
#
# The checks of a module's own sources against what the game host's compiler
# accepts, each a target that a check stage builds: the C++98 check
# (NAME_cxx98) and the host compiler's rules (NAME_host_compiler).
# brindle_add_plugin runs them on the author's sources.
function(brindle_check_plugin_sources name)
  brindle_cxx98_check(${name}_cxx98 SOURCES ${ARGN})
  brindle_host_compiler_check(${name}_host_compiler TARGET ${name} SOURCES ${ARGN})
endfunction()

# brindle_plugin_version_record(NAME VERSION DESCRIPTION FILE)
#
# Writes the version record of the module NAME into FILE, as
# brindle_add_plugin gives each module on Windows; an empty VERSION or
# DESCRIPTION takes the default.
function(brindle_plugin_version_record name version description file)
  if(version STREQUAL "")
    set(version "${PROJECT_VERSION}")
  endif()
  if(version STREQUAL "")
    message(WARNING "brindle_add_plugin(${name}): no VERSION, in the call or in project(): the "
                    "module's version record says 1, 0, 0, 0. Give brindle_add_plugin "
                    "VERSION x.y.z.w, or project(... VERSION x.y.z.w).")
    set(version 1)
  endif()
  if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "brindle_add_plugin(${name}): VERSION ${version} is not 1 to 4 numbers")
  endif()
  string(REPLACE "." ";" numbers "${version}")
  list(LENGTH numbers count)
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN numbers "," BRINDLE_RC_NUMBERS)
  list(JOIN numbers ", " BRINDLE_RC_VERSION_TEXT)
  if(description STREQUAL "")
    set(description "${name} plug-in module")
  endif()
  string(REPLACE "\"" "\"\"" BRINDLE_RC_DESCRIPTION "${description}")  # quotes doubled, as rc reads them
  set(BRINDLE_RC_NAME ${name})
  configure_file(${_BRINDLE_PLUGIN_VERSION_TEMPLATE} ${file} @ONLY)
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
  # The headers of the frame and of the stand-in, without the frame's sources.
  target_include_directories(${name} PRIVATE
    $<TARGET_PROPERTY:BrindleCast::PlugInFrame,INTERFACE_INCLUDE_DIRECTORIES>)
  if(NOT TARGET cxx98_check)
    add_custom_target(cxx98_check)
  endif()
  add_dependencies(cxx98_check ${name})
endfunction()

# brindle_host_compiler_check(NAME TARGET target SOURCES source...)
#
# Checks each source of `target` as the game host's own compiler (Visual C++
# 6.0, compiler version 12.00) would compile it: clang compiles it for that
# compiler's 32-bit target and ABI in its compatibility mode, with the
# definitions of the host's makefile, the class-library stand-in's headers and
# the target's include folders, and host-compiler/check.py holds it to the
# rules of host-compiler/rules.txt, what that compiler rejects or reads
# differently where clang does not. The target NAME joins host_compiler_check
# and, like the C++98 check, every build: a source that breaks a rule fails
# the build. Linux only (the stand-in's Win32 declarations are Linux's), and
# only where clang++, clang-query and python3 are found; else it is skipped,
# and configuring says so once.
function(brindle_host_compiler_check name)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "TARGET" "SOURCES")
  if(CHECK_UNPARSED_ARGUMENTS OR NOT CHECK_TARGET OR NOT CHECK_SOURCES)
    message(FATAL_ERROR "usage: brindle_host_compiler_check(NAME TARGET target SOURCES source...)")
  endif()
  if(NOT WIN32)
    find_program(BRINDLE_CLANGXX clang++)
    find_program(BRINDLE_CLANG_QUERY clang-query)
    find_program(BRINDLE_PYTHON3 python3)
  endif()
  if(WIN32 OR NOT BRINDLE_CLANGXX OR NOT BRINDLE_CLANG_QUERY OR NOT BRINDLE_PYTHON3)
    get_property(told GLOBAL PROPERTY _BRINDLE_HOST_COMPILER_SKIPPED)
    if(NOT told)
      if(WIN32)
        set(why "it runs in Linux builds")
      else()
        set(why "it needs clang++, clang-query (clang-tools) and python3")
      endif()
      message(STATUS "The host compiler check of plug-in sources is skipped: ${why}")
      set_property(GLOBAL PROPERTY _BRINDLE_HOST_COMPILER_SKIPPED TRUE)
    endif()
    return()
  endif()
  set(dir ${_BRINDLE_HOST_COMPILER_DIR})
  set(library "$<TARGET_PROPERTY:BrindleCast::Platform,INTERFACE_INCLUDE_DIRECTORIES>")
  file(GLOB shims ${dir}/include/*)
  set(stamps "")
  foreach(source IN LISTS CHECK_SOURCES)
    get_filename_component(path ${source} ABSOLUTE)
    get_filename_component(sourceName ${source} NAME)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}/${sourceName}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${BRINDLE_PYTHON3} ${dir}/check.py --clang ${BRINDLE_CLANGXX}
              --clang-query ${BRINDLE_CLANG_QUERY} --makefile ${BRINDLE_HOST_MAKEFILE}
              "--system=$<JOIN:${library},;--system=>"
              "--include=$<JOIN:$<TARGET_PROPERTY:${CHECK_TARGET},INCLUDE_DIRECTORIES>,;--include=>"
              --depfile ${stamp}.d --stamp ${stamp} ${path}
      DEPENDS ${path} ${dir}/check.py ${dir}/rules.txt ${BRINDLE_HOST_MAKEFILE} ${shims}
      DEPFILE ${stamp}.d
      COMMENT "Checking ${sourceName} as the game host's compiler sees it"
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${stamps})
  if(NOT TARGET host_compiler_check)
    add_custom_target(host_compiler_check)
  endif()
  add_dependencies(host_compiler_check ${name})
endfunction()
