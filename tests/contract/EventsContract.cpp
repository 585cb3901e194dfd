// Every event is served whatever map the host hands it: the host calls
// events in its own order, with keys a module may not expect, and an
// exception that leaves an event reaches the host's own code.
#include <gtest/gtest.h>

#include <string>

#include "Contract.h"

namespace {

// Calls `event` with a map of `kind` and fails the test when the call lets
// something out; `command` is what OnUserCommand carries.
void ExpectServed(CPlugInModule& module, const ContractEvent& event, MapKind kind,
                  std::string& command, const char* when) {
  Entries left;
  const std::string outcome =
      Call(module, event, MapFor(event, kind, command), RowsFor(kind), &left);
  EXPECT_EQ(outcome, "") << event.name << ", called " << when << " with " << NameOf(kind)
                         << ", let " << outcome << " out";
  // Later commands are those of the menu just registered, as the host sends them.
  const std::vector<std::string> commands = MenuCommands(left);
  if (event.name == "OnInitialize" && !commands.empty()) command = commands.front();
}

TEST(ContractEvents, EachIsServedWithAnyMap) {
  for (MapKind kind : kMapKinds) {
    CTestHost host{CTestHost::NoModule()};
    CPlugInModule& module = LoadModule(host);
    std::string command = "Command";
    // Before any OnInitialize, then after it; OnInitialize itself twice.
    for (const char* when : {"before OnInitialize", "after OnInitialize"}) {
      if (std::string(when) != "before OnInitialize") {
        ExpectServed(module, EventNamed("OnInitialize"), kind, command, "first");
      }
      for (const ContractEvent& event : Events()) {
        if (event.name == "OnTableFilter") continue;  // its own check, below
        ExpectServed(module, event, kind, command, when);
      }
    }
  }
}

TEST(ContractEvents, TheTableFilterAnswers) {
  const ContractEvent& filter = EventNamed("OnTableFilter");
  for (MapKind kind : kMapKinds) {
    CTestHost host{CTestHost::NoModule()};
    CPlugInModule& module = LoadModule(host);
    std::string command;
    ExpectServed(module, filter, kind, command, "before OnInitialize");
    Call(module, EventNamed("OnInitialize"), MapFor(EventNamed("OnInitialize"), kind, command));
    ExpectServed(module, filter, kind, command, "after OnInitialize");
  }
}

}  // namespace
