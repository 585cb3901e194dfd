/*
 * Turns the host's maps, object table, request outcomes, message boxes and exceptions into text.
 * Each formatter builds and returns a string, and printing is left to the caller. Map values are
 * copied out of CString first, and values that may span several lines are split by ValueLines
 * before DisplayText sees the pieces. Paths and the system's own words go through
 * DisplaySystemText instead. The flag list functions keep no state and ask about the path anew on
 * each call.
 */
#include "HostReport.h"

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "HostFiles.h"
#include "HostText.h"

namespace {

// Widths beyond this are not padded to: one long key should not push every row.
const size_t kMaxColumnWidth = 32;

// The explicit length keeps a NUL inside the string, where a conversion from the bare pointer
// would stop.
std::string Text(const CString& text) { return std::string(text, text.GetLength()); }

// False means the key is absent and leaves value as it was; a key with an empty value still
// returns true.
bool Lookup(const CMapStringToString& map, const char* key, std::string& value) {
  CString found;
  if (!map.Lookup(key, found)) return false;
  value = Text(found);
  return true;
}

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// FormatAbout uses this list twice, for its fixed rows and to keep those keys out of the "also"
// lines, so a key added here moves from one group to the other.
const char* const kAboutKeys[] = {"Name", "Author", "Company", "Version", "Date", "Description"};

}  // namespace

// There is always at least one line: "" gives one empty line, and "a\r\nb\n" gives "a", "b" and a
// last empty line.
std::vector<std::string> ValueLines(const std::string& value) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = value.find('\n', start);
    std::string line = value.substr(start, end == std::string::npos ? end : end - start);
    // A CR is dropped only in front of an LF; one at the very end of the value stays.
    if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

const char* const* AboutKeys(size_t& count) {
  count = sizeof kAboutKeys / sizeof kAboutKeys[0];
  return kAboutKeys;
}

// "MenuItem" decides whether there is a menu at all: without it, entries "1" and "2" are not
// looked at.
std::string FormatMenu(const CMapStringToString& params) {
  std::string caption;
  if (!Lookup(params, "MenuItem", caption)) return "No menu registered.\n";
  std::string shown = "Menu \"" + DisplayText(caption) + "\":";
  for (const char* key : {"1", "2"}) {
    std::string entry;
    shown += std::string("  ") + key + " ";
    shown += Lookup(params, key, entry) ? "\"" + DisplayText(entry) + "\"" : "(none)";
  }
  return shown + "\n";
}

std::string FormatObjectTable(const CObjectTable& table, const std::string& indent) {
  if (table.GetCount() == 0) {
    return indent + "No objects: give a game file with --objects, or let a request name some.\n";
  }
  struct Row {
    std::string cells[4];
  };
  std::vector<Row> rows;
  // The heading is an ordinary row, so its words count towards the column widths.
  rows.push_back({{"Key", "Name", "Flag", "Comment"}});
  for (const HostObject& object : table.Objects()) {
    rows.push_back(
        {{DisplayText(object.key), object.inGame ? DisplayText(object.name) : "(not in the game)",
          object.flag ? "on" : "off", DisplayText(object.comment)}});
  }
  // Only the first three columns are measured, as nothing follows the comment. A 40-wide key
  // counts as 32: other rows are padded to 32.
  size_t widths[3] = {0, 0, 0};
  for (const Row& row : rows) {
    for (size_t column = 0; column < 3; ++column) {
      widths[column] =
          std::max(widths[column], std::min(DisplayWidth(row.cells[column]), kMaxColumnWidth));
    }
  }
  std::string shown;
  for (const Row& row : rows) {
    std::string line = indent;
    for (size_t column = 0; column < 3; ++column) {
      line += PadRight(row.cells[column], widths[column]) + "  ";
    }
    // An empty comment would leave the padding of the columns before it at the end of the line, so
    // trailing spaces are cut afterwards.
    line += row.cells[3];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    shown += line + "\n";
  }
  return shown;
}

// The counts overlap: one object with its flag on and a comment adds to both.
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

// The limit is only printed here; choosing between this line and the table is up to the caller.
std::string FormatObjectSummary(const ObjectCounts& counts, size_t tableLimit,
                                const std::string& indent) {
  return indent + Plural(counts.objects, "object", "objects") + ", " +
         std::to_string(counts.flagsOn) + " with the flag marker on, " +
         std::to_string(counts.withComment) + " with a comment, " +
         std::to_string(counts.notInGame) + " not in the game (the table is shown up to " +
         std::to_string(tableLimit) + " objects: --table shows it)\n";
}

std::string FormatEntries(const CMapStringToString& map, const std::string& indent) {
  std::string shown;
  CString key, value;
  // GetNextAssoc moves pos on and sets it to NULL after the last entry; the order is the map's
  // own, not sorted.
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    map.GetNextAssoc(pos, key, value);
    shown += indent + DisplayText(Text(key)) + " = " + DisplayText(Text(value)) + "\n";
  }
  return shown;
}

