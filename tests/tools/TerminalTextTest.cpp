// How the tools show texts: one escaping, the same on Linux and on Windows
// (this source runs on both), which no two of the module's texts share; and
// the texts themselves in UTF-8, as the JSON documents hold them.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "TerminalText.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

struct Shown {
  std::string given;
  std::string shown;
};

// Windows-1251 texts: the module's texts, keys, labels, the game's names.
const Shown kWindows1251Texts[] = {
    {"", ""},
    {"plain ASCII %s%n \"quoted\"", "plain ASCII %s%n \"quoted\""},
    {"\xDD\xF2\xEE \xEA\xEE\xEC\xE0\xED\xE4\xE0", "Это команда"},
    {"\xA8\xB8 \xB9", "Ёё №"},
    {"\xA0\x96\x85", "\xC2\xA0\xE2\x80\x93\xE2\x80\xA6"},  // no-break space, en dash, ellipsis
    {"\x80\x81\x88\x9B\xBF\xC0\xFF", "ЂЃ€›їАя"},  // 0x9B is a sign here, not the C1 control
    {"a\\b", "a\\\\b"},
    {"s\\\x01", "s\\\\\\x01"},  // "s\" and the byte 1 ...
    {"s\\x01", "s\\\\x01"},     // ... and the text "s\x01" are shown apart
    {std::string("\r\n\t\0", 4), "\\r\\n\\t\\0"},
    {"\x01\x1A\x1B[2J\x7F", "\\x01\\x1A\\x1B[2J\\x7F"},
    {"a\x98"
     "b",
     "a\\x98b"},  // the byte without a character, not the C1 control U+0098
};

TEST(TerminalText, Windows1251TextsAreShownAlikeOnEveryPlatform) {
  for (const Shown& c : kWindows1251Texts) {
    EXPECT_EQ(DisplayText(c.given), c.shown) << c.shown;
    EXPECT_EQ(DisplayTextWidth(c.given), DisplayWidth(c.shown)) << c.shown;
  }
}

// The texts themselves: every byte of Windows-1251 as its character, the one
// without a character as U+FFFD, and nothing escaped.
TEST(TerminalText, Windows1251TextsInUtf8AreTheCharactersThemselves) {
  const Shown cases[] = {
      {"", ""},
      {"a\\b \"q\"", "a\\b \"q\""},
      {std::string("\r\n\t\0\x1B", 5), std::string("\r\n\t\0\x1B", 5)},
      {"\xDD\xF2\xEE \xA8\xB8 \xB9", "Это Ёё №"},
      {"\x80\x88\x9B\xA0\xFF", "Ђ€›\xC2\xA0я"},
      {"a\x98z", "a\xEF\xBF\xBDz"},
  };
  for (const Shown& c : cases) EXPECT_EQ(Cp1251ToUtf8(c.given), c.shown) << c.shown;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const unsigned codePoint = Cp1251CodePoint(static_cast<unsigned char>(byte));
    EXPECT_EQ(codePoint == 0, byte == 0x98) << byte;
    EXPECT_TRUE(codePoint == 0 || codePoint >= 0xA0) << byte;  // never a C1 control
  }
}

// A UTF-8 text of a file or of a W function's box: escaped as the
// Windows-1251 texts are, its characters as they are.
TEST(TerminalText, Utf8TextsAreShownAsTheModulesTextsAre) {
  const Shown cases[] = {
      {"Крепость", "Крепость"},
      {"a\\b\t\xC2\x9B", "a\\\\b\\t\\xC2\\x9B"},
      {"\xD0\x9A\xFF", "К\\xFF"},
  };
  for (const Shown& c : cases) EXPECT_EQ(DisplayUtf8Text(c.given), c.shown) << c.shown;
}

// ASCII texts of the system, shown alike everywhere; a backslash stays one,
// so that a Windows path shown can be pasted.
const Shown kAsciiSystemTexts[] = {
    {"", ""},
    {"/tmp/flags/BrindleCast.ini", "/tmp/flags/BrindleCast.ini"},
    {"C:\\Games\\x01.ini", "C:\\Games\\x01.ini"},
    {"Z:\\tmp\\new\\BrindleCast.ini", "Z:\\tmp\\new\\BrindleCast.ini"},
    {"a\tb\r\n\x1B[2J\x7F", "a\\tb\\r\\n\\x1B[2J\\x7F"},
    {std::string("a\0b", 3), "a\\0b"},
};

