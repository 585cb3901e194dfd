/*
 * Checks how a line such as "1) Alpha (101\102\103)" is split into a label and up to three keys,
 * and that a buffer fed the line in pieces keeps enough of it to give the same result. kLineCases
 * serves both: one test matches its lines directly, another passes them through the buffer, so a
 * case added there is run both ways. The fields of a match point into the matched text, which
 * therefore has to outlive every look at them. Many cases sit at 255 and 256 characters because a
 * run ends at 255 even if its text goes on.
 */
#include "FlagLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Bytes.h"
#include "FlagFieldText.h"

namespace {

std::string Repeat(char ch, size_t count) { return std::string(count, ch); }

// Matches a copy of `line` in a buffer of exactly its size, so that a read past
// the end shows up under the address sanitizer.
FlagLineVerdict MatchExactly(const std::string& line, FlagLineMatch& match,
                             std::unique_ptr<char[]>& buffer) {
  // The caller owns the buffer because the fields of `match` point into it. Each call frees the
  // previous copy, so a match made from that copy must not be read afterwards. An empty line gives
  // an array of no elements, of which not even the first character may be read.
  buffer.reset(new char[line.size()]);
  line.copy(buffer.get(), line.size());
  return MatchFlagLine(buffer.get(), line.size(), match);
}

// For a rejected line `label` and `keys` are empty. `keys` lists just the keys obtained, so a line
// that stops after key 1 has one entry, not three.
struct LineCase {
  const char* what;
  std::string line;
  FlagLineVerdict verdict;
  std::string label;
  std::vector<std::string> keys;  // the keys obtained, in order
};

// Each run starts where the one before it stopped, which explains the long cases. Of 300 L's the
// label takes 255; the other 45 and the blank are skipped as the text before "(", so the keys are
// still found. With 255 L's and then "(", nothing is left to skip, and as that run needs at least
// one character, no key is read. A key 1 of 300 characters is cut at 255, and since a "k" and not
// a backslash comes next, keys 2 and 3 are not read.
const LineCase kLineCases[] = {
    {"a full record",
     "7) Alpha landing zone (101\\102\\103)",
     flagLineAccepted,
     "Alpha",
     {"101", "102", "103"}},
    {"text after the keys is ignored",
     "1) Alpha (101\\102\\103) and (x\\y\\z)",
     flagLineAccepted,
     "Alpha",
     {"101", "102", "103"}},
    {"a label without keys", "1) Alpha", flagLineAccepted, "Alpha", {}},
    {"the label swallows an adjoining parenthesis",
     "1) Alpha(101\\102\\103)",
     flagLineAccepted,
     "Alpha(101\\102\\103)",
     {}},
    {"key 1 stops only at a backslash", "1) Alpha (101)", flagLineAccepted, "Alpha", {"101)"}},
    {"key 2 keeps the closing parenthesis too",
     "1) Alpha (101\\102)",
     flagLineAccepted,
     "Alpha",
     {"101", "102)"}},
    {"blanks inside the parentheses stay in the keys",
     "1) Alpha ( 101\\ 102 \\103 )",
     flagLineAccepted,
     "Alpha",
     {" 101", " 102 ", "103 "}},
    {"() stores a key of its closing parenthesis", "1) Alpha ()", flagLineAccepted, "Alpha", {")"}},
    {"a second ( belongs to key 1",
     "1) Alpha ((101\\102\\103)",
     flagLineAccepted,
     "Alpha",
     {"(101", "102", "103"}},
    {"key 3 without its closing parenthesis",
     "1) Alpha (101\\102\\103",
     flagLineAccepted,
     "Alpha",
     {"101", "102", "103"}},
    {"an empty key 1 stops the keys", "1) Alpha (\\102\\103)", flagLineAccepted, "Alpha", {}},
    {"an empty key 2 leaves key 1 alone",
     "1) Alpha (101\\\\103)",
     flagLineAccepted,
     "Alpha",
     {"101"}},
    {"an empty key 3", "1) Alpha (101\\102\\)", flagLineAccepted, "Alpha", {"101", "102"}},
    {"nothing after (", "1) Alpha (", flagLineAccepted, "Alpha", {}},
    {"a tab ends the label",
     "1) Alpha\t(101\\102\\103)",
     flagLineAccepted,
     "Alpha",
     {"101", "102", "103"}},
    {"all white space before the label is skipped",
     "1) \t\v\f\r Alpha (1\\2\\3)",
     flagLineAccepted,
     "Alpha",
     {"1", "2", "3"}},
    {"no white space before the label",
     "1)Alpha (1\\2\\3)",
     flagLineAccepted,
     "Alpha",
     {"1", "2", "3"}},
    {"a label may hold CR, VT and FF",
     "1) A\rB\vC\fD (1\\2\\3)",
     flagLineAccepted,
     "A\rB\vC\fD",
     {"1", "2", "3"}},
    {"the label may start with a parenthesis",
     "1))A (1\\2\\3)",
     flagLineAccepted,
     ")A",
     {"1", "2", "3"}},
    {"blanks before ) are ordinary text", " ) Alpha", flagLineAccepted, "Alpha", {}},
    {"bytes are kept as they are",
     "1) \xC0\xEB\xFC\xF4\xE0 (\xE0\xFF\\\x80\x01\\\x7F)",
     flagLineAccepted,
     "\xC0\xEB\xFC\xF4\xE0",
     {"\xE0\xFF", "\x80\x01", "\x7F"}},
    {"255 characters before )",
     Repeat('x', 255) + ") Alpha (1\\2\\3)",
     flagLineAccepted,
     "Alpha",
     {"1", "2", "3"}},
    {"256 characters before )",
     Repeat('x', 256) + ") Alpha (1\\2\\3)",
     flagLineNoClosingParenthesis,
     "",
     {}},
    {"a label of 300 characters",
     "1) " + Repeat('L', 300) + " (1\\2\\3)",
     flagLineAccepted,
     Repeat('L', 255),
     {"1", "2", "3"}},
    {"a cut label whose rest starts with (",
     "1) " + Repeat('L', 255) + "(1\\2\\3)",
     flagLineAccepted,
     Repeat('L', 255),
     {}},
    {"a key 1 of 300 characters",
     "1) Alpha (" + Repeat('k', 300) + "\\2\\3)",
     flagLineAccepted,
     "Alpha",
     {Repeat('k', 255)}},
    {"a key 1 of exactly 255 characters",
     "1) Alpha (" + Repeat('k', 255) + "\\2\\3)",
     flagLineAccepted,
     "Alpha",
     {Repeat('k', 255), "2", "3"}},
    {"a key 2 of 256 characters",
     "1) Alpha (1\\" + Repeat('k', 256) + "\\3)",
     flagLineAccepted,
     "Alpha",
     {"1", Repeat('k', 255)}},
    {"a key 3 of 300 characters",
     "1) Alpha (1\\2\\" + Repeat('k', 300) + ")",
     flagLineAccepted,
     "Alpha",
     {"1", "2", Repeat('k', 255)}},
    {"256 characters before (",
     "1) Alpha" + Repeat(' ', 256) + "(1\\2\\3)",
     flagLineAccepted,
     "Alpha",
     {}},
    {"255 characters before (",
     "1) Alpha" + Repeat(' ', 255) + "(1\\2\\3)",
     flagLineAccepted,
     "Alpha",
     {"1", "2", "3"}},
    {"every run at its limit, key 3 cut",
     Repeat('x', 255) + ") " + Repeat('L', 255) + Repeat(' ', 255) + "(" + Repeat('a', 255) + "\\" +
         Repeat('b', 255) + "\\" + Repeat('c', 256),
     flagLineAccepted,
     Repeat('L', 255),
     {Repeat('a', 255), Repeat('b', 255), Repeat('c', 255)}},
    {"a very long line after the keys",
     "1) Alpha (1\\2\\3)" + Repeat('z', 1 << 20),
     flagLineAccepted,
     "Alpha",
     {"1", "2", "3"}},
    {"a very long line without )", Repeat('z', 1 << 20), flagLineNoClosingParenthesis, "", {}},
    {"the empty line", "", flagLineEmpty, "", {}},
    {") first", ")Alpha (1\\2\\3)", flagLineParenthesisFirst, "", {}},
    {") alone", ")", flagLineParenthesisFirst, "", {}},
    {"no ) at all", "Alpha (1\\2\\3", flagLineNoClosingParenthesis, "", {}},
    {"a section header", "[Settings]", flagLineNoClosingParenthesis, "", {}},
    {"blanks only", "   ", flagLineNoClosingParenthesis, "", {}},
    {"a lone CR", "\r", flagLineNoClosingParenthesis, "", {}},
    {") and then blanks", "1)   ", flagLineNothingAfterParenthesis, "", {}},
    {") and then all kinds of white space", "1) \t\v\f\r", flagLineNothingAfterParenthesis, "", {}},
    {") at the end", "1)", flagLineNothingAfterParenthesis, "", {}},
    // The text ends at the first NUL byte.
    {"a line of one NUL", std::string(1, '\0'), flagLineNulByte, "", {}},
    {"NUL before )", Bytes("1\0) Alpha"), flagLineNulByte, "", {}},
    {"NUL before the label", Bytes("1) \0Alpha"), flagLineNulByte, "", {}},
    {"NUL inside the label", Bytes("1) Al\0pha (1\\2\\3)"), flagLineAccepted, "Al", {}},
    {"NUL inside key 2", Bytes("1) Alpha (1\\2\0x\\3)"), flagLineAccepted, "Alpha", {"1", "2"}},
    {"NUL after the keys",
     Bytes("1) Alpha (1\\2\\3)\0(x\\y\\z)"),
     flagLineAccepted,
     "Alpha",
     {"1", "2", "3"}},
    {") first wins over a later NUL", Bytes(")\0"), flagLineParenthesisFirst, "", {}},
    {"256 characters before ) win over a later NUL",
     Repeat('x', 256) + Bytes("\0)"),
     flagLineNoClosingParenthesis,
     "",
     {}},
};

// Each case with a fresh match and with the match the case before left: the
// loader matches every line of a file into one.
TEST(FlagLineTest, MatchesEachLineElementByElement) {
  // Every call to MatchExactly replaces this buffer, so `reused` enters each match with pointers
  // into freed memory. The matcher has to overwrite them without following them.
  std::unique_ptr<char[]> buffer;
  FlagLineMatch reused;
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    FlagLineMatch fresh;
    for (FlagLineMatch* match : {&fresh, &reused}) {
      EXPECT_EQ(MatchExactly(c.line, *match, buffer), c.verdict);
      EXPECT_EQ(match->verdict, c.verdict);
      EXPECT_EQ(FieldText(match->label), c.label);
      std::vector<std::string> keys;
      for (const FlagLineField& key : match->keys) {
        // Leaving out empty keys loses their positions: an empty key 1 followed by "102" would
        // look like a sole first key. The loop below catches that, since it finds keys[1] filled
        // where only one key was counted.
        if (key.length != 0) keys.push_back(FieldText(key));
      }
      EXPECT_EQ(keys, c.keys);
      // A key is only ever obtained after the ones before it.
      for (size_t i = keys.size(); i < kKeysPerLine; ++i) {
        EXPECT_EQ(match->keys[i].length, 0u) << "key " << i;
      }
    }
  }
}

