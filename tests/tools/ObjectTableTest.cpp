// The host's object table: every key its own object, in the order the keys
// became known, also for keys made to share one std::hash value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectTable.h"
#include "StdHashKeys.h"

namespace {

// Each pass adds one crafted key and then one random key, so crafted[i] must stand at position 2 *
// i and random[i] at 2 * i + 1.
TEST(ObjectTable, KeepsKeysMadeToCollideApartFromEachOtherAndFromRandomOnes) {
  const size_t count = 20000;
  const std::vector<std::string> crafted = StdHashCollidingKeys(count, 240);
  const std::vector<std::string> random = StdHashRandomKeys(count, 240);
  CObjectTable table;
  for (size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(table.AddGameObject(crafted[i], "game " + std::to_string(i)));
    // Starts as the opposite of the expected result, so the check shows that Touch itself sets it.
    bool added = false;
    table.Touch(random[i], added).comment = "named " + std::to_string(i);
    ASSERT_TRUE(added) << i;
  }
  ASSERT_EQ(table.GetCount(), 2 * count);
  for (size_t i = 0; i < count; ++i) {
    const HostObject* game = table.Find(crafted[i]);
    ASSERT_NE(game, nullptr) << i;
    EXPECT_EQ(game->name, "game " + std::to_string(i));
    EXPECT_TRUE(game->inGame);
    bool added = true;
    // The addresses are compared: touching a known key must give back the stored object, not a
    // second one with the same key.
    EXPECT_EQ(&table.Touch(random[i], added), table.Find(random[i]));
    EXPECT_FALSE(added);
    EXPECT_EQ(table.Find(random[i])->comment, "named " + std::to_string(i));
    EXPECT_EQ(table.Objects()[2 * i].key, crafted[i]);
    EXPECT_EQ(table.Objects()[2 * i + 1].key, random[i]);
  }
  EXPECT_FALSE(table.AddGameObject(crafted[7], "again"));
  EXPECT_EQ(table.Find(crafted[7])->name, "game 7");
  // A prefix of a stored key is a different key and must find nothing.
  EXPECT_EQ(table.Find(crafted[7].substr(0, 239)), nullptr);
  // Under std::hash the crafted keys would all share one slot.
  EXPECT_LE(table.LongestProbe(), 64u) << "slots one look-up reads";
}

TEST(ObjectTable, AMovedTableKeepsFindingItsObjects) {
  CObjectTable table;
  table.AddGameObject("101", "Alpha Prime");
  // The common standard libraries keep a short string such as "101" inside the string object and a
  // text of 100 characters on the heap, so a move treats the two keys differently.
  table.AddGameObject(std::string(100, 'k'), "Long");
  CObjectTable moved(std::move(table));
  ASSERT_NE(moved.Find("101"), nullptr);
  EXPECT_EQ(moved.Find("101")->name, "Alpha Prime");
  EXPECT_EQ(moved.Find(std::string(100, 'k'))->name, "Long");
  // The table moved from must also be fit to take new contents.
  table = std::move(moved);
  EXPECT_EQ(table.Find("101")->name, "Alpha Prime");
}

}  // namespace
