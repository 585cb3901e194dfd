/*
 * Turns a finished FlagListReport into output, either as lines for people or as pieces of a JSON
 * document. The functions keep no state and write nothing themselves; they return text or a JSON
 * value for the caller to send. A whole JSON document is the start text, the file objects with
 * separators supplied by the caller, and the end text, in that order. Text taken from the checked
 * file goes through DisplayText in both forms, so they show it alike.
 */
#include "CheckOutput.h"

#include "BrindleCastVersion.h"
#include "HostText.h"
#include "Texts.h"

namespace {

// The report's lines fit a terminal of 80 columns.
const size_t kLineWidth = 79;

// `text` in lines of words, each line after `indent` and at most kLineWidth
// characters long but where one word alone is longer, and ended by a line end.
std::string Wrapped(const std::string& indent, const std::string& text) {
  std::string wrapped, line = indent;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The first test asks whether the line already holds a word; without it an overlong word would
    // leave a line of bare indent before it. The 1 is the joining blank: 70 characters and a word
    // of 8 make 79 and fit, a word of 9 starts a new line.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > kLineWidth) {
      wrapped += line + "\n";
      line = indent;
    }
    line += (line.size() > indent.size() ? " " : "") + word;
    // After the last word this passes the end of the text, which ends the loop.
    start = end + 1;
  }
  return wrapped + line + "\n";
}

// The line as the report kept it; one that was cut ends in "..." and its length.
std::string ShownLine(size_t number, const std::string& text, size_t length) {
  std::string shown = "    " + std::to_string(number) + " | " + DisplayText(text);
  if (length > text.size()) shown += "... (" + Plural(length, "character", "characters") + ")";
  return shown + "\n";
}

const char* StatusName(FlagListStatus status) {
  // With no default case, a compiler that checks switches over enums can point out a status added
  // later. The last status leaves the switch, so the function still returns a value on every path.
  switch (status) {
    case flagListGood:
      return "good";
    case flagListRejected:
      return "rejected";
    case flagListUnreadable:
      break;
  }
  return "unreadable";
}

}  // namespace

// Programs that read the JSON may compare these names, so changing one changes the output format.
// The last kind breaks out to the final return, which also serves values outside the enum.
const char* FlagListWarningKindName(FlagListWarningKind kind) {
  switch (kind) {
    case flagWarningLabelSwallowedParenthesis:
      return "label-swallowed-parenthesis";
    case flagWarningNoKey:
      return "no-key";
    case flagWarningKeyKeptParenthesis:
      return "key-kept-parenthesis";
    case flagWarningKeyCut:
      return "key-cut";
    case flagWarningLabelCut:
      return "label-cut";
    case flagWarningKeysWithBlank:
      return "keys-with-blank";
    case flagWarningKeyRelabelled:
      return "key-relabelled";
    case flagWarningMoreThanThreeKeys:
      return "more-than-three-keys";
    case flagWarningTextAfterCtrlZ:
      return "text-after-ctrl-z";
    case flagWarningEmptyFile:
      return "empty-file";
    case flagWarningNulEndsText:
      return "nul-ends-text";
    case flagWarningCrWithoutLf:
      break;
  }
  return "cr-without-lf";
}

