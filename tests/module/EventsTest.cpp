// The events the module leaves to the frame's defaults, through the loaded module.
#include <gtest/gtest.h>

#include "MapContents.h"
#include "TestHost.h"

namespace {

const Entries kHostEntries = {{"GameName", "vindoramo"},
                              {"Turn", "12"},
                              {"Command", "Show"},
                              {"Name", "x"},
                              {"MenuItem", "y"}};

TEST(DefaultEvents, LeaveTheirMapUnchanged) {
  CTestHost host;
  const PlugInEvents& events = host.Events();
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

TEST(DefaultEvents, TheTableFilterLetsEveryRowPass) {
  CTestHost host;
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
