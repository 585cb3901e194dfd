// How brindlecast-check shows a report: as text for people, or as a JSON
// object holding the same, with every text as the text output shows it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "FlagListCheck.h"

// The report of a good or rejected file as text lines; `name` is shown as given.
std::string FlagListReportText(const std::string& name, const FlagListReport& report);

// The report of any file as one JSON object, of the same keys whatever the
// file's status: null or empty where there is nothing to say.
nlohmann::ordered_json FlagListReportJson(const std::string& name, const FlagListReport& report);

// The JSON document (brindlecast-check.schema.json) is written as the files
// are checked: its start, up to the array of files, then each file's object,
// then its end with the run's exit status. Raised when its shape changes in a
// way its readers must know of.
const int kFlagListDocumentVersion = 1;
std::string FlagListDocumentStart();
std::string FlagListDocumentEnd(size_t files, int exitStatus);

// The warning's kind as the JSON output names it: "key-relabelled", ...
const char* FlagListWarningKindName(FlagListWarningKind kind);
