// The matcher against the C library's formatted input given the same pattern,
// on many generated lines. The library's view of a line ends at its first NUL
// byte, like the matcher's; the one difference allowed is that the library may
// report the end of input instead of zero fields for a line the matcher rejects.
#include "FlagLine.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>

#include <map>
#include <random>
#include <string>

#include "FlagFieldText.h"

namespace {

// The pattern, each run at most kFlagRunLimit characters; for 255 it reads
//     %*255[^)]) %255[^ \t]%*255[^(](%255[^\]\%255[^\]\%255[^)]
std::string Pattern() {
  const std::string run = std::to_string(kFlagRunLimit);
  return "%*" + run + "[^)]) %" + run + "[^ \t]%*" + run + "[^(](%" + run + "[^\\]\\%" + run +
         "[^\\]\\%" + run + "[^)]";
}

struct CLibraryMatch {
  int result = 0;  // what sscanf returned
  // The label, then the keys.
  char fields[1 + kKeysPerLine][kFlagRunLimit + 1] = {};
};

CLibraryMatch LibraryMatch(const std::string& line) {
  static const std::string pattern = Pattern();
  CLibraryMatch m;
  m.result =
      sscanf(line.c_str(), pattern.c_str(), m.fields[0], m.fields[1], m.fields[2], m.fields[3]);
  return m;
}

// Random lines built from the pieces the pattern cares about. mt19937 is fully
// specified, and only its raw output is used, so the lines are the same everywhere.
class CLineGenerator {
 public:
  explicit CLineGenerator(uint32_t seed) : m_random(seed) {}

  std::string Next() { return Below(4) == 0 ? Noise() : Record(); }

 private:
  uint32_t Below(uint32_t bound) { return m_random() % bound; }

  // A line read from a file never holds LF, and the library would take it for white space.
  static char NotLineFeed(char ch) { return ch == '\n' ? 'n' : ch; }

  char AnyChar() {
    static const char kSpecial[] = ")(\\ \t\r\v\f";
    switch (Below(10)) {
      case 0:
      case 1:
      case 2:
        return kSpecial[Below(sizeof kSpecial - 1)];
      case 3:
        return static_cast<char>(0x80 + Below(0x80));  // high bytes
      case 4:
        return static_cast<char>('0' + Below(10));
      case 5:
        return Below(50) == 0 ? '\0' : NotLineFeed(static_cast<char>(0x01 + Below(0x7F)));
      default:
        return static_cast<char>('a' + Below(26));
    }
  }

  // Lengths that cluster around the limit of a run, and beyond it.
  size_t RunLength() {
    switch (Below(8)) {
      case 0:
        return 0;
      case 1:
        return kFlagRunLimit - 2 + Below(5);
      case 2:
        return 2 * kFlagRunLimit - 10 + Below(20);
      default:
        return 1 + Below(6);
    }
  }

  // A run of one character, or of a few, or a mix of any.
  std::string Run(const char* chars) {
    const size_t length = RunLength();
    std::string run;
    if (Below(3) == 0) {
      run.assign(length, chars[0]);
    } else {
      const size_t count = strlen(chars);
      for (size_t i = 0; i < length; ++i) run += Below(8) == 0 ? AnyChar() : chars[Below(count)];
    }
    return run;
  }

  // A record whose pieces are each sometimes left out or garbled.
  std::string Record() {
    std::string line;
    const auto piece = [&](const std::string& text) {
      switch (Below(12)) {
        case 0:
          break;  // left out
        case 1:
          line += AnyChar();
          break;
        default:
          line += text;
          if (Below(16) == 0) line += AnyChar();
      }
    };
    piece(Run("0123456789. "));
    piece(")");
    piece(Run(" \t\v\f\r"));
    piece(Run("ABCxyz(\\)\r\v\f"));
    piece(Run(" zone\t"));
    piece("(");
    piece(Run("0123456789 )("));
    piece("\\");
    piece(Run("abc ()\t"));
    piece("\\");
    piece(Run("XYZ\\ (\r"));
    piece(")");
    piece(Run("tail()\\ "));
    return line;
  }

