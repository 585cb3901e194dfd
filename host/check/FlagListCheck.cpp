#include "FlagListCheck.h"

#include <string.h>

#include <algorithm>
#include <new>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "FlagListReader.h"
#include "HostFiles.h"
#include "KeyedHash.h"

namespace {

std::string FieldText(const FlagLineField& field) {
  return field.text != nullptr ? std::string(field.text, field.length) : std::string();
}

// What a report keeps of a line: its beginning, at most kKeptLineLength characters.
std::string KeptText(const std::string& line) { return line.substr(0, kKeptLineLength); }

struct StoredLabel {
  std::string label;
  size_t line;
};

class CFlagListChecker {
 public:
  explicit CFlagListChecker(FlagListReport& report) : m_report(report) {}

  // False when the line is rejected.
  bool Line(const std::string& text) {
    const size_t number = ++m_report.linesRead;
    FlagLineMatch match;
    const FlagLineVerdict verdict = MatchFlagLine(text.data(), text.size(), match);
    if (verdict == flagLineEmpty) {
      ++m_report.linesSkipped;
      return true;
    }
    if (verdict != flagLineAccepted) {
      m_report.status = flagListRejected;
      m_report.rejectedLine = number;
      m_report.rejectedText = KeptText(text);
      m_report.rejectedLength = text.size();
      m_report.verdict = verdict;
      return false;
    }

    FlagListWarning warning;
    warning.line = number;
    warning.lineLength = text.size();
    warning.label = FieldText(match.label);
    if (match.label.cut) Warn(warning, flagWarningLabelCut, text);
    bool anyKey = false;
    std::vector<std::string> keysWithBlank;
    const size_t keyCount = sizeof match.keys / sizeof match.keys[0];
    for (size_t i = 0; i < keyCount; ++i) {
      const FlagLineField& field = match.keys[i];
      if (field.length == 0) continue;
      anyKey = true;
      warning.key = FieldText(field);
      if (field.cut) Warn(warning, flagWarningKeyCut, text);
      if (warning.key.find(')') != std::string::npos) {
        Warn(warning, flagWarningKeyKeptParenthesis, text);
      }
      // Only the last key runs on over a backslash.
      if (i + 1 == keyCount && warning.key.find('\\') != std::string::npos) {
        Warn(warning, flagWarningMoreThanThreeKeys, text);
      }
      if (warning.key.find_first_of(" \t") != std::string::npos) {
        keysWithBlank.push_back(warning.key);
      }
      Store(warning, text);
    }
    if (!keysWithBlank.empty()) {
      // One warning for the line, however many of its keys hold blanks.
      FlagListWarning blanks = warning;
      blanks.key.clear();
      blanks.keys = keysWithBlank;
      Warn(blanks, flagWarningKeysWithBlank, text);
    }
    if (!anyKey) {
      warning.key.clear();
      Warn(warning,
           warning.label.find('(') != std::string::npos ? flagWarningLabelSwallowedParenthesis
                                                        : flagWarningNoKey,
           text);
    }
    return true;
  }

  // After a good file's last line: what followed the Ctrl-Z that ended it,
  // and whether any line held a record.
  void FinishGood(const FlagListTail* tail) {
    if (tail != nullptr && tail->textAfter) {
      FlagListWarning warning;
      warning.line = tail->line;
      warning.lineLength = tail->lineLength;
      Warn(warning, flagWarningTextAfterCtrlZ, tail->lineText);
    }
    if (m_report.linesRead == m_report.linesSkipped) {
      FlagListWarning warning;
      warning.line = 0;
      warning.linesRead = m_report.linesRead;
      Warn(warning, flagWarningEmptyFile, std::string());
    }
  }

  void Finish() { m_report.keysStored = m_stored.size(); }

 private:
  // Counts the warning; keeps it, with the beginning of its line, while fewer
  // than kKeptWarnings are kept.
  void Warn(const FlagListWarning& warning, FlagListWarningKind kind, const std::string& line) {
    ++m_report.warningCount;
    if (m_report.warnings.size() >= kKeptWarnings) return;
    m_report.warnings.push_back(warning);
    m_report.warnings.back().kind = kind;
    m_report.warnings.back().lineText = KeptText(line);
  }

  // Stores the label under the key, as the loader does: a later label wins.
  void Store(const FlagListWarning& warning, const std::string& line) {
    auto inserted = m_stored.emplace(warning.key, StoredLabel{warning.label, warning.line});
    if (inserted.second) return;
    StoredLabel& stored = inserted.first->second;
    if (stored.label != warning.label) {
      FlagListWarning relabelled = warning;
      relabelled.earlierLabel = stored.label;
      relabelled.earlierLine = stored.line;
      Warn(relabelled, flagWarningKeyRelabelled, line);
    }
    stored = StoredLabel{warning.label, warning.line};
  }

