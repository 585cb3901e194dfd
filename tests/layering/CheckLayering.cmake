# Fails when an include or a link crosses the layering the wrong way: each
# folder of `layers` below may include, and its targets link, only what its
# rule allowed_FOLDER names. The plug-in stands on the platform; the tools
# stand beside it on the platform, of the plug-in's own only with the frame's
# list of events (the loader, the host) and the marker's flag-list library
# (the checker, and the host's profile of BrindleCast, which takes the
# plug-in's names from its texts).
#
# Only the stand-in includes its internals (platform/src), and nothing in
# these folders includes the tests', the benchmarks' or the fuzz targets'
# headers. An include is resolved by its file name against the headers of
# the tree and those the build makes for the frame; one that names none of
# them (<string>, or <windows.h> on Windows) is the system's. A link counts
# directly and through other libraries. A module is never linked: CMake
# refuses that itself.
#
#   cmake -DSOURCE_DIR=... -DFACTS=... -P CheckLayering.cmake
# FACTS (written by tests/layering/CMakeLists.txt) holds what only the build
# knows: the generated headers, the flag-list library and its sources, and
# every link of every target.

cmake_minimum_required(VERSION 3.25)
include(${FACTS})

# Of the flag-list library, the headers of its sources are the checker's to include.
set(flagListHeaders "")
foreach(source IN LISTS LAYERING_FLAG_LIST_SOURCES)
  string(REGEX REPLACE "\\.cpp$" ".h" header "marker/${source}")
  list(APPEND flagListHeaders ${header})
endforeach()

# Each folder and what its sources may include and its targets link: a
# folder whole ("frame"), one header ("frame/PlugInEvents.h") or one library
# ("target:MarkerFlagList").
set(layers platform frame marker examples/ExamplePlugIn
           tools/common tools/cli tools/loader tools/host tools/check)
set(allowed_platform platform)
set(allowed_frame platform frame)
set(allowed_marker platform frame marker)
set(allowed_examples/ExamplePlugIn platform frame examples/ExamplePlugIn)
set(allowed_tools/common platform tools/common)
set(allowed_tools/cli platform tools/common tools/cli)
set(allowed_tools/loader platform tools/common tools/loader
                         frame/PlugInEvents.h frame/PlugInEventSymbols.h)
set(allowed_tools/host platform tools/common tools/cli tools/loader tools/host
                       frame/PlugInEvents.h ${flagListHeaders} target:${LAYERING_FLAG_LIST_LIBRARY})
set(allowed_tools/check platform tools/common tools/cli tools/check
                        ${flagListHeaders} target:${LAYERING_FLAG_LIST_LIBRARY})
# The stand-in's internals, included by the stand-in alone.
set(privateFolders platform/src)
# What stands on everything and nothing may include: the tests, the test
# kit, the benchmarks and the fuzz targets.
set(aboveFolders tests bench fuzz)

# layer_of(VAR PATH): the layer a path relative to the source folder lies in,
# the longest that holds it; empty for one outside them all.
function(layer_of var path)
  set(found "")
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}" length)
    string(LENGTH "${found}" foundLength)
    if((path STREQUAL layer OR path MATCHES "^${layer}/") AND length GREATER foundLength)
      set(found ${layer})
    endif()
  endforeach()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# may_use(VAR LAYER PATH [TARGET]): whether the layer may include the header
# at PATH or, given TARGET, link that library of the folder PATH.
function(may_use var layer path)
  set(target "${ARGV3}")
  set(result FALSE)
  foreach(token IN LISTS allowed_${layer})
    if(token MATCHES "^target:")
      if(token STREQUAL "target:${target}")
        set(result TRUE)
      endif()
    elseif(token MATCHES "\\.h$")
      if(target STREQUAL "" AND path STREQUAL token)
        set(result TRUE)
      endif()
    elseif(path STREQUAL token OR path MATCHES "^${token}/")
      set(result TRUE)
    endif()
  endforeach()
  if(target STREQUAL "")
    foreach(private IN LISTS privateFolders)
      layer_of(owner ${private})
      if(path MATCHES "^${private}/" AND NOT layer STREQUAL owner)
        set(result FALSE)
      endif()
    endforeach()
  endif()
  set(${var} ${result} PARENT_SCOPE)
endfunction()

set(faults "")

# The headers, by file name, with their paths: the tree's and the generated ones.
set(sources "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp
       ${SOURCE_DIR}/${layer}/*.rc)
  if(NOT found)
    list(APPEND faults "${layer}: no sources found; is the folder still there?")
  endif()
  list(APPEND sources ${found})
endforeach()
list(REMOVE_DUPLICATES sources)
# A source of these folders that no rule covers: a new folder needs its rule.
foreach(root platform frame marker examples tools)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${root}/*.h ${SOURCE_DIR}/${root}/*.cpp)
  foreach(path IN LISTS found)
    layer_of(layer ${path})
    if(layer STREQUAL "")
      list(APPEND faults "${path}: in no folder the layering has a rule for")
    endif()
  endforeach()
endforeach()
set(aboveHeaders "")
foreach(folder IN LISTS aboveFolders)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND aboveHeaders ${found})
endforeach()
foreach(path IN LISTS sources LAYERING_GENERATED_HEADERS aboveHeaders)
  get_filename_component(name ${path} NAME)
  if(name MATCHES "\\.h$")
    if(DEFINED header_${name})
      list(APPEND faults "${name}: in ${header_${name}} and ${path}; an include of it is ambiguous")
    endif()
    set(header_${name} ${path})
  endif()
endforeach()

# Every include of every source, held to the rule of the source's layer.
foreach(source IN LISTS sources)
  layer_of(layer ${source})
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
    get_filename_component(name "${included}" NAME)
    if(NOT DEFINED header_${name})
      continue()  # the system's or the compiler's
    endif()
    may_use(ok ${layer} ${header_${name}})
    if(NOT ok)
      list(JOIN allowed_${layer} ", " may)
      set(why "${layer} may include only ${may}")
      foreach(private IN LISTS privateFolders)
        if(header_${name} MATCHES "^${private}/")
          set(why "${private} is its own folder's alone")
        endif()
      endforeach()
      list(APPEND faults "${source}: includes ${header_${name}}; ${why}")
    endif()
  endforeach()
endforeach()

# Every link of every target of the layers, each entry "FOLDER|TARGET|DEP_FOLDER|DEP".
foreach(link IN LISTS LAYERING_LINKS)
  string(REPLACE "|" ";" fields "${link}")
  list(GET fields 0 folder)
  list(GET fields 1 target)
  list(GET fields 2 depFolder)
  list(GET fields 3 dep)
  layer_of(layer "${folder}")
  layer_of(depLayer "${depFolder}")
  if(layer STREQUAL "" OR depLayer STREQUAL "")
    continue()  # a target of the tests, the project's own or an imported one
  endif()
  may_use(ok ${layer} ${depFolder} ${dep})
  if(NOT ok)
    set(may ${allowed_${layer}})
    list(FILTER may EXCLUDE REGEX "\\.h$")  # a header allowed is not its folder's libraries
    list(JOIN may ", " may)
    list(APPEND faults "${target} (${folder}): links ${dep} of ${depFolder}; ${layer} may link only ${may}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The layering is crossed:\n  ${text}")
endif()
list(LENGTH sources sourceCount)
list(LENGTH LAYERING_LINKS linkCount)
message(STATUS "${sourceCount} sources and ${linkCount} links keep to the layering")