  std::string Noise() {
    std::string line;
    const size_t length = Below(4) == 0 ? kFlagRunLimit - 5 + Below(20) : Below(40);
    for (size_t i = 0; i < length; ++i) line += AnyChar();
    return line;
  }

  std::mt19937 m_random;
};

TEST(FlagLineDifferentialTest, AgreesWithTheLibrarysFormattedInput) {
  const int kLines = 200000;
  CLineGenerator generator(20261218);
  std::map<FlagLineVerdict, int> verdicts;
  std::map<int, int> keyCounts;
  int libraryEndOfInput = 0;
  int cutFields = 0;
  int failures = 0;
  for (int n = 0; n < kLines && failures < 20; ++n) {
    const std::string line = generator.Next();
    FlagLineMatch match;
    const FlagLineVerdict verdict = MatchFlagLine(line.data(), line.size(), match);
    const CLibraryMatch library = LibraryMatch(line);
    ++verdicts[verdict];

    int expectedResult = 0;
    if (verdict == flagLineAccepted) {
      expectedResult = 1;
      while (expectedResult <= static_cast<int>(kKeysPerLine) &&
             match.keys[expectedResult - 1].length != 0) {
        ++expectedResult;
      }
      ++keyCounts[expectedResult - 1];
    }
    bool agrees = library.result == expectedResult;
    if (!agrees && expectedResult == 0 && library.result == EOF) {
      // Allowed only where the text runs out before the label.
      agrees = verdict == flagLineEmpty || verdict == flagLineNothingAfterParenthesis ||
               verdict == flagLineNulByte ||
               (verdict == flagLineNoClosingParenthesis && match.textLength <= kFlagRunLimit);
      ++libraryEndOfInput;
    }
    if (agrees && expectedResult >= 1) {
      agrees = FieldText(match.label) == library.fields[0];
      for (int i = 1; i < expectedResult; ++i) {
        agrees = agrees && FieldText(match.keys[i - 1]) == library.fields[i];
      }
    }
    cutFields += match.label.cut;
    for (const FlagLineField& key : match.keys) cutFields += key.cut;
    if (!agrees) {
      ++failures;
      ADD_FAILURE() << "line " << n << " (" << line.size()
                    << " bytes): " << testing::PrintToString(line)
                    << "\nmatcher: " << FlagLineVerdictText(verdict) << ", " << expectedResult
                    << " fields; library: " << library.result;
    }
  }

  // The generator must keep reaching every outcome, or the comparison proves little.
  for (FlagLineVerdict verdict :
       {flagLineEmpty, flagLineAccepted, flagLineNoClosingParenthesis, flagLineParenthesisFirst,
        flagLineNothingAfterParenthesis, flagLineNulByte}) {
    EXPECT_GT(verdicts[verdict], 100) << FlagLineVerdictText(verdict);
  }
  for (size_t keys = 0; keys <= kKeysPerLine; ++keys) {
    EXPECT_GT(keyCounts[static_cast<int>(keys)], 1000) << keys << " keys";
  }
  EXPECT_GT(cutFields, 1000);
  EXPECT_GT(libraryEndOfInput, 100);
  printf(
      "[ compared ] %d lines: accepted %d (keys 0/1/2/3: %d/%d/%d/%d), empty %d, "
      "no ) %d, ) first %d, white space only after ) %d, NUL %d; cut fields %d; "
      "library end of input %d\n",
      kLines, verdicts[flagLineAccepted], keyCounts[0], keyCounts[1], keyCounts[2], keyCounts[3],
      verdicts[flagLineEmpty], verdicts[flagLineNoClosingParenthesis],
      verdicts[flagLineParenthesisFirst], verdicts[flagLineNothingAfterParenthesis],
      verdicts[flagLineNulByte], cutFields, libraryEndOfInput);
}

}  // namespace
