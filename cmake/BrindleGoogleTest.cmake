# GoogleTest for the tests and the test-support library. The distribution's
# build is taken where find_package finds one; else, and always for the cross
# build (whose libraries must be built for Windows), it is built here from the
# source folder the distribution installs: GTEST_SOURCE_DIR, or the first of
# the usual folders that holds one.
if(TARGET GTest::gtest)
  return()
endif()

if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
endif()

if(NOT TARGET GTest::gtest)
  find_path(GTEST_SOURCE_DIR CMakeLists.txt
    PATHS /usr/src/googletest /usr/src/gtest /usr/local/src/googletest
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "GoogleTest source folder, built here when no installed GoogleTest is found")
  if(NOT GTEST_SOURCE_DIR)
    message(FATAL_ERROR "GoogleTest not found: install it (Debian: apt-get install googletest "
                        "libgtest-dev) or give its source folder with -DGTEST_SOURCE_DIR=...")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)  # GoogleTest 1.12 and later define the names themselves
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  message(STATUS "GoogleTest: built from ${GTEST_SOURCE_DIR}")
else()
  message(STATUS "GoogleTest: the installed one")
endif()
