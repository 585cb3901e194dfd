# cmake -DPREFIX=DIR -DSOURCE=DIR -DBINARY=DIR -DGENERATOR=NAME -DCXX=COMPILER
#       -DCXX_FLAGS=FLAGS -DBUILD_TYPE=TYPE -DCTEST=PROGRAM -P BuildOutside.cmake
# Configures and builds the project in SOURCE against the package installed in
# PREFIX alone, with this build's compiler and flags, and runs its tests.
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}"
          "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DCMAKE_CXX_COMPILER=${CXX}"
          "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
          -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CTEST}" --output-on-failure WORKING_DIRECTORY "${BINARY}"
                COMMAND_ERROR_IS_FATAL ANY)
