// Initialisation, Show and Hide, through the loaded module and a recording host.
#include <gtest/gtest.h>

#include <ctype.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BrindleCastHost.h"
#include "Cp1251.h"
#include "MapContents.h"
#include "TestFiles.h"
#include "TestHost.h"
#include "Texts.h"

namespace {

// Drives initialisation, Show and Hide with flag lists written into a scratch folder and checks
// what the module sends. A test usually calls Start, which loads a list and expects the menu, then
// Command. The host records each request in m_requests before it calls m_onRequest, where a test
// may rewrite the map or call the module again. ExpectSetRequest takes a recorded request apart,
// and KeysOf cuts its objects down to keys so that two requests can be compared in order. The
// module keeps its flag table between loads, so a later list adds to it.
typedef std::vector<std::string> Texts;

// The plug-in's texts as its player reads them, stated here once: the other
// tests take them from the plug-in's own (Texts.h).
const MapContents kMenu = {{"MenuItem", "Brindlecast"}, {"1", "Show"}, {"2", "Hide"}};
const char kLoadFailed[] = "File \"BrindleCast.ini\" not found or format error";
std::string WrongGameMessage() {
  return Utf8ToCp1251("Это команда работает только для \"vindoramo\"");
}

// Sorts its own copy, so ExpectSetRequest can compare `sent` sorted and still return it in the
// order of the numbering.
Texts Sorted(Texts texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Checks a "Set" request for the served game: exactly "GameName", "Turn",
// "Function", "Parameters.Count" and Parameter.1 to Parameter.N, N being the
// count, with `attribute` first and then `objects`. The objects may come in
// any order: they follow the walk of the flag table, whose order is the
// library's. Returns them in their numbering.
Texts ExpectSetRequest(const Entries& request, const std::string& attribute, const Texts& objects,
                       const std::string& turn = "12") {
  MapContents rest = ContentsOf(request);
  // Removes each entry as it is read, so whatever is left in `rest` at the end is an entry that
  // should not be there. A missing key is recorded as a failure and read as an empty string, and
  // the remaining checks still run.
  auto take = [&rest](const std::string& key) {
    const auto found = rest.find(key);
    if (found == rest.end()) {
      ADD_FAILURE() << "the request has no \"" << key << "\"";
      return std::string();
    }
    const std::string value = found->second;
    rest.erase(found);
    return value;
  };
  EXPECT_EQ(take("GameName"), kServedGame);
  EXPECT_EQ(take("Turn"), turn);
  EXPECT_EQ(take("Function"), "Set");
  // The attribute counts as a parameter too: no objects give "1", five objects give "6".
  EXPECT_EQ(take("Parameters.Count"), std::to_string(objects.size() + 1));
  EXPECT_EQ(take("Parameter.1"), attribute);
  Texts sent;
  for (size_t n = 2; n <= objects.size() + 1; ++n)
    sent.push_back(take("Parameter." + std::to_string(n)));
  EXPECT_EQ(Sorted(sent), Sorted(objects));
  // The message is built only when the check fails, so begin() is not dereferenced on an empty
  // map.
  EXPECT_TRUE(rest.empty()) << "the request has more entries, as \"" << rest.begin()->first << "\"";
  return sent;
}

// The keys that object parameters "#<key> <value>" name, in their order.
Texts KeysOf(const Texts& objects) {
  Texts keys;
  // The key lies between the "#" and the last space: in "#101 On" that space is at index 4, so
  // substr(1, 3) gives "101". A label with a space in it would leave its first part in the key.
  for (const std::string& object : objects) keys.push_back(object.substr(1, object.rfind(' ') - 1));
  return keys;
}

class Commands : public ::testing::Test {
 protected:
  // Writes the flag list and initialises; the flag list must load.
  void Start(const std::string& flagList) {
    m_folder.Write("BrindleCast.ini", flagList);
    // A successful load shows in two ways: the menu entries join the host's own in the map, and no
    // message box appears.
    EXPECT_EQ(ContentsOf(m_host.Initialize()), WithContext(kMenu));
    EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
  }

  // The map the host passes to OnInitialize, followed by `extra`.
  static MapContents WithContext(const MapContents& extra) {
    MapContents entries = {{"MainFrame", "1001"},
                           {"DataManager", CTestHost::RequestEntryText()},
                           {"EventMask", "255"},
                           {"MainFramePtr", "1002"}};
    entries.insert(extra.begin(), extra.end());
    return entries;
  }

  // Constructed before the host and destroyed after it, so the folder is there for as long as the
  // host is.
  CScratchFolder m_folder;
  CBrindleCastHost m_host;
};

// An empty flag list is a valid one. Show still sends both of its requests and Hide its one, each
// with a parameter count of 1.
TEST_F(Commands, WithAnEmptyTableShowAndHideSendOnlyTheAttribute) {
  Start("");
  m_host.Command("Show");
  m_host.Command("Hide");
  ASSERT_EQ(m_host.m_requests.size(), 3u);
  ExpectSetRequest(m_host.m_requests[0], "Flag", {});
  ExpectSetRequest(m_host.m_requests[1], "Commentary", {});
  ExpectSetRequest(m_host.m_requests[2], "Flag", {});
}

// The list also mixes line endings and has a blank line between its entries. Of "Alpha landing
// zone" only the first word is sent as the label. Six keys are named but 102 is stored once, so
// each request carries five objects.
TEST_F(Commands, ShowSetsMarkersThenCommentsAndHideClearsMarkersOnly) {
  // 102 is named twice: the later label replaces the first.
  Start("1) Alpha landing zone (101\\102\\103)\r\n\n2) Beta (102\\104\\105)\n");
  const MapContents params = {{"GameName", kServedGame}, {"Turn", "12"}, {"Command", "Show"}};
  EXPECT_EQ(ContentsOf(m_host.Command("Show")), params);  // the command's map comes back unchanged
  m_host.Command("Hide");
  ASSERT_EQ(m_host.m_requests.size(), 3u);
  const Texts flags = ExpectSetRequest(m_host.m_requests[0], "Flag",
                                       {"#101 On", "#102 On", "#103 On", "#104 On", "#105 On"});
  const Texts comments =
      ExpectSetRequest(m_host.m_requests[1], "Commentary",
                       {"#101 Alpha", "#102 Beta", "#103 Alpha", "#104 Beta", "#105 Beta"});
  EXPECT_EQ(KeysOf(comments), KeysOf(flags));  // both requests of a Show in one order
  ExpectSetRequest(m_host.m_requests[2], "Flag",
                   {"#101 Off", "#102 Off", "#103 Off", "#104 Off", "#105 Off"});
}

// A table that fills many buckets: every key once in each request, both
// requests of a Show in the same order, and each request given buckets for
// its entries, as the library's fixed bucket count needs.
TEST_F(Commands, ALargeTableGoesOutWholeInOneOrder) {
  std::string flagList;
  Texts on, comments;
  // Each line gives three keys, told apart by their prefix, so the table holds 9000. The label
  // changes from line to line and repeats after seven, which would show up a comment paired with
  // the wrong key.
  for (int line = 0; line < 3000; ++line) {
    const std::string n = std::to_string(line), label = "L" + std::to_string(line % 7);
    flagList += n + ") " + label + " (P" + n + "\\S" + n + "\\F" + n + ")\r\n";
    for (const char* prefix : {"#P", "#S", "#F"}) {
      on.push_back(prefix + n + " On");
      comments.push_back(prefix + n + " " + label);
    }
  }
  Start(flagList);
  std::vector<UINT> buckets;
  m_host.m_onRequest = [&buckets](CMapStringToString& request) {
    // Read while the request is still the module's live map, since the recorded copy keeps only
    // the entries.
    buckets.push_back(request.GetHashTableSize());
  };
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  const Texts flags = ExpectSetRequest(m_host.m_requests[0], "Flag", on);
  EXPECT_EQ(KeysOf(ExpectSetRequest(m_host.m_requests[1], "Commentary", comments)), KeysOf(flags));
  ASSERT_EQ(buckets.size(), 2u);
  // With 9000 objects a request has 9005 entries: the attribute and the objects make 9001
  // parameters, and four entries name the game, turn, function and count.
  for (size_t i = 0; i < buckets.size(); ++i) EXPECT_GE(buckets[i], m_host.m_requests[i].size());
}

// Leading spaces are skipped and reading stops at the first character that is not a digit, so "
// 12x" gives 12 and "abc" gives 0. A negative number wraps: -1 goes out as 4294967295, which also
// has to survive when it is given as such.
TEST_F(Commands, TheTurnIsConvertedAndSentAsAnUnsigned32BitNumber) {
  Start("1) A (k\\\\)\n");  // one key, "k"
  const struct {
    const char* text;
    const char* sent;
  } cases[] = {{"12", "12"}, {"  12x", "12"}, {"-1", "4294967295"},
               {"", "0"},    {"abc", "0"},    {"4294967295", "4294967295"}};
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + std::string(c.text) + '"');
    // Emptied for each case, so that index 0 below is the request of this case.
    m_host.m_requests.clear();
    m_host.Command("Hide", c.text);
    ASSERT_EQ(m_host.m_requests.size(), 1u);
    ExpectSetRequest(m_host.m_requests[0], "Flag", {"#k Off"}, c.sent);
  }
}

