// What the built images carry on Windows: the module's export table and
// version record, and imports of nothing but Windows' DLLs and the project's.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuiltModules.h"
#include "ModuleExports.h"
#include "PlugInModule.h"
#include "TestFiles.h"

namespace {

// Ordinals 1 to 14 are the decorated C++ names, 15 to 20 plain names for six of the same
// functions. A decorated name spells out the signature: YAX returns void, YAH (only OnTableFilter)
// returns int, so a changed parameter or return type shows up here as another name.
const std::map<WORD, std::string> kExports = {
    {1, "?CreateConfig@@YAXAAVCMapStringToString@@@Z"},
    {2, "?OnAbout@@YAXAAVCMapStringToString@@@Z"},
    {3, "?OnClose@@YAXXZ"},
    {4, "?OnDataChanged@@YAXAAVCMapStringToString@@@Z"},
    {5, "?OnGamesListModified@@YAXAAVCMapStringToString@@@Z"},
    {6, "?OnInitialize@@YAXAAVCMapStringToString@@@Z"},
    {7, "?OnLoad@@YAXXZ"},
    {8, "?OnOK@@YAXAAVCMapStringToString@@@Z"},
    {9, "?OnPlanetChanged@@YAXAAVCMapStringToString@@@Z"},
    {10, "?OnReportLoaded@@YAXAAVCMapStringToString@@@Z"},
    {11, "?OnTableFilter@@YAHAAVCMapStringToString@@AAVCStringArray@@@Z"},
    {12, "?OnTableProcessor@@YAXAAVCMapStringToString@@AAVCStringArray@@@Z"},
    {13, "?OnTurnChanged@@YAXAAVCMapStringToString@@@Z"},
    {14, "?OnUserCommand@@YAXAAVCMapStringToString@@@Z"},
    {15, "CreateConfig"},
    {16, "OnAbout"},
    {17, "OnInitialize"},
    {18, "OnLoad"},
    {19, "OnOK"},
    {20, "OnUserCommand"},
};

// The ordinal of the decorated twin of each plain name.
const std::map<WORD, WORD> kPlainTwins = {{15, 1}, {16, 2}, {17, 6}, {18, 7}, {19, 8}, {20, 14}};

// A loaded module's handle is the address its image is mapped at, so adding an offset from the
// image's headers to it gives a usable pointer.
const BYTE* ImageBase(HMODULE module) { return reinterpret_cast<const BYTE*>(module); }

// Goes from the DOS header through e_lfanew to the NT headers. The 32-bit layout is fixed here,
// and a 64-bit image keeps its directories at another offset. `entry` is one of the
// IMAGE_DIRECTORY_ENTRY_ indexes and is not checked. The reference points into the image and ends
// with its unloading.
const IMAGE_DATA_DIRECTORY& Directory(HMODULE module, int entry) {
  const BYTE* base = ImageBase(module);
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  return nt->OptionalHeader.DataDirectory[entry];
}

// Keeps the module loaded through m_module. GetModuleHandleA adds no reference, so m_handle is
// good only as long as m_module holds the DLL.
class ModuleImage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(m_module.Load(BrindleCastModulePath(), error)) << error;
    m_handle = GetModuleHandleA("BrindleCast.dll");
    ASSERT_NE(m_handle, nullptr);
  }

  CPlugInModule m_module;
  HMODULE m_handle = NULL;
};

TEST_F(ModuleImage, TheExportTableHoldsExactlyTheTwentyNamesAtTheirOrdinals) {
  const ExportTable table = ReadExportTable(m_handle);
  EXPECT_EQ(table.base, 1u);
  EXPECT_EQ(table.functions.size(), 20u);
  EXPECT_EQ(table.names, kExports);
  for (size_t i = 0; i < table.functions.size(); ++i) {
    // Code in the image, no forwarding into another DLL.
    EXPECT_NE(table.functions[i], 0u) << "ordinal " << table.base + i;
    // A forwarded entry leads to a text naming another DLL's function instead of to code.
    EXPECT_FALSE(table.IsForwarded(table.functions[i]))
        << "ordinal " << table.base + i << " is forwarded";
  }
  // Asked again, now as an ASSERT: the loop below indexes up to entry 19 and must not run on a
  // shorter table.
  ASSERT_EQ(table.functions.size(), 20u);
  for (const auto& twin : kPlainTwins) {
    // Ordinals start at 1 and the vector at 0: for the pair 15 and 1, functions[14] must equal
    // functions[0], which means one body under two names.
    EXPECT_EQ(table.functions[twin.first - 1], table.functions[twin.second - 1])
        << kExports.at(twin.first) << " is another body than " << kExports.at(twin.second);
  }
}

TEST_F(ModuleImage, EachNameAndItsOrdinalGiveTheFunctionTheHostFinds) {
  for (const auto& entry : kExports) {
    FARPROC byName = GetProcAddress(m_handle, entry.second.c_str());
    EXPECT_NE(byName, nullptr) << entry.second;
    // MAKEINTRESOURCEA puts the ordinal where the name pointer would go, and GetProcAddress then
    // looks up by number.
    EXPECT_EQ(GetProcAddress(m_handle, MAKEINTRESOURCEA(entry.first)), byName) << entry.second;
  }
  // The host looks the events up under the same decorated names.
  std::set<std::string> decorated, lookedUp;
  for (const auto& entry : kExports) {
    // 14 is the last decorated ordinal in kExports and has to move with that table.
    if (entry.first <= 14) decorated.insert(entry.second);
  }
  size_t count = 0;
  const PlugInEventName* events = CPlugInModule::EventNames(count);
  // Both sides are sets, so the order of the host's list does not matter, but an event missing or
  // misspelt on either side does.
  for (size_t i = 0; i < count; ++i) lookedUp.insert(events[i].cxxName);
  EXPECT_EQ(lookedUp, decorated);
}

