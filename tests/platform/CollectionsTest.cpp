#include <afxcoll.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "MapContents.h"
#include "TestHost.h"

namespace {

TEST(CMapStringToString, AWalkVisitsEachEntryOnceAndReplacingKeepsOneEntry) {
  CMapStringToString map;
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), static_cast<POSITION>(NULL));
  map.SetAt("103", "Gamma");
  map.SetAt("101", "Alpha");
  map.SetAt("102", "Beta");
  map.SetAt("101", "Delta");
  map["104"] = "Omega";
  map["103"] += "!";
  const Entries walked = EntriesOf(map);
  EXPECT_EQ(walked.size(), 4u);  // each key once: the set below would hide a second visit
  EXPECT_EQ(ContentsOf(walked),
            (MapContents{{"101", "Delta"}, {"102", "Beta"}, {"103", "Gamma!"}, {"104", "Omega"}}));
  EXPECT_EQ(EntriesOf(map), walked);  // every walk of an unchanged map is the same
  EXPECT_EQ(map.GetCount(), 4);
}

// The library's order is its own: neither the order of the keys nor the one
// they were stored in. Tests that relied on either would pass only here.
TEST(CMapStringToString, AWalkFollowsNeitherTheKeysNorTheirStoring) {
  CMapStringToString map;
  std::vector<std::string> stored;
  for (int n = 0; n < 100; ++n) {
    stored.push_back("P" + std::to_string(1000 + n));
    map.SetAt(stored.back().c_str(), "L");
  }
  std::vector<std::string> walked;
  for (const auto& entry : EntriesOf(map)) walked.push_back(entry.first);
  ASSERT_EQ(walked.size(), stored.size());
  EXPECT_NE(walked, stored);  // stored in the keys' order, too
  std::reverse(stored.begin(), stored.end());
  EXPECT_NE(walked, stored);
}

TEST(CMapStringToString, LooksUpExactKeysOnly) {
  CMapStringToString map;
  CString value("untouched");
  EXPECT_FALSE(map.Lookup("a", value));
  EXPECT_EQ(value, "untouched");
  map.SetAt("Key", "1");
  map.SetAt("", "empty key");
  EXPECT_FALSE(map.Lookup("key", value));
  EXPECT_FALSE(map.Lookup("Key ", value));
  EXPECT_TRUE(map.Lookup("Key", value));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(map.Lookup("", value));
  EXPECT_EQ(value, "empty key");
}

TEST(CMapStringToString, SetAtAcceptsAValueTakenFromTheMapItself) {
  CMapStringToString map;
  map.SetAt("a", "first");
  for (int i = 0; i < 100; ++i) {  // enough keys to take several blocks of elements
    CString key;
    key.Format("k%d", i);
    map.SetAt(key, map["a"]);
  }
  CString value;
  ASSERT_TRUE(map.Lookup("k99", value));
  EXPECT_EQ(value, "first");
}

TEST(CMapStringToString, RemoveAllEmptiesAndTheMapStaysUsable) {
  CMapStringToString map(1);
  map.SetAt("a", "1");
  map.SetAt("b", "2");
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), static_cast<POSITION>(NULL));
  CString value;
  EXPECT_FALSE(map.Lookup("a", value));
  map.SetAt("b", "3");
  EXPECT_EQ(ContentsOf(map), (MapContents{{"b", "3"}}));
}

// The map's entries, walked no further than its count: a chain that loops
// back on itself shows as a walk that has not ended, rather than one that never ends.
MapContents WalkedContents(const CMapStringToString& map) {
  MapContents contents;
  POSITION position = map.GetStartPosition();
  for (int i = 0; i < map.GetCount() && position != NULL; ++i) {
    CString key, value;
    map.GetNextAssoc(position, key, value);
    contents[static_cast<LPCTSTR>(key)] = static_cast<LPCTSTR>(value);
  }
  EXPECT_EQ(position, static_cast<POSITION>(NULL)) << "the walk goes on past the map's count";
  return contents;
}

