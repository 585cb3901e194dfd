// The host's output as JSON (--json): the same facts the text shows, in the
// same words, every text converted to UTF-8 as the text output converts it.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <string>

#include <nlohmann/json.hpp>

#include "HostReport.h"
#include "ObjectTable.h"
#include "RequestEntry.h"

// Members keep the order they are written in, as the text shows them.
typedef nlohmann::ordered_json HostJson;

// A module's text (Windows-1251) as the text output shows it; a value of
// several lines keeps them, split as the text splits them and joined by LF.
std::string JsonText(const std::string& bytes);

// {"caption": ..., "entries": {"1": ..., "2": ...}}, an entry the map lacks
// null; null when OnInitialize registered no menu.
HostJson MenuJson(const CMapStringToString& params);

// Every entry of a map in its order, as [key, value] pairs.
HostJson EntriesJson(const CMapStringToString& map);

// The six description entries (null when not given) and, under "also", any other.
HostJson AboutJson(const CMapStringToString& params);

HostJson MessageBoxJson(bool hasOwner, const char* text, const char* caption, unsigned type);

// What the host did with request number `number`.
HostJson OutcomeJson(size_t number, const RequestOutcome& outcome);

HostJson ObjectCountsJson(const ObjectCounts& counts);

// One member per object: key, name, in the game, flag marker, comment.
HostJson ObjectTableJson(const CObjectTable& table);
