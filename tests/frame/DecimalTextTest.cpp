/*
 * Checks how decimal text becomes a number: a 32-bit reader against a table of plain, malformed
 * and out-of-range texts, and a pointer-wide reader by writing an address out and reading it back.
 */
#include "DecimalText.h"

#include <gtest/gtest.h>

namespace {

struct DecimalCase {
  const char* text;
  int value;
};

TEST(DecimalToInt32, ReadsLikeTheHostWritesNumbers) {
  // Too large a number wraps instead of stopping at the limit: 4294967296 is 2^32 and gives 0, and
  // the 26 nines are 10^26 - 1, of which the low 32 bits remain.
  const DecimalCase cases[] = {
      {"12", 12},
      {"  12x", 12},
      {"\t\n\v\f\r 7", 7},
      {"\b7", 0},  // the characters just outside the white space are not skipped
      {"\x0E"
       "7",
       0},
      {"\x1F"
       "7",
       0},
      {"\xA0"
       "7",
       0},
      {"+5", 5},
      {"-1", -1},
      {"  -12", -12},
      {"34x", 34},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-1", 0},
      {"- 1", 0},
      {"1 2", 1},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"4294967295", -1},  // the unsigned range keeps its bits
      {"2147483648", -2147483647 - 1},
      {"4294967296", 0},
      {"99999999999999999999999999", static_cast<int>(0xE3FFFFFFu)},  // the low 32 bits
  };
  for (const DecimalCase& c : cases)
    EXPECT_EQ(DecimalToInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalToIntPtr, KeepsAPointerWideValueWhole) {
  // The variable's own address serves as a real pointer value, written unsigned so that a set top
  // bit survives the text.
  const INT_PTR address = static_cast<INT_PTR>(reinterpret_cast<UINT_PTR>(&address));
  CString text;
  text.Format("%llu", static_cast<unsigned long long>(static_cast<UINT_PTR>(address)));
  EXPECT_EQ(DecimalToIntPtr(text), address);
  EXPECT_EQ(DecimalToIntPtr("0"), 0);
  EXPECT_EQ(DecimalToIntPtr("-1"), -1);
}

}  // namespace
