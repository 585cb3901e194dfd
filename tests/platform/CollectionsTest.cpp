#include <afxcoll.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestHost.h"

namespace {

TEST(CMapStringToString, WalksInInsertionOrderAndReplacesInPlace) {
  CMapStringToString map;
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), static_cast<POSITION>(NULL));
  map.SetAt("103", "Gamma");
  map.SetAt("101", "Alpha");
  map.SetAt("102", "Beta");
  map.SetAt("101", "Delta");  // keeps its place
  map["104"] = "Omega";
  map["103"] += "!";
  const Entries expected = {{"103", "Gamma!"}, {"101", "Delta"}, {"102", "Beta"}, {"104", "Omega"}};
  EXPECT_EQ(EntriesOf(map), expected);
  EXPECT_EQ(EntriesOf(map), expected);  // every walk of an unchanged map is the same
  EXPECT_EQ(map.GetCount(), 4);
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
  for (int i = 0; i < 100; ++i) {  // enough insertions to grow the index in between
    CString key;
    key.Format("k%d", i);
    map.SetAt(key, map["a"]);
  }
  CString value;
  ASSERT_TRUE(map.Lookup("k99", value));
  EXPECT_EQ(value, "first");
}

TEST(CMapStringToString, RemoveAllEmptiesAndTheMapStaysUsable) {
  CMapStringToString map;
  map.SetAt("a", "1");
  map.SetAt("b", "2");
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  CString value;
  EXPECT_FALSE(map.Lookup("a", value));
  map.SetAt("b", "3");
  EXPECT_EQ(EntriesOf(map), (Entries{{"b", "3"}}));
}

TEST(CMapStringToString, AWalkStopsWhenTheMapIsEmptiedUnderIt) {
  CMapStringToString map;
  map.SetAt("a", "1");
  map.SetAt("b", "2");
  POSITION pos = map.GetStartPosition();
  CString key, value;
  map.GetNextAssoc(pos, key, value);
  ASSERT_NE(pos, static_cast<POSITION>(NULL));
  map.RemoveAll();
  map.GetNextAssoc(pos, key, value);
  EXPECT_EQ(pos, static_cast<POSITION>(NULL));
}

TEST(CMapStringToString, HoldsAMillionEntries) {
  const int count = 1000000;
  CMapStringToString map;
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
  int visited = 0;
  bool inOrder = true;
  for (POSITION pos = map.GetStartPosition(); pos != NULL; ++visited) {
    map.GetNextAssoc(pos, key, value);
    CString expected;
    expected.Format("#%d", visited);
    inOrder = inOrder && key == expected;
  }
  EXPECT_EQ(visited, count);
  EXPECT_TRUE(inOrder);
}

TEST(CMapStringToString, InitHashTableIsAHintThatChangesNoContent) {
  CMapStringToString map;
  map.InitHashTable(100003);
  map.SetAt("b", "1");
  map.InitHashTable(7);  // too late: a map with entries keeps its index
  for (int i = 0; i < 300; ++i) map.SetAt(std::to_string(i).c_str(), "n");
  EXPECT_EQ(map.GetCount(), 301);
  EXPECT_EQ(EntriesOf(map).front(), Entries::value_type("b", "1"));
}

TEST(CMapStringToString, KeepsKeysOfAnyLengthAndSharesValues) {
  CMapStringToString map;
  const std::string longKey(100000, 'k');  // longer than any block of key texts
  map.SetAt("short", "1");
  map.SetAt(longKey.c_str(), "2");
  map.SetAt((longKey + "x").c_str(), "3");
  map.SetAt("after", "4");
  EXPECT_EQ(EntriesOf(map),
            (Entries{{"short", "1"}, {longKey, "2"}, {longKey + "x", "3"}, {"after", "4"}}));
  // A label stored under three keys is one text.
  const CString label("Alpha");
  map["P1"] = label;
  map["S1"] = label;
  map["F1"] = label;
  CString value;
  ASSERT_TRUE(map.Lookup("S1", value));
  EXPECT_EQ(static_cast<LPCTSTR>(value), static_cast<LPCTSTR>(label));
}

// The hash reads keys a word at a time and the index keeps a part of it: keys
// of every length that differ in a single byte, anywhere, must stay apart.
TEST(CMapStringToString, TellsApartKeysThatDifferInOneByte) {
  CMapStringToString map;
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
  ASSERT_EQ(map.GetCount(), static_cast<INT_PTR>(keys.size()));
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
  list.AddTail("Flag");
  list.AddTail(CString("#101 On"));
  list.AddTail("");
  EXPECT_EQ(list.GetCount(), 3);
  std::vector<std::string> seen;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    seen.push_back(list.GetNext(pos).operator LPCTSTR());
  EXPECT_EQ(seen, (std::vector<std::string>{"Flag", "#101 On", ""}));
  list.RemoveAll();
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
