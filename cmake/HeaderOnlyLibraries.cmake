# The header-only library the tests read the tools' JSON with: nlohmann-json, as the
# target BrindleCastJson.
#
# A native build takes the distribution's CMake packages, or finds the headers
# where they are. A cross build cannot use the build machine's include folder,
# which would put its C library's headers before the target's; the headers of
# the library are copied into an include folder of their own in the
# build tree, which holds nothing else.

# brindlecast_header_only(TARGET PACKAGE IMPORTED HEADER FOLDER): TARGET from
# PACKAGE's IMPORTED target, or an interface library on the folder that holds
# HEADER, whose top folder FOLDER is copied for a cross build.
function(brindlecast_header_only target package imported header folder)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(${package} CONFIG QUIET)
    if(TARGET ${imported})
      add_library(${target} INTERFACE)
      target_link_libraries(${target} INTERFACE ${imported})
      return()
    endif()
  endif()
  # Searched on the build machine also when cross-building: the headers are the same.
  find_path(${package}_HEADER_DIR ${header} PATHS /usr/include /usr/local/include
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${package}_HEADER_DIR)
    message(FATAL_ERROR "${header} not found: install ${package} (on Debian: "
                        "apt-get install nlohmann-json3-dev), or give "
                        "-D${package}_HEADER_DIR=<folder that holds ${folder}/>")
  endif()
  set(include_dir ${${package}_HEADER_DIR})
  if(CMAKE_CROSSCOMPILING)
    set(include_dir ${CMAKE_BINARY_DIR}/header-only/include)
    file(REMOVE_RECURSE ${include_dir}/${folder})
    file(COPY ${${package}_HEADER_DIR}/${folder} DESTINATION ${include_dir})
    # The copies are made when CMake configures: a changed or added header
    # of the library configures again.
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${${package}_HEADER_DIR}/${folder}/*)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${include_dir})
endfunction()

brindlecast_header_only(BrindleCastJson nlohmann_json nlohmann_json::nlohmann_json
                        nlohmann/json.hpp nlohmann)
