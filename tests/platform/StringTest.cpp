#include <afx.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "CStringText.h"
#include "MemoryException.h"
#include "StringBlock.h"

namespace {

TEST(CString, ConstructsFromTextPointerAndLength) {
  EXPECT_EQ(Text(CString()), "");
  EXPECT_EQ(Text(CString(static_cast<LPCTSTR>(NULL))), "");
  EXPECT_EQ(Text(CString("abc")), "abc");
  EXPECT_EQ(Text(CString("abcdef", 3)), "abc");
  EXPECT_EQ(Text(CString('x', 3)), "xxx");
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

// Every operator CString offers, each form of it, on every pair of texts:
// the comparisons as strcmp orders the bytes, the concatenations and the
// assignments. A form that called another in its place, or itself (which
// would never return), shows here.
TEST(CString, EveryOperatorInOneTable) {
  const struct {
    const char* a;
    const char* b;
    int order;  // of a against b
  } cases[] = {{"", "", 0},          {"Show", "Show", 0},   {"", "a", -1},
               {"Show", "show", -1}, {"Show", "Show ", -1}, {"Sho", "Show", -1},
               {"Hide", "Show", -1}, {"\xE0", "z", 1},      {"\x7F", "\x01", 1},
               {"Alpha", "", 1},     {"#102", "#101", 1},   {"\xC0\xEB", "\xC0\xEB", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.a + "\" : \"" + c.b + "\"");
    const CString a(c.a);
    const CString b(c.b);
    const bool equal = c.order == 0;
    EXPECT_EQ(a == b, equal);
    EXPECT_EQ(a == c.b, equal);
    EXPECT_EQ(c.a == b, equal);
    EXPECT_EQ(a != b, !equal);
    EXPECT_EQ(a != c.b, !equal);
    EXPECT_EQ(c.a != b, !equal);
    EXPECT_EQ((a < b), (c.order < 0));
    EXPECT_EQ((b < a), (c.order > 0));

    const std::string joined = std::string(c.a) + c.b;
    EXPECT_EQ(Text(a + b), joined);
    EXPECT_EQ(Text(a + c.b), joined);
    EXPECT_EQ(Text(c.a + b), joined);
    CString s(a);
    EXPECT_EQ(Text(s += b), joined);
    s = a;
    EXPECT_EQ(Text(s += c.b), joined);
    s = c.a;
    EXPECT_EQ(Text(s += 'x'), std::string(c.a) + "x");
    EXPECT_EQ(Text(s = b), c.b);
    EXPECT_EQ(Text(s = c.a), c.a);
    EXPECT_EQ(Text(s = 'y'), "y");
    for (int i = 0; i < a.GetLength(); ++i) EXPECT_EQ(a[i], c.a[i]) << i;
    EXPECT_STREQ(static_cast<LPCTSTR>(a), c.a);
  }
  // Every comparison ends at a text's first NUL byte, as strcmp does.
  const CString withNul("Show\0x", 6);
  const CString other("Show\0y", 6);
  EXPECT_TRUE(withNul == other);
  EXPECT_TRUE(withNul == CString("Show"));
  EXPECT_TRUE(withNul == "Show");
  EXPECT_FALSE(withNul != other);
  EXPECT_FALSE(withNul < other || other < withNul);
}

// A text emptied any way reads as empty through its LPCTSTR view too, also
// where it keeps its room to be filled again, and a shared text's copies keep
// theirs.
TEST(CString, AnEmptiedTextReadsEmptyThroughEveryView) {
  const std::vector<std::pair<const char*, std::function<void(CString&)>>> ways = {
      {"Empty", [](CString& s) { s.Empty(); }},
      {"Truncate(0)", [](CString& s) { s.Truncate(0); }},
      {"= \"\"", [](CString& s) { s = ""; }},
      {"= CString()", [](CString& s) { s = CString(); }},
      {"Format", [](CString& s) { s.Format("%s", ""); }},
      {"ReleaseBuffer(0)", [](CString& s) { s.GetBuffer(0), s.ReleaseBuffer(0); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.first);
    CString own("Alpha");
    own += "Beta";  // a buffer of its own, with room to spare
    CString shared("Gamma");
    const CString copy(shared);
    for (CString* s : {&own, &shared}) {
      way.second(*s);
      EXPECT_STREQ(static_cast<LPCTSTR>(*s), "");
      EXPECT_EQ(s->GetLength(), 0);
      EXPECT_TRUE(s->IsEmpty());
      *s += "x";  // filled again, it holds only the new text
      EXPECT_STREQ(static_cast<LPCTSTR>(*s), "x");
    }
    EXPECT_STREQ(static_cast<LPCTSTR>(copy), "Gamma");
  }
}

// Truncate only ever shortens: at the length or past it, or for a negative
// count, the text stays as it is. (The library asserts on such a count; the
// stand-in's own callers never give one, and it leaves the text.) A text of
// its own and one shared with a copy alike.
TEST(CString, TruncateNeverLengthens) {
  const struct {
    int count;
    const char* text;
  } cases[] = {{0, ""},         {1, "A"},      {4, "Alph"},        {5, "Alpha"},      {6, "Alpha"},
               {1000, "Alpha"}, {-1, "Alpha"}, {INT_MIN, "Alpha"}, {INT_MAX, "Alpha"}};
  for (const auto& c : cases) {
    CString s("Alpha");
    const CString copy(s);
    s.Truncate(c.count);
    EXPECT_EQ(Text(s), c.text) << c.count;
    EXPECT_STREQ(static_cast<LPCTSTR>(s), c.text) << c.count;
    EXPECT_EQ(Text(copy), "Alpha") << c.count;
    CString own("Alpha");
    own.Truncate(c.count);
    EXPECT_EQ(Text(own), c.text) << c.count;
    own += "!";  // the block is sound: it grows from what the text is now
    EXPECT_EQ(Text(own), std::string(c.text) + "!") << c.count;
  }
}

// Every empty text shares one block whose count says it is shared for ever:
// however often empty texts are made, copied, assigned and destroyed, the
// count never changes, so it can never come to free a block it does not own.
TEST(CString, TheSharedEmptyTextIsNeverCounted) {
  const CString empty;
  const CStringData& shared = BlockOf(empty);
  EXPECT_EQ(shared.nRefs, -1);
  EXPECT_EQ(shared.nDataLength, 0);
  EXPECT_EQ(shared.nAllocLength, 0);
  for (int i = 0; i < 1000; ++i) {
    CString made;
    CString fromNothing(static_cast<LPCTSTR>(NULL));
    CString fromEmpty("");
    CString copied(made);
    CString assigned("Alpha");
    assigned = made;
    assigned = "";
    CString emptied("Beta");
    emptied.Empty();
    CString truncated("Gamma");
    const CString truncatedCopy(truncated);
    truncated.Truncate(0);
    CString moved(std::move(copied));
    CString formatted;
    formatted.Format("%s", "");
    CString appended;  // adding nothing is no change: it stays the shared text
    appended += "";
    appended += made;
    appended.Append("x", 0);
    for (const CString* s : {&made, &fromNothing, &fromEmpty, &copied, &assigned, &truncated,
                             &moved, &formatted, &appended}) {
      ASSERT_EQ(&BlockOf(*s), &shared) << i;
    }
  }
  EXPECT_EQ(shared.nRefs, -1);
  EXPECT_EQ(shared.nDataLength, 0);
  EXPECT_STREQ(static_cast<LPCTSTR>(empty), "");
}

// operator< orders texts by their bytes, unsigned, as strcmp does: never an
// equal text before another.
TEST(CString, LessOrdersByBytesAndNeverCallsEqualTextsLess) {
  const struct {
    const char* a;
    const char* b;
    int order;  // of a against b
  } cases[] = {{"", "", 0},         {"Alpha", "Alpha", 0}, {"", "a", -1},
               {"Al", "Alpha", -1}, {"Alpha", "Beta", -1}, {"Beta", "alpha", -1},
               {"z", "\xE0", -1},   {"\x01", "\x7F", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " : " + c.b);
    EXPECT_EQ(CString(c.a) < CString(c.b), c.order < 0);
    EXPECT_EQ(CString(c.b) < CString(c.a), c.order > 0);
  }
}

// A text longer than an int can count is refused before anything is
// allocated for it, and the string stays as it was.
TEST(CString, ATextLongerThanAnIntCanCountIsRefused) {
  CString s("Alpha");
  ExpectMemoryException([&] { s.GetBuffer(INT_MAX); });
  EXPECT_EQ(Text(s), "Alpha");
  ExpectMemoryException([&] { s.Append("x", INT_MAX - 2); });  // with the text, past INT_MAX
  EXPECT_EQ(Text(s), "Alpha");
  ExpectMemoryException([] { CString('x', INT_MAX); });
}

// A text that grows is given half as much room again as it needs, whichever
// call makes it grow, so that appending piece by piece stays linear; a text
// made or copied at a length it keeps gets exactly its room.
TEST(CString, AGrowingTextGetsHalfAsMuchRoomAgainAndAFixedOneItsOwn) {
  const std::string thousand(1000, 'k');
  const struct {
    const char* what;
    std::function<CString()> make;
    int room;
  } cases[] = {
      {"made from text", [] { return CString("Alpha"); }, 5},
      {"made of a repeated character", [] { return CString('x', 300); }, 300},
      {"made from part of a text", [] { return CString("Alpha", 3); }, 3},
      {"assigned text",
       [] {
         CString s("A");
         s = "Alpha!";
         return s;
       },
       6},
      {"appended to",
       [] {
         CString s("Alpha");
         s += "Beta";
         return s;
       },
       13},
      {"appended to at a thousand",
       [&] {
         CString s(thousand.c_str());
         s += 'x';
         return s;
       },
       1501},
      {"appended to while shared",
       [] {
         CString s("Alpha");
         const CString copy(s);
         s += "Beta";
         return s;
       },
       13},
      {"given a larger buffer",
       [] {
         CString s("Alpha");
         s.GetBuffer(10);
         return s;
       },
       15},
      {"an empty text given a buffer",
       [] {
         CString s;
         s.GetBuffer(10);
         return s;
       },
       10},
      {"truncated while shared",
       [] {
         CString s("Alpha");
         const CString copy(s);
         s.Truncate(2);
         return s;
       },
       2},
      {"given its buffer while shared",
       [] {
         CString s("Alpha");
         const CString copy(s);
         s.GetBuffer(2);
         return s;
       },
       5},
  };
  for (const auto& c : cases) {
    const CString s = c.make();
    EXPECT_EQ(BlockOf(s).nAllocLength, c.room) << c.what;
  }
  // A text of its own is filled again in its block while the new text fits
  // the room, up to the last character of it.
  CString own("Alpha");
  own += "Beta";  // room for 13
  LPCTSTR block = own;
  own += "1234";  // 13 characters: exactly the room
  EXPECT_EQ(static_cast<LPCTSTR>(own), block);
  own = "Gamma-Delta-E";  // 13 again
  EXPECT_EQ(static_cast<LPCTSTR>(own), block);
  own = "Eta";
  EXPECT_EQ(static_cast<LPCTSTR>(own), block);
  EXPECT_EQ(Text(own), "Eta");
  own = "Theta-Iota-Ka";
  EXPECT_EQ(static_cast<LPCTSTR>(own), block);
  EXPECT_EQ(Text(own), "Theta-Iota-Ka");
  // Piece by piece, the room is never more than half again the text.
  CString s;
  int moves = 0;
  for (int i = 0; i < 100000; ++i) {
    LPCTSTR before = s;
    s += 'y';
    if (static_cast<LPCTSTR>(s) != before) ++moves;
    ASSERT_LE(BlockOf(s).nAllocLength, s.GetLength() + s.GetLength() / 2) << s.GetLength();
  }
  EXPECT_LT(moves, 40);
}

TEST(CString, AppendsAndAssigns) {
  CString s("ab");
  s += "cd";
  s += CString("ef");
  s += 'g';
  EXPECT_EQ(Text(s), "abcdefg");
  s = s + "h";
  EXPECT_EQ(Text("<" + s + ">"), "<abcdefgh>");
  s = static_cast<LPCTSTR>(s) + 2;  // assigning a view of itself
  EXPECT_EQ(Text(s), "cdefgh");
  s.Truncate(2);
  EXPECT_EQ(Text(s), "cd");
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
  EXPECT_EQ(Text(copies[0]), "Alpha!");
  EXPECT_EQ(Text(copies[1]), "Al");
  EXPECT_EQ(Text(copies[2]), "Alpha?");
  EXPECT_TRUE(assigned.IsEmpty());
  EXPECT_EQ(Text(label), "Alpha");
  CString self("Beta");
  self = self;  // NOLINT: assigning itself keeps its text
  self += self;
  EXPECT_EQ(Text(self), "BetaBeta");
  CString moved(std::move(self));
  EXPECT_EQ(Text(moved), "BetaBeta");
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
  EXPECT_EQ(Text(s), "#101 On");
  // A shared text is copied before it is written, its text and length kept.
  const CString copy(s);
  text = s.GetBuffer(3);
  EXPECT_NE(text, static_cast<LPCTSTR>(copy));
  EXPECT_EQ(std::string(text), "#101 On");
  EXPECT_EQ(s.GetLength(), 7);
  text[1] = '2';
  s.ReleaseBuffer();  // up to the NUL
  EXPECT_EQ(Text(s), "#201 On");
  EXPECT_EQ(Text(copy), "#101 On");
  s.GetBuffer(0);
  s.ReleaseBuffer(0);
  EXPECT_TRUE(s.IsEmpty());
  // No room asked of an empty text: the buffer holds its NUL, and no more.
  CString empty;
  text = empty.GetBuffer(0);
  EXPECT_EQ(text[0], '\0');
  text[0] = '\0';
  empty.ReleaseBuffer();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, FormatNeverCutsLongTexts) {
  const std::string longText(100000, 'x');
  CString s;
  s.Format("#%s On", longText.c_str());
  EXPECT_EQ(Text(s), "#" + longText + " On");
  s.Format("%s%s", longText.c_str(), longText.c_str());
  EXPECT_EQ(s.GetLength(), 200000);
}

TEST(CString, FormatTakesArgumentsLiterally) {
  CString s;
  s.Format("#%s On", "%s%n%d");
  EXPECT_EQ(Text(s), "#%s%n%d On");
  s.Format("%lu|%s|%d", 4294967295ul, "", -7);
  EXPECT_EQ(Text(s), "4294967295||-7");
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
      EXPECT_EQ(Text(s), std::string(expected.data()))
          << "format \"" << format << "\" with a text of " << first.size();
    }
  }
}

TEST(CString, FormatMayTakeItsOwnTextAsArgument) {
  CString s("Alpha");
  s.Format("<%s>", static_cast<LPCTSTR>(s));
  EXPECT_EQ(Text(s), "<Alpha>");
  const std::string longText(1000, 'z');
  s = longText.c_str();
  s.Format("%s+%d", static_cast<LPCTSTR>(s), 1);  // the C library's path
  EXPECT_EQ(Text(s), longText + "+1");
}

}  // namespace