TEST(FlagLineTest, FieldsAreViewsIntoTheLine) {
  const std::string line = "7) Alpha landing zone (101\\102\\103)";
  FlagLineMatch match;
  ASSERT_EQ(MatchFlagLine(line.data(), line.size(), match), flagLineAccepted);
  // Pointers are compared, not text, since equal text would also pass for a copy. The label must
  // start at offset 3 of the line and key 1 at offset 23.
  EXPECT_EQ(match.label.text, line.data() + line.find("Alpha"));
  EXPECT_EQ(match.keys[0].text, line.data() + line.find("101"));
  EXPECT_EQ(match.keys[2].text, line.data() + line.find("103"));
  EXPECT_EQ(match.textLength, line.size());
}

// The first 13 characters are "1) Alpha (101", so the end falls just before a backslash. The
// string goes on behind it, and a matcher that ignored the length would find "102" as key 2. With
// length 0 the pointer must not be used at all, which is why nullptr is accepted.
TEST(FlagLineTest, MatchesOnlyTheGivenLength) {
  const std::string text = "1) Alpha (101\\102\\103)";
  FlagLineMatch match;
  ASSERT_EQ(MatchFlagLine(text.data(), 13, match), flagLineAccepted);
  EXPECT_EQ(FieldText(match.keys[0]), "101");
  EXPECT_EQ(match.keys[1].length, 0u);
  EXPECT_EQ(MatchFlagLine(text.data(), 0, match), flagLineEmpty);
  EXPECT_EQ(MatchFlagLine(nullptr, 0, match), flagLineEmpty);
}

