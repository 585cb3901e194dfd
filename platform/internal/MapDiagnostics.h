// What the stand-in's own tests and benchmarks need to see of the map and to
// fix in it. Not part of the class library: plug-ins never include it.
#pragma once

#include <afxcoll.h>

#include <stddef.h>
#include <stdint.h>

class PLATFORM_API CMapStringToStringDiagnostics {
 public:
  // Maps made from now on hash with this seed instead of the process's random
  // one, so a test can build keys against a known seed; not thread-safe.
  static void FixSeed(uint64_t first, uint64_t second);
  // Maps made from now on use the process's random seed again.
  static void UseRandomSeed();

  // The most slots a lookup of one of the map's keys visits.
  static size_t LongestProbeRun(const CMapStringToString& map);
  // Slots in the map's index.
  static size_t IndexSize(const CMapStringToString& map);
};
