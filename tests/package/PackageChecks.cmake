# Checks shared by CheckInstall.cmake and CheckArchive.cmake. Each fails the
# script with a message that names what is wrong.
cmake_policy(VERSION 3.20)

# expect_files(ROOT WHAT FILE...): every FILE exists under ROOT.
function(expect_files root what)
  set(missing "")
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${root}/${file}")
      list(APPEND missing ${file})
    endif()
  endforeach()
  if(missing)
    file(GLOB_RECURSE present RELATIVE "${root}" "${root}/*")
    list(JOIN present "\n  " present)
    message(FATAL_ERROR "not ${what}: ${missing}\n${root} holds:\n  ${present}")
  endif()
endfunction()

# expect_man_pages(DIR): the tools' man pages in DIR, made from their --help.
function(expect_man_pages dir)
  foreach(tool brindlecast-host brindlecast-check)
    file(READ "${dir}/${tool}.1" page)
    string(TOUPPER "${tool}" title)
    if(NOT page MATCHES "\n\\.TH \"?${title}\"? \"?1" OR NOT page MATCHES "\\\\-\\\\-help"
       OR NOT page MATCHES "\\\\-\\\\-version")
      message(FATAL_ERROR "${dir}/${tool}.1 is not the tool's man page:\n${page}")
    endif()
  endforeach()
endfunction()

