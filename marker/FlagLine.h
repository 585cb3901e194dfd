// The matcher for one line of the flag list: any text up to the first ")",
// the ")", white space, a one-word label, further text, and in parentheses
// three object keys separated by backslashes, as in
//     7) Alpha landing zone (101\102\103)
// It is shared by the loader and the flag-list checker.
//
// The line is matched element by element from its first character; each run
// (the text before ")", the label, the text before "(", the three keys) takes
// at most 255 characters, and matching goes on with the next element at the
// next character. A field that took a character is complete even when the
// line ends inside it; the fields after the point where matching stopped stay
// empty. A line is accepted when its label was obtained.
//
// The line's text ends at its first NUL byte, as the C library's formatted
// input sees it: nothing after a NUL is matched. A line that starts with NUL
// still has characters, so it is rejected rather than skipped.
//
// Of a line that comes in pieces, CFlagLineBuffer keeps what the matcher can
// read, in room of a fixed size however long the line is.
#pragma once

#include <stddef.h>

// The most characters a run of the line takes: the text before ")", the
// label, the text before "(" and each key.
const size_t kFlagRunLimit = 255;

// The object keys a line names, in the parentheses after the label.
const size_t kKeysPerLine = 3;

enum FlagLineVerdict {
  flagLineEmpty,                    // no characters: skipped
  flagLineAccepted,                 // the label was obtained; keys as found
  flagLineNoClosingParenthesis,     // no ")" within the first 256 characters
  flagLineParenthesisFirst,         // the line starts with ")"
  flagLineNothingAfterParenthesis,  // ")" followed by white space only
  flagLineNulByte                   // a NUL byte ends the text before the label
};

// A field of the line: a view into the line's own characters.
struct FlagLineField {
  FlagLineField() : text(NULL), length(0), cut(false) {}

  const char* text;
  size_t length;
  bool cut;  // the field reached its 255-character limit with more of it to come
};

struct FlagLineMatch {
  FlagLineMatch() : verdict(flagLineEmpty), textLength(0), readLength(0) {}

  FlagLineVerdict verdict;
  FlagLineField label;
  FlagLineField keys[kKeysPerLine];
  size_t textLength;  // characters before the first NUL byte: the part that was matched
  size_t readLength;  // characters matched before the matching stopped, at most textLength
};

// What the matcher can read of a line given piece by piece: the line up to
// its first ")" (at most kBeforeParenthesis characters), then, after the white
// space that follows the ")", as many characters as the label and the keys
// can take, and nothing after a NUL byte. That white space, of any length,
// is not kept, and neither is the rest of the line: matching the buffer
// gives what matching the whole line gives, but for textLength and
// readLength, which count what the buffer holds.
class CFlagLineBuffer {
 public:
  // The text before ")" and the ")" take at most a run and one character.
  // From the label on, the matcher reads at most a run each for the label,
  // the text before "(" and every key, the "(" and the backslashes between
  // the keys, and one character more to tell whether the last run was cut.
  // kMostRead is the most the buffer keeps of a line.
  enum {
    kBeforeParenthesis = kFlagRunLimit + 1,
    kMostRead = kBeforeParenthesis + (2 + kKeysPerLine) * kFlagRunLimit + kKeysPerLine + 1
  };

  CFlagLineBuffer();

  // Empties the buffer for the next line.
  void Empty();
  // Adds the line's next `length` characters.
  void Append(const char* text, size_t length);

  const char* Text() const { return m_text; }
  // The same, to be written in: it has room for a character after Length().
  char* Text() { return m_text; }
  size_t Length() const { return m_length; }

 private:
  enum Part { partBeforeParenthesis, partWhiteSpace, partFields, partDone };

  // Keeps the `length` characters at `text`, or those up to and with the
  // first NUL among them; returns how many it kept.
  size_t Keep(const char* text, size_t length);

  char m_text[kMostRead + 1];
  size_t m_length;
  Part m_part;
};

// Matches `length` characters of `line`; reads nothing beyond them. Fills
// every member of `match`, however it was left by an earlier line, and
// returns the verdict.
FlagLineVerdict MatchFlagLine(const char* line, size_t length, FlagLineMatch& match);

// A short English explanation of a verdict, for people fixing their files.
const char* FlagLineVerdictText(FlagLineVerdict verdict);
