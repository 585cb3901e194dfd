// Showing the host's 8-bit texts (Windows-1251, the code page of the game's
// files and of the plug-in's literals) in a UTF-8 terminal.
#pragma once

#include <stddef.h>

#include <string>

// The text converted to UTF-8. A byte the code page leaves undefined comes out
// as "\xNN", so nothing is lost or replaced silently.
std::string Cp1251ToUtf8(const std::string& bytes);

// The text as UTF-8 for one line of output: control characters are written as
// \r, \n, \t, \0 or \xNN, so a key or line shows every byte it holds.
std::string DisplayText(const std::string& bytes);

// A text the system gives: a file name, or one of its messages, which may
// name a file. It is shown as it is, in UTF-8 (on Windows converted from the
// ANSI code page the system gives it in), with control characters written as
// DisplayText writes them, the C1 controls and bytes that are not UTF-8 as
// \xNN, so a name cannot move the cursor or change the terminal.
std::string DisplaySystemText(const std::string& text);

// Columns a UTF-8 text takes in the terminal: one per character.
size_t DisplayWidth(const std::string& utf8);

// `utf8` followed by blanks up to `width` columns.
std::string PadRight(const std::string& utf8, size_t width);