# dynamic_entries(OBJDUMP FILE TAG VARIABLE): the values of the ELF FILE's
# dynamic entries TAG (NEEDED, RUNPATH, RPATH, SONAME), as a list.
function(dynamic_entries objdump file tag variable)
  execute_process(COMMAND "${objdump}" -p "${file}" OUTPUT_VARIABLE dump
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\n  ${tag} +[^\n]*" lines "${dump}")
  set(values "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n  ${tag} +" "" value "${line}")
    list(APPEND values "${value}")
  endforeach()
  set(${variable} "${values}" PARENT_SCOPE)
endfunction()

# expect_dynamic_entry(OBJDUMP FILE TAG VALUE): FILE has the dynamic entry TAG VALUE.
function(expect_dynamic_entry objdump file tag value)
  dynamic_entries("${objdump}" "${file}" ${tag} values)
  if(NOT value IN_LIST values)
    message(FATAL_ERROR "${file}: no ${tag} ${value} (it has: ${values})")
  endif()
endfunction()

# expect_runpath(OBJDUMP FILE RUNPATH): FILE's RUNPATH is exactly RUNPATH.
function(expect_runpath objdump file runpath)
  dynamic_entries("${objdump}" "${file}" RUNPATH values)
  if(NOT values STREQUAL runpath)
    message(FATAL_ERROR "${file}: RUNPATH is \"${values}\", not \"${runpath}\"")
  endif()
endfunction()

# expect_relative_runpath(OBJDUMP FILE): FILE has no RPATH, and its RUNPATH,
# if it has one, names folders relative to its own ($ORIGIN) only.
function(expect_relative_runpath objdump file)
  dynamic_entries("${objdump}" "${file}" RPATH rpath)
  dynamic_entries("${objdump}" "${file}" RUNPATH runpath)
  if(rpath)
    message(FATAL_ERROR "${file}: RPATH \"${rpath}\"")
  endif()
  string(REPLACE ":" ";" folders "${runpath}")
  foreach(folder IN LISTS folders)
    if(NOT folder MATCHES "^\\$ORIGIN(/|$)")
      message(FATAL_ERROR "${file}: RUNPATH \"${runpath}\" holds a folder not relative to $ORIGIN")
    endif()
  endforeach()
endfunction()

# expect_stripped(OBJDUMP FILE...): each FILE (ELF or PE) holds no debugging
# sections and no symbol table.
function(expect_stripped objdump)
  expect_no_debug_sections("${objdump}" ${ARGN})
  foreach(file IN LISTS ARGN)
    execute_process(COMMAND "${objdump}" -t "${file}" OUTPUT_VARIABLE symbols
                    COMMAND_ERROR_IS_FATAL ANY)
    if(NOT symbols MATCHES "SYMBOL TABLE:\n(no symbols)?\n*$")
      message(FATAL_ERROR "${file} is not stripped: it has a symbol table")
    endif()
  endforeach()
endfunction()

# expect_no_debug_sections(OBJDUMP FILE...): each FILE holds no debugging sections.
function(expect_no_debug_sections objdump)
  foreach(file IN LISTS ARGN)
    execute_process(COMMAND "${objdump}" -h "${file}" OUTPUT_VARIABLE sections
                    COMMAND_ERROR_IS_FATAL ANY)
    if(sections MATCHES " \\.debug_")
      message(FATAL_ERROR "${file} is not stripped:\n${sections}")
    endif()
  endforeach()
endfunction()

# expect_own_library_names(ROOT): what lies in ROOT/lib itself is the
# package's own, named so (libBrindle..., BrindlePlatform...); the helper
# libraries for testing lie in lib/BrindleCast/testing, and lib/cmake holds
# only the package's folder.
function(expect_own_library_names root)
  file(GLOB entries RELATIVE "${root}/lib" "${root}/lib/*")
  set(foreign "")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^(lib)?Brindle" AND NOT entry STREQUAL "cmake")
      list(APPEND foreign ${entry})
    endif()
  endforeach()
  file(GLOB packages RELATIVE "${root}/lib/cmake" "${root}/lib/cmake/*")
  if(foreign OR NOT packages STREQUAL "BrindleCast")
    message(FATAL_ERROR "${root}/lib holds what is not named as the package's: ${foreign} "
                        "(lib/cmake: ${packages})")
  endif()
endfunction()

# expect_no_dl_by_name(PACKAGE_DIR): the exported targets name the loader's
# library by the consumer's CMAKE_DL_LIBS (the config adds it), not as "dl".
function(expect_no_dl_by_name dir)
  file(GLOB targets "${dir}/*Targets.cmake")
  foreach(file IN LISTS targets)
    file(STRINGS "${file}" links REGEX "INTERFACE_LINK_LIBRARIES")
    foreach(line IN LISTS links)
      if(line MATCHES "[\";]dl[\";]")
        message(FATAL_ERROR "${file} links dl by name: ${line}")
      endif()
    endforeach()
  endforeach()
endfunction()

# notice_section(TEXT HEADING VARIABLE): the section of the notice TEXT under
# the heading that begins with HEADING (a regular expression), up to the next
# heading; empty where there is none.
function(notice_section text heading variable)
  set(rule "----------------------------------------------------------------------")
  string(REGEX MATCH "${rule}\n${heading}[^\n]*\n${rule}\n" head "${text}")
  set(section "")
  if(head)
    string(FIND "${text}" "${head}" begin)
    string(LENGTH "${head}" length)
    math(EXPR begin "${begin} + ${length}")
    string(SUBSTRING "${text}" ${begin} -1 section)
    string(FIND "${section}" "${rule}" end)
    string(SUBSTRING "${section}" 0 ${end} section)
  endif()
  set(${variable} "${section}" PARENT_SCOPE)
endfunction()

# expect_notices(FILE ROOT WINDOWS): the notice of others' software gives
# each thing the package ships or contains a section with its licence's
# text: GoogleTest (in the testing library),
# and on Windows the GCC run-time and winpthreads, with the GPL's text, and
# it names every DLL of ROOT/bin that is not the project's.
function(expect_notices file root windows)
  file(READ "${file}" notices)
  string(REPLACE "\r\n" "\n" notices "${notices}")
  set(mit "Permission is hereby granted, free of charge")
  set(bsd "Redistribution and use in source and binary forms")
  set(sections "GoogleTest" "${bsd}")
  set(names "")
  if(windows)
    list(APPEND sections "The GCC run-time libraries" "GCC RUNTIME LIBRARY EXCEPTION"
         "MinGW-w64's winpthreads" "${mit}" "MinGW-w64's winpthreads" "Lockless Inc"
         "The GNU General Public License, version 3" "TERMS AND CONDITIONS")
    file(GLOB dlls RELATIVE "${root}/bin" "${root}/bin/*.dll")
    foreach(dll IN LISTS dlls)
      if(NOT dll MATCHES "^(Brindle|ExamplePlugIn)")
        list(APPEND names "${dll}")
      endif()
    endforeach()
  endif()
  set(missing "")
  while(sections)
    list(POP_FRONT sections heading licence)
    notice_section("${notices}" "${heading}" section)
    string(FIND "${section}" "${licence}" found)
    if(found EQUAL -1)
      list(APPEND missing "\"${heading}\" with \"${licence}\"")
    endif()
  endwhile()
  foreach(name IN LISTS names)
    string(FIND "${notices}" "${name}" found)
    if(found EQUAL -1)
      list(APPEND missing "${name}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing "; " missing)
    message(FATAL_ERROR "${file} lacks: ${missing}")
  endif()
endfunction()

# expect_no_debug_in_static(ROOT): the static libraries and objects under
# ROOT/lib hold no debugging sections (they keep the symbols a link needs).
function(expect_no_debug_in_static root)
  file(GLOB_RECURSE static "${root}/lib/*.a" "${root}/lib/*.o" "${root}/lib/*.obj")
  if(NOT static)
    message(FATAL_ERROR "no static library under ${root}/lib")
  endif()
  expect_no_debug_sections("${OBJDUMP}" ${static})
endfunction()
