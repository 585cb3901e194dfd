/*
 * Turns finished flag list reports into output, either plain text for a terminal or JSON sent
 * piece by piece to a CJsonWriter. Both forms take the wording of warnings and verdicts from the
 * same functions, so they agree. A JSON document needs its calls in order: BeginFlagListDocument
 * opens the root object and the files array, each file then adds one object, and
 * EndFlagListDocument closes the array and adds the exit status. The writer's nesting depth is the
 * state these calls share: depth 2 means inside the files array, and a file's object cut short is
 * closed by returning to it.
 */
#include "CheckOutput.h"

#include <vector>

#include "BrindleCastVersion.h"
#include "TerminalText.h"
#include "Texts.h"

namespace {

// The line as the report kept it. One that was cut ends in "..." and its
// length, or what was read of it; blanks at the end of a line shown whole
// are shown as \x20, so that they can be seen.
std::string ShownLine(size_t number, const std::string& text, size_t length, bool whole) {
  std::string shown = "    " + std::to_string(number) + " | ";
  if (!whole) {
    // Here `length` is only how much was read, as the end of the line was never reached.
    shown +=
        DisplayText(text) + "... (not read past " + Plural(length, "character", "characters") + ")";
  } else if (length > text.size()) {
    shown += DisplayText(text) + "... (" + Plural(length, "character", "characters") + ")";
  } else {
    // For "ab" and two blanks: size 4, last other character at 1, so 4 - 2 = 2 blanks, shown as
    // ab\x20\x20. In an empty or all-blank line the search gives npos, and npos + 1 wraps to 0, so
    // the whole text counts as blanks.
    const size_t blanks = text.size() - (text.find_last_not_of(' ') + 1);
    shown += DisplayText(text.substr(0, text.size() - blanks));
    for (size_t i = 0; i < blanks; ++i) shown += "\\x20";
  }
  return shown + "\n";
}

// The switch has no default, so a compiler can warn when a status is added; the last one leaves by
// `break` so that every path returns a text.
const char* StatusName(FlagListStatus status) {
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

// These names go into the JSON as "kind", so renaming one changes the document for whoever reads
// it.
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
      return "cr-without-lf";
    case flagWarningLabelInUtf8:
      return "label-in-utf-8";
    case flagWarningKeyInUtf8:
      return "key-in-utf-8";
    case flagWarningTextBeforeKeysTooLong:
      break;
  }
  return "text-before-keys-too-long";
}

// Fills lines greedily, measured in display columns, not bytes. With a limit of 10 and an indent
// of 2, "aaa bbb cccc" reaches 5, then 9; the next word would make 14, so it starts a new line.
// Empty text still gives one line, the bare indent.
std::string WrapWords(const std::string& indent, const std::string& text) {
  const size_t indentWidth = DisplayWidth(indent);
  std::string wrapped, line = indent;
  size_t width = indentWidth;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const size_t wordWidth = DisplayWidth(word);
    // The first test asks whether the line already holds a word. Without it, a word wider than the
    // limit would put out a blank line first; as it is, such a word stands alone and overlong.
    if (width > indentWidth && width + 1 + wordWidth > kReportLineWidth) {
      wrapped += line + "\n";
      line = indent;
      width = indentWidth;
    }
    if (width > indentWidth) {
      line += ' ';
      ++width;
    }
    line += word;
    width += wordWidth;
    // Skips the blank; after the last word this passes the end of the text and stops the loop.
    start = end + 1;
  }
  return wrapped + line + "\n";
}

// For reports of a list that was read: every status except rejected gets the "good" wording,
// flagListUnreadable included.
std::string FlagListReportText(const std::string& name, const FlagListReport& report) {
  std::string text;
  if (report.status == flagListRejected) {
    text += name + ": rejected at line " + std::to_string(report.rejectedLine) + ": " +
            FlagLineVerdictText(report.verdict) + "\n";
    text += ShownLine(report.rejectedLine, report.rejectedText, report.rejectedLength,
                      report.rejectedWhole);
    text +=
        WrapWords("  ", "The plug-in stops reading here and shows " + Quoted(kLoadFailedMessage) +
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
      text += ShownLine(warning.line, warning.lineText, warning.lineLength, warning.lineWhole);
    }
  }
  // warningCount covers all warnings found, the vector only those kept: 12 found and 10 kept
  // leaves 2 to mention.
  if (report.warningCount > warnings.size()) {
    text += "  ... and " +
            Plural(report.warningCount - warnings.size(), "more warning", "more warnings") + "\n";
  }
  return text;
}

