// The size to give a map's hash table before its first entry. The library's
// table keeps that many buckets for the map's life (17 unless set): a map
// that is to hold many entries is given, as the library advises, a prime
// about 20% above their number, so its chains stay short.
#pragma once

#include <afxwin.h>

UINT HashTableSizeFor(UINT nEntries);
