#include <afx.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

std::string Bytes(const CString& s) { return std::string(s, s.GetLength()); }

TEST(CString, ConstructsFromTextPointerAndLength) {
  EXPECT_EQ(Bytes(CString()), "");
  EXPECT_EQ(Bytes(CString(static_cast<LPCTSTR>(NULL))), "");
  EXPECT_EQ(Bytes(CString("abc")), "abc");
  EXPECT_EQ(Bytes(CString("abcdef", 3)), "abc");
  EXPECT_EQ(Bytes(CString('x', 3)), "xxx");
  EXPECT_EQ(CString("\xE0\xFF").GetLength(), 2);  // high bytes are ordinary characters
  EXPECT_TRUE(CString("").IsEmpty());
  EXPECT_FALSE(CString(" ").IsEmpty());
}

TEST(CString, ComparesExactlyAndCaseSensitively) {
  EXPECT_TRUE(CString("Show") == "Show");
  EXPECT_TRUE("Show" == CString("Show"));
  EXPECT_TRUE(CString("Show") == CString("Show"));
  EXPECT_FALSE(CString("Show") == "show");
  EXPECT_FALSE(CString("Show") == "Show ");
  EXPECT_FALSE(CString("Sho") == CString("Show"));
  EXPECT_TRUE(CString("a") != "b");
}

TEST(CString, AppendsAndAssigns) {
  CString s("ab");
  s += "cd";
  s += CString("ef");
  s += 'g';
  EXPECT_EQ(Bytes(s), "abcdefg");
  s = s + "h";
  EXPECT_EQ(Bytes("<" + s + ">"), "<abcdefgh>");
  s = static_cast<LPCTSTR>(s) + 2;  // assigning a view of itself
  EXPECT_EQ(Bytes(s), "cdefgh");
  s.Truncate(2);
  EXPECT_EQ(Bytes(s), "cd");
}

TEST(CString, CopiesShareOneBufferUntilOneOfThemChanges) {
  EXPECT_EQ(sizeof(CString), sizeof(void*));
  EXPECT_EQ(static_cast<LPCTSTR>(CString()), static_cast<LPCTSTR>(CString("")));  // one empty text
  const CString label("Alpha");
  CString copies[3] = {label, label, label};
  CString assigned;
  assigned = copies[2];
  for (const CString& copy : copies)
    EXPECT_EQ(static_cast<LPCTSTR>(copy), static_cast<LPCTSTR>(label));
  EXPECT_EQ(static_cast<LPCTSTR>(assigned), static_cast<LPCTSTR>(label));
  // Each way of changing a text leaves its copies as they were.
  copies[0] += "!";
  copies[1].Truncate(2);
  copies[2].Format("%s?", static_cast<LPCTSTR>(label));
  assigned.Empty();
  EXPECT_EQ(Bytes(copies[0]), "Alpha!");
  EXPECT_EQ(Bytes(copies[1]), "Al");
  EXPECT_EQ(Bytes(copies[2]), "Alpha?");
  EXPECT_TRUE(assigned.IsEmpty());
  EXPECT_EQ(Bytes(label), "Alpha");
  CString self("Beta");
  self = self;  // NOLINT: assigning itself keeps its text
  self += self;
  EXPECT_EQ(Bytes(self), "BetaBeta");
  CString moved(std::move(self));
  EXPECT_EQ(Bytes(moved), "BetaBeta");
}

// Assigned from a CString, a text shares its buffer; set from characters, it
// gets a copy of them.
TEST(CString, AssignedFromACStringSharesSetFromCharactersCopies) {
  const CString label("Alpha");
  CString shared, copied;
  shared = label;
  copied = static_cast<LPCTSTR>(label);
  EXPECT_EQ(static_cast<LPCTSTR>(shared), static_cast<LPCTSTR>(label));
  EXPECT_NE(static_cast<LPCTSTR>(copied), static_cast<LPCTSTR>(label));
  EXPECT_EQ(copied, label);
  const CString constructed(static_cast<LPCTSTR>(label));
  EXPECT_NE(static_cast<LPCTSTR>(constructed), static_cast<LPCTSTR>(label));
}

