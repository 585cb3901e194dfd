// The module's export surface: every event under its names, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "PlugInModule.h"
#include "TestFiles.h"

#if !defined(_WIN32)
#include <elf.h>
#include <fstream>
#include <iterator>
#endif

namespace {

TEST(Exports, EveryEventIsFoundUnderEachOfItsNames) {
  CPlugInModule module;
  std::string error;
  ASSERT_TRUE(module.Load(ModulePath(), error)) << error;
  size_t count = 0;
  const PlugInEventName* names = CPlugInModule::EventNames(count);
  ASSERT_EQ(count, 14u);
  int plainNames = 0;
  for (size_t i = 0; i < count; ++i) {
    void* cxx = module.Symbol(names[i].cxxName);
    EXPECT_NE(cxx, nullptr) << names[i].cxxName;
    if (names[i].plainName == nullptr) continue;
    ++plainNames;
    EXPECT_EQ(module.Symbol(names[i].plainName), cxx) << names[i].plainName << " is another body";
  }
  EXPECT_EQ(plainNames, 6);
}

#if !defined(_WIN32)
// The names a shared object defines in its dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  const char* base = image.data();
  const Elf64_Ehdr* header = reinterpret_cast<const Elf64_Ehdr*>(base);
  const Elf64_Shdr* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    const char* strings = base + sections[sections[i].sh_link].sh_offset;
    const Elf64_Sym* symbols = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
    const size_t symbolCount = sections[i].sh_size / sizeof(Elf64_Sym);
    for (size_t s = 0; s < symbolCount; ++s) {
      if (symbols[s].st_shndx == SHN_UNDEF || symbols[s].st_name == 0) continue;
      names.insert(strings + symbols[s].st_name);
    }
  }
  return names;
}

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
  EXPECT_EQ(DefinedDynamicSymbols(ModulePath()), expected);
}
#endif

}  // namespace
