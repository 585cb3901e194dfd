// What a load allocates, counted rather than timed: a line costs its keys,
// not a text of its label, which every key that carries it shares; and each
// of the load's hash tables is given buckets for what it is to hold.
#include "BrindleCastAppSeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FailingAllocator.h"
#include "TestFiles.h"

namespace {

// A flag list of `lines` lines of one new key each, whose labels take turns
// among `labels` of their own.
std::string FlagList(int lines, int labels) {
  std::string file;
  for (int line = 0; line < lines; ++line) {
    file += std::to_string(line) + ") Label" + std::to_string(line % labels) + " (P" +
            std::to_string(line) + "\\\\)\n";
  }
  return file;
}

// The allocations of one load of `file` by an application object of its own.
long AllocationsOfLoad(const CScratchFolder& folder, const std::string& file) {
  folder.Write("BrindleCast.ini", file);
  CBrindleCastAppSeam app;
  const CString name("BrindleCast.ini");
  FailingAllocator::Recount();
  EXPECT_TRUE(app.LoadFlags(name));
  return FailingAllocator::Count();
}

// Each further line of a label already seen costs the text of its key and
// its share of the table's room, never a text of its own for the label: a
// load of many lines with few labels allocates in proportion to its keys and
// labels, not once more per line. And more labels cost a few allocations
// each, however many lines carry them.
TEST(LoadAllocations, ALineCostsItsKeysNotATextOfItsLabel) {
  CScratchFolder folder;
  const int lines = 20000;
  const long some = AllocationsOfLoad(folder, FlagList(lines, 5));
  const long twice = AllocationsOfLoad(folder, FlagList(2 * lines, 5));
  EXPECT_LT(twice - some, lines + lines / 4) << "for " << lines << " lines more";
  EXPECT_GE(twice - some, lines) << "the count missed the keys' own texts";
  const int labels = 200;
  const long fewLabels = AllocationsOfLoad(folder, FlagList(lines, 1));
  const long manyLabels = AllocationsOfLoad(folder, FlagList(lines, labels));
  EXPECT_LT(manyLabels - fewLabels, 4 * labels) << "for " << labels - 1 << " labels more";
}

// A load gives its tables buckets of their own before their first entries:
// the flag table at least as many as the keys the file holds, and the table
// of labels more than the library's 17, enough for chains of a few labels
// each when a list has many. Of the arrays the load allocates, the bucket
// arrays are those of pointers; the file's read buffer, of its length and
// more, is kept apart by its size, which is odd.
TEST(LoadAllocations, EachTableOfALoadGetsItsBuckets) {
  CScratchFolder folder;
  const int labels = 1000;
  std::string file = FlagList(3 * labels, labels);
  if (file.size() % 2 == 0) file += "\n";  // an empty line, skipped
  folder.Write("BrindleCast.ini", file);
  CBrindleCastAppSeam app;
  const CString name("BrindleCast.ini");
  FailingAllocator::Recount();
  ASSERT_TRUE(app.LoadFlags(name));
  std::vector<size_t> buckets;  // the sizes of the bucket arrays, in pointers
  for (const size_t size : FailingAllocator::ArraySizes()) {
    if (size % sizeof(void*) == 0) buckets.push_back(size / sizeof(void*));
  }
  const size_t flagBuckets = app.m_mapFlags.GetHashTableSize();
  EXPECT_GE(flagBuckets, static_cast<size_t>(app.m_mapFlags.GetCount()));
  const auto flagTable = std::find(buckets.begin(), buckets.end(), flagBuckets);
  ASSERT_NE(flagTable, buckets.end()) << "the flag table's buckets were not allocated by the load";
  buckets.erase(flagTable);
  ASSERT_FALSE(buckets.empty()) << "the labels' table was given no buckets of its own";
  EXPECT_GE(*std::max_element(buckets.begin(), buckets.end()), static_cast<size_t>(labels / 4));
}

}  // namespace
