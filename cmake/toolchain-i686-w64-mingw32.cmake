# Cross build for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686).
# Test programs run under Wine through wine-run.sh (beside this file), with
# the Wine prefix kept in the build tree. The Windows archive ships both in
# lib/cmake/BrindleCast, for building plug-ins against it:
#   cmake -S MyPlugIn -B build --toolchain <archive>/lib/cmake/BrindleCast/toolchain-i686-w64-mingw32.cmake
#         -DCMAKE_PREFIX_PATH=<archive>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MINGW_TRIPLET i686-w64-mingw32)
# The posix thread model: GoogleTest needs std::mutex, which the win32 model
# of GCC 12 lacks.
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
# Packages built for Windows outside that root, such as an unpacked BrindleCast
# archive given with -DCMAKE_PREFIX_PATH: each such folder is a root of its
# own, searched as it is (a path already under a root is not moved under it).
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  string(REPLACE ":" ";" prefixesFromEnvironment "$ENV{CMAKE_PREFIX_PATH}")
  list(APPEND CMAKE_FIND_ROOT_PATH ${prefixesFromEnvironment})
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ run-time (libgcc, libstdc++, winpthread) is shared, one copy per
# process as on the real platform: with a static copy in each image, an
# exception thrown in one DLL cannot be caught in another (each copy has its own
# unwinder), and every load of a DLL would leave handles of its thread library
# behind. platform/CMakeLists.txt puts the three run-time DLLs beside the
# programs.

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wineprefix")
# GoogleTest's test programs (gtest_discover_tests) are listed when CTest runs
# them, under Wine, not after each link: the build itself needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
