// How brindlecast-check shows a report: as text for people, or as a JSON
// object holding the same, with the file's texts themselves.
#pragma once

#include <stddef.h>

#include <string>

#include "FlagListCheck.h"
#include "ToolJson.h"

// The report's lines fit a terminal of 80 columns: the sentences the checker
// wraps take at most this many.
const size_t kReportLineWidth = 79;

// `text` in lines of words, each line after `indent` and at most
// kReportLineWidth columns wide but where one word alone is wider, and ended
// by a line end.
std::string WrapWords(const std::string& indent, const std::string& text);

// The report of a good or rejected file as text lines; `name` is shown as given.
std::string FlagListReportText(const std::string& name, const FlagListReport& report);

// The JSON document (brindlecast-check.schema.json) is written as the files
// are checked: its start, up to the array of files, then each file's object,
// then its end with the run's exit status. Raised when its shape changes in a
// way its readers must know of.
const int kFlagListDocumentVersion = 2;
void BeginFlagListDocument(CJsonWriter& json);
void EndFlagListDocument(CJsonWriter& json, int exitStatus);

// The report of any file as the next object of the document's files, of the
// same keys whatever the file's status: null or empty where there is nothing
// to say. `file` is its name as the system gives it, or a name of the
// checker's own ("(standard input)") where `fileIsName` is false.
void WriteFlagListReportJson(CJsonWriter& json, const std::string& file, bool fileIsName,
                             const FlagListReport& report);

// What stands in the document for a file that memory ran out on: its object,
// if it was begun, closed, and then one that says "out of memory", written
// without taking memory; `file` as the system gives it.
void WriteUncheckedFlagListJson(CJsonWriter& json, const char* file);

// The warning's kind as the JSON output names it: "key-relabelled", ...
const char* FlagListWarningKindName(FlagListWarningKind kind);
