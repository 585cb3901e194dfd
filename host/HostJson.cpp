/*
 * Builds the host's JSON values from the modules' maps, the outcomes of requests, the message
 * boxes and the object table. Module texts pass through DisplayText before they enter a value, so
 * control characters appear as visible escapes. Each function returns a complete value and keeps
 * nothing between calls.
 */
#include "HostJson.h"

#include <vector>

#include "HostText.h"

namespace {

// The explicit length keeps a NUL inside the text, where a plain conversion from a C string would
// stop.
std::string Text(const CString& text) { return std::string(text, text.GetLength()); }

}  // namespace

// The split has to come before the conversion: DisplayText would turn an LF left in the text into
// a visible escape, and the lines would run together.
std::string JsonText(const std::string& bytes) {
  std::string shown;
  const std::vector<std::string> lines = ValueLines(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) shown += '\n';
    shown += DisplayText(lines[i]);
  }
  return shown;
}

HostJson MenuJson(const CMapStringToString& params) {
  CString caption;
  if (!params.Lookup("MenuItem", caption)) return nullptr;
  HostJson entries = HostJson::object();
  for (const char* key : {"1", "2"}) {
    CString entry;
    // Both members are there in either case. An entry that is present but empty gives "", and a
    // missing one null.
    entries[key] = params.Lookup(key, entry) ? HostJson(DisplayText(Text(entry))) : HostJson();
  }
  return {{"caption", DisplayText(Text(caption))}, {"entries", entries}};
}

HostJson EntriesJson(const CMapStringToString& map) {
  HostJson entries = HostJson::array();
  CString key, value;
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    map.GetNextAssoc(pos, key, value);
    // Two plain strings in braces become a JSON array, so this adds one [key, value] row and not
    // an object.
    entries.push_back({DisplayText(Text(key)), DisplayText(Text(value))});
  }
  return entries;
}

HostJson AboutJson(const CMapStringToString& params) {
  HostJson description = HostJson::object();
  size_t count = 0;
  const char* const* keys = AboutKeys(count);
  for (size_t i = 0; i < count; ++i) {
    CString value;
    description[keys[i]] =
        params.Lookup(keys[i], value) ? HostJson(JsonText(Text(value))) : HostJson();
  }
  HostJson also = HostJson::object();
  CString key, value;
  for (POSITION pos = params.GetStartPosition(); pos != NULL;) {
    params.GetNextAssoc(pos, key, value);
    bool described = false;
    for (size_t i = 0; i < count; ++i) described = described || key == keys[i];
    // Unlike the description entries, these values are not split into lines, so an LF in one shows
    // as an escape.
    if (!described) also[DisplayText(Text(key))] = DisplayText(Text(value));
  }
  return {{"description", description}, {"also", also}};
}

// Only a null caption is replaced; an empty one stays empty. A null text becomes "".
HostJson MessageBoxJson(bool hasOwner, const char* text, const char* caption, unsigned type) {
  // Windows shows "Error" on a box without a caption of its own.
  return {{"caption", caption != NULL ? DisplayText(caption) : std::string("Error")},
          {"text", JsonText(text != NULL ? text : "")},
          {"type", type},
          {"has_owner", hasOwner}};
}

HostJson OutcomeJson(size_t number, const RequestOutcome& outcome) {
  HostJson problems = HostJson::array();
  for (const std::string& problem : outcome.problems) problems.push_back(DisplayText(problem));
  HostJson shown = {
      {"number", number},
      {"function", outcome.function.empty() ? HostJson() : HostJson(DisplayText(outcome.function))},
      {"attribute",
       outcome.attribute.empty() ? HostJson() : HostJson(DisplayText(outcome.attribute))}};
  // Other outcomes lack these three members altogether instead of holding them as null, so a
  // reader must test for them.
  if (outcome.function == "Set" && !outcome.attribute.empty()) {
    shown["parameters"] = outcome.parameters;
    shown["applied"] = outcome.applied;
    shown["added"] = outcome.added;
  }
  // Added after the optional members because the ordered object keeps the order of insertion:
  // problems comes last in both shapes.
  shown["problems"] = problems;
  return shown;
}

HostJson ObjectCountsJson(const ObjectCounts& counts) {
  return {{"count", counts.objects},
          {"flags_on", counts.flagsOn},
          {"with_comment", counts.withComment},
          {"not_in_game", counts.notInGame}};
}

HostJson ObjectTableJson(const CObjectTable& table) {
  HostJson rows = HostJson::array();
  for (const HostObject& object : table.Objects()) {
    // A null name marks an object that is not in the game. One listed with a key alone has the
    // name "", so the two stay apart.
    rows.push_back({{"key", DisplayText(object.key)},
                    {"name", object.inGame ? HostJson(DisplayText(object.name)) : HostJson()},
                    {"in_game", object.inGame},
                    {"flag", object.flag},
                    {"comment", DisplayText(object.comment)}});
  }
  return rows;
}