TEST(CString, GetBufferGivesRoomAndReleaseBufferSetsTheLength) {
  CString s;
  LPTSTR text = s.GetBuffer(10);
  memcpy(text, "#101 On", 7);
  s.ReleaseBuffer(7);
  EXPECT_EQ(Bytes(s), "#101 On");
  // A shared text is copied before it is written, its text kept.
  const CString copy(s);
  text = s.GetBuffer(3);
  EXPECT_NE(text, static_cast<LPCTSTR>(copy));
  EXPECT_EQ(std::string(text), "#101 On");
  text[1] = '2';
  s.ReleaseBuffer();  // up to the NUL
  EXPECT_EQ(Bytes(s), "#201 On");
  EXPECT_EQ(Bytes(copy), "#101 On");
  s.GetBuffer(0);
  s.ReleaseBuffer(0);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FormatNeverCutsLongTexts) {
  const std::string longText(100000, 'x');
  CString s;
  s.Format("#%s On", longText.c_str());
  EXPECT_EQ(Bytes(s), "#" + longText + " On");
  s.Format("%s%s", longText.c_str(), longText.c_str());
  EXPECT_EQ(s.GetLength(), 200000);
}

TEST(CString, FormatTakesArgumentsLiterally) {
  CString s;
  s.Format("#%s On", "%s%n%d");
  EXPECT_EQ(Bytes(s), "#%s%n%d On");
  s.Format("%lu|%s|%d", 4294967295ul, "", -7);
  EXPECT_EQ(Bytes(s), "4294967295||-7");
  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
}

// Every format gives exactly what the C library gives, also where a result
// crosses the length of the buffer Format first tries.
TEST(CString, FormatGivesWhatTheCLibraryGives) {
  const char* const formats[] = {"",      "abc",  "%s",      "#%s On",  "#%s %s", "%s%s",
                                 "%%s%s", "%5s|", "%-4s|%s", "%.1s+%s", "%s|%3s", "x%sy%sz%%"};
  std::vector<std::string> texts = {"", "P123", "Alpha", std::string(300, 'k')};
  for (size_t length = 240; length <= 260; ++length) texts.push_back(std::string(length, 'y'));
  for (const char* format : formats) {
    for (const std::string& first : texts) {
      const char* second = "Beta";
      std::vector<char> expected(1024);
      snprintf(expected.data(), expected.size(), format, first.c_str(), second);
      CString s("previous text");
      s.Format(format, first.c_str(), second);
      EXPECT_EQ(Bytes(s), std::string(expected.data()))
          << "format \"" << format << "\" with a text of " << first.size();
    }
  }
}

TEST(CString, FormatMayTakeItsOwnTextAsArgument) {
  CString s("Alpha");
  s.Format("<%s>", static_cast<LPCTSTR>(s));
  EXPECT_EQ(Bytes(s), "<Alpha>");
  const std::string longText(1000, 'z');
  s = longText.c_str();
  s.Format("%s+%d", static_cast<LPCTSTR>(s), 1);  // the C library's path
  EXPECT_EQ(Bytes(s), longText + "+1");
}

}  // namespace

// Past a gigabyte a text still grows by half again, so that appending piece
// by piece stays linear: it moves to a larger block once, not at every piece.
TEST(CString, GrowsByHalfAgainPastAGigabyte) {
  if (sizeof(void*) < 8) GTEST_SKIP() << "needs more address space than a 32-bit process has";
  const int length = (1 << 30) + 7;
  CString s;
  s.GetBuffer(length);  // exactly the room asked for
  s.ReleaseBuffer(length);
  LPCTSTR text = s;
  int moves = 0;
  for (int i = 0; i < 8; ++i) {
    s += "0123456789";
    if (static_cast<LPCTSTR>(s) != text) ++moves;
    text = s;
  }
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(s.GetLength(), length + 80);
}