namespace {

// A text of the file in the document, or null where it is empty.
void Cp1251TextOrNull(CJsonWriter& json, const std::string& bytes) {
  if (bytes.empty()) {
    json.Null();
  } else {
    json.Cp1251Text(bytes);
  }
}

// Every key is written for every warning, with null where it does not apply. `message` comes ready
// made, because building it takes memory and the caller does that before the object is opened.
void WriteWarning(CJsonWriter& json, const FlagListWarning& warning, const std::string& message) {
  const bool onLine = warning.line != 0;
  json.BeginObject();
  json.Key("kind");
  json.Text(FlagListWarningKindName(warning.kind));
  json.Key("message");
  json.Text(message);
  json.Key("line");
  if (onLine) {
    json.Number(warning.line);
  } else {
    json.Null();
  }
  json.Key("text");
  if (onLine) {
    json.Cp1251Text(warning.lineText);
  } else {
    json.Null();
  }
  json.Key("length");
  // A line not read to its end has no known length, so the number is withheld here, while the text
  // report words it as "not read past".
  if (onLine && warning.lineWhole) {
    json.Number(warning.lineLength);
  } else {
    json.Null();
  }
  json.Key("label");
  Cp1251TextOrNull(json, warning.label);
  json.Key("key");
  Cp1251TextOrNull(json, warning.key);
  json.Key("keys");
  json.BeginArray(true);
  // Without keys this stays an empty array, unlike label and key, which turn null.
  for (const std::string& key : warning.keys) json.Cp1251Text(key);
  json.End();
  json.End();
}

}  // namespace

void WriteFlagListReportJson(CJsonWriter& json, const std::string& file, bool fileIsName,
                             const FlagListReport& report) {
  // What takes memory first, so that the object is written whole or not at all.
  const bool read = report.status != flagListUnreadable;
  // A file name is converted from the system's encoding; any other text goes to the writer
  // unchanged.
  const std::string fileText = fileIsName ? SystemTextUtf8(file) : file;
  const std::string error = read ? std::string() : SystemTextUtf8(report.error);
  std::vector<std::string> messages;
  messages.reserve(report.warnings.size());
  // Keeps messages[i] in step with warnings[i], which the loop further down depends on.
  for (const FlagListWarning& warning : report.warnings) {
    messages.push_back(FlagListWarningText(warning, DisplayText));
  }
  json.BeginObject();
  json.Key("file");
  json.Text(fileText);
  json.Key("status");
  json.Text(StatusName(report.status));
  json.Key("lines_read");
  json.Number(report.linesRead);
  json.Key("lines_skipped");
  json.Number(report.linesSkipped);
  json.Key("keys_stored");
  json.Number(report.keysStored);
  json.Key("rejected");
  if (report.status == flagListRejected) {
    json.BeginObject();
    json.Key("line");
    json.Number(report.rejectedLine);
    json.Key("reason");
    json.Text(FlagLineVerdictText(report.verdict));
    json.Key("text");
    json.Cp1251Text(report.rejectedText);
    json.Key("length");
    if (report.rejectedWhole) {
      json.Number(report.rejectedLength);
    } else {
      json.Null();
    }
    json.End();
  } else {
    json.Null();
  }
  json.Key("warnings");
  json.BeginArray();
  for (size_t i = 0; i < report.warnings.size(); ++i) {
    WriteWarning(json, report.warnings[i], messages[i]);
  }
  json.End();
  json.Key("warning_count");
  json.Number(report.warningCount);
  json.Key("more_warnings");
  // Both are unsigned, so this counts on warningCount never being below the number kept.
  json.Number(report.warningCount - report.warnings.size());
  json.Key("error");
  if (read) {
    json.Null();
  } else {
    json.Text(error);
  }
  json.End();
}

// Stands in for a file whose check ran out of memory, so it uses fixed words and zeros and builds
// no messages. Its keys and their order repeat those of WriteFlagListReportJson; a key added there
// belongs here too.
void WriteUncheckedFlagListJson(CJsonWriter& json, const char* file) {
  // Closes whatever a half-written object left open, back to the files array.
  json.CloseTo(2);
  json.BeginObject();
  json.Key("file");
  json.Text(file);
  json.Key("status");
  json.Text("unreadable");
  for (const char* count : {"lines_read", "lines_skipped", "keys_stored"}) {
    json.Key(count);
    json.Number(0);
  }
  json.Key("rejected");
  json.Null();
  json.Key("warnings");
  json.Raw("[]");
  json.Key("warning_count");
  json.Number(0);
  json.Key("more_warnings");
  json.Number(0);
  json.Key("error");
  json.Text("out of memory");
  json.End();
}

// Leaves the root object and the files array open, which makes the depth of 2 that the functions
// around it return to.
void BeginFlagListDocument(CJsonWriter& json) {
  json.BeginObject();
  json.Key("program");
  json.Text("brindlecast-check");
  json.Key("version");
  json.Text(BRINDLECAST_VERSION_TEXT);
  json.Key("format_version");
  json.Integer(kFlagListDocumentVersion);
  json.Key("files");
  json.BeginArray();
}

void EndFlagListDocument(CJsonWriter& json, int exitStatus) {
  json.CloseTo(2);  // the files, also after one was cut short
  json.End();
  // Comes after the files, since the status is passed in only when the document ends.
  json.Key("exit_status");
  json.Integer(exitStatus);
  json.CloseTo(0);
}
