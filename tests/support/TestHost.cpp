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

std::optional<std::string> Value(const Entries& entries, const std::string& key) {
  for (const auto& entry : entries) {
    if (entry.first == key) return entry.second;
  }
  return std::nullopt;
}

namespace {

// A count as the frame writes it: decimal digits only.
bool ReadCount(const std::string& text, size_t& count) {
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  count = std::stoul(text);
  return true;
}

}  // namespace

std::vector<std::string> Parameters(const Entries& request) {
  std::vector<std::string> parameters;
  const std::optional<std::string> countText = Value(request, "Parameters.Count");
  size_t count = 0;
  if (!countText || !ReadCount(*countText, count)) {
    ADD_FAILURE() << "the request has no \"Parameters.Count\" that is a number: \""
                  << countText.value_or("(none)") << '"';
    return parameters;
  }
  for (size_t number = 1; number <= count; ++number) {
    const std::string key = "Parameter." + std::to_string(number);
    const std::optional<std::string> parameter = Value(request, key);
    if (!parameter) {
      ADD_FAILURE() << "the request of " << count << " parameters lacks \"" << key << '"';
      continue;
    }
    parameters.push_back(*parameter);
  }
  return parameters;
}

bool operator==(const RegisteredMenu& a, const RegisteredMenu& b) {
  return a.caption == b.caption && a.entries == b.entries;
}

void PrintTo(const RegisteredMenu& menu, std::ostream* out) {
  *out << '"' << menu.caption << "\" {";
  for (size_t i = 0; i < menu.entries.size(); ++i) {
    *out << (i == 0 ? "\"" : ", \"") << menu.entries[i] << '"';
  }
  *out << '}';
}

std::optional<RegisteredMenu> Menu(const Entries& initialized) {
  const std::optional<std::string> caption = Value(initialized, "MenuItem");
  if (!caption) return std::nullopt;
  RegisteredMenu menu{*caption, {}};
  for (int number = 1;; ++number) {
    const std::optional<std::string> entry = Value(initialized, std::to_string(number));
    if (!entry) break;
    menu.entries.push_back(*entry);
  }
  return menu;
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

CTestHost::CTestHost(const std::string& modulePath) : m_previous(s_current) {
  s_current = this;
  Load(modulePath);
}

CTestHost::~CTestHost() {
  while (!m_modules.empty()) m_modules.pop_back();  // each unloads as it goes
  if (s_current == this) s_current = m_previous;
}

CPlugInModule& CTestHost::Load(const std::string& modulePath) {
  m_modules.push_back(std::make_unique<CPlugInModule>());
  std::string error;
  if (!m_modules.back()->Load(modulePath, error)) ADD_FAILURE() << error;
  return *m_modules.back();
}

std::string CTestHost::RequestEntryText() {
  return std::to_string(reinterpret_cast<intptr_t>(&CTestHost::RequestEntry));
}

const CPlugInModule* CTestHost::CurrentModule() const {
  const void* image = ImageOf(AfxGetApp());
  if (image == nullptr) return nullptr;
  for (const auto& module : m_modules) {
    if (module->IsLoaded() && ImageOf(*module) == image) return module.get();
  }
  return nullptr;
}

int CTestHost::RequestEntry(CMapStringToString* pRequest) {
  CTestHost* host = s_current;
  if (host == nullptr) return 0;
  host->m_requests.emplace_back(EntriesOf(*pRequest), host->CurrentModule());
  if (host->m_onRequest) host->m_onRequest(*pRequest);
  return 1;
}

Entries CTestHost::Initialize(const Entries& extra) { return Initialize(Module(), extra); }

Entries CTestHost::Initialize(CPlugInModule& module, const Entries& extra) {
  CMapStringToString params;
  params.SetAt("MainFrame", "1001");
  params.SetAt("DataManager", RequestEntryText().c_str());
  params.SetAt("EventMask", "255");
  params.SetAt("MainFramePtr", "1002");
  SetEntries(params, extra);
  module.Events().OnInitialize(params);
  return EntriesOf(params);
}

Entries CTestHost::Command(const char* command, const char* turn, const char* game) {
  return Command(Module(), command, turn, game);
}

Entries CTestHost::Command(CPlugInModule& module, const char* command, const char* turn,
                           const char* game) {
  CMapStringToString params;
  params.SetAt("GameName", game);
  params.SetAt("Turn", turn);
  params.SetAt("Command", command);
  module.Events().OnUserCommand(params);
  return EntriesOf(params);
}

Entries CTestHost::About(const Entries& before) { return About(Module(), before); }

Entries CTestHost::About(CPlugInModule& module, const Entries& before) {
  CMapStringToString params;
  SetEntries(params, before);
  module.Events().OnAbout(params);
  return EntriesOf(params);
}