// Used as a format, "%%" would shrink to "%", and "%s" or "%n" would reach for arguments that were
// not passed. Each must arrive character for character, both as a key and as a label.
TEST_F(Commands, KeysAndLabelsAreNeverTakenAsFormats) {
  Start("1) %s%n (%d%s\\%n\\%%)\n");
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  ExpectSetRequest(m_host.m_requests[0], "Flag", {"#%d%s On", "#%n On", "#%% On"});
  ExpectSetRequest(m_host.m_requests[1], "Commentary", {"#%d%s %s%n", "#%n %s%n", "#%% %s%n"});
}

// The module looks for all three entries before it compares the game. That is why the last case,
// another game without a command, stays silent.
TEST_F(Commands, AMissingCommandEntryCausesNothing) {
  Start("1) A (101\\102\\103)\n");
  const Entries incomplete[] = {
      {{"Turn", "1"}, {"Command", "Show"}},
      {{"GameName", kServedGame}, {"Command", "Show"}},
      {{"GameName", kServedGame}, {"Turn", "1"}},
      {{"GameName", "elsewhere"}, {"Turn", "1"}},  // not even the wrong-game message
  };
  for (const Entries& given : incomplete) {
    CMapStringToString params;
    SetEntries(params, given);
    // Raised directly, because Command would fill in the entries that these cases leave out.
    m_host.Events().OnUserCommand(params);
    EXPECT_EQ(ContentsOf(params), ContentsOf(given));
  }
  EXPECT_TRUE(m_host.m_requests.empty());
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
}

