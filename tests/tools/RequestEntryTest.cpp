// The host's request entry: "Set" requests applied to the object table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProblemsOfAKind.h"
#include "RequestEntry.h"
#include "TestHost.h"

namespace {

// A "Set" request for vindoramo with its attribute and object parameters.
Entries SetRequest(const std::string& attribute, const std::vector<std::string>& parameters) {
  // The count includes the attribute, which is Parameter.1, so the object parameters start at
  // Parameter.2. Two of them, "#101 On" and "#102 On", give a Parameters.Count of 3 and the keys
  // Parameter.2 and Parameter.3.
  Entries entries = {{"GameName", "vindoramo"},
                     {"Turn", "12"},
                     {"Function", "Set"},
                     {"Parameters.Count", std::to_string(parameters.size() + 1)},
                     {"Parameter.1", attribute}};
  for (size_t i = 0; i < parameters.size(); ++i) {
    entries.emplace_back("Parameter." + std::to_string(i + 2), parameters[i]);
  }
  return entries;
}

// Works on its own copy, so a shared request such as kFlagOn stays as it was. An entry with the
// key gets the new value in place; without one the entry is appended.
Entries With(Entries entries, const std::string& key, const std::string& value) {
  for (auto& entry : entries) {
    if (entry.first == key) {
      entry.second = value;
      return entries;
    }
  }
  entries.emplace_back(key, value);
  return entries;
}

// Also works on a copy. The loop must end after the erase, which invalidates the iterator; a key
// that is not there leaves the request unchanged.
Entries Without(Entries entries, const std::string& key) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->first == key) {
      entries.erase(it);
      break;
    }
  }
  return entries;
}

// One object's state as a line, for comparing whole tables.
std::string Row(const HostObject& object) {
  // An object the game does not list has an empty name, so key 603 switched on reads
  // "603||added|on|".
  return object.key + "|" + object.name + "|" + (object.inGame ? "game" : "added") + "|" +
         (object.flag ? "on" : "off") + "|" + object.comment;
}

// Every test starts with a new table holding the game's objects 101 and 102, both unflagged and
// without a comment. They come first in Rows(), ahead of whatever a request adds.
class RequestEntry : public ::testing::Test {
 protected:
  RequestEntry() {
    m_table.AddGameObject("101", "Alpha Prime");
    m_table.AddGameObject("102", "Alpha Secundus");
  }

  // The entries pass through the map, so ApplyRequest cannot rely on the order they were listed
  // in. The table is kept between calls, so a second request in one test builds on the result of
  // the first.
  RequestOutcome Apply(const Entries& entries) {
    CMapStringToString request;
    SetEntries(request, entries);
    return ApplyRequest(request, "vindoramo", m_table);
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const HostObject& object : m_table.Objects()) rows.push_back(Row(object));
    return rows;
  }

  CObjectTable m_table;
};

TEST_F(RequestEntry, FlagSwitchesMarkersOnAndOff) {
  RequestOutcome outcome = Apply(SetRequest("Flag", {"#101 On", "#102 On"}));
  EXPECT_TRUE(outcome.problems.empty());
  EXPECT_EQ(outcome.function, "Set");
  EXPECT_EQ(outcome.attribute, "Flag");
  // The attribute is not counted here: Parameters.Count is 3 for this request, the outcome says 2.
  EXPECT_EQ(outcome.parameters, 2u);
  EXPECT_EQ(outcome.applied, 2u);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"101|Alpha Prime|game|on|", "102|Alpha Secundus|game|on|"}));

  // Only 102 is named, so 101 must keep the flag the first request gave it.
  outcome = Apply(SetRequest("Flag", {"#102 Off"}));
  EXPECT_TRUE(outcome.problems.empty());
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"101|Alpha Prime|game|on|", "102|Alpha Secundus|game|off|"}));
}

TEST_F(RequestEntry, CommentaryTakesTheTextAfterTheLastBlankAsTheComment) {
  const RequestOutcome outcome =
      Apply(SetRequest("Commentary", {"#101 Alpha", "#102 \xC1\xE5\xF2\xE0", "#101 Beta"}));
  EXPECT_TRUE(outcome.problems.empty());
  // Parameters are counted, not objects: 101 is named twice and counts twice.
  EXPECT_EQ(outcome.applied, 3u);
  // Later parameters win; the markers are left alone.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"101|Alpha Prime|game|off|Beta",
                                              "102|Alpha Secundus|game|off|\xC1\xE5\xF2\xE0"}));
}

