# The JSON documents of both tools, from real runs, validated against their
# schemas (tools/host/brindlecast-host.schema.json,
# tools/check/brindlecast-check.schema.json) with python3-jsonschema: Debian's
# /usr/bin/python3 first, else any python3. Where it is missing each test says
# so and is skipped. In the mingw build the Windows programs run under Wine.
find_program(BRINDLECAST_SCHEMA_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT BRINDLECAST_SCHEMA_PYTHON)
  find_program(BRINDLECAST_SCHEMA_PYTHON NAMES python3)
endif()

# brindle_json_schema_test(NAME PROGRAM target SCHEMA file STATUS n [NO_DISPLAY] ARGS ...)
function(brindle_json_schema_test name)
  cmake_parse_arguments(S "NO_DISPLAY" "PROGRAM;SCHEMA;STATUS" "ARGS" ${ARGN})
  if(NOT BRINDLECAST_SCHEMA_PYTHON)
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -E echo "SKIPPED: no python3 for the JSON schema checks")
  else()
    brindle_emulator(emulator ${S_NO_DISPLAY})
    add_test(NAME ${name}
      COMMAND ${BRINDLECAST_SCHEMA_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/ValidateJson.py
              ${S_SCHEMA} ${S_STATUS} ${emulator} $<TARGET_FILE:${S_PROGRAM}> ${S_ARGS})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS host SKIP_REGULAR_EXPRESSION "SKIPPED:"
                                          TIMEOUT 120)
endfunction()

set(hostSchema ${PROJECT_SOURCE_DIR}/tools/host/brindlecast-host.schema.json)
set(checkSchema ${PROJECT_SOURCE_DIR}/tools/check/brindlecast-check.schema.json)
set(examples ${PROJECT_SOURCE_DIR}/examples)
set(data ${CMAKE_CURRENT_BINARY_DIR}/schema-data)

# Flag lists: one the module rejects, one of 201 objects (counted, not shown),
# one with a warning of most kinds, an empty one, one the checker does not
# read to its end, and one with odd texts.
file(WRITE ${data}/rejected/BrindleCast.ini "1) Alpha (101\\102\\103)\n[Settings]\n")
set(lines "")
foreach(i RANGE 66)
  string(APPEND lines "${i}) L${i} (a${i}\\b${i}\\c${i})\n")
endforeach()
file(WRITE ${data}/many/BrindleCast.ini "${lines}")
string(ASCII 26 ctrlZ)
string(ASCII 13 cr)
string(REPEAT "x" 300 long)
file(WRITE ${data}/quirks.ini "1) Alpha(101\\102\\103)\n2) Beta (201)\n3) Gamma ( a\\ b\\ c\\d)\n"
                             "4) Delta (301\\302\\303)\n5) Epsilon (301\\302\\303)\n"
                             "7) Eta (701\\702\\703)${cr}8) Theta (801\\802\\803)\n"
                             "9) Крепость (дом\\902\\903)\n10) Iota ${long} (1001\\1002\\1003)\n"
                             "6) Zeta (401\\402\\403)${ctrlZ}after\n")
file(WRITE ${data}/empty.ini "")
# A line rejected at its first character, longer than the checker reads of it.
string(REPEAT ")" 70000 parentheses)
file(WRITE ${data}/cut/BrindleCast.ini "${parentheses}\n")
# Texts with bytes that stand for no character (0x98 in Windows-1251) and
# control characters, in the flag list and in the game file.
string(ASCII 1 soh)
string(ASCII 152 noCharacter)
file(WRITE ${data}/odd/BrindleCast.ini "1) L${noCharacter} (a\\s${soh}\\603\\604)\n")
file(WRITE ${data}/odd/game.txt "603\\604   Home${noCharacter}\tworld\n")

# EXAMPLE: a copy of the example's flag list in a folder of the run's own.
foreach(run
    "run|2|--requests;--table;--dir;EXAMPLE;--objects;${examples}/game.txt;Show;Foo;about"
    "several_modules|0|--quiet;--module;$<TARGET_FILE:BrindleCast>;--module;$<TARGET_FILE:ExamplePlugIn>;--module;$<TARGET_FILE:MenuPlugIn>;--dir;EXAMPLE;Show;Home;Four;about;reload"
    "another_module|0|--strict;--module;$<TARGET_FILE:MenuPlugIn>;--dir;EXAMPLE"
    "sent_unlisted|0|--send-unlisted;--dir;EXAMPLE;Shwo"
    "odd_texts|0|--requests;--table;--dir;${data}/odd;--objects;${data}/odd/game.txt;Show"
    "rejected_list|3|--strict;--dir;${data}/rejected"
    "wrong_game|0|--dir;EXAMPLE;--game;othergame;Show"
    "counted_objects|0|--dir;${data}/many;Show;Hide"
    "no_module|1|--module;${data}/missing-module"
    "no_folder|1|--dir;${data}/missing-folder")
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 what)
  list(GET fields 1 status)
  list(SUBLIST fields 2 -1 args)
  if("EXAMPLE" IN_LIST args)
    brindle_flag_list_folder(folder host_json_schema_${what})
    list(TRANSFORM args REPLACE "^EXAMPLE$" "${folder}")
  endif()
  brindle_json_schema_test(host_json_schema_${what} PROGRAM brindlecast-host SCHEMA ${hostSchema}
                           STATUS ${status} ARGS --json ${args})
endforeach()
if(WIN32)
  brindle_flag_list_folder(folder host_json_schema_lost_box)
  brindle_json_schema_test(host_json_schema_lost_box NO_DISPLAY PROGRAM brindlecast-host
    SCHEMA ${hostSchema} STATUS 3 ARGS --json --strict --dir ${folder} --game othergame Show)
endif()

brindle_json_schema_test(check_json_schema PROGRAM brindlecast-check SCHEMA ${checkSchema} STATUS 2
  ARGS --json ${examples}/BrindleCast.ini ${data}/quirks.ini ${data}/rejected/BrindleCast.ini
       ${data}/missing.ini ${data}/empty.ini ${data}/cut/BrindleCast.ini
       ${data}/odd/BrindleCast.ini)
brindle_json_schema_test(check_json_schema_strict PROGRAM brindlecast-check SCHEMA ${checkSchema}
  STATUS 1 ARGS --json --strict ${data}/quirks.ini)