// The game is compared with regard to case, and before the command is looked at: an unknown "Foo"
// gets the same message as "Show".
TEST_F(Commands, AnotherGameGetsTheWrongGameMessageForEveryCommand) {
  Start("1) A (101\\102\\103)\n");
  std::string otherCase = kServedGame;  // the served game's name, but capitalised
  // toupper is defined only for values of unsigned char and EOF, hence the cast of a possibly
  // negative char.
  otherCase[0] = static_cast<char>(toupper(static_cast<unsigned char>(otherCase[0])));
  for (const char* command : {"Show", "Foo"}) {
    // Cleared so that the single message expected below belongs to this command.
    m_host.m_messageBoxes.Clear();
    m_host.Command(command, "12", otherCase.c_str());
    m_host.ExpectOneMessage(WrongGameMessage());
  }
  EXPECT_TRUE(m_host.m_requests.empty());
}

// Neither case, a trailing space nor a shortened name is forgiven, and "1", the menu key of Show,
// is not a command. An unknown command for the served game is ignored without a message.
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
  // This map has no "DataManager" entry, unlike the one the host's Initialize passes. An old
  // "MenuItem" is overwritten and a foreign entry is kept.
  SetEntries(params, {{"MenuItem", "old"}, {"Other", "kept"}});
  m_host.Events().OnInitialize(params);
  EXPECT_EQ(
      ContentsOf(params),
      (MapContents{{"MenuItem", "Brindlecast"}, {"Other", "kept"}, {"1", "Show"}, {"2", "Hide"}}));
  m_host.Initialize();  // the request entry again, for the Show below
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  // 103 is in both lists and takes the later label B, while 101 and 102 keep A from the first
  // load.
  ExpectSetRequest(m_host.m_requests[1], "Commentary",
                   {"#101 A", "#102 A", "#103 B", "#104 B", "#105 B"});
}

