// Every event through the loaded module: each exported name reaches the
// plug-in's own operation with the host's arguments, and the events a plug-in
// leaves to the frame keep their defaults.
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>

#include "BrindleCastHost.h"
#include "TestFiles.h"
#include "MapContents.h"
#include "TestHost.h"
#include "Texts.h"

namespace {

// Calls events by the address of their exported symbols and through the host's event table. The
// first test loads a recording plug-in that answers each event with a request naming the event and
// the addresses of its arguments, so a wrong target or a copied argument shows. The table below
// says which signature an address is cast to in CallEvent and whether a plain name is tried as
// well. The other tests use BrindleCast itself and check that its default events change nothing.
enum EventArguments { noArguments, mapArgument, tableArguments };

struct ExportedEvent {
  const char* event;
  EventArguments arguments;
  bool plainName;  // also exported under its plain name
};

// The host's events, written out here independently of the list
// the frame is made from.
const ExportedEvent kExportedEvents[] = {
    {"CreateConfig", mapArgument, true},
    {"OnAbout", mapArgument, true},
    {"OnClose", noArguments, false},
    {"OnDataChanged", mapArgument, false},
    {"OnGamesListModified", mapArgument, false},
    {"OnInitialize", mapArgument, true},
    {"OnLoad", noArguments, true},
    {"OnOK", mapArgument, true},
    {"OnPlanetChanged", mapArgument, false},
    {"OnReportLoaded", mapArgument, false},
    {"OnTableFilter", tableArguments, false},
    {"OnTableProcessor", tableArguments, false},
    {"OnTurnChanged", mapArgument, false},
    {"OnUserCommand", mapArgument, true},
};

// The address as a decimal number, the form in which the recording plug-in sends it; a null
// pointer gives "0".
std::string AddressText(const void* address) {
  return std::to_string(reinterpret_cast<uintptr_t>(address));
}

// The symbol of `event` in a module for this platform.
const char* CxxNameOf(const char* event) {
  // Null if the module's list lacks the event. The caller makes a std::string of the result, so
  // each event in the table above must be in that list.
  size_t count = 0;
  const PlugInEventName* names = CPlugInModule::EventNames(count);
  for (size_t i = 0; i < count; ++i) {
    if (std::string(names[i].event) == event) return names[i].cxxName;
  }
  return nullptr;
}

// Calls the function at `address` as the event it is; the table filter's answer, else 0.
int CallEvent(void* address, EventArguments arguments, CMapStringToString& params,
              CStringArray& data) {
  // The cast must match the real signature, since calling a function through another type is
  // undefined. `arguments` therefore has to be right for the address.
  switch (arguments) {
    case noArguments:
      reinterpret_cast<void (*)()>(address)();
      return 0;
    case mapArgument:
      reinterpret_cast<void (*)(CMapStringToString&)>(address)(params);
      return 0;
    // Leaves the switch for the return below, so the compiler sees a value returned on every path.
    case tableArguments:
      break;
  }
  return reinterpret_cast<int (*)(CMapStringToString&, CStringArray&)>(address)(params, data);
}

TEST(ExportedEvents, EachNameReachesThePlugInsOwnOperationWithItsArguments) {
  CTestHost host(JoinPath(ExecutableDirectory(), ModuleFileName("RecordingPlugIn")));
  host.Initialize();  // gives the plug-in the request entry its records come through
  for (const ExportedEvent& exported : kExportedEvents) {
    // Fourteen C++ names and six plain ones make twenty calls in all.
    std::vector<std::string> names = {CxxNameOf(exported.event)};
    if (exported.plainName) names.push_back(exported.event);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      void* address = host.Module().Symbol(name.c_str());
      ASSERT_NE(address, nullptr);
      CMapStringToString params;
      CStringArray data;
      // Drops the record of the previous name, so exactly one request must come from this call.
      host.m_requests.clear();
      const int answer = CallEvent(address, exported.arguments, params, data);
      ASSERT_EQ(host.m_requests.size(), 1u);
      const Entries& record = host.m_requests[0];
      EXPECT_EQ(Value(record, "Function"), "Called");
      EXPECT_EQ(Value(record, "Parameter.1"), exported.event);
      // Equal addresses show that the plug-in got the caller's own map, not a copy. An event
      // without arguments records "0" here and in the next parameter.
      EXPECT_EQ(Value(record, "Parameter.2"),
                AddressText(exported.arguments == noArguments ? nullptr : &params));
      EXPECT_EQ(Value(record, "Parameter.3"),
                AddressText(exported.arguments == tableArguments ? &data : nullptr));
      if (std::string(exported.event) == "OnTableFilter") {
        // The recording plug-in's filter answers 7, unlike the default of 1, so the return value
        // is seen to come through.
        EXPECT_EQ(answer, 7);
      }
    }
  }
}

// Holds keys that other events read or write, such as "Command", "Name" and "MenuItem", so a
// default wired to one of those would be noticed.
const Entries kHostEntries = {{"GameName", kServedGame},
                              {"Turn", "12"},
                              {"Command", "Show"},
                              {"Name", "x"},
                              {"MenuItem", "y"}};

TEST(DefaultEvents, LeaveTheirMapUnchanged) {
  CBrindleCastHost host;
  const PlugInEvents& events = host.Events();
  // OnAbout, OnInitialize and OnUserCommand are left out because BrindleCast does work in them.
  void (*const mapEvents[])(CMapStringToString&) = {
      events.CreateConfig,    events.OnDataChanged,  events.OnGamesListModified, events.OnOK,
      events.OnPlanetChanged, events.OnReportLoaded, events.OnTurnChanged};
  for (auto event : mapEvents) {
    CMapStringToString params;
    SetEntries(params, kHostEntries);
    event(params);
    EXPECT_EQ(ContentsOf(params), ContentsOf(kHostEntries));
  }
  CMapStringToString params;
  SetEntries(params, kHostEntries);
  CStringArray data;
  data.Add("row");
  events.OnTableProcessor(params, data);
  EXPECT_EQ(ContentsOf(params), ContentsOf(kHostEntries));
  ASSERT_EQ(data.GetSize(), 1);
  EXPECT_EQ(data[0], "row");
  events.OnLoad();
  events.OnClose();
  EXPECT_TRUE(host.m_requests.empty());
  EXPECT_TRUE(host.m_messageBoxes.Boxes().empty());
}

// The answer is 1 for an empty row as well as for a filled one, and neither the map nor the row is
// touched, an empty cell included.
TEST(DefaultEvents, TheTableFilterLetsEveryRowPass) {
  CBrindleCastHost host;
  CMapStringToString params;
  CStringArray data;
  EXPECT_EQ(host.Events().OnTableFilter(params, data), 1);
  EXPECT_TRUE(params.IsEmpty());
  SetEntries(params, kHostEntries);
  data.Add("a");
  data.Add("");
  EXPECT_EQ(host.Events().OnTableFilter(params, data), 1);
  EXPECT_EQ(ContentsOf(params), ContentsOf(kHostEntries));
  ASSERT_EQ(data.GetSize(), 2);
  EXPECT_EQ(data[0], "a");
  EXPECT_EQ(data[1], "");
}

}  // namespace
