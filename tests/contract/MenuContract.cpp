// The menu as the host reads it back from OnInitialize's map, and each of its
// commands run as the host runs what the user picks.
#include <gtest/gtest.h>

#include <string>

#include "Contract.h"

namespace {

TEST(ContractMenu, IsWrittenAsTheHostReadsIt) {
  CTestHost host{CTestHost::NoModule()};
  CPlugInModule& module = LoadModule(host);
  const Entries initialized = host.Initialize(module);
  const std::vector<std::string> problems = MenuProblems(initialized);
  if (problems.empty() && !Value(initialized, "MenuItem")) {
    GTEST_SKIP() << "the module registered no menu";
  }
  for (const std::string& problem : problems) ADD_FAILURE() << "the menu: " << problem;
}

TEST(ContractMenu, EachCommandRuns) {
  CTestHost host{CTestHost::NoModule()};
  CPlugInModule& module = LoadModule(host);
  const std::vector<std::string> commands = MenuCommands(host.Initialize(module));
  if (commands.empty()) GTEST_SKIP() << "the module registered no menu";
  for (const std::string& command : commands) {
    const std::string outcome = Outcome([&] {
      host.Command(module, command.c_str(), Settings().turn.c_str(), Settings().game.c_str());
    });
    EXPECT_EQ(outcome, "") << "the command \"" << command << "\" let " << outcome << " out";
  }
}

}  // namespace
