// How the tools show texts in a UTF-8 terminal, and in their JSON, the same on
// every platform. One escaping for all of them, so that a text shown can be
// read back to the bytes it came from, and no two texts are shown alike:
//   \\                     a backslash
//   \r \n \t \0            CR, LF, tab, NUL
//   \xNN                   any other control character (C0, DEL, and the C1
//                          controls, as their UTF-8 bytes: \xC2\x9B), and a
//                          byte that stands for no character
//   anything else          the character itself, in UTF-8
// No text shown can move the cursor or change the terminal.
#pragma once

#include <stddef.h>

#include <string>

// A text in Windows-1251, the code page of the game's files and of the
// plug-in's literals: keys, labels, the module's texts. The byte 0x98, the
// one without a character, is shown as \x98.
std::string DisplayText(const std::string& bytes);

// A text the system gives: a file name, or one of its messages, which may
// name a file. It is shown as it is, in UTF-8 (on Windows converted from the
// ANSI code page the system gives it in); a byte that is not part of a UTF-8
// character is shown as \xNN.
std::string DisplaySystemText(const std::string& text);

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
