# The host's contract as tests of a plug-in author's module.
#
# brindle_add_contract_tests(NAME [GAME name] [TURN text] [WORKING_DIRECTORY dir])
#
# Adds to the project's CTest a suite shipped with the package (component
# Testing) that loads the module NAME, a target of brindle_add_plugin, and
# checks what the game's host relies on and what a module in a process shared
# with other modules must keep: every export at its name (and, on Windows,
# its ordinal); every event served with an empty map, the host's usual
# keys and unexpected ones, the table filter answering; the menu written as
# the host reads it and each of its commands running; the requests well
# formed; an event called from inside the request entry served; the module's
# own state current in each export; unloading and loading again leaving
# nothing behind. Each check is a CTest test of its own, named
# NAME.Contract...; all are labelled "contract" (ctest -L contract).
#
# The module's commands are sent in the game GAME and the turn TURN (by
# default those of the test host), in WORKING_DIRECTORY (by default the
# current binary folder), where a module finds the files it reads. The checks
# of one working directory run one at a time (RESOURCE_LOCK): on Windows a
# module may open its files with a sharing mode that keeps a second reader
# out. A check with nothing to check (a module without a menu, or that sends
# no request) is skipped. The program NAME_contract_tests also runs by hand:
#     NAME_contract_tests [GoogleTest options] MODULE [--game=NAME] [--turn=TEXT]
function(brindle_add_contract_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 CONTRACT "" "GAME;TURN;WORKING_DIRECTORY" "")
  if(CONTRACT_UNPARSED_ARGUMENTS OR NOT TARGET ${name})
    message(FATAL_ERROR "usage: brindle_add_contract_tests(NAME [GAME name] [TURN text] "
                        "[WORKING_DIRECTORY dir]), NAME a module of brindle_add_plugin")
  endif()
  if(NOT TARGET BrindleCast::PlugInContract)
    message(FATAL_ERROR "brindle_add_contract_tests(${name}) needs the package's Testing "
                        "component: find_package(BrindleCast ... COMPONENTS Testing)")
  endif()
  set(program ${name}_contract_tests)
  add_executable(${program})
  # The suite's objects are all the program is; they are C++.
  target_link_libraries(${program} PRIVATE BrindleCast::PlugInContract)
  set_target_properties(${program} PROPERTIES LINKER_LANGUAGE CXX)
  add_dependencies(${program} ${name})

  set(arguments "$<TARGET_FILE:${name}>")
  if(DEFINED CONTRACT_GAME)
    list(APPEND arguments "--game=${CONTRACT_GAME}")
  endif()
  if(DEFINED CONTRACT_TURN)
    list(APPEND arguments "--turn=${CONTRACT_TURN}")
  endif()
  if(NOT CONTRACT_WORKING_DIRECTORY)
    set(CONTRACT_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  include(GoogleTest)
  # The listing of the checks may be the first program a fresh Wine prefix
  # runs: it gets time.
  gtest_discover_tests(${program} TEST_PREFIX "${name}." EXTRA_ARGS ${arguments}
                       WORKING_DIRECTORY ${CONTRACT_WORKING_DIRECTORY} DISCOVERY_TIMEOUT 300
                       PROPERTIES LABELS contract RESOURCE_LOCK ${CONTRACT_WORKING_DIRECTORY})
endfunction()