// RemoveKey takes out one key, wherever it stands in its chain, and the rooms
// it leaves serve the next elements, one each, while the others stay as they are.
TEST(CMapStringToString, RemoveKeyTakesOutOneKeyOnly) {
  CMapStringToString map(4);
  map.InitHashTable(1);  // one chain: the key removed is first, last or between
  MapContents expected;
  for (const char* key : {"a", "b", "c", "d", "e", "f", "g"}) {
    map.SetAt(key, key);
    expected[key] = key;
  }
  EXPECT_FALSE(map.RemoveKey("x"));
  EXPECT_FALSE(map.RemoveKey("A"));
  for (const char* key : {"c", "a", "e"}) {
    EXPECT_TRUE(map.RemoveKey(key)) << key;
    expected.erase(key);
  }
  EXPECT_FALSE(map.RemoveKey("c"));
  EXPECT_EQ(map.GetCount(), 4);
  EXPECT_EQ(ContentsOf(map), expected);
  map.SetAt("c", "again");
  expected["c"] = "again";
  ASSERT_EQ(WalkedContents(map), expected);
  for (int i = 0; i < 10; ++i) {
    const std::string key = "n" + std::to_string(i);
    map.SetAt(key.c_str(), key.c_str());
    expected[key] = key;
    // A room handed out twice would tie the chain into a loop: stop before the next SetAt.
    ASSERT_EQ(WalkedContents(map), expected) << key;
  }
  EXPECT_EQ(map.GetCount(), 15);
  CMapStringToString empty;
  EXPECT_FALSE(empty.RemoveKey("a"));
}

TEST(CMapStringToString, HoldsAMillionEntries) {
  const int count = 1000000;
  CMapStringToString map(1000);
  map.InitHashTable(1200007);  // a prime a fifth above the count, as the library advises
  CString key, value;
  for (int i = 0; i < count; ++i) {
    key.Format("#%d", i);
    value.Format("v%d", i);
    map.SetAt(key, value);
  }
  ASSERT_EQ(map.GetCount(), count);
  for (int i = 0; i < count; i += 997) {
    key.Format("#%d", i);
    ASSERT_TRUE(map.Lookup(key, value)) << i;
    EXPECT_EQ(value, CString("v") + (static_cast<LPCTSTR>(key) + 1));
  }
  EXPECT_FALSE(map.Lookup("#-1", value));
  std::vector<bool> seen(count, false);
  int visited = 0, again = 0;
  for (POSITION pos = map.GetStartPosition(); pos != NULL; ++visited) {
    map.GetNextAssoc(pos, key, value);
    const int number = atoi(static_cast<LPCTSTR>(key) + 1);
    if (seen[number]) ++again;
    seen[number] = true;
  }
  EXPECT_EQ(visited, count);
  EXPECT_EQ(again, 0);
}

// The bucket count is the library's: 17 unless InitHashTable sets another
// before the first element, and the map never changes it by itself.
TEST(CMapStringToString, KeepsTheBucketCountItIsGiven) {
  CMapStringToString map;
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  for (int i = 0; i < 1000; ++i) map.SetAt(std::to_string(i).c_str(), "n");
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  EXPECT_EQ(map.GetCount(), 1000);

  CMapStringToString sized;
  sized.InitHashTable(1009);
  EXPECT_EQ(sized.GetHashTableSize(), 1009u);
  sized.InitHashTable(101, FALSE);  // again while empty: the last one counts
  EXPECT_EQ(sized.GetHashTableSize(), 101u);
  for (int i = 0; i < 5000; ++i) sized.SetAt(std::to_string(i).c_str(), "n");
  EXPECT_EQ(sized.GetHashTableSize(), 101u);
  CString value;
  EXPECT_TRUE(sized.Lookup("4999", value));
  // Emptied, it keeps its count and may be given another.
  sized.RemoveAll();
  EXPECT_EQ(sized.GetHashTableSize(), 101u);
  sized.InitHashTable(7);
  sized.SetAt("a", "1");
  EXPECT_EQ(sized.GetHashTableSize(), 7u);
  EXPECT_EQ(ContentsOf(sized), (MapContents{{"a", "1"}}));
}

// What the library asserts on stops the program here, so that a test sees it.
TEST(CMapStringToStringDeathTest, InitHashTableOnAMapWithElementsIsACallersError) {
  CMapStringToString map;
  map.SetAt("a", "1");
  EXPECT_DEATH_IF_SUPPORTED(map.InitHashTable(101), "InitHashTable on a map that holds elements");
  EXPECT_DEATH_IF_SUPPORTED(CMapStringToString().InitHashTable(0), "no buckets");
  EXPECT_DEATH_IF_SUPPORTED(CMapStringToString empty(0), "block size");
}