TEST_F(RequestEntry, KeysWithBlanksTabsAndHighBytesReachTheirOwnObjects) {
  // The flag list gives keys such as these: "1) Alpha (a b\c\td\xCF\xF0 )".
  RequestOutcome outcome =
      Apply(SetRequest("Flag", {"#a b On", "#a On", "#c\td On", "#\xCF\xF0  On", "#  Off"}));
  // The streamed message is evaluated only when the check fails, so problems[0] is not read while
  // the list is empty.
  EXPECT_TRUE(outcome.problems.empty()) << outcome.problems[0];
  EXPECT_EQ(outcome.added, 5u);
  outcome = Apply(SetRequest("Commentary", {"#a b Alpha", "#a Beta", "#\xCF\xF0  Gamma"}));
  EXPECT_TRUE(outcome.problems.empty()) << outcome.problems[0];
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"101|Alpha Prime|game|off|", "102|Alpha Secundus|game|off|",
                                      "a b||added|on|Alpha", "a||added|on|Beta", "c\td||added|on|",
                                      "\xCF\xF0 ||added|on|Gamma", " ||added|off|"}));
}

TEST_F(RequestEntry, KeysTheGameDoesNotListAreAddedInTheOrderNamed) {
  const RequestOutcome outcome = Apply(SetRequest("Flag", {"#603 On", "#101 On", "#604 Off"}));
  EXPECT_TRUE(outcome.problems.empty());
  // 101 is already in the table, so only 603 and 604 count as added, though all three parameters
  // apply.
  EXPECT_EQ(outcome.added, 2u);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"101|Alpha Prime|game|on|", "102|Alpha Secundus|game|off|",
                                      "603||added|on|", "604||added|off|"}));
  // Named again, it is the same object.
  EXPECT_EQ(Apply(SetRequest("Commentary", {"#603 Zeta"})).added, 0u);
  EXPECT_EQ(m_table.Find("603")->comment, "Zeta");
}

TEST_F(RequestEntry, KeysAndValuesAreTakenLiterally) {
  // Texts the plug-in controls: never a format, never trimmed or folded.
  const RequestOutcome outcome =
      Apply(SetRequest("Commentary", {"#%s%n %n%s%x", "#A\\b\xCF \xD0\xE0\x01"}));
  EXPECT_TRUE(outcome.problems.empty());
  ASSERT_NE(m_table.Find("%s%n"), nullptr);
  EXPECT_EQ(m_table.Find("%s%n")->comment, "%n%s%x");
  ASSERT_NE(m_table.Find("A\\b\xCF"), nullptr);
  EXPECT_EQ(m_table.Find("A\\b\xCF")->comment, "\xD0\xE0\x01");
  // The same key with a small letter is not found: keys are compared byte for byte.
  EXPECT_EQ(m_table.Find("a\\b\xCF"), nullptr);
}

TEST_F(RequestEntry, MalformedParametersAreSkippedAndTheRestApplied) {
  // In order: no "#", no blank, an empty key, a flag in the wrong case, a blank at the end, a tab
  // in place of the blank, and an empty text. "#101 On " splits into the key "101 On" and an empty
  // flag; the rows below show that no object is added for such a key.
  const RequestOutcome outcome = Apply(SetRequest(
      "Flag", {"101 On", "#101", "# On", "#101 on", "#101 On ", "#101\tOn", "", "#102 On"}));
  EXPECT_EQ(outcome.parameters, 8u);
  EXPECT_EQ(outcome.applied, 1u);
  ASSERT_EQ(outcome.problems.size(), 7u);
  // The number in the message is that of the request entry: the first object parameter is
  // Parameter.2.
  EXPECT_NE(outcome.problems[0].find("Parameter.2 \"101 On\""), std::string::npos);
  EXPECT_NE(outcome.problems[3].find("\"On\" or \"Off\""), std::string::npos);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"101|Alpha Prime|game|off|", "102|Alpha Secundus|game|on|"}));
}

