// Windows-1251 texts shown in a UTF-8 terminal.
#include <gtest/gtest.h>

#include <string>

#include "HostText.h"

namespace {

TEST(HostText, ConvertsWindows1251ToUtf8) {
  const struct {
    std::string cp1251;
    std::string utf8;
  } cases[] = {
      {"", ""},
      {"plain ASCII %s\\", "plain ASCII %s\\"},
      {"\xDD\xF2\xEE \xEA\xEE\xEC\xE0\xED\xE4\xE0", "Это команда"},
      {"\xA8\xB8 \xB9", "Ёё №"},
      {"\xA0\x96\x85", "\xC2\xA0\xE2\x80\x93\xE2\x80\xA6"},  // no-break space, en dash, ellipsis
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8);
}

#if !defined(_WIN32)
// iconv leaves 0x98 undefined; the Windows conversion has its own way with it.
TEST(HostText, TheByteWithoutACharacterIsShownByItsValue) {
  EXPECT_EQ(Cp1251ToUtf8("a\x98"
                         "b"),
            "a\\x98b");
  EXPECT_EQ(DisplayText("\x98\r"), "\\x98\\r");
}
#endif

TEST(HostText, DisplayTextShowsControlCharactersReadably) {
  EXPECT_EQ(DisplayText(std::string("a\r\nb\tc\0d\x01\x1A\x7F", 11)),
            "a\\r\\nb\\tc\\0d\\x01\\x1A\\x7F");
  EXPECT_EQ(DisplayText("\xCF\xF0\xE8\xE2\xE5\xF2, %n"), "Привет, %n");
}

#if !defined(_WIN32)
// Linux gives names as bytes, mostly UTF-8: they are shown as they are, not
// converted as if they were Windows-1251, and nothing in them reaches the
// terminal as a control.
TEST(HostText, SystemTextIsShownAsItIsWithControlsEscaped) {
  const struct {
    std::string given;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"/home/user/игра/BrindleCast.ini", "/home/user/игра/BrindleCast.ini"},
      {"a\tb\r\n\x1B[2J\x7F", "a\\tb\\r\\n\\x1B[2J\\x7F"},
      {std::string("a\0b", 3), "a\\0b"},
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
  };
  for (const auto& c : cases) EXPECT_EQ(DisplaySystemText(c.given), c.shown) << c.given;
}
#endif

TEST(HostText, WidthCountsCharactersNotBytes) {
  EXPECT_EQ(DisplayWidth("Привет"), 6u);
  EXPECT_EQ(DisplayWidth(""), 0u);
  EXPECT_EQ(PadRight("Ёж", 4), "Ёж  ");
  EXPECT_EQ(PadRight("long", 2), "long");
}

}  // namespace
