// Loading and unloading the module: the application object lives exactly as
// long as the module is loaded, and load cycles leave no handles behind.
#include <afxwin.h>

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BrindleCastHost.h"
#include "BuiltModules.h"
#include "MapContents.h"
#include "PlugInModule.h"
#include "TestFiles.h"
#include "TestHost.h"

namespace {

// The system's handle table, as far as the count below reads it.
struct HandleEntry {
  USHORT processId;
  USHORT creatorBackTraceIndex;
  UCHAR objectType;
  UCHAR attributes;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};
struct HandleTable {
  ULONG count;
  HandleEntry entries[1];
};
typedef LONG(WINAPI* QuerySystemInformation)(ULONG, PVOID, ULONG, PULONG);
const ULONG kSystemHandleInformation = 16;
const LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

// Handles open in this process. Wine answers GetProcessHandleCount with 0, so
// there the handles of the process are counted in the system's table.
DWORD HandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0) return count;
  const QuerySystemInformation query =
      reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return 0;
  std::vector<char> buffer(1 << 16);
  LONG status;
  while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                         NULL)) == kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return 0;
  const HandleTable* table = reinterpret_cast<const HandleTable*>(buffer.data());
  const USHORT self = static_cast<USHORT>(GetCurrentProcessId());
  for (ULONG i = 0; i < table->count; ++i) {
    if (table->entries[i].processId == self) ++count;
  }
  return count;
}

bool Loaded() { return GetModuleHandleA("BrindleCast.dll") != NULL; }

TEST(ModuleLifetime, TheApplicationObjectLivesInTheModuleFromLoadToUnload) {
  ASSERT_FALSE(Loaded());
  EXPECT_EQ(AfxGetApp(), nullptr);
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", "");
  CBrindleCastHost host;
  ASSERT_TRUE(Loaded());
  // The module's application object is current while its events run: the
  // host's request entry sees it during a command.
  CWinApp* app = nullptr;
  host.m_onRequest = [&app](CMapStringToString&) { app = AfxGetApp(); };
  host.Initialize();
  host.Command("Hide");
  ASSERT_NE(app, nullptr);
  HMODULE owner = NULL;
  ASSERT_TRUE(GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(app), &owner));
  EXPECT_EQ(owner, GetModuleHandleA("BrindleCast.dll"));
  // The host program's own state has none, before, during and after.
  EXPECT_EQ(AfxGetApp(), nullptr);
  host.Module().Unload();
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(ModuleLifetime, AReloadedModuleStartsWithAnEmptyFlagTable) {
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)\n");
  CBrindleCastHost host;
  host.Initialize();
  host.Module().Unload();
  ASSERT_FALSE(Loaded());
  std::string error;
  ASSERT_TRUE(host.Module().Load(BrindleCastModulePath(), error)) << error;
  // The new application object has no request entry yet: nothing is sent.
  host.Command("Hide");
  EXPECT_TRUE(host.m_requests.empty());
  // Its flag table holds only what it loads itself.
  folder.Write("BrindleCast.ini", "1) Beta (201\\202\\203)\n");
  host.Initialize();
  host.Command("Hide");
  ASSERT_EQ(host.m_requests.size(), 1u);
  const MapContents request = ContentsOf(host.m_requests[0]);
  EXPECT_EQ(Value(host.m_requests[0], "Parameters.Count"), "4");
  // The objects follow the table's walk, whose order is the library's.
  std::vector<std::string> objects;
  for (const char* key : {"Parameter.2", "Parameter.3", "Parameter.4"}) {
    objects.push_back(request.count(key) != 0 ? request.at(key) : "(absent)");
  }
  std::sort(objects.begin(), objects.end());
  EXPECT_EQ(objects, (std::vector<std::string>{"#201 Off", "#202 Off", "#203 Off"}));
  EXPECT_TRUE(host.m_messageBoxes.Boxes().empty());
}

// One load and unload of BrindleCast, with events that read the flag list.
void ModuleCycle() {
  CPlugInModule module;
  std::string error;
  ASSERT_TRUE(module.Load(BrindleCastModulePath(), error)) << error;
  CMapStringToString params;
  CString menu;
  module.Events().OnLoad();
  module.Events().OnInitialize(params);
  ASSERT_TRUE(params.Lookup("MenuItem", menu)) << "the flag list did not load";
  module.Events().OnAbout(params);
  module.Events().OnClose();
  module.Unload();
  ASSERT_FALSE(Loaded());
}

TEST(ModuleLifetime, LoadCyclesLeaveNoHandlesBehind) {
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)\n");
  // The first cycle may open what the process keeps for good (user32, loader).
  ModuleCycle();
  const long start = static_cast<long>(HandleCount());
  {
    HANDLE extra = CreateEventA(NULL, FALSE, FALSE, NULL);
    ASSERT_EQ(static_cast<long>(HandleCount()), start + 1) << "the handle count is not reliable";
    CloseHandle(extra);
  }
  const int kCycles = 50;
  for (int i = 0; i < kCycles; ++i) ModuleCycle();
  EXPECT_EQ(static_cast<long>(HandleCount()), start);
}

}  // namespace
