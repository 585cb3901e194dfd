// The limits of a text's length at their exact edges, and the room a growing
// text is given, read off what each call asks the heap for: the allocator
// refuses every block above a megabyte, so a call that would take gigabytes
// shows the size it asks for and fails at once, without the memory.
#include <afx.h>

#include <gtest/gtest.h>

#include <limits.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CStringText.h"
#include "FailingAllocator.h"
#include "MemoryException.h"

namespace {

const int kMost = CString::kMostLength;
const size_t kRefusedAbove = 1 << 20;

// The bytes a block with room for `room` characters takes: its header, the
// room and a NUL.
size_t BlockBytes(long long room) { return sizeof(CStringData) + static_cast<size_t>(room) + 1; }

// What `call` asked the heap for while every block above a megabyte was
// refused: the number of allocations and the size of the last one. The
// memory exception comes out of every call given here.
struct Asked {
  long count;
  size_t lastSize;
};
Asked AskedBy(const std::function<void()>& call) {
  FailingAllocator::RefuseLargerThan(kRefusedAbove);
  FailingAllocator::Recount();
  ExpectMemoryException(call);
  const Asked asked = {FailingAllocator::Count(), FailingAllocator::LastSize()};
  FailingAllocator::RefuseLargerThan(0);
  return asked;
}

// The longest text takes a block of exactly INT_MAX bytes: one character
// more and its size would not fit an int.
TEST(StringLimits, TheLongestTextFillsABlockOfIntMaxBytes) {
  EXPECT_EQ(BlockBytes(kMost), static_cast<size_t>(INT_MAX));
}

// Each way of making a text of a given length, one below the longest, at it
// and one past it: up to the longest the block is asked of the heap (here it
// fails, as memory may), and past it the call is refused before the heap is
// asked. Either way the memory exception comes out and the text it was to
// change stays as it was.
TEST(StringLimits, EveryLimitHoldsAtItsExactEdge) {
  const char source[] = "Alpha";
  const int alpha = 5;
  const struct {
    const char* what;
    std::function<void(CString&, int)> call;  // makes a text of the length given
  } ways[] = {
      {"CString(ch, n)", [](CString&, int n) { CString made('x', n); }},
      {"CString(text, n)", [&](CString&, int n) { CString made(source, n); }},
      {"GetBuffer(n) of an empty text", [](CString&, int n) { CString().GetBuffer(n); }},
      {"GetBuffer(n) of a text", [](CString& s, int n) { s.GetBuffer(n); }},
      {"Append to a text", [&](CString& s, int n) { s.Append(source, n - alpha); }},
      {"Append to a shared text",
       [&](CString& s, int n) {
         const CString copy(s);
         s.Append(source, n - alpha);
       }},
  };
  for (const auto& way : ways) {
    for (const int length : {kMost - 1, kMost, kMost + 1}) {
      SCOPED_TRACE(std::string(way.what) + ", a text of " + std::to_string(length));
      CString s(source);
      const Asked asked = AskedBy([&] { way.call(s, length); });
      if (length <= kMost) {
        EXPECT_EQ(asked.count, 1);
        EXPECT_GE(asked.lastSize, BlockBytes(length));
        EXPECT_LE(asked.lastSize, static_cast<size_t>(INT_MAX));
      } else {
        EXPECT_EQ(asked.count, 0) << "asked the heap for " << asked.lastSize << " bytes";
      }
      EXPECT_EQ(Text(s), source);
    }
  }
}

// A text that grows is given half as much room again as it needs, at every
// size, but never more than the longest text: appending piece by piece stays
// linear, and a text of a gigabyte is not given the whole block at once. A
// text that does not grow gets exactly its room. The texts are a megabyte or
// more, their blocks taken (not touched) before the heap is limited.
TEST(StringLimits, AGrowingTextIsGivenHalfAsMuchAgainUpToTheLongest) {
  if (sizeof(void*) < 8) GTEST_SKIP() << "needs more address space than a 32-bit process has";
  const int gigabyte = 1 << 30;
  const struct {
    int length;  // of the text before the call
    const char* what;
    std::function<void(CString&)> call;
    long long needed;  // the room the call needs
    bool grows;
  } cases[] = {
      {2 << 20, "appended to", [](CString& s) { s += 'x'; }, (2 << 20) + 1, true},
      {gigabyte, "appended to", [](CString& s) { s += "0123456789"; }, gigabyte + 10LL, true},
      {1431655000, "appended to", [](CString& s) { s += 'x'; }, 1431655001LL, true},
      {1431656000, "appended to", [](CString& s) { s += 'x'; }, 1431656001LL, true},
      {kMost - 1, "appended to", [](CString& s) { s += 'x'; }, kMost, true},
      {2 << 20, "shared, appended to",
       [](CString& s) {
         const CString copy(s);
         s += 'x';
       },
       (2 << 20) + 1, true},
      {gigabyte, "given a larger buffer", [](CString& s) { s.GetBuffer(gigabyte + 100); },
       gigabyte + 100LL, true},
      {gigabyte, "shared, given its buffer",
       [](CString& s) {
         const CString copy(s);
         s.GetBuffer(0);
       },
       gigabyte, false},
      {gigabyte, "shared, truncated",
       [](CString& s) {
         const CString copy(s);
         s.Truncate(gigabyte - 1);
       },
       gigabyte - 1LL, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("a text of ") + std::to_string(c.length) + ", " + c.what);
    CString s;
    if (MemoryExceptionOutOf([&] { s.GetBuffer(c.length); })) {
      GTEST_SKIP() << "the system has not the address space for a text of " << c.length;
    }
    s.ReleaseBuffer(c.length);
    const long long room =
        c.grows ? std::min(c.needed + c.needed / 2, static_cast<long long>(kMost)) : c.needed;
    const Asked asked = AskedBy([&] { c.call(s); });
    EXPECT_EQ(asked.count, 1);
    EXPECT_EQ(asked.lastSize, BlockBytes(room));
    EXPECT_EQ(s.GetLength(), c.length);
  }
}

}  // namespace
