#include "FlagListCheck.h"

#include <afx.h>

#include <string.h>

#include <unordered_map>
#include <utility>

namespace {

std::string FieldText(const FlagLineField& field) {
  return field.text != nullptr ? std::string(field.text, field.length) : std::string();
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
    const std::string line(text, text.GetLength());
    if (verdict == flagLineEmpty) {
      ++m_report.linesSkipped;
      return true;
    }
    if (verdict != flagLineAccepted) {
      m_report.status = flagListRejected;
      m_report.rejectedLine = number;
      m_report.rejectedText = line;
      m_report.verdict = verdict;
      return false;
    }

    FlagListWarning warning;
    warning.line = number;
    warning.lineText = line;
    warning.label = FieldText(match.label);
    if (match.label.cut) Warn(warning, flagWarningLabelCut);
    bool anyKey = false;
    for (const FlagLineField& field : match.keys) {
      if (field.length == 0) continue;
      anyKey = true;
      warning.key = FieldText(field);
      if (field.cut) Warn(warning, flagWarningKeyCut);
      if (warning.key.find(')') != std::string::npos) Warn(warning, flagWarningKeyKeptParenthesis);
      if (warning.key.find_first_of(" \t") != std::string::npos) {
        Warn(warning, flagWarningKeyWithBlank);
      }
      Store(warning);
    }
    if (!anyKey) {
      warning.key.clear();
      Warn(warning, warning.label.find('(') != std::string::npos
                        ? flagWarningLabelSwallowedParenthesis
                        : flagWarningNoKey);
    }
    return true;
  }

  void Finish() { m_report.keysStored = m_stored.size(); }

 private:
  void Warn(const FlagListWarning& warning, FlagListWarningKind kind) {
    m_report.warnings.push_back(warning);
    m_report.warnings.back().kind = kind;
  }

  // Stores the label under the key, as the loader does: a later label wins.
  void Store(const FlagListWarning& warning) {
    auto inserted = m_stored.emplace(warning.key, StoredLabel{warning.label, warning.line});
    if (inserted.second) return;
    StoredLabel& stored = inserted.first->second;
    if (stored.label != warning.label) {
      FlagListWarning relabelled = warning;
      relabelled.kind = flagWarningKeyRelabelled;
      relabelled.earlierLabel = stored.label;
      relabelled.earlierLine = stored.line;
      m_report.warnings.push_back(relabelled);
    }
    stored = StoredLabel{warning.label, warning.line};
  }

  FlagListReport& m_report;
  std::unordered_map<std::string, StoredLabel> m_stored;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

FlagListReport CheckFlagList(const std::string& path) {
  FlagListReport report;
  CStdioFile file;
  CFileException openError;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText | CFile::shareDenyNone,
                 &openError)) {
    report.status = flagListUnreadable;
    report.error = openError.m_lOsError > 0 ? strerror(static_cast<int>(openError.m_lOsError))
                                            : "cannot open the file";
    return report;
  }
  CFlagListChecker checker(report);
  try {
    CString line;
    while (file.ReadString(line) && checker.Line(line)) {
    }
  } catch (CFileException* e) {
    report.status = flagListUnreadable;
    report.error =
        e->m_lOsError > 0 ? strerror(static_cast<int>(e->m_lOsError)) : "the file cannot be read";
    e->Delete();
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
