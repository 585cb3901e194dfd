// The module's exports: each event under the names the host looks up and
// nothing else; on Windows each at its ordinal, for a host that finds the
// events by number. The names and ordinals are those of PlugInEvents.h, the
// list the frame's export files are made from.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Contract.h"
#include "ModuleExports.h"
#include "PlatformImage.h"

namespace {

// The symbol of each event's C++ function on this platform, as the host
// looks it up.
std::map<std::string, std::string> CxxNames() {
  std::map<std::string, std::string> names;
  size_t count = 0;
  const PlugInEventName* events = CPlugInModule::EventNames(count);
  for (size_t i = 0; i < count; ++i) names[events[i].event] = events[i].cxxName;
  return names;
}

TEST(ContractExports, TheTwentyNamesAtTheirOrdinalsAndNothingElse) {
  CTestHost host{CTestHost::NoModule()};
  CPlugInModule& module = LoadModule(host);
  const std::map<std::string, std::string> cxxNames = CxxNames();
#if defined(_WIN32)
  std::map<WORD, std::string> expected;
  for (const ContractEvent& event : Events()) {
    expected[static_cast<WORD>(event.ordinal)] = cxxNames.at(event.name);
    if (event.plainOrdinal != 0) expected[static_cast<WORD>(event.plainOrdinal)] = event.name;
  }
  const HMODULE image = static_cast<HMODULE>(
      const_cast<void*>(ImageOf(reinterpret_cast<const void*>(module.Events().OnLoad))));
  const ExportTable table = ReadExportTable(image);
  EXPECT_EQ(table.base, 1u) << "the first ordinal";
  EXPECT_EQ(table.functions.size(), expected.size()) << "ordinals exported";
  EXPECT_EQ(table.names, expected) << "the names at their ordinals";
  for (size_t i = 0; i < table.functions.size(); ++i) {
    EXPECT_FALSE(table.functions[i] == 0 || table.IsForwarded(table.functions[i]))
        << "ordinal " << table.base + i << " is no function of the module";
  }
  for (const ContractEvent& event : Events()) {
    const size_t decorated = event.ordinal - table.base;
    const size_t plain = event.plainOrdinal - table.base;
    if (event.plainOrdinal == 0 || plain >= table.functions.size() ||
        decorated >= table.functions.size()) {
      continue;
    }
    EXPECT_EQ(table.functions[plain], table.functions[decorated])
        << event.name << " has another body under its plain name";
  }
#else
  std::set<std::string> expected;
  for (const ContractEvent& event : Events()) {
    expected.insert(cxxNames.at(event.name));
    if (event.plainOrdinal != 0) expected.insert(event.name);
  }
  EXPECT_EQ(DefinedDynamicSymbols(Settings().modulePath), expected)
      << "the names the module exports";
  for (const ContractEvent& event : Events()) {
    if (event.plainOrdinal == 0) continue;
    EXPECT_EQ(module.Symbol(event.name.c_str()), module.Symbol(cxxNames.at(event.name).c_str()))
        << event.name << " has another body under its plain name";
  }
#endif
}

}  // namespace
