// How the tools show texts in a UTF-8 terminal, the same on every platform.
// The texts of the module and of its files are escaped so that a text shown
// can be read back to the bytes it came from, and no two are shown alike:
//   \\                     a backslash
//   \r \n \t \0            CR, LF, tab, NUL
//   \xNN                   any other control character (C0, DEL, and the C1
//                          controls, as their UTF-8 bytes: \xC2\x9B), and a
//                          byte that stands for no character
//   anything else          the character itself, in UTF-8
// The system's texts (file names, its messages) keep their backslashes, so
// that a path shown can be pasted; their control characters are escaped all
// the same. No text shown can move the cursor or change the terminal. The
// tools' JSON holds the texts themselves instead (ToolJson.h).
#pragma once

#include <stddef.h>

#include <string>

// The character a Windows-1251 byte stands for, as its code point; 0 for
// 0x98, the one byte without a character.
unsigned Cp1251CodePoint(unsigned char byte);

// A text in Windows-1251, the code page of the game's files and of the
// plug-in's literals: keys, labels, the module's texts. The byte 0x98, the
// one without a character, is shown as \x98.
std::string DisplayText(const std::string& bytes);

// A text in Windows-1251 in UTF-8, character for character, without
// escapes; U+FFFD for 0x98.
std::string Cp1251ToUtf8(const std::string& bytes);

// DisplayText of `length` bytes, appended to `shown`.
void AppendDisplayText(std::string& shown, const char* bytes, size_t length);

// The columns DisplayText(bytes) takes, without making it.
size_t DisplayTextWidth(const std::string& bytes);

// A text the system gives: a file name, or one of its messages, which may
// name a file. It is shown as it is, in UTF-8 (on Windows converted from the
// ANSI code page the system gives it in), a backslash as itself; a control
// character is escaped, and a byte that is not part of a UTF-8 character is
// shown as \xNN.
std::string DisplaySystemText(const std::string& text);

// A text of the module or of a file that is UTF-8 rather than Windows-1251
// (a flag list saved by an editor that writes UTF-8, a box of the W
// functions), escaped as DisplayText escapes; a byte that is not part of a
// UTF-8 character is shown as \xNN.
std::string DisplayUtf8Text(const std::string& utf8);

// A text the system gives in UTF-8: on Windows converted from its ANSI code
// page, on Linux as it is (which may hold bytes that are not UTF-8).
std::string SystemTextUtf8(const std::string& text);

// The length of the well-formed UTF-8 character at text[at] (at < length),
// or 0 where none starts there.
size_t Utf8CharLength(const char* text, size_t length, size_t at);

// A text the way an editor that saves UTF-8 writes characters beyond ASCII:
// well-formed UTF-8 with at least one character of more than one byte. Texts
// in Windows-1251 seldom are: its letters are bytes that UTF-8 uses only in
// pairs of a lead byte and a continuation byte.
bool IsUtf8BeyondAscii(const std::string& text);

#if defined(_WIN32)
// A UTF-16 text of the system in UTF-8.
std::string WideToUtf8(const std::wstring& wide);
#endif

// Columns a UTF-8 text takes in the terminal: one per character.
size_t DisplayWidth(const std::string& utf8);

// `utf8` followed by blanks up to `width` columns.
std::string PadRight(const std::string& utf8, size_t width);

// `text` between double quotes, as it is: for a text already displayable, or
// for a sentence that is made displayable as a whole when it is shown.
std::string Quoted(const std::string& text);

// A text in Windows-1251 (DisplayText) between double quotes.
std::string QuotedDisplayText(const std::string& bytes);

// "1 line", "2 lines": the count with the word for one or for many.
std::string Plural(size_t count, const char* one, const char* many);