std::string FormatAbout(const CMapStringToString& params, const std::string& indent) {
  // The longest key, "Description", has 11 letters, which leaves two spaces before its value.
  const size_t width = 13;
  std::string shown;
  for (const char* key : kAboutKeys) {
    std::string value;
    if (!Lookup(params, key, value)) {
      shown += indent + PadRight(key, width) + "(not given)\n";
      continue;
    }
    const std::vector<std::string> lines = ValueLines(value);
    for (size_t i = 0; i < lines.size(); ++i) {
      // The key stands on the first line only; later lines get 13 blanks so that they align under
      // the value.
      shown += indent + PadRight(i == 0 ? key : "", width) + DisplayText(lines[i]) + "\n";
    }
  }
  CString key, value;
  for (POSITION pos = params.GetStartPosition(); pos != NULL;) {
    params.GetNextAssoc(pos, key, value);
    bool described = false;
    for (const char* known : kAboutKeys) described = described || key == known;
    if (!described) {
      shown += indent + "also " + DisplayText(Text(key)) + " = " + DisplayText(Text(value)) + "\n";
    }
  }
  return shown;
}

std::string FormatMessageBox(bool hasOwner, const char* text, const char* caption, unsigned type,
                             const std::string& indent) {
  // Windows shows "Error" on a box without a caption of its own.
  std::string shown = indent + "Message box \"" +
                      (caption != NULL ? DisplayText(caption) : std::string("Error")) + "\"";
  // Type 0 is a plain box with an OK button; any other value is shown in hex, so 48 reads "(type
  // 0x30)".
  if (type == 0) {
    shown += " [OK]";
  } else {
    char typeText[32];
    snprintf(typeText, sizeof typeText, " (type 0x%X)", type);
    shown += typeText;
  }
  if (hasOwner) shown += " with an owner window";
  shown += ":\n";
  // A null text counts as empty and still gives one blank line under the heading.
  for (const std::string& line : ValueLines(text != NULL ? text : "")) {
    shown += indent + "  " + DisplayText(line) + "\n";
  }
  return shown;
}

std::string FormatOutcome(size_t number, const RequestOutcome& outcome, const std::string& indent) {
  std::string shown = indent + "Request " + std::to_string(number) + ": ";
  shown += outcome.function.empty() ? "no function" : DisplayText(outcome.function);
  if (!outcome.attribute.empty()) shown += " \"" + DisplayText(outcome.attribute) + "\"";
  // Only a "Set" that names an attribute gets the counts. The noun follows the number asked for,
  // as in "0 of 1 object set" or "1 of 3 objects set".
  if (outcome.function == "Set" && !outcome.attribute.empty()) {
    shown += ", " + std::to_string(outcome.applied) + " of " + std::to_string(outcome.parameters) +
             (outcome.parameters == 1 ? " object" : " objects") + " set";
    if (outcome.added > 0) {
      shown += " (" + Plural(outcome.added, "object", "objects") + " not in the game added)";
    }
  }
  if (!outcome.problems.empty()) {
    shown += ", " + Plural(outcome.problems.size(), "problem", "problems") + " reported";
  }
  return shown + "\n";
}

// An empty result means nothing is in the way, and FlagListNote relies on that to add nothing.
std::string FlagListCondition(const std::string& flagListPath) {
  if (KindOfPath(flagListPath) == pathMissing) return "not there";
  return WhyNotARegularFile(flagListPath);
}

std::string FlagListNote(const std::string& flagListPath) {
  const std::string condition = FlagListCondition(flagListPath);
  return condition.empty() ? std::string() : "  (" + condition + ")";
}

// The checker is suggested last, once the file is known to exist and nothing speaks against
// reading it, because then its content is what remains to look at.
std::string FlagListHint(const std::string& directory, const std::string& flagListPath) {
  if (KindOfPath(flagListPath) == pathMissing) {
    return "There is no BrindleCast.ini in " + DisplaySystemText(directory) +
           ": give the flag list's folder with --dir\n";
  }
  const std::string why = WhyNotARegularFile(flagListPath);
  if (!why.empty()) {
    return "The module cannot read " + DisplaySystemText(flagListPath) + ": " + why + "\n";
  }
  return "To see what is wrong with the flag list: brindlecast-check " +
         DisplaySystemText(flagListPath) + "\n";
}

// The exception is only read, so the caller still has to delete it. A null pointer fails the cast
// and gets the general wording.
std::string DescribeException(const CException* exception) {
  const CFileException* fileError = dynamic_cast<const CFileException*>(exception);
  if (fileError == nullptr) return "a class-library exception";
  return "a file exception of the class library (" +
         (fileError->m_lOsError > 0 ? DisplaySystemText(SystemErrorText(fileError->m_lOsError))
                                    : "cause " + std::to_string(fileError->m_cause)) +
         ")";
}
