// Initialisation, Show and Hide, through the loaded module and a recording host.
#include <gtest/gtest.h>

#include <string>

#include "Cp1251.h"
#include "TestFiles.h"
#include "TestHost.h"

namespace {

const Entries kMenu = {{"MenuItem", "Brindlecast"}, {"1", "Show"}, {"2", "Hide"}};
const char kLoadFailed[] = "File \"BrindleCast.ini\" not found or format error";

// The entries of a "Set" request for vindoramo.
Entries SetRequest(const std::string& turn, const std::vector<std::string>& parameters) {
  Entries entries = {{"GameName", "vindoramo"},
                     {"Turn", turn},
                     {"Function", "Set"},
                     {"Parameters.Count", std::to_string(parameters.size())}};
  for (size_t i = 0; i < parameters.size(); ++i) {
    entries.emplace_back("Parameter." + std::to_string(i + 1), parameters[i]);
  }
  return entries;
}

class Commands : public ::testing::Test {
 protected:
  // Writes the flag list and initialises; the flag list must load.
  void Start(const std::string& flagList) {
    m_folder.Write("BrindleCast.ini", flagList);
    EXPECT_EQ(m_host.Initialize(), WithContext(kMenu));
    EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
  }

  // The map the host passes to OnInitialize, followed by `extra`.
  static Entries WithContext(const Entries& extra) {
    Entries entries = {{"MainFrame", "1001"},
                       {"DataManager", CTestHost::RequestEntryText()},
                       {"EventMask", "255"},
                       {"MainFramePtr", "1002"}};
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
  }

  void ExpectOneMessage(const std::string& text) {
    const auto& boxes = m_host.m_messageBoxes.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_FALSE(boxes[0].hasOwner);
    EXPECT_EQ(boxes[0].caption, CMessageBoxRecorder::DefaultCaption());
    EXPECT_EQ(boxes[0].type, 0u);  // MB_OK, no icon
  }

