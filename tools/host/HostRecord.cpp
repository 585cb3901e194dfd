/*
 * Turns the string maps a module fills in, and the host's object table, into plain records, and
 * supplies the headings and split lines for showing them. The session reads a menu after
 * OnInitialize and matches commands against its entries; it reads a description after OnAbout. The
 * functions share no changing state.
 */
#include "HostRecord.h"

#include <algorithm>

#include "CStringText.h"
#include "TerminalText.h"

namespace {

const char* const kDescriptionKeys[] = {"Name",    "Author", "Company",
                                        "Version", "Date",   "Description"};

}  // namespace

// CHostSession::Stopped recognises this array by its address, not its text, so callers must pass
// this very object.
const char kHostOutOfMemory[] = "out of memory";

const char* HostEventName(HostEventKind kind) {
  switch (kind) {
    case hostOnLoad:
      return "OnLoad";
    case hostOnInitialize:
      return "OnInitialize";
    case hostOnUserCommand:
      return "OnUserCommand";
    case hostOnAbout:
      return "OnAbout";
    case hostOnClose:
      break;
  }
  return "OnClose";
}

std::optional<HostMenuRecord> ReadMenu(const CMapStringToString& params) {
  CString text;
  if (!params.Lookup("MenuItem", text)) return std::nullopt;
  HostMenuRecord menu;
  menu.caption = Text(text);
  // Stops at the first missing number: "1", "2" and "4" give two entries.
  for (int number = 1; params.Lookup(std::to_string(number).c_str(), text); ++number) {
    menu.entries.push_back(Text(text));
  }
  return menu;
}

// The result points into entries and lasts only while that vector is unchanged. An exact byte
// match anywhere wins over an earlier entry that matches only after conversion.
const std::string* MenuEntryPicked(const std::vector<std::string>& entries,
                                   const std::string& command, const std::string& commandUtf8) {
  for (const std::string& entry : entries) {
    if (entry == command) return &entry;
  }
  for (const std::string& entry : entries) {
    if (Cp1251ToUtf8(entry) == commandUtf8) return &entry;
  }
  return nullptr;
}

ObjectCounts CountObjects(const CObjectTable& table) {
  ObjectCounts counts;
  counts.objects = table.GetCount();
  for (const HostObject& object : table.Objects()) {
    if (object.flag) ++counts.flagsOn;
    if (!object.comment.empty()) ++counts.withComment;
    if (!object.inGame) ++counts.notInGame;
  }
  return counts;
}

HostDescriptionRecord ReadDescription(const CMapStringToString& params) {
  HostDescriptionRecord description;
  for (const char* key : kDescriptionKeys) {
    HostDescriptionEntry entry;
    entry.key = key;
    CString value;
    // Tells an absent key from one given with an empty value.
    entry.given = params.Lookup(key, value) != FALSE;
    entry.value = Text(value);
    description.entries.push_back(entry);
  }
  CString key, value;
  for (POSITION pos = params.GetStartPosition(); pos != NULL;) {
    params.GetNextAssoc(pos, key, value);
    const bool known = std::any_of(std::begin(kDescriptionKeys), std::end(kDescriptionKeys),
                                   [&key](const char* known) { return key == known; });
    if (!known) description.also.emplace_back(Text(key), Text(value));
  }
  // The map yields its entries in hash order; sorting keeps the output stable.
  std::sort(description.also.begin(), description.also.end());
  return description;
}

std::string HostEventHeading(const HostEventRecord& event) {
  switch (event.kind) {
    case hostOnUserCommand:
      return QuotedDisplayText(event.command);
    case hostOnAbout:
      return "about";
    default:
      return HostEventName(event.kind);
  }
}

// "a\r\nb\n" gives "a", "b" and a last empty line; an empty value gives one empty line.
std::vector<std::string> ValueLines(const std::string& value) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = value.find('\n', start);
    std::string line = value.substr(start, end == std::string::npos ? end : end - start);
    // A CR is dropped only before an LF, so one ending the value stays.
    if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}
