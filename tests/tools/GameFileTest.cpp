// The game file of the stand-in host: keys and names, comments, odd lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFile.h"
#include "ProblemsOfAKind.h"
#include "TestFiles.h"

namespace {

std::vector<std::string> KeysAndNames(const CObjectTable& table) {
  std::vector<std::string> rows;
  for (const HostObject& object : table.Objects()) {
    EXPECT_TRUE(object.inGame);
    EXPECT_FALSE(object.flag);
    rows.push_back(object.key + "=" + object.name);
  }
  return rows;
}

TEST(GameFile, OneObjectPerLineWithCommentsAndBlankLines) {
  CObjectTable table;
  std::vector<std::string> problems;
  ParseGameFile(
      "# a comment\n"
      "101   Alpha Prime\n"
      "\n"
      "   # an indented comment\n"
      "102\tAlpha  Secundus \t\r\n"  // inner blanks kept, blanks and CR at the end dropped
      "  103 Alpha Minor\r\n"
      "104\n"  // no name
      "   \t \n"
      "\xCF\xF0 \xC8\xEC\xFF\n"  // Windows-1251 bytes kept as they are
      "105 last line without line end",
      table, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(KeysAndNames(table),
            (std::vector<std::string>{"101=Alpha Prime", "102=Alpha  Secundus", "103=Alpha Minor",
                                      "104=", "\xCF\xF0=\xC8\xEC\xFF",
                                      "105=last line without line end"}));
}

TEST(GameFile, AKeyListedAgainKeepsItsFirstName) {
  CObjectTable table;
  std::vector<std::string> problems;
  ParseGameFile("101 First\n102 Other\n101 Second\n", table, problems);
  EXPECT_EQ(KeysAndNames(table), (std::vector<std::string>{"101=First", "102=Other"}));
  EXPECT_EQ(
      problems,
      (std::vector<std::string>{"line 3: key \"101\" is listed again; its first name is kept"}));
}

// Of the keys listed again the first few are named and the rest counted, so
// that a file of millions of them costs no more to report than one.
TEST(GameFile, KeysListedAgainAreNamedUpToAFewAndCountedBeyond) {
  const size_t extra = 3;
  std::string text = "101 First\n";
  for (size_t i = 0; i < kProblemsOfAKindNamed + extra; ++i) text += "101 Again\n";
  CObjectTable table;
  std::vector<std::string> problems;
  ParseGameFile(text, table, problems);
  EXPECT_EQ(KeysAndNames(table), std::vector<std::string>{"101=First"});
  ASSERT_EQ(problems.size(), kProblemsOfAKindNamed + 1);
  EXPECT_EQ(problems[0], "line 2: key \"101\" is listed again; its first name is kept");
  EXPECT_EQ(problems[kProblemsOfAKindNamed - 1],
            "line " + std::to_string(kProblemsOfAKindNamed + 1) +
                ": key \"101\" is listed again; its first name is kept");
  EXPECT_EQ(problems.back(),
            "and " + std::to_string(extra) + " more keys listed again; their first names are kept");
}

TEST(GameFile, AFileThatCannotBeReadIsAnError) {
  CScratchFolder folder;
  CObjectTable table;
  std::vector<std::string> problems;
  std::string error;
  EXPECT_FALSE(LoadGameFile(folder.File("missing.txt"), table, problems, error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
  error.clear();
  EXPECT_FALSE(LoadGameFile(folder.Path(), table, problems, error));
  EXPECT_NE(error.find("is a folder"), std::string::npos);

  folder.Write("game.txt", "7 Seven\n");
  EXPECT_TRUE(LoadGameFile(folder.File("game.txt"), table, problems, error));
  EXPECT_EQ(KeysAndNames(table), (std::vector<std::string>{"7=Seven"}));
}

}  // namespace
