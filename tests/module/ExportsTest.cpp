// The module's export surface: every event under its names, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BuiltModules.h"
#include "ModuleExports.h"
#include "PlugInModule.h"
#include "TestFiles.h"

namespace {

// Loads the module and looks up its events by symbol, then compares its whole symbol table with a
// fixed list where the platform allows it. The first test goes by the module's own list of names,
// the second by names written out by hand, so a mistake in the shared list cannot hide itself.
TEST(Exports, EveryEventIsFoundUnderEachOfItsNames) {
  CPlugInModule module;
  std::string error;
  ASSERT_TRUE(module.Load(BrindleCastModulePath(), error)) << error;
  size_t count = 0;
  const PlugInEventName* names = CPlugInModule::EventNames(count);
  ASSERT_EQ(count, 14u);
  int plainNames = 0;
  for (size_t i = 0; i < count; ++i) {
    void* cxx = module.Symbol(names[i].cxxName);
    EXPECT_NE(cxx, nullptr) << names[i].cxxName;
    // Eight of the fourteen events have no plain name.
    if (names[i].plainName == nullptr) continue;
    ++plainNames;
    // Both names must lead to one address, not to two functions that act alike.
    EXPECT_EQ(module.Symbol(names[i].plainName), cxx) << names[i].plainName << " is another body";
  }
  EXPECT_EQ(plainNames, 6);
}

#if !defined(_WIN32)
// Compared as whole sets, so an extra symbol fails as surely as a missing one. In the C++ names
// the number is the length of the name after it, as in 7 for "OnAbout".
TEST(Exports, TheModuleDefinesExactlyTheTwentyEventNames) {
  // Written out here, apart from the list of events the export files are made from.
  const std::set<std::string> expected = {
      "_Z12CreateConfigR18CMapStringToString",
      "_Z7OnAboutR18CMapStringToString",
      "_Z7OnClosev",
      "_Z13OnDataChangedR18CMapStringToString",
      "_Z19OnGamesListModifiedR18CMapStringToString",
      "_Z12OnInitializeR18CMapStringToString",
      "_Z6OnLoadv",
      "_Z4OnOKR18CMapStringToString",
      "_Z15OnPlanetChangedR18CMapStringToString",
      "_Z14OnReportLoadedR18CMapStringToString",
      "_Z13OnTableFilterR18CMapStringToStringR12CStringArray",
      "_Z16OnTableProcessorR18CMapStringToStringR12CStringArray",
      "_Z13OnTurnChangedR18CMapStringToString",
      "_Z13OnUserCommandR18CMapStringToString",
      "CreateConfig",
      "OnAbout",
      "OnInitialize",
      "OnLoad",
      "OnOK",
      "OnUserCommand",
  };
  EXPECT_EQ(DefinedDynamicSymbols(BrindleCastModulePath()), expected);
}
#endif

}  // namespace