// Of the parameters that cannot be applied, of each kind the first few are
// named and the rest counted; the others still apply.
TEST_F(RequestEntry, ProblemsOfOneKindAreNamedUpToAFewAndCountedBeyond) {
  // With N for kProblemsOfAKindNamed, N + 2 parameters have a bad form and N + 4 a bad flag. N of
  // each kind are named, and one line for each kind counts the other 2 and 4, which makes 2 * N +
  // 2 problems. Both counting lines come after all the named ones.
  std::vector<std::string> parameters;
  for (size_t i = 0; i < kProblemsOfAKindNamed + 2; ++i) parameters.push_back("bad");
  for (size_t i = 0; i < kProblemsOfAKindNamed + 4; ++i) parameters.push_back("#101 on");
  parameters.push_back("#102 On");
  const RequestOutcome outcome = Apply(SetRequest("Flag", parameters));
  EXPECT_EQ(outcome.applied, 1u);
  ASSERT_EQ(outcome.problems.size(), 2 * kProblemsOfAKindNamed + 2);
  EXPECT_EQ(outcome.problems[kProblemsOfAKindNamed * 2],
            "and 2 more parameters not of the form \"#<key> <value>\"");
  EXPECT_EQ(outcome.problems.back(), "and 4 more flags neither \"On\" nor \"Off\"");
  EXPECT_EQ(m_table.Find("102")->flag, true);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest demands.
struct SkippedCase {
  const char* name;
  Entries request;
  const char* problem;  // part of the problem reported
};

class SkippedRequests : public RequestEntry, public ::testing::WithParamInterface<SkippedCase> {};

// The whole table is compared, because most cases also name 603, which the game does not list: an
// object added before the request is refused would show up as an extra row.
TEST_P(SkippedRequests, ChangeNothingAndSayWhy) {
  const RequestOutcome outcome = Apply(GetParam().request);
  EXPECT_EQ(outcome.applied, 0u);
  EXPECT_EQ(outcome.added, 0u);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"101|Alpha Prime|game|off|",
                                              "102|Alpha Secundus|game|off|"}));
  bool found = false;
  // The text is looked for in every problem, so a case may report others besides the one it is
  // about.
  for (const std::string& problem : outcome.problems) {
    found = found || problem.find(GetParam().problem) != std::string::npos;
  }
  EXPECT_TRUE(found) << "no problem mentions: " << GetParam().problem;
}

// A request that is valid as it stands, so each case built from it fails for its one change. It
// must be defined before kSkippedCases, since objects in one source file are initialized in the
// order of their definitions.
const Entries kFlagOn = SetRequest("Flag", {"#101 On", "#603 On"});

// The count takes decimal digits only: a sign, a leading blank or a trailing letter refuses the
// whole request. 99999999999999999999 is all digits but exceeds the largest 64-bit value,
// 18446744073709551615. A count of 0 leaves even Parameter.1 uncounted, so it reads as a request
// without an attribute.
const SkippedCase kSkippedCases[] = {
    {"UnknownAttribute", SetRequest("Colour", {"#101 Red"}), "unknown attribute \"Colour\""},
    {"AttributeCase", SetRequest("flag", {"#101 On"}), "unknown attribute \"flag\""},
    {"UnknownFunction", With(kFlagOn, "Function", "Get"), "unknown function \"Get\""},
    {"NoFunction", Without(kFlagOn, "Function"), "no \"Function\""},
    {"OtherGame", With(kFlagOn, "GameName", "othergame"), "for the game \"othergame\""},
    {"NoGame", Without(kFlagOn, "GameName"), "no \"GameName\""},
    {"NoCount", Without(kFlagOn, "Parameters.Count"), "no \"Parameters.Count\""},
    {"CountNotANumber", With(kFlagOn, "Parameters.Count", "3x"), "\"Parameters.Count\" \"3x\""},
    {"CountSigned", With(kFlagOn, "Parameters.Count", "-3"), "\"Parameters.Count\" \"-3\""},
    {"CountBlank", With(kFlagOn, "Parameters.Count", " 3"), "\"Parameters.Count\" \" 3\""},
    {"CountTooLong", With(kFlagOn, "Parameters.Count", "99999999999999999999"),
     "is not an unsigned decimal number"},
    {"CountZero", With(kFlagOn, "Parameters.Count", "0"), "no attribute"},
    {"NoAttribute", Without(kFlagOn, "Parameter.1"), "no attribute"},
};