  CScratchFolder m_folder;
  CTestHost m_host;
};

TEST_F(Commands, WithAnEmptyTableShowAndHideSendOnlyTheAttribute) {
  Start("");
  m_host.Command("Show");
  m_host.Command("Hide");
  ASSERT_EQ(m_host.m_requests.size(), 3u);
  EXPECT_EQ(m_host.m_requests[0], SetRequest("12", {"Flag"}));
  EXPECT_EQ(m_host.m_requests[1], SetRequest("12", {"Commentary"}));
  EXPECT_EQ(m_host.m_requests[2], SetRequest("12", {"Flag"}));
}

TEST_F(Commands, ShowSetsMarkersThenCommentsInTableOrderAndHideClearsMarkersOnly) {
  // 102 is named twice: the later label replaces the first and the key keeps its place.
  Start("1) Alpha landing zone (101\\102\\103)\r\n\n2) Beta (102\\104\\105)\n");
  const Entries params = {{"GameName", "vindoramo"}, {"Turn", "12"}, {"Command", "Show"}};
  EXPECT_EQ(m_host.Command("Show"), params);  // the command's map comes back unchanged
  m_host.Command("Hide");
  ASSERT_EQ(m_host.m_requests.size(), 3u);
  EXPECT_EQ(m_host.m_requests[0],
            SetRequest("12", {"Flag", "#101 On", "#102 On", "#103 On", "#104 On", "#105 On"}));
  EXPECT_EQ(m_host.m_requests[1], SetRequest("12", {"Commentary", "#101 Alpha", "#102 Beta",
                                                    "#103 Alpha", "#104 Beta", "#105 Beta"}));
  EXPECT_EQ(m_host.m_requests[2],
            SetRequest("12", {"Flag", "#101 Off", "#102 Off", "#103 Off", "#104 Off", "#105 Off"}));
}

TEST_F(Commands, TheTurnIsConvertedAndSentAsAnUnsigned32BitNumber) {
  Start("1) A (k\\\\)\n");  // one key, "k"
  const struct {
    const char* text;
    const char* sent;
  } cases[] = {{"12", "12"}, {"  12x", "12"}, {"-1", "4294967295"},
               {"", "0"},    {"abc", "0"},    {"4294967295", "4294967295"}};
  for (const auto& c : cases) {
    m_host.m_requests.clear();
    m_host.Command("Hide", c.text);
    ASSERT_EQ(m_host.m_requests.size(), 1u) << c.text;
    EXPECT_EQ(m_host.m_requests[0], SetRequest(c.sent, {"Flag", "#k Off"})) << '"' << c.text << '"';
  }
}

TEST_F(Commands, KeysAndLabelsAreNeverTakenAsFormats) {
  Start("1) %s%n (%d%s\\%n\\%%)\n");
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  EXPECT_EQ(m_host.m_requests[0], SetRequest("12", {"Flag", "#%d%s On", "#%n On", "#%% On"}));
  EXPECT_EQ(m_host.m_requests[1],
            SetRequest("12", {"Commentary", "#%d%s %s%n", "#%n %s%n", "#%% %s%n"}));
}

TEST_F(Commands, AMissingCommandEntryCausesNothing) {
  Start("1) A (101\\102\\103)\n");
  const Entries incomplete[] = {
      {{"Turn", "1"}, {"Command", "Show"}},
      {{"GameName", "vindoramo"}, {"Command", "Show"}},
      {{"GameName", "vindoramo"}, {"Turn", "1"}},
      {{"GameName", "elsewhere"}, {"Turn", "1"}},  // not even the wrong-game message
  };
  for (const Entries& given : incomplete) {
    CMapStringToString params;
    SetEntries(params, given);
    m_host.Events().OnUserCommand(params);
    EXPECT_EQ(EntriesOf(params), given);
  }
  EXPECT_TRUE(m_host.m_requests.empty());
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
}

TEST_F(Commands, AnotherGameGetsTheWrongGameMessageForEveryCommand) {
  Start("1) A (101\\102\\103)\n");
  for (const char* command : {"Show", "Foo"}) {
    m_host.m_messageBoxes.Clear();
    m_host.Command(command, "12", "Vindoramo");
    ExpectOneMessage(Utf8ToCp1251("Это команда работает только для \"vindoramo\""));
  }
  EXPECT_TRUE(m_host.m_requests.empty());
}

TEST_F(Commands, CommandsAreComparedExactly) {
  Start("1) A (101\\102\\103)\n");
  for (const char* command : {"show", "SHOW", "Show ", "Hid", "", "1"}) m_host.Command(command);
  EXPECT_TRUE(m_host.m_requests.empty());
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
}

TEST_F(Commands, ASecondInitialisationLoadsOnTopAndWritesTheMenuAgain) {
  Start("1) A (101\\102\\103)\n");
  m_folder.Write("BrindleCast.ini", "1) B (103\\104\\105)\n");
  CMapStringToString params;
  SetEntries(params, {{"MenuItem", "old"}, {"Other", "kept"}});
  m_host.Events().OnInitialize(params);
  EXPECT_EQ(
      EntriesOf(params),
      (Entries{{"MenuItem", "Brindlecast"}, {"Other", "kept"}, {"1", "Show"}, {"2", "Hide"}}));
  m_host.Initialize();  // the request entry again, for the Show below
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  EXPECT_EQ(m_host.m_requests[1],
            SetRequest("12", {"Commentary", "#101 A", "#102 A", "#103 B", "#104 B", "#105 B"}));
}

TEST_F(Commands, AFailedLoadShowsTheMessageWritesNoMenuAndKeepsWhatWasStored) {
  m_folder.Write("BrindleCast.ini", "1) A (101\\102\\103)\n[Settings]\n2) B (104\\105\\106)\n");
  EXPECT_EQ(m_host.Initialize(), WithContext({}));
  ExpectOneMessage(kLoadFailed);
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  EXPECT_EQ(m_host.m_requests[0], SetRequest("12", {"Flag", "#101 On", "#102 On", "#103 On"}));
}

TEST_F(Commands, AMissingFlagListShowsTheMessage) {
  EXPECT_EQ(m_host.Initialize(), WithContext({}));
  ExpectOneMessage(kLoadFailed);
}

TEST_F(Commands, BeforeInitialisationRequestsAreDroppedButTheGameIsStillChecked) {
  m_host.Command("Show");
  EXPECT_TRUE(m_host.m_requests.empty());
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
  m_host.Command("Show", "1", "other");
  ExpectOneMessage(Utf8ToCp1251("Это команда работает только для \"vindoramo\""));
}

TEST_F(Commands, AShowThatReinitialisesDuringItsFirstRequestCommentsOnTheReloadedTable) {
  Start("1) A (101\\102\\103)\n");
  m_folder.Write("BrindleCast.ini", "1) B (102\\104\\105)\n");
  bool reentered = false;
  m_host.m_onRequest = [&](CMapStringToString&) {
    if (reentered) return;
    reentered = true;
    m_host.Initialize();
  };
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  EXPECT_EQ(m_host.m_requests[0], SetRequest("12", {"Flag", "#101 On", "#102 On", "#103 On"}));
  EXPECT_EQ(m_host.m_requests[1],
            SetRequest("12", {"Commentary", "#101 A", "#102 B", "#103 A", "#104 B", "#105 B"}));
}

TEST_F(Commands, AShowInsideAShowIsServedLikeAnyOther) {
  Start("1) A (101\\102\\103)\n");
  int depth = 0;
  m_host.m_onRequest = [&](CMapStringToString&) {
    if (depth++ == 0) m_host.Command("Hide", "7");
  };
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 3u);
  EXPECT_EQ(m_host.m_requests[1], SetRequest("7", {"Flag", "#101 Off", "#102 Off", "#103 Off"}));
  EXPECT_EQ(m_host.m_requests[2], SetRequest("12", {"Commentary", "#101 A", "#102 A", "#103 A"}));
}

}  // namespace
