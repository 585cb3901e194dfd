#include "TestHost.h"

#include <gtest/gtest.h>

#include <stdint.h>

#include "TestFiles.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

CTestHost* CTestHost::s_current = nullptr;

Entries EntriesOf(const CMapStringToString& map) {
  Entries entries;
  CString key, value;
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    map.GetNextAssoc(pos, key, value);
    entries.emplace_back(std::string(key, key.GetLength()), std::string(value, value.GetLength()));
  }
  return entries;
}

void SetEntries(CMapStringToString& map, const Entries& entries) {
  for (const auto& entry : entries) map.SetAt(entry.first.c_str(), entry.second.c_str());
}

const void* ImageOf(const void* address) {
#if defined(_WIN32)
  HMODULE module = NULL;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCSTR>(address), &module)) {
    return nullptr;
  }
  return module;
#else
  Dl_info info;
  return address != nullptr && dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
#endif
}

const void* ImageOf(const CPlugInModule& module) {
  return ImageOf(reinterpret_cast<const void*>(module.Events().OnLoad));
}

CTestHost::CTestHost() : CTestHost(ModulePath()) {}

CTestHost::CTestHost(const std::string& modulePath) {
  std::string error;
  if (!m_module.Load(modulePath, error)) ADD_FAILURE() << error;
  s_current = this;
}

CTestHost::~CTestHost() {
  m_module.Unload();
  if (s_current == this) s_current = nullptr;
}

std::string CTestHost::RequestEntryText() {
  return std::to_string(reinterpret_cast<intptr_t>(&CTestHost::RequestEntry));
}

int CTestHost::RequestEntry(CMapStringToString* pRequest) {
  CTestHost* host = s_current;
  if (host == nullptr) return 0;
  host->m_requests.push_back(EntriesOf(*pRequest));
  if (host->m_onRequest) host->m_onRequest(*pRequest);
  return 1;
}

Entries CTestHost::Initialize(const Entries& extra) {
  CMapStringToString params;
  params.SetAt("MainFrame", "1001");
  params.SetAt("DataManager", RequestEntryText().c_str());
  params.SetAt("EventMask", "255");
  params.SetAt("MainFramePtr", "1002");
  SetEntries(params, extra);
  Events().OnInitialize(params);
  return EntriesOf(params);
}

Entries CTestHost::Command(const char* command, const char* turn, const char* game) {
  CMapStringToString params;
  params.SetAt("GameName", game);
  params.SetAt("Turn", turn);
  params.SetAt("Command", command);
  Events().OnUserCommand(params);
  return EntriesOf(params);
}

Entries CTestHost::About(const Entries& before) {
  CMapStringToString params;
  SetEntries(params, before);
  Events().OnAbout(params);
  return EntriesOf(params);
}