// Whatever is not rejected is worded as good, so the caller must keep unreadable reports away, as
// Show in CheckProgram.cpp does.
std::string FlagListReportText(const std::string& name, const FlagListReport& report) {
  std::string text;
  if (report.status == flagListRejected) {
    text += name + ": rejected at line " + std::to_string(report.rejectedLine) + ": " +
            FlagLineVerdictText(report.verdict) + "\n";
    text += ShownLine(report.rejectedLine, report.rejectedText, report.rejectedLength);
    text +=
        Wrapped("  ", "The plug-in stops reading here and shows " + Quoted(kLoadFailedMessage) +
                          "; the " + Plural(report.rejectedLine - 1, "line", "lines") +
                          " before it stored " + Plural(report.keysStored, "key", "keys") + ".");
  } else {
    text += name + ": good: " + Plural(report.linesRead, "line", "lines") + " read, " +
            std::to_string(report.linesSkipped) + " skipped (empty), " +
            Plural(report.keysStored, "key", "keys") + " stored\n";
  }
  const std::vector<FlagListWarning>& warnings = report.warnings;
  for (size_t i = 0; i < warnings.size(); ++i) {
    const FlagListWarning& warning = warnings[i];
    if (warning.line == 0) {
      text += "  warning: " + FlagListWarningText(warning, DisplayText) + "\n";
      continue;
    }
    text += "  warning: line " + std::to_string(warning.line) + ": " +
            FlagListWarningText(warning, DisplayText) + "\n";
    // A line with several warnings is shown once, after the last of them.
    if (i + 1 == warnings.size() || warnings[i + 1].line != warning.line) {
      // Warnings are in reading order, so those of one line are neighbours and comparing with the
      // next is enough. The end test comes first in the condition, which keeps i + 1 within the
      // vector.
      text += ShownLine(warning.line, warning.lineText, warning.lineLength);
    }
  }
  if (report.warningCount > warnings.size()) {
    text += "  ... and " +
            Plural(report.warningCount - warnings.size(), "more warning", "more warnings") + "\n";
  }
  return text;
}

// The ordered type keeps the members in the order written here. name goes in unchanged, so it must
// already be valid UTF-8, as JSON strings require.
nlohmann::ordered_json FlagListReportJson(const std::string& name, const FlagListReport& report) {
  typedef nlohmann::ordered_json Json;
  const bool read = report.status != flagListUnreadable;
  // A default Json is null; starting from an array makes a file without warnings give [] instead.
  Json warnings = Json::array();
  for (const FlagListWarning& warning : report.warnings) {
    const bool onLine = warning.line != 0;
    Json keys = Json::array();
    for (const std::string& key : warning.keys) keys.push_back(DisplayText(key));
    // For a warning about the whole file, line, text and length become null, so a reader does not
    // mistake 0 for a line number.
    warnings.push_back({{"kind", FlagListWarningKindName(warning.kind)},
                        {"message", FlagListWarningText(warning, DisplayText)},
                        {"line", onLine ? Json(warning.line) : Json()},
                        {"text", onLine ? Json(DisplayText(warning.lineText)) : Json()},
                        {"length", onLine ? Json(warning.lineLength) : Json()},
                        {"key", warning.key.empty() ? Json() : Json(DisplayText(warning.key))},
                        {"keys", keys}});
  }
  // "rejected" is an object just for a rejected file and "error" a text just for an unreadable
  // one; otherwise they are null. "more_warnings" is the number the text form gives after "...
  // and".
  return {{"file", name},
          {"status", StatusName(report.status)},
          {"lines_read", report.linesRead},
          {"lines_skipped", report.linesSkipped},
          {"keys_stored", report.keysStored},
          {"rejected", report.status == flagListRejected
                           ? Json{{"line", report.rejectedLine},
                                  {"reason", FlagLineVerdictText(report.verdict)},
                                  {"text", DisplayText(report.rejectedText)},
                                  {"length", report.rejectedLength}}
                           : Json()},
          {"warnings", warnings},
          {"warning_count", report.warningCount},
          {"more_warnings", report.warningCount - report.warnings.size()},
          {"error", read ? Json() : Json(DisplaySystemText(report.error))}};
}

std::string FlagListDocumentStart() {
  // The version macro must be a string literal, since it is joined to its neighbours at compile
  // time. The text stops inside the open array, and the caller adds the line breaks and commas
  // between files.
  return "{\n  \"program\": \"brindlecast-check\",\n  \"version\": \"" BRINDLECAST_VERSION_TEXT
         "\",\n  \"format_version\": " +
         std::to_string(kFlagListDocumentVersion) + ",\n  \"files\": [";
}

std::string FlagListDocumentEnd(size_t files, int exitStatus) {
  // With no files the bracket closes at once, giving "files": []; otherwise it goes on a line of
  // its own.
  return std::string(files > 0 ? "\n  ]" : "]") +
         ",\n  \"exit_status\": " + std::to_string(exitStatus) + "\n}\n";
}