// Loading stops at "[Settings]": the line before it is already stored and stays, the line after it
// is not read. The request entry is taken in spite of the failure, so Show still sends its
// requests.
TEST_F(Commands, AFailedLoadShowsTheMessageWritesNoMenuAndKeepsWhatWasStored) {
  m_folder.Write("BrindleCast.ini", "1) A (101\\102\\103)\n[Settings]\n2) B (104\\105\\106)\n");
  EXPECT_EQ(ContentsOf(m_host.Initialize()), WithContext({}));
  m_host.ExpectOneMessage(kLoadFailed);
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  ExpectSetRequest(m_host.m_requests[0], "Flag", {"#101 On", "#102 On", "#103 On"});
}

// A missing file gives the same message as a malformed one.
TEST_F(Commands, AMissingFlagListShowsTheMessage) {
  EXPECT_EQ(ContentsOf(m_host.Initialize()), WithContext({}));
  m_host.ExpectOneMessage(kLoadFailed);
}

// Without a request entry a Show for the served game has nowhere to send to and ends silently. The
// check of the game does not depend on it.
TEST_F(Commands, BeforeInitialisationRequestsAreDroppedButTheGameIsStillChecked) {
  m_host.Command("Show");
  EXPECT_TRUE(m_host.m_requests.empty());
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
  m_host.Command("Show", "1", "other");
  m_host.ExpectOneMessage(WrongGameMessage());
}

TEST_F(Commands, AShowThatReinitialisesDuringItsFirstRequestCommentsOnTheReloadedTable) {
  Start("1) A (101\\102\\103)\n");
  m_folder.Write("BrindleCast.ini", "1) B (102\\104\\105)\n");
  bool reentered = false;
  m_host.m_onRequest = [&](CMapStringToString&) {
    if (reentered) return;
    // Set before the call, so the module is initialised again during the first request only.
    reentered = true;
    m_host.Initialize();
  };
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  ExpectSetRequest(m_host.m_requests[0], "Flag", {"#101 On", "#102 On", "#103 On"});
  // The reload put 104 and 105 into the table and relabelled 102, so the comments cover five keys
  // where the markers covered three.
  ExpectSetRequest(m_host.m_requests[1], "Commentary",
                   {"#101 A", "#102 B", "#103 A", "#104 B", "#105 B"});
}

TEST_F(Commands, AShowInsideAShowIsServedLikeAnyOther) {
  Start("1) A (101\\102\\103)\n");
  int depth = 0;
  m_host.m_onRequest = [&](CMapStringToString&) {
    // The nested Hide sends a request of its own and so comes back into this callback. The depth
    // is then 1, which ends the nesting.
    if (depth++ == 0) m_host.Command("Hide", "7");
  };
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 3u);
  ExpectSetRequest(m_host.m_requests[1], "Flag", {"#101 Off", "#102 Off", "#103 Off"}, "7");
  // The outer Show goes on with its own turn, 12, although the Hide inside it ran with 7.
  ExpectSetRequest(m_host.m_requests[2], "Commentary", {"#101 A", "#102 A", "#103 A"});
}

