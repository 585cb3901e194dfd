// Texts of gigabytes, really held: the few checks that need the memory. Each
// is skipped where the process has not the address space or the machine has
// not the memory free (the tests of the limits that need only the sizes read
// them off the allocator instead: tests/hardening/StringLimitsTest.cpp).
#include <afx.h>

#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <string>

#include "MemoryException.h"
#include "StringBlock.h"

namespace {

const long long kGigabyte = 1LL << 30;

// The memory the system could give this process now without swapping, in
// bytes; 0 where it cannot say.
long long AvailableMemory() {
  std::ifstream info("/proc/meminfo");
  std::string line;
  while (std::getline(info, line)) {
    long long kilobytes = 0;
    if (sscanf(line.c_str(), "MemAvailable: %lld kB", &kilobytes) == 1) return kilobytes * 1024;
  }
  return 0;
}

// Why the machine cannot run a test that takes `bytes` and, where `written`,
// writes them; empty when it can.
std::string WhyTheMachineCannotHold(long long bytes, bool written) {
  if (sizeof(void*) < 8) return "needs more address space than 32 bits give";
  if (written && AvailableMemory() < bytes) {
    return "needs " + std::to_string(bytes / kGigabyte) + " GiB of memory free";
  }
  return "";
}

}  // namespace

// Past a gigabyte a text still grows by half again, so that appending piece
// by piece stays linear: it moves to a larger block once, not at every piece,
// and that block has half as much room again as the text, not the most a
// block can hold.
TEST(CString, GrowsByHalfAgainPastAGigabyte) {
  const std::string why = WhyTheMachineCannotHold(3 * kGigabyte, true);
  if (!why.empty()) GTEST_SKIP() << why;
  const int length = (1 << 30) + 7;
  CString s;
  LPTSTR buffer = s.GetBuffer(length);  // exactly the room asked for
  buffer[0] = 'g';
  buffer[length - 1] = 'g';
  s.ReleaseBuffer(length);
  EXPECT_EQ(BlockOf(s).nAllocLength, length);
  LPCTSTR text = s;
  int moves = 0;
  std::string appended;
  for (int i = 0; i < 8; ++i) {
    s += "0123456789";
    appended += "0123456789";
    if (static_cast<LPCTSTR>(s) != text) ++moves;
    text = s;
  }
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(s.GetLength(), length + 80);
  const long long needed = length + 10LL;
  EXPECT_EQ(BlockOf(s).nAllocLength, needed + needed / 2);
  EXPECT_EQ(s[0], 'g');
  EXPECT_EQ(s[length - 1], 'g');
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(s) + length), appended);
}

// A text as long as a block can hold is held, and nothing can be added to
// it: each call that would lengthen it throws the memory exception and
// leaves it as it was, in its block. Its block is taken but hardly written.
TEST(CString, HoldsTheLongestTextABlockCanAndNoMore) {
  const std::string why = WhyTheMachineCannotHold(2 * kGigabyte, false);
  if (!why.empty()) GTEST_SKIP() << why;
  const int most = CString::kMostLength;
  CString s;
  LPTSTR buffer = NULL;
  if (MemoryExceptionOutOf([&] { buffer = s.GetBuffer(most); })) {
    GTEST_SKIP() << "the system gives no block of 2 GiB";
  }
  buffer[0] = 'A';
  s.ReleaseBuffer(most);
  EXPECT_EQ(s.GetLength(), most);
  EXPECT_EQ(BlockOf(s).nAllocLength, most);
  ExpectMemoryException([&] { s += 'x'; });
  ExpectMemoryException([&] { s += "x"; });
  ExpectMemoryException([&] { s.Append("xy", 1); });
  ExpectMemoryException([&] { s.GetBuffer(most + 1); });
  EXPECT_EQ(static_cast<LPCTSTR>(s), buffer);
  EXPECT_EQ(s.GetLength(), most);
  EXPECT_EQ(s[0], 'A');
  EXPECT_EQ(s.GetBuffer(most), buffer);  // it has the room already
  s.ReleaseBuffer(most);
  s.Truncate(most - 1);
  EXPECT_EQ(static_cast<LPCTSTR>(s), buffer);
  s += 'z';  // back to the longest, in the same block
  EXPECT_EQ(static_cast<LPCTSTR>(s), buffer);
  EXPECT_EQ(s.GetLength(), most);
}
