/*
 * Reads decimal text in one pass into a pointer-wide bit pattern, gathering digits unsigned and
 * applying the sign last.
 */
#include "DecimalText.h"

UINT_PTR DecimalToBits(LPCTSTR text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  UINT_PTR value = 0;  // unsigned, so overflow wraps instead of being undefined
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
  // "-1" gives 0 - 1, all bits set, which a signed cast reads as -1.
  return negative ? 0 - value : value;
}
