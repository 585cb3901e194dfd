# CPack: `cpack` in a build folder makes BrindleCast-<version>-Linux-<arch>.tar.gz
# (such as BrindleCast-1.0.0.1-Linux-x86_64.tar.gz), or for the Windows build
# BrindleCast-<version>-win32.zip, from what `cmake --install` lays out, its
# programs and libraries without their symbols, with the README, the licence
# and the notice of others' software at the top.
set(CPACK_PACKAGE_NAME BrindleCast)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "BrindleCast plug-in with the class-library stand-in, stand-in host and plug-in frame")
set(CPACK_PACKAGE_VENDOR "BrindleCast")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGE_CHECKSUM SHA256)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
  # The Windows layout is the archive's: its texts at the top, with CR LF.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt.in
                 ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  configure_file(${BRINDLECAST_NOTICES} ${PROJECT_BINARY_DIR}/packaging/top/THIRD-PARTY-NOTICES.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt
                ${PROJECT_BINARY_DIR}/packaging/top/THIRD-PARTY-NOTICES.txt
          DESTINATION .)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_BRINDLECAST_TOP_FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                                  ${BRINDLECAST_NOTICES})
  set(CPACK_INSTALL_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/ArchiveTop.cmake)
endif()
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
# The archives are for running the programs and building plug-ins: without
# the programs' and libraries' symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