TEST(CMapStringToString, KeysAreCopiedAndValuesSharedOnlyWhenAssignedFromAText) {
  CMapStringToString map;
  const std::string longKey(100000, 'k');
  map.SetAt("short", "1");
  map.SetAt(longKey.c_str(), "2");
  map.SetAt((longKey + "x").c_str(), "3");
  EXPECT_EQ(ContentsOf(map), (MapContents{{"short", "1"}, {longKey, "2"}, {longKey + "x", "3"}}));
  // A label assigned to three keys is one text; SetAt copies the text it is given.
  const CString label("Alpha");
  map["P1"] = label;
  map["S1"] = label;
  map.SetAt("F1", label);
  CString value;
  ASSERT_TRUE(map.Lookup("S1", value));
  EXPECT_EQ(static_cast<LPCTSTR>(value), static_cast<LPCTSTR>(label));
  ASSERT_TRUE(map.Lookup("F1", value));
  EXPECT_NE(static_cast<LPCTSTR>(value), static_cast<LPCTSTR>(label));
  EXPECT_EQ(value, "Alpha");
  // The key is the map's own copy.
  const CString key("P1");
  map[key] = "changed";
  for (const auto& entry : EntriesOf(map))
    EXPECT_NE(entry.first.c_str(), static_cast<LPCTSTR>(key));
  EXPECT_EQ(static_cast<LPCTSTR>(label), std::string("Alpha"));
}

// Keys of every length that differ in a single byte, anywhere, stay apart.
TEST(CMapStringToString, TellsApartKeysThatDifferInOneByte) {
  CMapStringToString map;
  map.InitHashTable(1009);
  std::vector<std::string> keys;
  for (size_t length = 0; length <= 40; ++length) {
    const std::string base(length, 'a');
    keys.push_back(base);
    for (size_t at = 0; at < length; ++at) {
      std::string key = base;
      key[at] = '\xE1';  // 'a' with its high bit set
      keys.push_back(key);
    }
  }
  for (const std::string& key : keys) map.SetAt(key.c_str(), ("=" + key).c_str());
  ASSERT_EQ(map.GetCount(), static_cast<int>(keys.size()));
  CString value;
  for (const std::string& key : keys) {
    ASSERT_TRUE(map.Lookup(key.c_str(), value)) << key.size();
    EXPECT_EQ(std::string(value), "=" + key);
  }
  EXPECT_FALSE(map.Lookup(std::string(41, 'a').c_str(), value));
}

TEST(CStringList, WalksFromHeadToTail) {
  CStringList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), static_cast<POSITION>(NULL));
  // Each AddTail gives the position of the element it added, the tail, from
  // which GetNext reads that element and moves on to the end.
  const POSITION added[] = {list.AddTail("Flag"), list.AddTail(CString("#101 On")),
                            list.AddTail("")};
  EXPECT_FALSE(list.IsEmpty());
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(added[0], list.GetHeadPosition());
  const char* const texts[] = {"Flag", "#101 On", ""};
  for (size_t i = 0; i < 3; ++i) {
    POSITION pos = added[i];
    EXPECT_EQ(list.GetNext(pos), texts[i]) << i;
    EXPECT_EQ(pos, i < 2 ? added[i + 1] : static_cast<POSITION>(NULL)) << i;
  }
  std::vector<std::string> seen;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    seen.push_back(list.GetNext(pos).operator LPCTSTR());
  EXPECT_EQ(seen, (std::vector<std::string>{"Flag", "#101 On", ""}));
  // A const list hands out copies, as the library of this generation does.
  const CStringList& constant = list;
  POSITION head = constant.GetHeadPosition();
  static_assert(std::is_same<decltype(constant.GetNext(head)), CString>::value, "by value");
  EXPECT_EQ(constant.GetNext(head), "Flag");
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), static_cast<POSITION>(NULL));
}

TEST(CStringArray, AddsSetsAndReads) {
  CStringArray array;
  EXPECT_EQ(array.GetSize(), 0);
  EXPECT_EQ(array.Add("a"), 0);
  EXPECT_EQ(array.Add("b"), 1);
  array.SetAt(0, "c");
  array[1] += "d";
  EXPECT_EQ(array.GetAt(0), "c");
  EXPECT_EQ(array[1], "bd");
  EXPECT_EQ(array.GetSize(), 2);
  array.RemoveAll();
  EXPECT_EQ(array.GetSize(), 0);
}

}  // namespace