// The version record of the file at `path`, or nothing.
std::vector<BYTE> VersionRecord(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  std::vector<BYTE> record(size);
  // With size 0 the second call is skipped. Either failure ends in an empty vector, which callers
  // must test before they query it.
  if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, record.data())) record.clear();
  return record;
}

// A text of the record's first language, or "(absent)".
std::string VersionText(const std::vector<BYTE>& record, const char* name) {
  // Mirrors one entry of the Translation block: two 16-bit numbers, language first.
  struct Translation {
    WORD language;
    WORD codePage;
  }* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(record.data(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &length) ||
      length < sizeof(Translation)) {
    return "(absent)";
  }
  char block[64];
  // The strings sit under a key of eight hex digits. Language 0x0409 with code page 0x04E4 would
  // give \StringFileInfo\040904e4\, and `name` is added to that. The result is always 25
  // characters long, well within the buffer.
  snprintf(block, sizeof(block), "\\StringFileInfo\\%04x%04x\\", translations[0].language,
           translations[0].codePage);
  char* text = nullptr;
  if (!VerQueryValueA(record.data(), (std::string(block) + name).c_str(),
                      reinterpret_cast<void**>(&text), &length)) {
    return "(absent)";
  }
  // `text` points into `record`; returning a std::string copies it out.
  return text;
}

TEST(ModuleVersion, FileAndProductVersionRead1_0_0_1) {
  const std::vector<BYTE> record = VersionRecord(BrindleCastModulePath());
  ASSERT_FALSE(record.empty()) << "no version record, error " << GetLastError();

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first, so major version 1 goes second: MAKELONG(0, 1) is
  // 0x00010000.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(1, 0));  // .0.1
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(1, 0));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

  // The texts are stored apart from the binary numbers above, so a new version has to change both.
  for (const char* name : {"FileVersion", "ProductVersion"}) {
    EXPECT_EQ(VersionText(record, name), "1, 0, 0, 1") << name;
  }
}

// Records are read from the files by path, so neither module has to be loaded.
TEST(ModuleVersion, EachModuleIsNamedInItsOwnRecord) {
  struct Case {
    std::string path, name, description;
  };
  const Case cases[] = {
      {BrindleCastModulePath(), "BrindleCast", "BrindleCast plug-in module"},
      {ExampleModulePath(), "ExamplePlugIn", "ExamplePlugIn plug-in module"},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> record = VersionRecord(c.path);
    ASSERT_FALSE(record.empty()) << c.path;
    EXPECT_EQ(VersionText(record, "InternalName"), c.name);
    EXPECT_EQ(VersionText(record, "ProductName"), c.name);
    EXPECT_EQ(VersionText(record, "OriginalFilename"), c.name + ".dll");
    EXPECT_EQ(VersionText(record, "FileDescription"), c.description);
  }
}

// The DLLs an image imports, as its import directory names them.
std::vector<std::string> ImportedDlls(HMODULE module) {
  std::vector<std::string> dlls;
  const IMAGE_DATA_DIRECTORY& directory = Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (directory.VirtualAddress == 0) return dlls;
  const BYTE* base = ImageBase(module);
  // The directory is an array without a count; a descriptor whose Name is 0 ends it. Only DLLs
  // bound at load time are listed, not those fetched later with LoadLibrary.
  for (const IMAGE_IMPORT_DESCRIPTOR* import =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       import->Name != 0; ++import) {
    dlls.push_back(reinterpret_cast<const char*>(base + import->Name));
  }
  return dlls;
}

// The project's DLL and MinGW's shared C++ run-time, which the build puts beside the programs.
bool IsShippedBeside(const std::string& dll) {
  for (const char* shipped :
       {"BrindlePlatform.dll", "libgcc_s_dw2-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll"}) {
    // Case is ignored, as Windows does with DLL names.
    if (lstrcmpiA(dll.c_str(), shipped) == 0) return true;
  }
  return false;
}

TEST_F(ModuleImage, ImagesNeedOnlyWindowsDllsTheProjectsAndTheCxxRuntime) {
  char systemFolder[MAX_PATH];
  ASSERT_NE(GetSystemDirectoryA(systemFolder, MAX_PATH), 0u);
  const std::pair<const char*, HMODULE> images[] = {
      {"BrindleCast.dll", m_handle},
      {"BrindlePlatform.dll", GetModuleHandleA("BrindlePlatform.dll")},
      {"the test program", GetModuleHandleA(NULL)},
  };
  for (const auto& image : images) {
    ASSERT_NE(image.second, nullptr) << image.first;
    const std::vector<std::string> dlls = ImportedDlls(image.second);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(dlls.empty()) << image.first;
    for (const std::string& dll : dlls) {
      if (IsShippedBeside(dll)) continue;
      // Being in the system folder is what counts as a DLL of Windows here.
      const std::string inSystem = std::string(systemFolder) + "\\" + dll;
      EXPECT_NE(GetFileAttributesA(inSystem.c_str()), INVALID_FILE_ATTRIBUTES)
          << image.first << " needs " << dll << ", which is not a DLL of Windows";
    }
  }
}

}  // namespace
