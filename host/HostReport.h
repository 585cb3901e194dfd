// How the stand-in host shows what happens: the menu, the object table, the
// requests, the message boxes and the description, as UTF-8 text lines.
// Every text the module or a file supplies goes through DisplayText.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <string>
#include <vector>

#include "ObjectTable.h"
#include "RequestEntry.h"

// The lines of a value that may span several, split at CR LF or LF.
std::vector<std::string> ValueLines(const std::string& value);

// The keys of the description, in the order the host shows them.
const char* const* AboutKeys(size_t& count);

// The menu entries OnInitialize left in its map: "MenuItem", "1" and "2".
std::string FormatMenu(const CMapStringToString& params);

// One row per object: key, name, flag marker, comment.
std::string FormatObjectTable(const CObjectTable& table, const std::string& indent);

// What the table holds, counted.
struct ObjectCounts {
  size_t objects = 0;
  size_t flagsOn = 0;
  size_t withComment = 0;
  size_t notInGame = 0;
};
ObjectCounts CountObjects(const CObjectTable& table);

// The one line that stands for a table too long to show.
std::string FormatObjectSummary(const ObjectCounts& counts, size_t tableLimit,
                                const std::string& indent);

// Every entry of a map, in its order, one "key = value" line each.
std::string FormatEntries(const CMapStringToString& map, const std::string& indent);

// The description OnAbout left in its map, each line of a value on a line of its own.
std::string FormatAbout(const CMapStringToString& params, const std::string& indent);

std::string FormatMessageBox(bool hasOwner, const char* text, const char* caption, unsigned type,
                             const std::string& indent);

// One line on what the host did with request number `number`.
std::string FormatOutcome(size_t number, const RequestOutcome& outcome, const std::string& indent);

// What is in the way of reading the flag list: "" for a regular file (or one
// the system does not let us look at), else "not there", "it is a FIFO, not a
// regular file", ...
std::string FlagListCondition(const std::string& flagListPath);

// What the host's summary adds after the flag list's path: "" for a regular
// file, else "  (not there)", "  (it is a FIFO, not a regular file)", ...
std::string FlagListNote(const std::string& flagListPath);

// After an initialisation that showed a message and registered no menu: what
// to do next, one line without the indent. `directory` is the module's folder.
std::string FlagListHint(const std::string& directory, const std::string& flagListPath);

// A class-library exception an event let out, as "a class-library exception"
// or, for a file error, with the system's words for it (else its cause).
std::string DescribeException(const CException* exception);