INSTANTIATE_TEST_SUITE_P(Requests, SkippedRequests, ::testing::ValuesIn(kSkippedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestEntry, CountAndParametersThatDisagreeAreReported) {
  // Fewer parameters than counted: the ones there apply, the gaps are named.
  Entries request = SetRequest("Flag", {"#101 On"});
  // The largest 32-bit count, with only Parameter.1, Parameter.2 and Parameter.5 present. Each gap
  // must come out as one range; a step or a message for each missing number would mean some four
  // billion of them.
  request = With(request, "Parameters.Count", "4294967295");
  request.emplace_back("Parameter.5", "#102 On");
  RequestOutcome outcome = Apply(request);
  EXPECT_EQ(outcome.applied, 2u);
  ASSERT_EQ(outcome.problems.size(), 2u);
  EXPECT_EQ(outcome.problems[0], "Parameter.3 to Parameter.4 are missing");
  EXPECT_EQ(outcome.problems[1], "Parameter.6 to Parameter.4294967295 are missing");

  // More parameters than counted: the ones beyond the count are ignored.
  m_table = CObjectTable();
  // The new table lacks the fixture's two objects, so finding no 102 afterwards proves that its
  // parameter was never applied. A count of 2 covers the attribute and Parameter.2, which leaves
  // Parameter.3 beyond it.
  request = With(SetRequest("Flag", {"#101 On", "#102 On"}), "Parameters.Count", "2");
  outcome = Apply(request);
  EXPECT_EQ(outcome.applied, 1u);
  ASSERT_EQ(outcome.problems.size(), 1u);
  EXPECT_NE(outcome.problems[0].find("beyond \"Parameters.Count\" 2"), std::string::npos);
  EXPECT_EQ(m_table.Find("102"), nullptr);
}

TEST_F(RequestEntry, UnexpectedEntriesAndOddTurnsAreReportedButTheRequestApplies) {
  // An odd Turn is only reported, whereas an odd Parameters.Count stops the request.
  // "Parameter.01" is not taken as another spelling of Parameter.1, so its "#102 On" must leave
  // 102 unflagged.
  Entries request = With(SetRequest("Flag", {"#101 On"}), "Turn", "-1");
  request.emplace_back("Parameter.01", "#102 On");
  request.emplace_back("Extra", "x");
  const RequestOutcome outcome = Apply(request);
  EXPECT_EQ(outcome.applied, 1u);
  ASSERT_EQ(outcome.problems.size(), 3u);
  // Named by their bytes, whatever order the map walks them in.
  EXPECT_EQ(outcome.problems[0], "unexpected entry \"Extra\" ignored");
  EXPECT_EQ(outcome.problems[1], "unexpected entry \"Parameter.01\" ignored");
  EXPECT_EQ(outcome.problems[2], "\"Turn\" \"-1\" is not an unsigned decimal number");
  EXPECT_TRUE(m_table.Find("101")->flag);
  EXPECT_FALSE(m_table.Find("102")->flag);
}

TEST(OrderedRequestEntries, FollowTheMessageWhateverOrderTheMapWalks) {
  // The expected order is the four leading entries, the parameters by number, then the rest by
  // their bytes. Parameter.10 follows Parameter.9, though by bytes it would come before
  // Parameter.2; Parameter.02, with its leading zero, is no numbered parameter and falls between
  // Alpha and Zeta.
  const Entries given = {{"Parameter.10", "#c On"},
                         {"Zeta", "z"},
                         {"Turn", "1"},
                         {"Parameter.2", "#a On"},
                         {"Parameters.Count", "10"},
                         {"Alpha", "a"},
                         {"Parameter.1", "Flag"},
                         {"Function", "Set"},
                         {"Parameter.9", "#b On"},
                         {"Parameter.02", "x"},
                         {"GameName", "vindoramo"}};
  CMapStringToString request;
  SetEntries(request, given);
  std::vector<std::string> shown;
  for (const RequestEntryText& entry : OrderedRequestEntries(request)) {
    shown.push_back(std::string(entry.key) + "=" + std::string(entry.value));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "GameName=vindoramo", "Turn=1", "Function=Set", "Parameters.Count=10",
                       "Parameter.1=Flag", "Parameter.2=#a On", "Parameter.9=#b On",
                       "Parameter.10=#c On", "Alpha=a", "Parameter.02=x", "Zeta=z"}));
}

// For a case that is not valid, key and value are placeholders and are not compared.
struct SplitCase {
  const char* parameter;
  bool valid;
  const char* key;
  const char* value;
};

TEST(SplitSetParameter, KeyRunsToTheLastBlankAndTheValueIsTheRest) {
  // Only a blank separates, never a tab, and the key must not be empty: "# On" has its only blank
  // right after "#" and fails, while "#  On" leaves a blank as the key. An empty value is valid at
  // this level, as in "#101 "; refusing it as a flag is left to ApplyRequest.
  const SplitCase cases[] = {
      {"#101 On", true, "101", "On"},
      {"#a b On", true, "a b", "On"},
      {"#a  b On", true, "a  b", "On"},
      {"#a b  c ", true, "a b  c", ""},
      {"#  On", true, " ", "On"},
      {"#\xCF\xF0\t\xFF On", true, "\xCF\xF0\t\xFF", "On"},
      {"#101 ", true, "101", ""},
      {"##1 x", true, "#1", "x"},
      {"#101\tOn x", true, "101\tOn", "x"},
      {"#101\tOn", false, "", ""},
      {"#101", false, "", ""},
      {"# On", false, "", ""},
      {"#", false, "", ""},
      {"", false, "", ""},
      {"101 On", false, "", ""},
      {" #101 On", false, "", ""},
  };
  for (const SplitCase& c : cases) {
    std::string key, value;
    EXPECT_EQ(SplitSetParameter(c.parameter, key, value), c.valid) << c.parameter;
    // What a failed split leaves in key and value is not part of the test.
    if (!c.valid) continue;
    EXPECT_EQ(key, c.key) << c.parameter;
    EXPECT_EQ(value, c.value) << c.parameter;
  }
}

}  // namespace
