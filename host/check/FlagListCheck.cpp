#include "FlagListCheck.h"

#include <afx.h>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <utility>

#include "HostFiles.h"

namespace {

std::string FieldText(const FlagLineField& field) {
  return field.text != nullptr ? std::string(field.text, field.length) : std::string();
}

// What a report keeps of a line: its beginning, at most kKeptLineLength characters.
std::string KeptText(const CString& line) {
  return std::string(line, std::min(static_cast<size_t>(line.GetLength()), kKeptLineLength));
}

struct StoredLabel {
  std::string label;
  size_t line;
};

class CFlagListChecker {
 public:
  explicit CFlagListChecker(FlagListReport& report) : m_report(report) {}

  // False when the line is rejected.
  bool Line(const CString& text) {
    const size_t number = ++m_report.linesRead;
    FlagLineMatch match;
    const FlagLineVerdict verdict =
        MatchFlagLine(text, static_cast<size_t>(text.GetLength()), match);
    if (verdict == flagLineEmpty) {
      ++m_report.linesSkipped;
      return true;
    }
    if (verdict != flagLineAccepted) {
      m_report.status = flagListRejected;
      m_report.rejectedLine = number;
      m_report.rejectedText = KeptText(text);
      m_report.rejectedLength = static_cast<size_t>(text.GetLength());
      m_report.verdict = verdict;
      return false;
    }

    FlagListWarning warning;
    warning.line = number;
    warning.lineLength = static_cast<size_t>(text.GetLength());
    warning.label = FieldText(match.label);
    if (match.label.cut) Warn(warning, flagWarningLabelCut, text);
    bool anyKey = false;
    for (const FlagLineField& field : match.keys) {
      if (field.length == 0) continue;
      anyKey = true;
      warning.key = FieldText(field);
      if (field.cut) Warn(warning, flagWarningKeyCut, text);
      if (warning.key.find(')') != std::string::npos) {
        Warn(warning, flagWarningKeyKeptParenthesis, text);
      }
      if (warning.key.find_first_of(" \t") != std::string::npos) {
        Warn(warning, flagWarningKeyWithBlank, text);
      }
      Store(warning, text);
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

  void Finish() { m_report.keysStored = m_stored.size(); }

 private:
  // Counts the warning; keeps it, with the beginning of its line, while fewer
  // than kKeptWarnings are kept.
  void Warn(const FlagListWarning& warning, FlagListWarningKind kind, const CString& line) {
    ++m_report.warningCount;
    if (m_report.warnings.size() >= kKeptWarnings) return;
    m_report.warnings.push_back(warning);
    m_report.warnings.back().kind = kind;
    m_report.warnings.back().lineText = KeptText(line);
  }

  // Stores the label under the key, as the loader does: a later label wins.
  void Store(const FlagListWarning& warning, const CString& line) {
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
  std::unordered_map<std::string, StoredLabel> m_stored;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void Unreadable(FlagListReport& report, const std::string& error) {
  report.status = flagListUnreadable;
  report.error = error;
}

}  // namespace

FlagListReport CheckFlagList(const std::string& path) {
  FlagListReport report;
  // Looked at first, so that a FIFO, a device or a broken link is named as
  // what it is; the file class refuses such files all the same.
  const std::string why = WhyNotARegularFile(path);
  if (!why.empty()) {
    Unreadable(report, why);
    return report;
  }
  CStdioFile file;
  CFileException openError;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText | CFile::shareDenyNone,
                 &openError)) {
    Unreadable(report, openError.m_lOsError > 0 ? SystemErrorText(openError.m_lOsError)
                                                : "cannot open the file");
    return report;
  }
  CFlagListChecker checker(report);
  size_t atLine = 1;  // the line being read and checked
  try {
    CString line;
    for (; file.ReadString(line) && checker.Line(line); atLine = report.linesRead + 1) {
    }
  } catch (CFileException* e) {
    Unreadable(report,
               e->m_lOsError > 0 ? SystemErrorText(e->m_lOsError) : "the file cannot be read");
    e->Delete();
  } catch (const std::bad_alloc&) {
    // Most likely a line too long to hold; what the lines before it gave stays.
    Unreadable(report, "out of memory at line " + std::to_string(atLine));
  }
  file.Close();
  checker.Finish();
  return report;
}

std::string FlagListWarningText(const FlagListWarning& warning) {
  switch (warning.kind) {
    case flagWarningLabelSwallowedParenthesis:
      return "the label " + Quoted(warning.label) +
             " runs into its \"(\", so the line stores no key: put a blank before \"(\"";
    case flagWarningNoKey:
      return "the line gives the label " + Quoted(warning.label) + " but stores no key";
    case flagWarningKeyKeptParenthesis:
      return "the key " + Quoted(warning.key) +
             " keeps a \")\": a key list needs three keys, as in (101\\102\\103)";
    case flagWarningKeyCut:
      return "a key longer than 255 characters is cut to " + Quoted(warning.key) +
             "; the keys after it are not read";
    case flagWarningLabelCut:
      return "the label is longer than 255 characters and is cut to " + Quoted(warning.label);
    case flagWarningKeyWithBlank:
      return "the key " + Quoted(warning.key) +
             " holds a blank or tab, which stays part of the key";
    case flagWarningKeyRelabelled:
      return "the key " + Quoted(warning.key) + " had the label " + Quoted(warning.earlierLabel) +
             " on line " + std::to_string(warning.earlierLine) + "; the later label " +
             Quoted(warning.label) + " wins";
  }
  return std::string();
}
