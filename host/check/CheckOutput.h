// How brindlecast-check shows a report: as text for people, or as a JSON
// object holding the same, with every text as the text output shows it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "FlagListCheck.h"

// The report of a good or rejected file as text lines; `name` is shown as given.
std::string FlagListReportText(const std::string& name, const FlagListReport& report);

// The report of any file as one JSON object.
nlohmann::ordered_json FlagListReportJson(const std::string& name, const FlagListReport& report);

// The warning's kind as the JSON output names it: "key-relabelled", ...
const char* FlagListWarningKindName(FlagListWarningKind kind);
