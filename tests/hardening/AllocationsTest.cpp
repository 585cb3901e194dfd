// What a reload and a Show allocate, counted through the test program's
// own allocation functions: a reload of an unchanged list makes no text,
// and a Show makes two a flag (its first request's key and value) and none
// for its second request.
#include <gtest/gtest.h>

#include <string>

#include "BrindleCastHost.h"
#include "FailingAllocator.h"
#include "TestFiles.h"
#include "TestHost.h"

namespace {

// A flag list of `lines` lines of three keys, with one of `labels` labels.
std::string FlagList(int lines, int labels) {
  std::string list;
  for (int line = 0; line < lines; ++line) {
    const std::string n = std::to_string(line);
    list += n + ") Label" + std::to_string(line % labels) + " near the rim (P" + n + "\\S" + n +
            "\\F" + n + ")\r\n";
  }
  return list;
}

// Each line with a label of its own: a reload that made the labels' texts
// again would allocate a hundred times as many for the longer list.
TEST(Allocations, AReloadOfAnUnchangedListAllocatesNoMoreForMoreLines) {
  long allocations[2] = {0, 0};
  const int lines[2] = {10, 1000};
  for (int i = 0; i < 2; ++i) {
    CScratchFolder folder;
    folder.Write("BrindleCast.ini", FlagList(lines[i], lines[i]));
    CBrindleCastHost host;
    host.Initialize();
    FailingAllocator::Recount();
    host.Initialize();
    allocations[i] = FailingAllocator::Count();
  }
  EXPECT_EQ(allocations[1], allocations[0]);
}

TEST(Allocations, AShowAllocatesTwoTextsAFlagAllForItsFirstRequest) {
  long allocations[2] = {0, 0};
  const int lines[2] = {300, 600};
  for (int i = 0; i < 2; ++i) {
    CScratchFolder folder;
    folder.Write("BrindleCast.ini", FlagList(lines[i], 7));
    CBrindleCastHost host;
    host.Initialize();
    host.m_requests.reserve(2);
    FailingAllocator::Recount();
    host.Command("Show");
    allocations[i] = FailingAllocator::Count();
    ASSERT_EQ(host.m_requests.size(), 2u);
  }
  // Beside the two a flag: the request's elements, 1,024 at a time, and the
  // host's record of the two requests, which grows by doubling.
  const long flags = 3 * (lines[1] - lines[0]);
  EXPECT_GE(allocations[1] - allocations[0], 2 * flags);
  EXPECT_LE(allocations[1] - allocations[0], 2 * flags + 8);
}

}  // namespace
