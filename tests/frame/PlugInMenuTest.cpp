// The frame's menu: one table names each command with its operation; the
// frame registers the menu and runs the command the host sends.
#include "PlugInApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CStringText.h"
#include "MapContents.h"
#include "TestHost.h"

namespace {

// A plug-in with a menu of three commands, recording what runs.
class CMenuApp : public CPlugInApp {
 public:
  // Each handler records a different word, so an entry of m_ran tells which operation the menu
  // chose as well as the arguments it received.
  void OnFirst(const CString& gameName, int nTurn) { Ran("First", gameName, nTurn); }
  void OnSecond(const CString& gameName, int nTurn) { Ran("Second", gameName, nTurn); }
  void OnThird(const CString& gameName, int nTurn) { Ran("Third", gameName, nTurn); }

  // Notes every question before answering it, so a test can tell a game that was refused from one
  // that was never asked about. Only "elsewhere" is refused.
  BOOL ServesGame(const CString& gameName) override {
    m_gamesAsked.push_back(Text(gameName));
    return gameName != "elsewhere";
  }

  std::vector<std::string> m_ran;  // "command game turn"
  std::vector<std::string> m_gamesAsked;

 private:
  void Ran(const char* command, const CString& gameName, int nTurn) {
    m_ran.push_back(std::string(command) + " " + Text(gameName) + " " + std::to_string(nTurn));
  }

  DECLARE_PLUGIN_MENU()
};

// The first text differs from its handler's name, so a match on "Run first" can only come from the
// text in the table.
BEGIN_PLUGIN_MENU(CMenuApp, "Menu")
  ON_PLUGIN_COMMAND("Run first", &CMenuApp::OnFirst)
  ON_PLUGIN_COMMAND("Second", &CMenuApp::OnSecond)
  ON_PLUGIN_COMMAND("Third", &CMenuApp::OnThird)
END_PLUGIN_MENU()

class CNoMenuApp : public CPlugInApp {
 public:
  // Serves every game, so a command that does not run here cannot be put down to a refused game.
  BOOL ServesGame(const CString&) override {
    ++m_gamesAsked;
    return TRUE;
  }
  int m_gamesAsked = 0;
};

// The entries of a command as the host sends it.
Entries Command(const char* command, const char* turn = "12", const char* game = "here") {
  CMapStringToString params;
  // The game goes before the turn and the command here, unlike in this function's own parameters.
  SetCommandEntries(params, game, turn, command);
  return EntriesOf(params);
}

TEST(PlugInMenu, RegisterMenuWritesTheCaptionAndEveryCommandInOrder) {
  CMenuApp app;
  CMapStringToString params;
  // The key "1" is one the menu writes itself, so its old value must give way to "Run first",
  // while "Other" must survive.
  params.SetAt("1", "stale");
  params.SetAt("Other", "kept");
  app.RegisterMenu(params);
  const Entries expected = {
      {"MenuItem", "Menu"}, {"1", "Run first"}, {"2", "Second"}, {"3", "Third"}, {"Other", "kept"}};
  EXPECT_EQ(ContentsOf(params), ContentsOf(expected));
}

TEST(PlugInMenu, TheCommandWhoseTextMatchesExactlyRunsWithTheGameAndTurn) {
  struct Case {
    Entries params;
    std::vector<std::string> ran;
  };
  // The turn is read as a leading number: "  -3x" gives -3, since the blanks are skipped and
  // reading stops at the x, and "abc" gives 0 yet the command still runs. "third" fails by its
  // case alone and "Run first " by its trailing blank.
  const Case cases[] = {
      {Command("Run first"), {"First here 12"}},
      {Command("Second", "  -3x"), {"Second here -3"}},
      {Command("Third", "abc"), {"Third here 0"}},
      {Command("third"), {}},
      {Command("Run first "), {}},
      {Command("Unknown"), {}},
      {Command(""), {}},
  };
  for (const Case& c : cases) {
    // A new app for each case, so m_ran holds only what this command ran.
    CMenuApp app;
    CMapStringToString params;
    SetEntries(params, c.params);
    app.OnUserCommand(params);
    EXPECT_EQ(app.m_ran, c.ran) << *Value(c.params, "Command");
    EXPECT_EQ(ContentsOf(params), ContentsOf(c.params)) << "left unchanged";
  }
}

TEST(PlugInMenu, AGameTheAppDoesNotServeStopsEveryCommandBeforeItIsCompared) {
  CMenuApp app;
  CMapStringToString params;
  SetEntries(params, Command("Second", "12", "elsewhere"));
  app.OnUserCommand(params);
  // No entry of the table has this text, yet the game must still be asked about, which shows that
  // the question comes before the comparison.
  SetEntries(params, Command("Unknown", "12", "elsewhere"));
  app.OnUserCommand(params);
  EXPECT_TRUE(app.m_ran.empty());
  // Two commands give two questions: the game is asked about once a command, not once for each
  // entry of the table compared.
  EXPECT_EQ(app.m_gamesAsked, (std::vector<std::string>{"elsewhere", "elsewhere"}));
}

TEST(PlugInMenu, ACommandMissingAKeyDoesNothingNotEvenAskTheGame) {
  for (const char* missing : {"GameName", "Turn", "Command"}) {
    CMenuApp app;
    CMapStringToString params;
    for (const auto& entry : Command("Second")) {
      // Copies a command that would otherwise run, less one key, so the missing key alone explains
      // why nothing happens.
      if (entry.first != missing) params.SetAt(entry.first.c_str(), entry.second.c_str());
    }
    app.OnUserCommand(params);
    EXPECT_TRUE(app.m_ran.empty()) << missing;
    EXPECT_TRUE(app.m_gamesAsked.empty()) << missing;
  }
}

TEST(PlugInMenu, WithoutAMenuNothingIsRegisteredOrRun) {
  CNoMenuApp app;
  CMapStringToString params;
  app.RegisterMenu(params);
  EXPECT_TRUE(params.IsEmpty());
  SetEntries(params, Command("Second"));
  app.OnUserCommand(params);
  // The command is complete and its game would be served, so a count of zero shows that the app
  // without a menu stops before asking.
  EXPECT_EQ(app.m_gamesAsked, 0);
  EXPECT_EQ(ContentsOf(params), ContentsOf(Command("Second")));
}

}  // namespace