// The first line fills all three keys and cuts the label at 255 of its 300 characters. The second
// has no "(", so nothing in it would overwrite those values: they are gone only if the matcher
// resets the whole match first.
TEST(FlagLineTest, AFreshMatchForgetsTheLastOne) {
  FlagLineMatch match;
  const std::string full = "1) " + Repeat('L', 300) + " (1\\2\\3)";
  ASSERT_EQ(MatchFlagLine(full.data(), full.size(), match), flagLineAccepted);
  const std::string bare = "1) B";
  ASSERT_EQ(MatchFlagLine(bare.data(), bare.size(), match), flagLineAccepted);
  EXPECT_EQ(FieldText(match.label), "B");
  EXPECT_FALSE(match.label.cut);
  for (const FlagLineField& key : match.keys) EXPECT_EQ(key.text, nullptr);
}

// A field is cut when it has 255 characters and the next one would still have belonged to it. What
// ends a field differs: a blank or tab ends the label but "(" does not, and a backslash ends keys
// 1 and 2 but not key 3. So 255 characters and then "(" is a cut label, and 255 and then a
// backslash a cut key 3. The end of the text or a NUL byte cuts nothing.
TEST(FlagLineTest, CutTellsAFieldThatWentOnPastItsLimit) {
  const struct {
    const char* what;
    std::string line;
    bool labelCut;
    bool keyCut[kKeysPerLine];
  } cases[] = {
      {"label of 256", "1) " + Repeat('L', 256), true, {false, false, false}},
      {"label of 255 then blank",
       "1) " + Repeat('L', 255) + " (1\\2\\3)",
       false,
       {false, false, false}},
      {"label of 255 then tab",
       "1) " + Repeat('L', 255) + "\t(1\\2\\3)",
       false,
       {false, false, false}},
      {"label of 255 at the end", "1) " + Repeat('L', 255), false, {false, false, false}},
      {"label of 255 then NUL",
       "1) " + Repeat('L', 255) + std::string(1, '\0') + "x",
       false,
       {false, false, false}},
      {"label of 255 then (", "1) " + Repeat('L', 255) + "(1\\2\\3)", true, {false, false, false}},
      {"key 1 of 256", "1) A (" + Repeat('k', 256), false, {true, false, false}},
      {"key 1 of 255 then \\",
       "1) A (" + Repeat('k', 255) + "\\2\\3",
       false,
       {false, false, false}},
      {"key 2 of 300", "1) A (1\\" + Repeat('k', 300), false, {false, true, false}},
      {"key 3 of 256", "1) A (1\\2\\" + Repeat('k', 256), false, {false, false, true}},
      {"key 3 of 255 then )",
       "1) A (1\\2\\" + Repeat('k', 255) + ")",
       false,
       {false, false, false}},
      {"key 3 of 255 then \\",
       "1) A (1\\2\\" + Repeat('k', 255) + "\\",
       false,
       {false, false, true}},
  };
  std::unique_ptr<char[]> buffer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlagLineMatch match;
    // A cut field does not reject the line. The copy of exact size matters for the label of 255 at
    // the end: to decide about the cut, the matcher must check for the end before it looks at a
    // next character.
    ASSERT_EQ(MatchExactly(c.line, match, buffer), flagLineAccepted);
    EXPECT_EQ(match.label.cut, c.labelCut);
    for (size_t i = 0; i < kKeysPerLine; ++i) {
      EXPECT_EQ(match.keys[i].cut, c.keyCut[i]) << "key " << i + 1;
    }
  }
}

