// The test host as plug-in authors' tests use it: its lookups for what a
// module wrote and sent, several modules in one host, and hosts made one
// inside another.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BrindleCastHost.h"
#include "BuiltModules.h"
#include "TestFiles.h"
#include "TestHost.h"

namespace {

// Exercises the lookups Value, Parameters and Menu on hand-made entries first, then one module
// sent commands, then several modules and hosts at once. A test that runs modules makes a host,
// initializes it, sends commands and reads what came back from m_requests and m_messageBoxes,
// often through those same lookups. Bad input to Parameters shows as a non-fatal failure of the
// running test, which the tests here catch and match by its text.
typedef std::vector<std::string> Texts;

TEST(TestHostLookups, ValueTellsAMissingKeyFromAnEmptyValue) {
  const Entries entries = {{"Name", "Hello"}, {"Empty", ""}};
  EXPECT_EQ(Value(entries, "Name"), "Hello");
  EXPECT_EQ(Value(entries, "Empty"), "");
  EXPECT_EQ(Value(entries, "name"), std::nullopt);  // keys compare exactly
  EXPECT_EQ(Value(Entries(), "Name"), std::nullopt);
}

TEST(TestHostLookups, ParametersAreTheOnesTheCountGives) {
  // Order comes from the number in the key, not from the place in the list: Parameter.2 stands
  // before Parameter.1 in the first case and still comes out second. In the second case a count of
  // 1 leaves Parameter.2 out.
  const struct {
    Entries request;
    Texts parameters;
  } cases[] = {
      {{{"Parameters.Count", "2"}, {"Parameter.2", "#7 On"}, {"Parameter.1", "Flag"}},
       {"Flag", "#7 On"}},
      {{{"Parameters.Count", "1"}, {"Parameter.1", "Flag"}, {"Parameter.2", "#7 On"}}, {"Flag"}},
      {{{"Parameters.Count", "0"}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parameters(c.request), c.parameters);
}

TEST(TestHostLookups, ParametersOfAMalformedRequestFailTheTest) {
  Texts parameters;
  EXPECT_NONFATAL_FAILURE(
      parameters = Parameters({{"Parameters.Count", "2"}, {"Parameter.1", "Flag"}}),
      "lacks \"Parameter.2\"");
  // The failure does not empty the result: the parameter found before the gap is still returned.
  EXPECT_EQ(parameters, Texts{"Flag"});
  // An empty count, a trailing letter, a sign and a leading blank are each refused, not read as
  // far as they go.
  for (const char* count : {"", "2x", "-1", " 2"}) {
    SCOPED_TRACE(std::string("count \"") + count + '"');
    EXPECT_NONFATAL_FAILURE(Parameters({{"Parameters.Count", count}, {"Parameter.1", "Flag"}}),
                            "no \"Parameters.Count\" that is a number");
  }
  EXPECT_NONFATAL_FAILURE(Parameters({{"Parameter.1", "Flag"}}), "(none)");
}

TEST(TestHostLookups, MenuIsTheCaptionAndTheEntriesFromOne) {
  // Entries are taken from 1 upwards until a number is missing: 1 and 3 without 2 give only First,
  // and 2 without 1 gives a caption with no entries. Without MenuItem there is no menu, even where
  // entry 1 exists.
  const struct {
    Entries initialized;
    std::optional<RegisteredMenu> menu;
  } cases[] = {
      {{{"MenuItem", "Tools"}, {"3", "Third"}, {"1", "First"}, {"2", "Second"}, {"Other", "x"}},
       RegisteredMenu{"Tools", {"First", "Second", "Third"}}},
      {{{"MenuItem", "Tools"}, {"1", "First"}, {"3", "Third"}}, RegisteredMenu{"Tools", {"First"}}},
      {{{"MenuItem", "Tools"}, {"2", "Second"}}, RegisteredMenu{"Tools", {}}},
      {{{"1", "First"}}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Menu(c.initialized), c.menu);
}

// A command goes to the host's game and turn, a new host's being the kit's
// own, and to those a call names.
TEST(TestHostCommands, GoToTheHostsGameAndTurnUnlessTheCallNamesOthers) {
  CTestHost host(ExampleModulePath());  // its Home sends one request in the command's game and turn
  host.Initialize();
  host.Command("Home");
  // The members are read at each Command, so a change made after Initialize counts from the next
  // call on.
  host.m_game = "mygame";
  host.m_turn = "7";
  host.Command("Home");
  host.Command("Home", "8");
  host.Command("Home", "9", "othergame");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {CTestHost::DefaultGame(), CTestHost::DefaultTurn()},
      {"mygame", "7"},
      {"mygame", "8"},
      {"othergame", "9"}};
  std::vector<std::pair<std::string, std::string>> sent;
  for (const RecordedRequest& request : host.m_requests) {
    sent.emplace_back(Value(request, "GameName").value_or("(none)"),
                      Value(request, "Turn").value_or("(none)"));
  }
  EXPECT_EQ(sent, expected);
}

TEST(TestHostModules, EachModuleOfTheHostGetsItsEventsAndIsNamedInItsRequests) {
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)\n");
  CBrindleCastHost host;  // BrindleCast
  CPlugInModule& example = host.Load(ExampleModulePath());
  ASSERT_EQ(host.ModuleCount(), 2u);
  EXPECT_EQ(&host.Module(1), &example);
  EXPECT_NE(ImageOf(host.Module()), ImageOf(example));

  EXPECT_EQ(Menu(host.Initialize()), (RegisteredMenu{"Brindlecast", {"Show", "Hide"}}));
  EXPECT_EQ(Menu(host.Initialize(example)), (RegisteredMenu{"Example", {"Home"}}));
  host.Command(example, "Home");
  host.Command("Hide");
  host.Command(example, "Hide");  // not the example's: it sends nothing
  // Three commands give two requests, in the order sent; the assertion ends the test before the
  // indexing below could run past the end.
  ASSERT_EQ(host.m_requests.size(), 2u);
  EXPECT_EQ(host.m_requests[0].sender, &example);
  EXPECT_EQ(Parameters(host.m_requests[0]), (Texts{"Flag", "#900 On"}));
  EXPECT_EQ(host.m_requests[1].sender, &host.Module());
  const Texts hidden = Parameters(host.m_requests[1]);
  // Four is "Flag" and one more for each of the three numbers the ini file lists under Alpha.
  ASSERT_EQ(hidden.size(), 4u);
  EXPECT_EQ(hidden[0], "Flag");

  EXPECT_EQ(Value(host.About(example), "Name"), "Example plug-in");
  EXPECT_EQ(Value(host.About(), "Name"), "BrindleCast");
  EXPECT_TRUE(host.m_messageBoxes.Boxes().empty());
}

TEST(TestHostModules, OnceANewerHostIsGoneTheOlderOneRecordsAgain) {
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", "1) Alpha (101)\n");
  CBrindleCastHost outer;
  outer.Initialize();
  {
    CTestHost inner(ExampleModulePath());
    inner.Initialize();
    inner.Command("Home");
    EXPECT_EQ(inner.m_requests.size(), 1u);
  }
  outer.Command("Hide");
  outer.Command("Show", "12", "othergame");  // the wrong game: a message box
  // Only Hide counts here: the inner host kept the request of its own Home, and Show gave a box
  // instead of a request.
  ASSERT_EQ(outer.m_requests.size(), 1u);
  EXPECT_EQ(outer.m_requests[0].sender, &outer.Module());
  EXPECT_EQ(outer.m_messageBoxes.Boxes().size(), 1u);
}

}  // namespace
