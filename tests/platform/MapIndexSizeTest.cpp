// InitHashTable sizes the index once: a map filled with the entries its hint
// was chosen for (the hint a fifth above them) never regrows it.
#include <MapDiagnostics.h>
#include <afxcoll.h>
#include <gtest/gtest.h>

#include <string>

TEST(MapIndexSize, AMapFilledAsPlannedKeepsTheIndexItWasGiven) {
  // Counts either side of where the index's size doubles.
  for (const UINT entries : {3u, 1004u, 1537u, 98305u, 100005u, 131073u}) {
    CMapStringToString map;
    map.InitHashTable(entries + entries / 5);
    const size_t planned = CMapStringToStringDiagnostics::IndexSize(map);
    for (UINT n = 0; n < entries; ++n) map[("Parameter." + std::to_string(n)).c_str()] = "v";
    EXPECT_EQ(CMapStringToStringDiagnostics::IndexSize(map), planned) << entries;
    EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(entries));
  }
}

TEST(MapIndexSize, TheMapStillGrowsPastItsHint) {
  CMapStringToString map;
  map.InitHashTable(17);
  for (int n = 0; n < 1000; ++n) map.SetAt(std::to_string(n).c_str(), "v");
  CString value;
  EXPECT_TRUE(map.Lookup("999", value));
  EXPECT_GE(CMapStringToStringDiagnostics::IndexSize(map) * 3, 1000u * 4);
}
