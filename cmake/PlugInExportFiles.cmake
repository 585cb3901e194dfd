# The module's export files, made from the one list of the host's events,
# frame/PlugInEvents.h:
#
#   PlugInExports.map       Linux: the version script that exports exactly the
#                           events and their plain names
#   PlugInExports.def       MinGW: each event under the name a host built with
#                           the platform's compiler looks up, mapped onto
#                           MinGW's symbol, and the plain names
#   PlugInExports.msvc.def  the platform's own compiler, whose symbols are the
#                           decorated names themselves
#   PlugInEventSymbols.h    for the host: the symbol of each event on the
#                           platform being built for
#
# brindle_plugin_export_files(EVENTS header OUTPUT_DIR folder) writes them into
# the folder and sets, in the caller's scope, BRINDLE_PLAIN_NAME_LINK_OPTIONS:
# the Linux linker options that give the six plain names to the bodies of
# their events.
set(_BRINDLE_EXPORT_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/exports)

function(brindle_plugin_export_files)
  cmake_parse_arguments(PARSE_ARGV 0 EXPORTS "" "EVENTS;OUTPUT_DIR" "")
  # Each event's line, without the backslash that continues the macro. CMake
  # reads the list itself, so an edit of it must configure again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${EXPORTS_EVENTS})
  file(READ ${EXPORTS_EVENTS} text)
  string(REGEX MATCHALL "\n  EVENT\\([^)\n]*\\)" lines "${text}")
  set(entries "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES
       "EVENT\\(([A-Za-z]+), (void|int), ([A-Za-z]+), ([A-Za-z]+), ([0-9]+), ([0-9]+)\\)")
      message(FATAL_ERROR "${EXPORTS_EVENTS}: cannot read the event line: ${line}")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(result ${CMAKE_MATCH_2})
    set(arguments ${CMAKE_MATCH_3})
    set(ordinal ${CMAKE_MATCH_5})
    set(plainOrdinal ${CMAKE_MATCH_6})

    # The symbols of the C++ function: the Itanium ABI's (GCC) and the one
    # the platform's compiler gives it.
    string(LENGTH ${name} length)
    if(arguments STREQUAL "NoArguments")
      set(itaniumArguments "v")
      set(msvcArguments "XZ")
      set(readable "()")
    elseif(arguments STREQUAL "MapArgument")
      set(itaniumArguments "R18CMapStringToString")
      set(msvcArguments "AAVCMapStringToString@@@Z")
      set(readable "(CMapStringToString&)")
    elseif(arguments STREQUAL "TableArguments")
      set(itaniumArguments "R18CMapStringToStringR12CStringArray")
      set(msvcArguments "AAVCMapStringToString@@AAVCStringArray@@@Z")
      set(readable "(CMapStringToString&, CStringArray&)")
    else()
      message(FATAL_ERROR "${EXPORTS_EVENTS}: ${name} has unknown arguments ${arguments}")
    endif()
    if(result STREQUAL "void")
      set(msvcResult "X")
    else()
      set(msvcResult "H")
    endif()
    set(itanium "_Z${length}${name}${itaniumArguments}")
    set(msvc "?${name}@@YA${msvcResult}${msvcArguments}")

    # Each line is kept with its ordinal in front, to be put in order below.
    math(EXPR key "1000 + ${ordinal}")
    list(APPEND mapNames "${key}      \"${name}${readable}\"<semicolon>")
    list(APPEND defLines "${key}  \"${msvc}\" = ${itanium} @${ordinal}")
    list(APPEND msvcLines "${key}  ${msvc} @${ordinal}")
    if(WIN32)
      set(symbol ${msvc})
    else()
      set(symbol ${itanium})
    endif()
    list(APPEND symbolLines "${key}#define PLUGIN_SYMBOL_${name} \"${symbol}\"")
    if(NOT plainOrdinal EQUAL 0)
      math(EXPR key "1000 + ${plainOrdinal}")
      list(APPEND mapPlainNames "${key}    ${name}<semicolon>")
      list(APPEND defLines "${key}  ${name} = ${itanium} @${plainOrdinal}")
      list(APPEND msvcLines "${key}  ${name} = ${msvc} @${plainOrdinal}")
      list(APPEND aliasOptions "LINKER:--defsym=${name}=${itanium}")
    endif()
  endforeach()

  foreach(part mapNames mapPlainNames defLines msvcLines symbolLines)
    list(SORT ${part} COMPARE NATURAL)
    list(TRANSFORM ${part} REPLACE "^[0-9][0-9][0-9][0-9]" "")
    list(JOIN ${part} "\n" text)
    # A list cannot hold semicolons: the version script's are put in last.
    string(REPLACE "<semicolon>" ";" BRINDLE_EXPORTS_${part} "${text}")
  endforeach()
  foreach(file PlugInExports.map PlugInExports.def PlugInExports.msvc.def PlugInEventSymbols.h)
    configure_file(${_BRINDLE_EXPORT_TEMPLATES}/${file}.in ${EXPORTS_OUTPUT_DIR}/${file} @ONLY)
  endforeach()
  set(BRINDLE_PLAIN_NAME_LINK_OPTIONS ${aliasOptions} PARENT_SCOPE)
endfunction()
