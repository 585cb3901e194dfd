// The matcher for one line of the flag list: any text up to the first ")",
// the ")", white space, a one-word label, further text, and in parentheses
// three object keys separated by backslashes, as in
//     7) Alpha landing zone (101\102\103)
// It is shared by the loader and the flag-list checker.
#pragma once

#include <stddef.h>

enum FlagLineVerdict {
  flagLineEmpty,                    // no characters: skipped
  flagLineAccepted,                 // the label was obtained; keys as found
  flagLineNoClosingParenthesis,     // no ")" within the first 256 characters
  flagLineParenthesisFirst,         // the line starts with ")"
  flagLineNothingAfterParenthesis,  // ")" followed by white space only
  flagLineNoLabel,                  // no label where one should stand
};

// A field of the line: a view into the line's own characters.
struct FlagLineField {
  const char* text = nullptr;
  size_t length = 0;
  bool cut = false;  // the field reached its 255-character limit with more of it to come
};

struct FlagLineMatch {
  FlagLineVerdict verdict = flagLineEmpty;
  FlagLineField label;
  FlagLineField keys[3];
};

// Matches `length` characters of `line`; reads nothing beyond them.
FlagLineVerdict MatchFlagLine(const char* line, size_t length, FlagLineMatch& match);

// A short English explanation of a verdict, for people fixing their files.
const char* FlagLineVerdictText(FlagLineVerdict verdict);
