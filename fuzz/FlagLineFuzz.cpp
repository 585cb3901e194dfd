// Arbitrary bytes as one line of the flag list. The matcher must keep its
// fields inside the line's text and within their limits, and where the text
// holds no LF (which a line read from a file never does) it must take the
// same fields as the C library's formatted input given the same pattern.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "FlagLine.h"

namespace {

// The C library's pattern, each run at most kFlagRunLimit characters; for
// 255 it reads
//     %*255[^)]) %255[^ \t]%*255[^(](%255[^\]\%255[^\]\%255[^)]
std::string Pattern() {
  const std::string run = std::to_string(kFlagRunLimit);
  return "%*" + run + "[^)]) %" + run + "[^ \t]%*" + run + "[^(](%" + run + "[^\\]\\%" + run +
         "[^\\]\\%" + run + "[^)]";
}

void Check(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "flag_line_fuzz: %s\n", what);
  abort();
}

// A field lies inside the text, after `from`, holds 1 to kFlagRunLimit
// characters and none of `stops`.
const char* CheckField(const FlagLineField& field, const char* from, const char* textEnd,
                       const char* stops) {
  Check(field.text >= from && field.text + field.length <= textEnd, "field outside the text");
  Check(field.length >= 1 && field.length <= kFlagRunLimit, "field length out of range");
  Check(!field.cut || field.length == kFlagRunLimit, "a cut field shorter than its limit");
  for (size_t i = 0; i < field.length; ++i) {
    Check(strchr(stops, field.text[i]) == nullptr, "field holds a character it stops at");
  }
  return field.text + field.length;
}

bool Empty(const FlagLineField& field) {
  return field.text == nullptr && field.length == 0 && !field.cut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* line = reinterpret_cast<const char*>(data);
  FlagLineMatch match;
  const FlagLineVerdict verdict = MatchFlagLine(line, size, match);
  Check(verdict == match.verdict, "returned and stored verdicts differ");
  Check((verdict == flagLineEmpty) == (size == 0), "empty verdict for a line with characters");
  const void* nul = memchr(line, '\0', size);
  const size_t textLength = nul != nullptr ? static_cast<const char*>(nul) - line : size;
  Check(match.textLength == textLength, "text length is not that before the first NUL");
  Check(match.readLength <= textLength, "the matching read past the text");

  int fields = 0;
  if (verdict == flagLineAccepted) {
    const char* textEnd = line + textLength;
    const char* from = CheckField(match.label, line + 2, textEnd, " \t");  // after "x)"
    fields = 1;
    for (size_t i = 0; i < kKeysPerLine; ++i) {
      if (Empty(match.keys[i])) break;
      // A backslash ends each key but the last, which ends at ")".
      from = CheckField(match.keys[i], from + 1, textEnd, i + 1 < kKeysPerLine ? "\\" : ")");
      fields = static_cast<int>(i) + 2;
    }
    for (size_t i = static_cast<size_t>(fields - 1); i < kKeysPerLine; ++i) {
      Check(Empty(match.keys[i]), "a key after a missing one");
    }
    Check(line + match.readLength >= from, "the matching stopped before its last field's end");
  } else {
    Check(Empty(match.label), "a label on a line that was not accepted");
    for (const FlagLineField& key : match.keys) Check(Empty(key), "a key without a label");
  }

  if (memchr(line, '\n', textLength) == nullptr) {
    const std::string text(line, textLength);
    static const std::string pattern = Pattern();
    char library[1 + kKeysPerLine][kFlagRunLimit + 1] = {};  // the label, then the keys
    const int result =
        sscanf(text.c_str(), pattern.c_str(), library[0], library[1], library[2], library[3]);
    Check(result < 1 ? fields == 0 : result == fields, "the library took a different count");
    for (int i = 0; i < fields; ++i) {
      const FlagLineField& mine = i == 0 ? match.label : match.keys[i - 1];
      Check(std::string(mine.text, mine.length) == library[i],
            "the library took a different field");
    }
  }
  return 0;
}
