#include "FlagLine.h"

// Placeholder until the matcher lands: every line without characters is empty,
// every other one is rejected.
FlagLineVerdict MatchFlagLine(const char* /*line*/, size_t length, FlagLineMatch& match) {
  match = FlagLineMatch();
  match.verdict = length == 0 ? flagLineEmpty : flagLineNoLabel;
  return match.verdict;
}

const char* FlagLineVerdictText(FlagLineVerdict /*verdict*/) { return ""; }
