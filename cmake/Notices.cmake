# The notice of the software of others that the package ships or that its
# files contain, each with its licence: BRINDLECAST_NOTICES,
# THIRD-PARTY-NOTICES.txt, made from the pieces in packaging/notices for what
# this build installs. Included by Install.cmake, which installs it into
# share/doc; Package.cmake puts it at the top of the archives.
set(noticesDir ${PROJECT_SOURCE_DIR}/packaging/notices)
# The pieces read here: the notice is made again when one of them changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${noticesDir}/winpthreads.txt ${noticesDir}/GPL-3.txt)
set(BRINDLECAST_NOTICES ${PROJECT_BINARY_DIR}/packaging/THIRD-PARTY-NOTICES.txt)
if(WIN32)
  set(BRINDLECAST_NOTICES_SYSTEM "32-bit Windows")
else()
  set(BRINDLECAST_NOTICES_SYSTEM "${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR}")
endif()
configure_file(${noticesDir}/header.txt.in ${BRINDLECAST_NOTICES} @ONLY)
if(BRINDLECAST_INSTALL_TESTING)
  set(BRINDLECAST_NOTICES_GTEST_VERSION "")
  if(DEFINED GTEST_SOURCE_DIR AND TARGET gtest)
    get_directory_property(BRINDLECAST_NOTICES_GTEST_VERSION DIRECTORY ${GTEST_SOURCE_DIR}
                           DEFINITION GOOGLETEST_VERSION)
  elseif(DEFINED GTest_VERSION)
    set(BRINDLECAST_NOTICES_GTEST_VERSION ${GTest_VERSION})
  endif()
  if(NOT BRINDLECAST_NOTICES_GTEST_VERSION STREQUAL "")
    string(APPEND BRINDLECAST_NOTICES_GTEST_VERSION " ")
  endif()
  set(BRINDLECAST_NOTICES_GTEST_WHERE
      "compiled, from its headers, into the test-support library and the
contract suite in ${BRINDLECAST_INSTALL_TESTINGDIR}/")
  if(DEFINED BRINDLECAST_GTEST_INSTALL_DIR)
    string(APPEND BRINDLECAST_NOTICES_GTEST_WHERE "; its libraries, headers and
CMake package in ${BRINDLECAST_GTEST_INSTALL_DIR}/")
  endif()
  string(APPEND BRINDLECAST_NOTICES_GTEST_WHERE ".")
  configure_file(${noticesDir}/googletest.txt.in ${PROJECT_BINARY_DIR}/packaging/googletest.txt @ONLY)
  file(READ ${PROJECT_BINARY_DIR}/packaging/googletest.txt notice)
  file(APPEND ${BRINDLECAST_NOTICES} "${notice}")
endif()
if(MINGW)
  configure_file(${noticesDir}/gcc-runtime.txt.in ${PROJECT_BINARY_DIR}/packaging/gcc-runtime.txt
                 @ONLY)
  foreach(piece ${PROJECT_BINARY_DIR}/packaging/gcc-runtime.txt ${noticesDir}/winpthreads.txt)
    file(READ ${piece} notice)
    file(APPEND ${BRINDLECAST_NOTICES} "${notice}")
  endforeach()
  file(READ ${noticesDir}/GPL-3.txt notice)
  file(APPEND ${BRINDLECAST_NOTICES} "
----------------------------------------------------------------------
The GNU General Public License, version 3
----------------------------------------------------------------------

${notice}")
endif()
