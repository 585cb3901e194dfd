// Text to integer, as the host writes its numbers: leading white space (blank,
// tab, LF, VT, FF, CR), one optional sign, then decimal digits up to the first
// other character; text without digits gives 0. Values outside the target's
// range keep the low bits of the target width (two's complement), so every
// text of the signed or unsigned range of that width comes back with its bits.
#pragma once

#include <afxwin.h>

// The value modulo 2 to the power of the pointer width; the narrower
// conversions below are cut from it. Unsigned arithmetic wraps, so the cut
// keeps the low bits whatever the width.
UINT_PTR DecimalToBits(LPCTSTR text);

inline int DecimalToInt32(LPCTSTR text) {
  return static_cast<int>(static_cast<unsigned int>(DecimalToBits(text)));
}

inline INT_PTR DecimalToIntPtr(LPCTSTR text) { return static_cast<INT_PTR>(DecimalToBits(text)); }