TEST(TerminalText, AsciiSystemTextsAreShownAlikeOnEveryPlatform) {
  for (const Shown& c : kAsciiSystemTexts) EXPECT_EQ(DisplaySystemText(c.given), c.shown);
}

// Every text of `parts` (all different) of up to `longest` bytes, the empty one too.
std::vector<std::string> TextsOf(const std::string& parts, size_t longest) {
  std::vector<std::string> texts = {""};
  for (size_t from = 0; from < texts.size(); ++from) {
    if (texts[from].size() == longest) break;
    for (char part : parts) texts.push_back(texts[from] + part);
  }
  return texts;
}

// Every text of up to two bytes, and longer ones made of the bytes that take
// part in escapes, is shown differently from every other.
TEST(TerminalText, NoTwoWindows1251TextsAreShownAlike) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  std::vector<std::string> texts = TextsOf(everyByte, 2);
  const char kParts[] = "\\x0198Arn\x01\x98\x9B\xC2";  // and NUL
  for (const std::string& text : TextsOf(std::string(kParts, sizeof kParts), 4)) {
    if (text.size() > 2) texts.push_back(text);
  }
  std::unordered_set<std::string> shown;
  for (const std::string& text : texts) {
    EXPECT_TRUE(shown.insert(DisplayText(text)).second)
        << "shown as another: " << DisplayText(text);
  }
}

#if !defined(_WIN32)
// Linux gives names as bytes, mostly UTF-8: they are shown as they are, not
// converted as if they were Windows-1251, and nothing in them reaches the
// terminal as a control.
TEST(TerminalText, SystemTextIsShownAsItIsWithControlsEscaped) {
  const Shown cases[] = {
      {"/home/user/игра/BrindleCast.ini", "/home/user/игра/BrindleCast.ini"},
      {"\xC2\x9B"
       "31m \xC2\xA0",
       "\\xC2\\x9B"
       "31m \xC2\xA0"},                     // CSI as a C1 control; no-break space
      {"\xCF\xF0\xE8", "\\xCF\\xF0\\xE8"},  // Windows-1251 bytes are not UTF-8
      {"\xC0\xAF \xE0\x80\xAF", "\\xC0\\xAF \\xE0\\x80\\xAF"},  // overlong forms
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                      // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},             // beyond U+10FFFF
      {"\xE2\x82", "\\xE2\\x82"},                               // cut short
      {"\xF0\x9F\x98\x80 \xE2\x82\xAC", "\xF0\x9F\x98\x80 \xE2\x82\xAC"},
      {"/a\\b", "/a\\b"},
  };
  for (const Shown& c : cases) EXPECT_EQ(DisplaySystemText(c.given), c.shown) << c.given;
}

// Without a backslash in them, no two system texts are shown alike.
TEST(TerminalText, NoTwoSystemTextsWithoutABackslashAreShownAlike) {
  const char kParts[] = "xC29B\xC2\x9B\xA0\xE2\x82\xAC\x01";  // and NUL
  std::unordered_set<std::string> shown;
  for (const std::string& text : TextsOf(std::string(kParts, sizeof kParts), 4)) {
    EXPECT_TRUE(shown.insert(DisplaySystemText(text)).second)
        << "shown as another: " << DisplaySystemText(text);
  }
}
#else
// Windows gives names in its ANSI code page; a character of it that is a C1
// control is escaped as on Linux.
TEST(TerminalText, SystemTextInTheAnsiCodePageIsShownInUtf8) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
  EXPECT_EQ(DisplaySystemText("caf\xE9 \x81\\"), "café \\xC2\\x81\\");
}
#endif

TEST(TerminalText, WidthCountsCharactersNotBytes) {
  EXPECT_EQ(DisplayWidth("Привет"), 6u);
  EXPECT_EQ(DisplayWidth(""), 0u);
  EXPECT_EQ(PadRight("Ёж", 4), "Ёж  ");
  EXPECT_EQ(PadRight("long", 2), "long");
}

}  // namespace
