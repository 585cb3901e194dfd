#include "BrindleCastAppSeam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "Bytes.h"
#include "MapContents.h"
#include "TestFiles.h"

namespace {

class LoadFlagsTest : public ::testing::Test {
 protected:
  // Writes the flag list under its usual name and loads it.
  BOOL Load(const std::string& bytes, const char* name = "BrindleCast.ini") {
    m_folder.Write(name, bytes);
    return m_app.LoadFlags(name);
  }

  MapContents Table() const { return ContentsOf(m_app.m_mapFlags); }

  CScratchFolder m_folder;
  CBrindleCastAppSeam m_app;
};

const char kTwoRecords[] = "1) Alpha (101\\102\\103)\r\n2) Beta (201\\202\\203)\r\n";
const MapContents kTwoRecordsTable = {{"101", "Alpha"}, {"102", "Alpha"}, {"103", "Alpha"},
                                      {"201", "Beta"},  {"202", "Beta"},  {"203", "Beta"}};

TEST_F(LoadFlagsTest, StoresTheLabelUnderEachKey) {
  EXPECT_TRUE(Load("7) Alpha landing zone (c\\b\\a)\n"));
  EXPECT_EQ(Table(), (MapContents{{"c", "Alpha"}, {"b", "Alpha"}, {"a", "Alpha"}}));
}

TEST_F(LoadFlagsTest, StoresOnlyTheKeysALineYields) {
  EXPECT_TRUE(
      Load("1) Alpha\n"
           "2) Beta(301\\302\\303)\n"
           "3) Gamma (401)\n"
           "4) Delta (501\\502)\n"
           "5) Eps ( 601\\\\603)\n"
           "6) Zeta ()\n"
           "7) Eta (x\\x\\x)\n"));
  EXPECT_EQ(Table(), (MapContents{{"401)", "Gamma"},
                                  {"501", "Delta"},
                                  {"502)", "Delta"},
                                  {" 601", "Eps"},
                                  {")", "Zeta"},
                                  {"x", "Eta"}}));
}

TEST_F(LoadFlagsTest, AnEmptyFileLoadsAndStoresNothing) {
  EXPECT_TRUE(Load(""));
  EXPECT_TRUE(Table().empty());
}

TEST_F(LoadFlagsTest, EmptyLinesAreSkipped) {
  EXPECT_TRUE(Load("\n\r\n1) Alpha (101\\\\)\n\n\r\n2) Beta (201\\\\)\n\n"));
  EXPECT_EQ(Table(), (MapContents{{"101", "Alpha"}, {"201", "Beta"}}));
}

TEST_F(LoadFlagsTest, LinesEndWithCrLfOrLfAndALoneCrIsPartOfTheLine) {
  const struct {
    const char* what;
    std::string file;
    MapContents table;
  } cases[] = {
      {"CR LF",
       "1) A (1\\2\\3\r\n2) B (4\\5\\6\r\n",
       {{"1", "A"}, {"2", "A"}, {"3", "A"}, {"4", "B"}, {"5", "B"}, {"6", "B"}}},
      {"LF",
       "1) A (1\\2\\3\n2) B (4\\5\\6\n",
       {{"1", "A"}, {"2", "A"}, {"3", "A"}, {"4", "B"}, {"5", "B"}, {"6", "B"}}},
      {"mixed",
       "1) A (1\\2\\3\n2) B (4\\5\\6\r\n",
       {{"1", "A"}, {"2", "A"}, {"3", "A"}, {"4", "B"}, {"5", "B"}, {"6", "B"}}},
      {"lone CR inside", "1) A (1\\2\\3\r4)\n", {{"1", "A"}, {"2", "A"}, {"3\r4", "A"}}},
      {"lone CR at the end", "1) A (1\\2\\3\r", {{"1", "A"}, {"2", "A"}, {"3\r", "A"}}},
      {"CR CR LF", "1) A (1\\2\\3\r\r\n", {{"1", "A"}, {"2", "A"}, {"3\r", "A"}}},
      {"last line without a line end",
       "1) A (1\\2\\3\n2) B (4\\5\\6",
       {{"1", "A"}, {"2", "A"}, {"3", "A"}, {"4", "B"}, {"5", "B"}, {"6", "B"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CBrindleCastAppSeam app;
    m_folder.Write("BrindleCast.ini", c.file);
    EXPECT_TRUE(app.LoadFlags("BrindleCast.ini"));
    EXPECT_EQ(ContentsOf(app.m_mapFlags), c.table);
  }
}

TEST_F(LoadFlagsTest, CtrlZEndsTheText) {
  EXPECT_TRUE(
      Load("1) Alpha (101\\\\)\n2) Beta (20\x1A"
           "1\\\\)\n3) Gamma (301\\\\)\n"));
  EXPECT_EQ(Table(), (MapContents{{"101", "Alpha"}, {"20", "Beta"}}));
  // Whatever follows the Ctrl-Z is not read, not even a line that would be rejected.
  CBrindleCastAppSeam second;
  m_folder.Write("second.ini", std::string(kTwoRecords) + "\x1A" + "[Settings]\n");
  EXPECT_TRUE(second.LoadFlags("second.ini"));
  EXPECT_EQ(ContentsOf(second.m_mapFlags), kTwoRecordsTable);
}

TEST_F(LoadFlagsTest, ARejectedLineStopsTheLoadAndKeepsWhatCameBefore) {
  const char* rejected[] = {"[Settings]", "   ", ")Alpha (1\\2\\3)", "1)  \t", "no parenthesis"};
  for (const char* line : rejected) {
    SCOPED_TRACE(line);
    CBrindleCastAppSeam app;
    m_folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)\n" + std::string(line) +
                                          "\n2) Beta (201\\202\\203)\n");
    EXPECT_FALSE(app.LoadFlags("BrindleCast.ini"));
    EXPECT_EQ(ContentsOf(app.m_mapFlags),
              (MapContents{{"101", "Alpha"}, {"102", "Alpha"}, {"103", "Alpha"}}));
  }
}

#if !defined(_WIN32)
TEST_F(LoadFlagsTest, TheFileIsClosedWhateverTheOutcome) {
  const int before = OpenDescriptorCount();
  EXPECT_TRUE(Load(kTwoRecords));
  EXPECT_EQ(OpenDescriptorCount(), before);
  EXPECT_FALSE(Load("1) Alpha (101\\\\)\n[Settings]\n2) Beta (201\\\\)\n"));
  EXPECT_EQ(OpenDescriptorCount(), before);
}
#endif

TEST_F(LoadFlagsTest, AFileThatCannotBeOpenedLeavesTheTableUnchanged) {
  ASSERT_TRUE(Load(kTwoRecords));
  EXPECT_FALSE(m_app.LoadFlags("missing.ini"));
  EXPECT_FALSE(m_app.LoadFlags(m_folder.Path().c_str()));  // a folder, not a file
  EXPECT_FALSE(m_app.LoadFlags(""));
  EXPECT_EQ(Table(), kTwoRecordsTable);
}

// The file is opened with sharing that lets others write it but not read it:
// while another program reads the list, it is not loaded. Where the stand-in
// differs from the platform on purpose, the check says what it does instead,
// as Wine's tests do with broken(): Linux has no mandatory sharing modes, so
// the stand-in takes the share flags and opens the file all the same.
TEST_F(LoadFlagsTest, AListAnotherProgramReadsIsNotLoaded) {
#if defined(_WIN32)
  const bool standInOpensAnyway = false;
#else
  const bool standInOpensAnyway = true;  // broken(): no sharing modes on Linux
#endif
  m_folder.Write("BrindleCast.ini", kTwoRecords);
  {
    std::ifstream reader(m_folder.File("BrindleCast.ini"));
    ASSERT_TRUE(reader.is_open());
    EXPECT_EQ(m_app.LoadFlags("BrindleCast.ini"), standInOpensAnyway ? TRUE : FALSE);
    EXPECT_EQ(Table().size(), standInOpensAnyway ? 6u : 0u);
  }
  EXPECT_TRUE(m_app.LoadFlags("BrindleCast.ini"));  // once the reader is gone
  EXPECT_EQ(Table(), kTwoRecordsTable);
}

TEST_F(LoadFlagsTest, TheNameIsResolvedAgainstTheCurrentDirectory) {
  m_folder.Write("BrindleCast.ini", kTwoRecords);
  CScratchFolder elsewhere;  // the working directory moves into a folder without the file
  EXPECT_FALSE(m_app.LoadFlags("BrindleCast.ini"));
  EXPECT_TRUE(m_app.LoadFlags(m_folder.File("BrindleCast.ini").c_str()));
  EXPECT_EQ(Table(), kTwoRecordsTable);
}

TEST_F(LoadFlagsTest, LoadingTwiceLeavesTheTableAsAfterOneLoad) {
  ASSERT_TRUE(Load(kTwoRecords));
  EXPECT_TRUE(m_app.LoadFlags("BrindleCast.ini"));
  EXPECT_EQ(Table(), kTwoRecordsTable);
}

TEST_F(LoadFlagsTest, ASecondFileAddsKeysAndReplacesLabels) {
  ASSERT_TRUE(Load(kTwoRecords));
  EXPECT_TRUE(Load("9) Omega (102\\301\\203)\n", "other.ini"));
  EXPECT_EQ(Table(), (MapContents{{"101", "Alpha"},
                                  {"102", "Omega"},
                                  {"103", "Alpha"},
                                  {"201", "Beta"},
                                  {"202", "Beta"},
                                  {"203", "Omega"},
                                  {"301", "Omega"}}));
}

// Each load gives the keys its lines name their labels, also a label a key
// had before an earlier load changed it.
TEST_F(LoadFlagsTest, EachLoadRelabelsTheKeysItNames) {
  ASSERT_TRUE(Load("1) Alpha (101\\102\\103)\n"));
  ASSERT_TRUE(Load("1) Omega (102\\103\\)\n2) Alpha (103\\\\)\n", "other.ini"));
  EXPECT_EQ(Table(), (MapContents{{"101", "Alpha"}, {"102", "Omega"}, {"103", "Alpha"}}));
  EXPECT_TRUE(m_app.LoadFlags("BrindleCast.ini"));
  EXPECT_EQ(Table(), (MapContents{{"101", "Alpha"}, {"102", "Alpha"}, {"103", "Alpha"}}));
  EXPECT_TRUE(m_app.LoadFlags("other.ini"));
  EXPECT_EQ(Table(), (MapContents{{"101", "Alpha"}, {"102", "Omega"}, {"103", "Alpha"}}));
}

// Labels are shared up to a few thousand; the loads after that store the
// labels beyond them just as well, and relabel keys with them and back.
TEST_F(LoadFlagsTest, ManyThousandLabelsLoadAndReloadAlike) {
  std::string many, other;
  MapContents manyTable, otherTable;
  for (int i = 0; i < 6000; ++i) {
    const std::string n = std::to_string(i);
    many += n + ") L" + n + " (k" + n + "\\\\)\n";
    manyTable["k" + n] = "L" + n;
    other += n + ") M" + n + " (k" + n + "\\\\)\n";
    otherTable["k" + n] = "M" + n;
  }
  ASSERT_TRUE(Load(many));
  EXPECT_EQ(Table(), manyTable);
  ASSERT_TRUE(Load(other, "other.ini"));
  EXPECT_EQ(Table(), otherTable);
  ASSERT_TRUE(m_app.LoadFlags("BrindleCast.ini"));
  EXPECT_EQ(Table(), manyTable);
}

TEST_F(LoadFlagsTest, ALaterLineReplacesTheLabelOfAnEarlierOne) {
  EXPECT_TRUE(Load("1) Alpha (101\\102\\103)\n2) Beta (102\\\\)\n"));
  EXPECT_EQ(Table(), (MapContents{{"101", "Alpha"}, {"102", "Beta"}, {"103", "Alpha"}}));
}

TEST_F(LoadFlagsTest, BytesAreStoredAsTheyAre) {
  // Windows-1251 text, and control and high bytes in the keys.
  EXPECT_TRUE(Load("1) \xC0\xEB\xFC\xF4\xE0 (\xEF\xEB\\\x01\x7F\\\xFF\x80)\n"));
  EXPECT_EQ(Table(), (MapContents{{"\xEF\xEB", "\xC0\xEB\xFC\xF4\xE0"},
                                  {"\x01\x7F", "\xC0\xEB\xFC\xF4\xE0"},
                                  {"\xFF\x80", "\xC0\xEB\xFC\xF4\xE0"}}));
}

TEST_F(LoadFlagsTest, LongFieldsAreCutTo255Characters) {
  const std::string label(300, 'L');
  const std::string key(300, 'k');
  EXPECT_TRUE(Load("1) " + label + " (1\\2\\3)\n2) B (" + key + "\\4\\5)\n"));
  const std::string label255(255, 'L');
  EXPECT_EQ(Table(),
            (MapContents{
                {"1", label255}, {"2", label255}, {"3", label255}, {std::string(255, 'k'), "B"}}));
}

TEST_F(LoadFlagsTest, ALineEndsItsTextAtANulByte) {
  EXPECT_TRUE(
      Load(Bytes("1) Al\0pha (1\\2\\3)\n2) Beta (201\\2\0"
                 "02\\203)\n")));
  EXPECT_EQ(Table(), (MapContents{{"201", "Beta"}, {"2", "Beta"}}));
  // A line that starts with NUL has characters, so it is rejected rather than skipped.
  EXPECT_FALSE(Load(Bytes("3) Gamma (301\\\\)\n\0\n4) Delta (401\\\\)\n")));
  EXPECT_EQ(Table(), (MapContents{{"201", "Beta"}, {"2", "Beta"}, {"301", "Gamma"}}));
}

TEST_F(LoadFlagsTest, ReadsLongLinesAndLargeFiles) {
  std::string file = "1) Alpha (101\\102\\103) " + std::string(200000, 'x') + "\r\n";
  MapContents expected = {{"101", "Alpha"}, {"102", "Alpha"}, {"103", "Alpha"}};
  for (int i = 0; i < 20000; ++i) {
    const std::string key = std::to_string(i);
    file += std::to_string(i) + ") L" + key + " (k" + key + "\\\\)\r\n";
    expected["k" + key] = "L" + key;
  }
  EXPECT_TRUE(Load(file));
  EXPECT_EQ(Table(), expected);
}

// Every key that carries a label shares one text of it, on its own line and
// on all the others: a list of many lines with few labels holds one text per
// label, not one per line.
TEST_F(LoadFlagsTest, EveryKeyOfALabelSharesItsOneText) {
  const char* const labels[] = {"Home", "Neighbour", "Frontier", "Home2", "Gamma"};
  const int kLabels = sizeof labels / sizeof labels[0];
  std::string file;
  for (int line = 0; line < 3000; ++line) {
    const std::string n = std::to_string(line);
    file += n + ") " + labels[line * 7 % kLabels] + " (P" + n + "\\S" + n + "\\F" + n + ")\n";
  }
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(m_app.m_mapFlags.GetCount(), 9000);
  std::map<std::string, std::set<LPCTSTR>> texts;  // label -> the texts that hold it
  POSITION position = m_app.m_mapFlags.GetStartPosition();
  while (position != NULL) {
    CString key, label;
    m_app.m_mapFlags.GetNextAssoc(position, key, label);
    texts[static_cast<LPCTSTR>(label)].insert(static_cast<LPCTSTR>(label));
  }
  EXPECT_EQ(texts.size(), static_cast<size_t>(kLabels));
  for (const auto& label : texts) EXPECT_EQ(label.second.size(), 1u) << label.first;
}

// The library's table keeps the bucket count it has before its first entry:
// a first load gives an empty table buckets for the keys the file holds,
// which a reload keeps. Without, 90,000 keys would share 17 chains.
TEST_F(LoadFlagsTest, AFirstLoadGivesTheTableBucketsForItsKeys) {
  std::string file;
  for (int line = 0; line < 30000; ++line) {
    const std::string n = std::to_string(line);
    file += n + ") L" + std::to_string(line % 13) + " some words (P" + n + "\\S" + n + "\\F" + n +
            ")\r\n";
  }
  ASSERT_TRUE(Load(file));
  const UINT buckets = m_app.m_mapFlags.GetHashTableSize();
  EXPECT_EQ(m_app.m_mapFlags.GetCount(), 90000);
  EXPECT_GE(buckets, 90000u);
  EXPECT_LE(buckets, 4 * 90000u);  // in proportion to the keys, not to the bytes
  EXPECT_TRUE(m_app.LoadFlags("BrindleCast.ini"));
  EXPECT_EQ(m_app.m_mapFlags.GetHashTableSize(), buckets);
  // A small list keeps a small table.
  CBrindleCastAppSeam small;
  m_folder.Write("small.ini", kTwoRecords);
  ASSERT_TRUE(small.LoadFlags("small.ini"));
  EXPECT_LT(small.m_mapFlags.GetHashTableSize(), 100u);
}

}  // namespace