// However the host rewrote the first request of a Show before it returned,
// the second holds exactly its own entries, in the first one's order.
TEST_F(Commands, TheSecondRequestOfAShowHoldsOnlyItsOwnEntriesWhateverTheHostWroteIntoTheFirst) {
  Start("1) Alpha (101\\102\\103)\n2) Beta (104\\105\\106)\n");
  const Texts on = {"#101 On", "#102 On", "#103 On", "#104 On", "#105 On", "#106 On"};
  const Texts comments = {"#101 Alpha", "#102 Alpha", "#103 Alpha",
                          "#104 Beta",  "#105 Beta",  "#106 Beta"};
  const struct {
    const char* what;
    std::function<void(CMapStringToString&)> write;
  } cases[] = {
      {"adds an entry", [](CMapStringToString& request) { request.SetAt("Result", "done"); }},
      {"changes values",
       [](CMapStringToString& request) {
         request.SetAt("GameName", "other");
         request.SetAt("Turn", "0");
         request.SetAt("Parameter.1", "Commentary");
         request.SetAt("Parameter.3", "#999 On");
       }},
      {"writes into a parameter's buffer",
       [](CMapStringToString& request) {
         CString& parameter = request["Parameter.2"];
         // The write goes straight into the string held by the map: "#101 On" would become "#X01
         // On". The number of entries and the keys of the map stay as they were.
         parameter.GetBuffer(0)[1] = 'X';
         parameter.ReleaseBuffer();
       }},
      {"empties it", [](CMapStringToString& request) { request.RemoveAll(); }},
      {"puts as many other entries in their place",
       [](CMapStringToString& request) {
         // The map holds 11 entries before and after, four fixed ones and seven parameters, so a
         // check of the count alone would not notice the exchange.
         const int count = request.GetCount();
         request.RemoveAll();
         for (int n = 0; n < count; ++n) request.SetAt(("Other." + std::to_string(n)).c_str(), "x");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_host.m_requests.clear();
    bool first = true;
    m_host.m_onRequest = [&](CMapStringToString& request) {
      // Only the first request is rewritten. Its recorded copy was taken earlier, so it can still
      // be checked for what the module sent.
      if (first) c.write(request);
      first = false;
    };
    m_host.Command("Show");
    ASSERT_EQ(m_host.m_requests.size(), 2u);
    const Texts flags = ExpectSetRequest(m_host.m_requests[0], "Flag", on);
    EXPECT_EQ(KeysOf(ExpectSetRequest(m_host.m_requests[1], "Commentary", comments)),
              KeysOf(flags));
  }
}

// A reload during the first request that gives every key another label
// leaves the table with as many entries as before: the comments follow the
// labels the table has now.
TEST_F(Commands, AShowWhoseFirstRequestRelabelsEveryKeyCommentsWithTheNewLabels) {
  Start("1) Alpha (101\\102\\103)\n");
  m_folder.Write("BrindleCast.ini", "1) Omega (103\\102\\101)\n");
  bool first = true;
  m_host.m_onRequest = [&](CMapStringToString&) {
    // Initialising sends no request, so this does not re-enter the callback although `first` is
    // cleared only afterwards.
    if (first) m_host.Initialize();
    first = false;
  };
  m_host.Command("Show");
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  ExpectSetRequest(m_host.m_requests[0], "Flag", {"#101 On", "#102 On", "#103 On"});
  ExpectSetRequest(m_host.m_requests[1], "Commentary", {"#101 Omega", "#102 Omega", "#103 Omega"});
}

TEST_F(Commands, AShowAfterAReloadFollowsTheReloadedTable) {
  Start("1) Alpha (101\\102\\103)\n");
  m_host.Command("Show");
  // The empty place after the last backslash adds no key, so the table grows by 104 alone.
  m_folder.Write("BrindleCast.ini", "1) Beta (102\\104\\)\n");
  m_host.Initialize();
  m_host.Command("Show");
  m_host.Command("Hide");
  // Two requests for each Show and one for the Hide: indices 2 and 3 are the second Show, 4 is the
  // Hide.
  ASSERT_EQ(m_host.m_requests.size(), 5u);
  const Texts flags =
      ExpectSetRequest(m_host.m_requests[2], "Flag", {"#101 On", "#102 On", "#103 On", "#104 On"});
  const Texts comments = ExpectSetRequest(m_host.m_requests[3], "Commentary",
                                          {"#101 Alpha", "#102 Beta", "#103 Alpha", "#104 Beta"});
  EXPECT_EQ(KeysOf(comments), KeysOf(flags));
  ExpectSetRequest(m_host.m_requests[4], "Flag", {"#101 Off", "#102 Off", "#103 Off", "#104 Off"});
}

}  // namespace
