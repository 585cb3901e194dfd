/*
 * Drives modules as their host would: it fills a map, calls a module's event and returns the map's
 * entries as a plain list. Requests a module sends meanwhile arrive in OnRequest, which records
 * them with their sender before the test's own hook runs. The lookups work on such copied lists,
 * so results can be examined after the maps are gone.
 */
#include "TestHost.h"

#include <gtest/gtest.h>

#include "CStringText.h"

Entries EntriesOf(const CMapStringToString& map) {
  Entries entries;
  CString key, value;
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    map.GetNextAssoc(pos, key, value);
    entries.emplace_back(Text(key), Text(value));
  }
  return entries;
}

void SetEntries(CMapStringToString& map, const Entries& entries) {
  // SetAt replaces the value of a key already present, so the later of two entries with one key
  // wins.
  for (const auto& entry : entries) map.SetAt(entry.first.c_str(), entry.second.c_str());
}

std::optional<std::string> Value(const Entries& entries, const std::string& key) {
  for (const auto& entry : entries) {
    if (entry.first == key) return entry.second;
  }
  return std::nullopt;
}

namespace {

const char kParameterPrefix[] = "Parameter.";
// Leaves out the terminating zero that sizeof counts, which gives 10.
const size_t kParameterPrefixLength = sizeof kParameterPrefix - 1;

// A count or a number as the frame writes it: decimal digits only.
bool ReadNumber(const std::string& text, size_t& number) {
  // Nine digits at most keep the value at or below 999999999, so stoul cannot overflow even where
  // unsigned long has 32 bits.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  number = std::stoul(text);
  return true;
}

}  // namespace

std::vector<std::string> Parameters(const Entries& request) {
  const std::optional<std::string> countText = Value(request, "Parameters.Count");
  size_t count = 0;
  if (!countText || !ReadNumber(*countText, count)) {
    ADD_FAILURE() << "the request has no \"Parameters.Count\" that is a number: \""
                  << countText.value_or("(none)") << '"';
    return {};
  }
  // One walk over the entries, so that a request of millions of parameters
  // is read in linear time.
  std::vector<const std::string*> numbered(count, nullptr);
  for (const auto& entry : request) {
    // "Parameters.Count" is passed over here too: it has an "s" where the prefix has its dot.
    if (entry.first.compare(0, kParameterPrefixLength, kParameterPrefix) != 0) continue;
    const std::string digits = entry.first.substr(kParameterPrefixLength);
    size_t number = 0;
    // Refusing a leading zero rules out number 0, which would index before the first element, and
    // keeps "Parameter.01" from counting as "Parameter.1". A number above the count is ignored
    // without a failure.
    if (ReadNumber(digits, number) && digits[0] != '0' && number <= count) {
      numbered[number - 1] = &entry.second;
    }
  }
  std::vector<std::string> parameters;
  parameters.reserve(count);
  for (size_t number = 1; number <= count; ++number) {
    if (numbered[number - 1] == nullptr) {
      ADD_FAILURE() << "the request of " << count << " parameters lacks \"" << kParameterPrefix
                    << number << '"';
      // A missing parameter leaves no gap in the result: if 2 of 3 is missing, the values of 1 and
      // 3 are returned side by side.
      continue;
    }
    parameters.push_back(*numbered[number - 1]);
  }
  return parameters;
}

bool operator==(const RegisteredMenu& a, const RegisteredMenu& b) {
  return a.caption == b.caption && a.entries == b.entries;
}

// GoogleTest calls this by its name to show a menu in a failed comparison.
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
  // The first missing number ends the menu: with "1", "2" and "4" present, it has two entries.
  for (int number = 1;; ++number) {
    const std::optional<std::string> entry = Value(initialized, std::to_string(number));
    if (!entry) break;
    menu.entries.push_back(*entry);
  }
  return menu;
}

const void* ImageOf(const CPlugInModule& module) {
  return ImageOf(reinterpret_cast<const void*>(module.Events().OnLoad));
}

CTestHost::CTestHost(const std::string& modulePath) { Load(modulePath); }

CTestHost::CTestHost(NoModule) {}

// A vector does not promise the order in which it destroys its elements, so they are removed from
// the back one by one.
CTestHost::~CTestHost() {
  while (!m_modules.empty()) m_modules.pop_back();  // each unloads as it goes
}

CPlugInModule& CTestHost::Load(const std::string& modulePath) {
  // Modules are held by pointer, so a reference returned earlier stays valid when the vector
  // grows. One that fails to load keeps its place in the list.
  m_modules.push_back(std::make_unique<CPlugInModule>());
  std::string error;
  if (!m_modules.back()->Load(modulePath, error)) ADD_FAILURE() << error;
  return *m_modules.back();
}

const CPlugInModule* CTestHost::CurrentModule() const {
  // The current application object lies in the image of the module it belongs to, so comparing
  // images finds the sender. An object of the test program itself matches no module.
  const void* image = ImageOf(AfxGetApp());
  if (image == nullptr) return nullptr;
  for (const auto& module : m_modules) {
    if (module->IsLoaded() && ImageOf(*module) == image) return module.get();
  }
  return nullptr;
}

int CTestHost::OnRequest(CMapStringToString& request) {
  // Recorded before the hook, which gets the live map and may change it; the record keeps the
  // request as it arrived.
  m_requests.emplace_back(EntriesOf(request), CurrentModule());
  if (m_onRequest) m_onRequest(request);
  return 1;
}

Entries CTestHost::Initialize(const Entries& extra) { return Initialize(Module(), extra); }

Entries CTestHost::HostContext() {
  return {{"MainFrame", "1001"},
          {"DataManager", RequestEntryText()},
          {"EventMask", "255"},
          {"MainFramePtr", "1002"}};
}

Entries CTestHost::Initialize(CPlugInModule& module, const Entries& extra) {
  CMapStringToString params;
  SetEntries(params, HostContext());
  // Set after the host context, so `extra` can replace one of its values, such as "EventMask".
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
  // Only null selects the host's own game or turn; an empty string is passed on as given.
  SetCommandEntries(params, game != nullptr ? game : m_game.c_str(),
                    turn != nullptr ? turn : m_turn.c_str(), command);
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
