# GoogleTest for the tests and the test-support library. The distribution's
# build is taken where find_package finds one; else, and always for the cross
# build (whose libraries must be built for Windows), it is built here from the
# source folder the distribution installs: GTEST_SOURCE_DIR, or the first of
# the usual folders that holds one.
#
# GoogleTest built here is installed with the package, since the test-support
# library installed for plug-in authors needs it: as a prefix of its own,
# BRINDLECAST_GTEST_INSTALL_DIR (include/, lib/ and GoogleTest's CMake package
# in lib/cmake/GTest), inside the package's folder for testing
# (BRINDLECAST_INSTALL_TESTINGDIR), where it cannot clash with another
# GoogleTest of the machine. The package's config finds it there.
if(TARGET GTest::gtest)
  return()
endif()

# brindlecast_add_googletest(SOURCE_DIR): GoogleTest's own build, its install
# rules pointed into BRINDLECAST_GTEST_INSTALL_DIR. A function, so that the
# install folders it sets reach GoogleTest's folder only.
function(brindlecast_add_googletest sourceDir)
  include(GNUInstallDirs)
  set(prefix ${BRINDLECAST_INSTALL_TESTINGDIR}/googletest)
  foreach(dir BINDIR LIBDIR INCLUDEDIR DATADIR)
    set(CMAKE_INSTALL_${dir} ${prefix}/${CMAKE_INSTALL_${dir}})
  endforeach()
  set(INSTALL_GTEST ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Not EXCLUDE_FROM_ALL, which would leave its install rules out too.
  add_subdirectory(${sourceDir} ${CMAKE_BINARY_DIR}/googletest)
  set(BRINDLECAST_GTEST_INSTALL_DIR ${prefix} PARENT_SCOPE)
endfunction()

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
  brindlecast_add_googletest(${GTEST_SOURCE_DIR})
  if(NOT TARGET GTest::gtest)  # GoogleTest 1.12 and later define the names themselves
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  message(STATUS "GoogleTest: built from ${GTEST_SOURCE_DIR}")
else()
  message(STATUS "GoogleTest: the installed one")
endif()
