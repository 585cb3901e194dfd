// The host's contract as tests any plug-in module gets: what the game's host
// relies on a module for, and what a module in a process shared with other
// modules must keep. This header is what the checks share: the module under
// test, the host's events, the maps a host hands them, and how a call ended.
#pragma once

#include <afxcoll.h>

#include <functional>
#include <string>
#include <vector>

#include "TestHost.h"

// What the contract program was given on its command line.
struct ContractSettings {
  std::string modulePath;
  std::string game = CTestHost::DefaultGame();  // the game the commands are sent in
  std::string turn = CTestHost::DefaultTurn();
};
const ContractSettings& Settings();

// Reads the program's own arguments, those GoogleTest left: MODULE
// [--game=NAME] [--turn=TEXT]. False, with the reason, on anything else.
bool ReadSettings(int argc, char** argv, std::string& error);

// One of the host's events, as PlugInEvents.h lists it.
enum class EventArguments { none, map, table };
struct ContractEvent {
  std::string name;
  EventArguments arguments;
  int ordinal;       // of its decorated name
  int plainOrdinal;  // of its plain name; 0 for none
};
const std::vector<ContractEvent>& Events();
const ContractEvent& EventNamed(const std::string& name);

// The maps a host may hand an event: none at all, the keys the host passes
// it, or those with odd values and keys no host is known to pass.
enum class MapKind { empty, usual, unexpected };
const MapKind kMapKinds[] = {MapKind::empty, MapKind::usual, MapKind::unexpected};
std::string NameOf(MapKind kind);

// The map of `event` of that kind. OnUserCommand's "Command" is `command`;
// OnInitialize's context carries the test host's request entry, also among
// unexpected keys: a module must be able to send to what it is given.
Entries MapFor(const ContractEvent& event, MapKind kind, const std::string& command);
// The table rows handed to the two table events with a map of that kind.
std::vector<std::string> RowsFor(MapKind kind);

// Calls `event` of the loaded `module` with `entries` (and `rows` for the
// table events). Returns how it ended: empty when it returned, else what
// it let out ("a CException*", "std::bad_alloc: ...").
std::string Call(CPlugInModule& module, const ContractEvent& event, const Entries& entries,
                 const std::vector<std::string>& rows = std::vector<std::string>(),
                 Entries* left = nullptr);
// How `call` ended, in the same words.
std::string Outcome(const std::function<void()>& call);

// Loads the module under test into `host`; the test stops when it cannot.
CPlugInModule& LoadModule(CTestHost& host);

// A whole session of the module, as a host drives it: OnLoad, OnInitialize
// with the host context, each command of the menu it registered, OnAbout,
// every other event with the host's usual keys, OnClose. What each call lets
// out is left to the checks of the events. `around` is called for each call,
// with the event, the command it carries (OnUserCommand) and the call itself,
// which it makes; by default the call is only made.
typedef std::function<void(const ContractEvent& event, const std::string& command,
                           const std::function<void()>& call)>
    Around;
void RunSession(CPlugInModule& module, const Around& around = Around());

// How a call of a session is named in messages: the event, and the command
// it carries, such as OnUserCommand "Show".
std::string Label(const ContractEvent& event, const std::string& command);

// The commands of the menu a module registered in `initialized`, in order;
// none without a menu.
std::vector<std::string> MenuCommands(const Entries& initialized);

// What is wrong with a menu registration as the host reads it ("MenuItem",
// then "1", "2", ... up to the first missing number); nothing for a good
// one or for none at all.
std::vector<std::string> MenuProblems(const Entries& initialized);

// What is wrong with a request as the host reads it; nothing for a good one.
std::vector<std::string> RequestProblems(const Entries& request);
