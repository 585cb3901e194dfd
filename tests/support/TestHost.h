// A host for tests: loads the real module, or several, records every request
// they send and every message box they raise, and offers the events as
// one-line calls and lookups for what the modules wrote and sent.
#pragma once

#include <afxwin.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MessageBoxRecorder.h"
#include "PlatformImage.h"
#include "PlugInModule.h"
#include "RequestReceiver.h"

// A map's entries in its enumeration order.
typedef std::vector<std::pair<std::string, std::string>> Entries;

Entries EntriesOf(const CMapStringToString& map);
void SetEntries(CMapStringToString& map, const Entries& entries);

// The value of `key` in `entries`, or nothing when they lack it.
std::optional<std::string> Value(const Entries& entries, const std::string& key);

// A request's parameters, "Parameter.1" to "Parameter.N" for the N its
// "Parameters.Count" gives; for a "Set" request the attribute, then one
// "#key value" per object. A count that is not a number or a parameter
// missing fails the test.
std::vector<std::string> Parameters(const Entries& request);

// A menu as a module registers it in the map of OnInitialize: the caption in
// "MenuItem", the entries in "1", "2", ... as far as they go.
struct RegisteredMenu {
  std::string caption;
  std::vector<std::string> entries;
};
bool operator==(const RegisteredMenu& a, const RegisteredMenu& b);
void PrintTo(const RegisteredMenu& menu, std::ostream* out);
// The menu registered in `initialized`, or nothing without a "MenuItem".
std::optional<RegisteredMenu> Menu(const Entries& initialized);

// The image of a loaded module (ImageOf of an address is the platform's).
const void* ImageOf(const CPlugInModule& module);

// A request as the host's entry received it: the map's entries on arrival, and
// the module of this host whose event sent it (nullptr when it was none of them).
struct RecordedRequest : Entries {
  RecordedRequest(Entries entries, const CPlugInModule* from)
      : Entries(std::move(entries)), sender(from) {}
  const CPlugInModule* sender;
};

// The one recorder of requests for tests, also for those that drive an
// application object of their own: the request entry records each request in
// the host made last of those alive (RequestReceiver.h).
class CTestHost : private CRequestReceiver {
 public:
  // Loads the module at `modulePath`; a test fails at once when it cannot be loaded.
  explicit CTestHost(const std::string& modulePath);
  // A host without a module: for an application object the test program
  // holds itself (give it RequestEntryText() in "DataManager"), or for
  // modules loaded one by one with Load.
  struct NoModule {};
  explicit CTestHost(NoModule);
  // Unloads the modules in the reverse order of loading.
  ~CTestHost();
  CTestHost(const CTestHost&) = delete;
  CTestHost& operator=(const CTestHost&) = delete;

  // Loads one more module into this host, as the game's host loads several
  // into its one process; a test fails at once when it cannot be loaded.
  // Another copy of one module must have another file name.
  CPlugInModule& Load(const std::string& modulePath);

  // The modules in the order loaded; the first is the constructor's, the one
  // the calls without a module go to.
  CPlugInModule& Module(size_t index = 0) { return *m_modules.at(index); }
  size_t ModuleCount() const { return m_modules.size(); }
  const PlugInEvents& Events() const { return m_modules.front()->Events(); }

  // The host context of OnInitialize: this host's request entry in
  // "DataManager", and "MainFrame", "EventMask" and "MainFramePtr".
  static Entries HostContext();
  // The game and turn of a new host: a game that no plug-in is made for.
  static const char* DefaultGame() { return "testgame"; }
  static const char* DefaultTurn() { return "12"; }
  // The game and turn commands are sent in unless a call names others: give
  // m_game the game a plug-in serves, where it tells games apart.
  std::string m_game = DefaultGame();
  std::string m_turn = DefaultTurn();

  // OnInitialize with the host context and `extra` entries; returns the map
  // as the module left it.
  Entries Initialize(const Entries& extra = Entries());
  Entries Initialize(CPlugInModule& module, const Entries& extra = Entries());
  // OnUserCommand with "GameName", "Turn" and "Command", the turn and game
  // this host's m_turn and m_game where they are null; returns the map as left.
  Entries Command(const char* command, const char* turn = nullptr, const char* game = nullptr);
  Entries Command(CPlugInModule& module, const char* command, const char* turn = nullptr,
                  const char* game = nullptr);
  Entries About(const Entries& before = Entries());
  Entries About(CPlugInModule& module, const Entries& before = Entries());

  // The text the host writes in "DataManager": the address of its request entry.
  static std::string RequestEntryText() { return EntryText(); }

  // Requests received so far, in order, by the host made last of those alive.
  std::vector<RecordedRequest> m_requests;
  // Called inside the request entry after the request is recorded.
  std::function<void(CMapStringToString&)> m_onRequest;

  CMessageBoxRecorder m_messageBoxes;

 private:
  int OnRequest(CMapStringToString& request) override;
  // The module of this host whose application object is current, or nullptr.
  const CPlugInModule* CurrentModule() const;

  std::vector<std::unique_ptr<CPlugInModule>> m_modules;
};
