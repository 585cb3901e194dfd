// The description, through the loaded module.
#include <gtest/gtest.h>

#include "BrindleCastHost.h"
#include "Cp1251.h"
#include "MapContents.h"
#include "TestFiles.h"
#include "TestHost.h"

namespace {

// Compares what the module writes into the host's map for its description with one expected list
// that the tests share. The texts stand here in UTF-8 and are converted to Windows-1251, the
// encoding the module answers in. Each test builds its own host, and both sides go through
// ContentsOf before they are compared.
Entries Description() {
  return {{"Name", "BrindleCast"},
          {"Author", "Veno"},
          {"Company", "Talvera"},
          {"Version", Utf8ToCp1251("v.0.00a (полный писец)")},
          {"Date", "01/01/1900 ;))"},
          {"Description", Utf8ToCp1251("Демонстрация невозможности PlugIn'ов") + "\r\n" +
                              Utf8ToCp1251("Типа - дятлы навеяли")}};
}

TEST(About, GivesTheSixEntriesInWindows1251) {
  CBrindleCastHost host;
  EXPECT_EQ(ContentsOf(host.About()), ContentsOf(Description()));
  // Pins a few bytes outright, in case the converter itself were wrong.
  EXPECT_EQ(*Value(Description(), "Version"),
            "v.0.00a (\xEF\xEE\xEB\xED\xFB\xE9 \xEF\xE8\xF1\xE5\xF6)");
}

TEST(About, IsTheSameBeforeAndAfterAFailedInitialisation) {
  CScratchFolder folder;  // no flag list here: initialisation fails
  CBrindleCastHost host;
  EXPECT_EQ(ContentsOf(host.About()), ContentsOf(Description()));
  host.Initialize();
  // Exactly one message box shows that the initialisation ran and failed, so the comparison below
  // really is made after a failure.
  ASSERT_EQ(host.m_messageBoxes.Boxes().size(), 1u);
  EXPECT_EQ(ContentsOf(host.About()), ContentsOf(Description()));
  EXPECT_TRUE(host.m_requests.empty());
}

TEST(About, ReplacesItsOwnKeysAndLeavesTheOthers) {
  CBrindleCastHost host;
  // Two of the six written entries fall on keys already present, so three given entries become
  // seven: 3 + 6 - 2.
  const Entries after = host.About({{"Version", "old"}, {"Other", "kept"}, {"Name", "old"}});
  const MapContents expected = {{"Version", *Value(Description(), "Version")},
                                {"Other", "kept"},
                                {"Name", "BrindleCast"},
                                {"Author", "Veno"},
                                {"Company", "Talvera"},
                                {"Date", "01/01/1900 ;))"},
                                {"Description", *Value(Description(), "Description")}};
  EXPECT_EQ(ContentsOf(after), expected);
}

}  // namespace
