// The contract program: GoogleTest's own options, then the module to check.
//
//   NAME_contract_tests [GoogleTest options] MODULE [--game=NAME] [--turn=TEXT]
//
// The game and turn are those the module's commands are sent in (by default
// the test host's). brindle_add_contract_tests gives each test case the
// module of its target.
#include <gtest/gtest.h>

#include <stdio.h>

#include "Contract.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string error;
  if (!ReadSettings(argc, argv, error) && !GTEST_FLAG_GET(list_tests)) {
    fprintf(stderr, "%s: %s\nusage: %s [GoogleTest options] MODULE [--game=NAME] [--turn=TEXT]\n",
            argv[0], error.c_str(), argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
