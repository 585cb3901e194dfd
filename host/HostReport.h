// How the stand-in host shows what happens: the menu, the object table, the
// requests, the message boxes and the description, as UTF-8 text lines.
// Every text the module or a file supplies goes through DisplayText.
#pragma once

#include <afxwin.h>

#include <string>

#include "ObjectTable.h"
#include "RequestEntry.h"

// The menu entries OnInitialize left in its map: "MenuItem", "1" and "2".
std::string FormatMenu(const CMapStringToString& params);

// One row per object: key, name, flag marker, comment.
std::string FormatObjectTable(const CObjectTable& table, const std::string& indent);

// Every entry of a map, in its order, one "key = value" line each.
std::string FormatEntries(const CMapStringToString& map, const std::string& indent);

// The description OnAbout left in its map, each line of a value on a line of its own.
std::string FormatAbout(const CMapStringToString& params, const std::string& indent);

std::string FormatMessageBox(bool hasOwner, const char* text, const char* caption, unsigned type,
                             const std::string& indent);

// One line on what the host did with request number `number`.
std::string FormatOutcome(size_t number, const RequestOutcome& outcome, const std::string& indent);

// What the host's summary adds after the flag list's path: "" for a regular
// file, else "  (not there)", "  (it is a FIFO, not a regular file)", ...
std::string FlagListNote(const std::string& flagListPath);

// After an initialisation that showed a message and registered no menu: what
// to do next, one line without the indent. `directory` is the module's folder.
std::string FlagListHint(const std::string& directory, const std::string& flagListPath);

// A class-library exception an event let out, as "a class-library exception"
// or, for a file error, with the system's words for it (else its cause).
std::string DescribeException(const CException* exception);