  FlagListReport& m_report;
  // Keyed by what the file gives, so by a hash nobody can aim keys at.
  std::unordered_map<std::string, StoredLabel, CKeyedStringHash> m_stored;
};

// A text of the file in quotes, as `shown` shows it.
std::string Quoted(const std::string& text, FlagListTextShown shown) {
  return "\"" + (shown != nullptr ? shown(text) : text) + "\"";
}

// "a", "a" and "b", "a", "b" and "c", each quoted.
std::string QuotedList(const std::vector<std::string>& texts, FlagListTextShown shown) {
  std::string list;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) list += i + 1 == texts.size() ? " and " : ", ";
    list += Quoted(texts[i], shown);
  }
  return list;
}

void Unreadable(FlagListReport& report, const std::string& error) {
  report.status = flagListUnreadable;
  report.error = error;
}

// Reads the lines of `stream` into the report until the end of the text or a
// rejected line.
void CheckLines(FILE* stream, FlagListReport& report) {
  CFlagListChecker checker(report);
  CFlagListReader reader(stream, kKeptLineLength);
  size_t atLine = 1;  // the line being read and checked
  try {
    std::string line;
    bool good = true;
    while (good && reader.ReadLine(line)) {
      good = checker.Line(line);
      atLine = report.linesRead + 1;
    }
    if (good) {
      std::string().swap(line);
      if (reader.StoppedAtCtrlZ()) {
        const FlagListTail tail = reader.ReadPastCtrlZ();
        checker.FinishGood(&tail);
      } else {
        checker.FinishGood(nullptr);
      }
    }
  } catch (const std::system_error& e) {
    Unreadable(report, strerror(e.code().value()));
  } catch (const std::bad_alloc&) {
    // Most likely a line too long to hold; what the lines before it gave stays.
    Unreadable(report, "out of memory at line " + std::to_string(atLine));
  }
  checker.Finish();
}

}  // namespace

FlagListReport CheckFlagList(const std::string& path) {
  FlagListReport report;
  // Looked at first, so that a FIFO, a device or a broken link is named as
  // what it is; the open refuses such files all the same.
  std::string error = WhyNotARegularFile(path);
  FILE* stream = error.empty() ? OpenRegularFile(path, error) : nullptr;
  if (stream == nullptr) {
    Unreadable(report, error);
    return report;
  }
  CheckLines(stream, report);
  fclose(stream);
  return report;
}

FlagListReport CheckFlagListStream(FILE* stream) {
  FlagListReport report;
  CheckLines(stream, report);
  return report;
}

std::string FlagListWarningText(const FlagListWarning& warning, FlagListTextShown shown) {
  switch (warning.kind) {
    case flagWarningLabelSwallowedParenthesis:
      return "the label " + Quoted(warning.label, shown) +
             " runs into its \"(\", so the line stores no key: put a blank before \"(\"";
    case flagWarningNoKey:
      return "the line gives the label " + Quoted(warning.label, shown) + " but stores no key";
    case flagWarningKeyKeptParenthesis:
      return "the key " + Quoted(warning.key, shown) +
             " keeps a \")\": a key list needs three keys, as in (101\\102\\103)";
    case flagWarningKeyCut:
      return "a key longer than 255 characters is cut to " + Quoted(warning.key, shown) +
             "; the keys after it are not read";
    case flagWarningLabelCut:
      return "the label is longer than 255 characters and is cut to " +
             Quoted(warning.label, shown);
    case flagWarningKeysWithBlank:
      return (warning.keys.size() == 1 ? "the key " : "the keys ") +
             QuotedList(warning.keys, shown) + (warning.keys.size() == 1 ? " holds" : " hold") +
             " a blank or tab, which stays part of the key";
    case flagWarningKeyRelabelled:
      return "the key " + Quoted(warning.key, shown) + " had the label " +
             Quoted(warning.earlierLabel, shown) + " on line " +
             std::to_string(warning.earlierLine) + "; the later label " +
             Quoted(warning.label, shown) + " wins";
    case flagWarningMoreThanThreeKeys:
      return "the key " + Quoted(warning.key, shown) +
             " holds a \"\\\": a key list has three keys, and a fourth stays part of the third";
    case flagWarningTextAfterCtrlZ:
      return "a Ctrl-Z (\\x1A) ends the text here: the plug-in does not read what follows it";
    case flagWarningEmptyFile:
      return std::string(warning.linesRead == 0 ? "the file is empty"
                                                : "the file holds only empty lines") +
             ": the plug-in loads it and stores nothing";
  }
  return std::string();
}