TEST(FlagLineTest, TextLengthEndsAtTheFirstNul) {
  // The length is given because a string built from the literal alone would stop at the first NUL.
  // The 7 bytes are "1) A", NUL, "B", NUL, and the text is the 4 before the first NUL.
  const std::string line("1) A\0B\0", 7);
  FlagLineMatch match;
  MatchFlagLine(line.data(), line.size(), match);
  EXPECT_EQ(match.textLength, 4u);
}

TEST(FlagLineTest, EveryVerdictHasItsOwnText) {
  // The list is written out by hand, so a new verdict is checked only once it is added here.
  const FlagLineVerdict verdicts[] = {flagLineEmpty,
                                      flagLineAccepted,
                                      flagLineNoClosingParenthesis,
                                      flagLineParenthesisFirst,
                                      flagLineNothingAfterParenthesis,
                                      flagLineNulByte};
  std::vector<std::string> seen;
  for (FlagLineVerdict verdict : verdicts) {
    const std::string text = FlagLineVerdictText(verdict);
    EXPECT_FALSE(text.empty()) << verdict;
    // Comparing each text with the earlier ones covers every pair once.
    for (const std::string& earlier : seen) EXPECT_NE(text, earlier);
    seen.push_back(text);
  }
}

TEST(FlagLineTest, ReadLengthSaysWhereMatchingStopped) {
  // The two parts are joined to make the line, and the size of `read` is the expected readLength.
  // The character that stops the matching is not counted: in the first case 34 of 35 characters
  // are read and the last ")" is left. A backslash that separates two keys is counted, and so is
  // white space after the first ")". A line that starts with ")" is rejected with nothing read.
  const struct {
    std::string read;    // what the matching read of the line
    std::string unread;  // the rest of the line
  } cases[] = {
      {"7) Alpha landing zone (101\\102\\103", ")"},  // at key 3's ")"
      {"7) Alpha (101\\102\\103", ""},                // at the end
      {"1) Alpha", ""},
      {"1) Alpha (101\\", "\\103)"},  // at the backslash where key 2 should start
      {"1) Alpha (1\\2\\" + Repeat('k', kFlagRunLimit), Repeat('k', 45)},  // key 3 at its limit
      {"1) Al", Bytes("\0pha (1\\2\\3)")},  // at the NUL that ends the text
      {"", ")x"},
      {"1)  \t", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string line = c.read + c.unread;
    FlagLineMatch match;
    MatchFlagLine(line.data(), line.size(), match);
    EXPECT_EQ(match.readLength, c.read.size()) << line.substr(0, 40);
  }
}

// Matching the buffer gives what matching the whole line gives.
void ExpectSameMatch(const FlagLineMatch& buffered, const FlagLineMatch& whole) {
  // The fields are compared as text because the two matches point into different memory.
  // readLength and textLength are left out on purpose: the buffer drops white space after the
  // first ")", so they may differ.
  EXPECT_EQ(buffered.verdict, whole.verdict);
  EXPECT_EQ(FieldText(buffered.label), FieldText(whole.label));
  EXPECT_EQ(buffered.label.cut, whole.label.cut);
  for (size_t k = 0; k < kKeysPerLine; ++k) {
    EXPECT_EQ(FieldText(buffered.keys[k]), FieldText(whole.keys[k])) << "key " << k + 1;
    EXPECT_EQ(buffered.keys[k].cut, whole.keys[k].cut) << "key " << k + 1;
  }
}

// Each case given to the buffer in pieces of several sizes, as it is and
// with a long run of white space after its first ")": the buffer keeps no
// more than what the matcher reads and nothing after a NUL byte, and
// matching it gives what matching the whole line gives.
TEST(FlagLineBuffer, KeepsWhatTheMatcherReadsOfALineInPieces) {
  std::vector<std::string> lines;
  for (const LineCase& c : kLineCases) {
    lines.push_back(c.line);
    // Without a ")" find() gives npos, the largest size_t, so the comparison below fails and no
    // second line is made.
    const size_t parenthesis = c.line.find(')');
    if (parenthesis < CFlagLineBuffer::kBeforeParenthesis) {  // a ")" the matcher reaches
      std::string blanks;
      // The index runs through the five kinds of white space in turn. 40000 characters are far
      // more than the largest fixed piece of 4096, so whole pieces consist of nothing but white
      // space.
      for (int i = 0; i < 40000; ++i) blanks += " \t\r\v\f"[i % 5];
      lines.push_back(std::string(c.line).insert(parenthesis + 1, blanks));
    }
  }
  CFlagLineBuffer buffer;
  std::unique_ptr<char[]> copy;
  for (const std::string& line : lines) {
    SCOPED_TRACE(testing::PrintToString(line.substr(0, 60)) + ", " + std::to_string(line.size()) +
                 " bytes");
    FlagLineMatch whole;
    MatchFlagLine(line.data(), line.size(), whole);
    // Pieces of 1 put a boundary between every two characters, and 256 is one more than a run can
    // hold. The last size passes the line whole. For the empty line it is 0, which is harmless
    // only because the loop over `at` then never starts.
    for (size_t piece : {size_t(1), size_t(7), size_t(256), size_t(4096), line.size()}) {
      SCOPED_TRACE("pieces of " + std::to_string(piece));
      // One buffer serves all lines and piece sizes, so without this call a line would be appended
      // to what the last one left.
      buffer.Empty();
      for (size_t at = 0; at < line.size(); at += piece) {
        // The last piece may be shorter: a line of 22 characters in pieces of 7 arrives as 7, 7, 7
        // and 1.
        const size_t length = std::min(piece, line.size() - at);
        copy.reset(new char[length]);  // of exactly its size: a read past it shows up
        line.copy(copy.get(), length, at);
        buffer.Append(copy.get(), length);
      }
      EXPECT_LE(buffer.Length(), static_cast<size_t>(CFlagLineBuffer::kMostRead));
      // The matcher reads nothing after a NUL byte, and the buffer keeps nothing.
      const void* nul = memchr(buffer.Text(), '\0', buffer.Length());
      // The NUL itself may be kept, but only as the last character. The matcher needs to see it:
      // of "1\0) Alpha" the buffer must keep "1" and the NUL, since "1" alone would be reported as
      // a line without ")".
      if (nul != nullptr) {
        EXPECT_EQ(nul, buffer.Text() + buffer.Length() - 1);
      }
      FlagLineMatch buffered;
      MatchFlagLine(buffer.Text(), buffer.Length(), buffered);
      ExpectSameMatch(buffered, whole);
    }
  }
}

// What the buffer keeps of a line whose every run is at its limit and the
// last one cut, with more after it: what the matcher reads but the white
// space after ")", and the one character more that tells the cut. That is
// the most it keeps of any line.
TEST(FlagLineBuffer, KeepsTheMostOfALineWhoseRunsAreAllAtTheirLimits) {
  // With a limit of 255 the matcher reads six runs, 1530 characters, and five single ones: ")",
  // the blank after it, "(" and two backslashes, 1535 together. The c's go on for twice the limit,
  // so key 3 is cut and there is text left that the buffer must refuse.
  const std::string line = Repeat('x', kFlagRunLimit) + ") " + Repeat('L', kFlagRunLimit) +
                           Repeat(' ', kFlagRunLimit) + "(" + Repeat('a', kFlagRunLimit) + "\\" +
                           Repeat('b', kFlagRunLimit) + "\\" + Repeat('c', 2 * kFlagRunLimit);
  FlagLineMatch whole;
  ASSERT_EQ(MatchFlagLine(line.data(), line.size(), whole), flagLineAccepted);
  // The sum below adds 1 for the character that shows the cut, so it holds only if key 3 really is
  // cut.
  ASSERT_TRUE(whole.keys[kKeysPerLine - 1].cut);
  // The first "L" is at 257 and the first ")" at 255, which leaves 1 character of white space
  // between them.
  const size_t whiteSpace = line.find('L') - line.find(')') - 1;
  CFlagLineBuffer buffer;
  buffer.Append(line.data(), line.size());
  // 1535 read, less the 1 blank, plus the 1 character past key 3's limit: 1535 again. That
  // character is not in readLength, but without it the match from the buffer could not tell a cut
  // key from one of exactly 255.
  EXPECT_EQ(buffer.Length(), whole.readLength - whiteSpace + 1);
  EXPECT_EQ(buffer.Length(), static_cast<size_t>(CFlagLineBuffer::kMostRead));
}

}  // namespace
