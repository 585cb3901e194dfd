# Man pages of the two tools, made at build time from their --help and
# --version with help2man, laid out in the sections man pages have
# (ManPageLayout.cmake) and installed into share/man/man1. They are left out
# where help2man is missing and when cross-building: the programs are Windows
# ones then, and their package has no man.
include(GNUInstallDirs)
set(BRINDLECAST_MAN_PAGES OFF)
if(CMAKE_CROSSCOMPILING)
  message(STATUS "Man pages: not made for a cross build")
  return()
endif()
find_program(HELP2MAN help2man DOC "help2man, which makes the tools' man pages from their --help")
if(NOT HELP2MAN)
  message(STATUS "Man pages: not made, help2man is missing (Debian: apt-get install help2man)")
  return()
endif()
set(BRINDLECAST_MAN_PAGES ON)

# brindlecast_man_page(TOOL OTHER_TOOL DESCRIPTION)
function(brindlecast_man_page tool otherTool description)
  set(page ${PROJECT_BINARY_DIR}/man/${tool}.1)
  set(include ${PROJECT_BINARY_DIR}/man/${tool}.h2m)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man-page.h2m.in ${include} @ONLY)
  add_custom_command(OUTPUT ${page}
    COMMAND ${HELP2MAN} --no-info --name=${description}
            --include=${include} --output=${page}.raw $<TARGET_FILE:${tool}>
    COMMAND ${CMAKE_COMMAND} -DIN=${page}.raw -DOUT=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManPageLayout.cmake
    DEPENDS ${tool} ${include} ${PROJECT_SOURCE_DIR}/cmake/ManPageLayout.cmake
    COMMENT "Making the man page ${tool}.1"
    VERBATIM)
  add_custom_target(${tool}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

brindlecast_man_page(brindlecast-host brindlecast-check
                     "stand-in host that loads and drives BrindleCast plug-in modules")
brindlecast_man_page(brindlecast-check brindlecast-host
                     "checks a BrindleCast flag list as the plug-in reads it")
