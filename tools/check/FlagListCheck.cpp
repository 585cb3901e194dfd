#include "FlagListCheck.h"

#include <string.h>

#include <algorithm>
#include <new>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "FlagFieldText.h"
#include "FlagListReader.h"
#include "InputFiles.h"
#include "KeyedHash.h"
#include "TerminalText.h"

namespace {

// A NUL byte ended the text while the matcher was still reading: a field ran
// into it, or an element after the last field found nothing more. Once key 3
// is whole, at its ")" or at its limit, nothing after it matters.
bool EndedByNul(const FlagLineMatch& match, size_t length) {
  return match.textLength < length && match.readLength == match.textLength &&
         match.keys[kKeysPerLine - 1].length != kFlagRunLimit;
}

// The characters the matcher took for the text between the label and "(":
// all it may take, with more of the line after them, is why it found no "(".
bool TextBeforeKeysAtItsLimit(const FlagLineMatch& match, const char* text) {
  const size_t labelEnd = static_cast<size_t>(match.label.text - text) + match.label.length;
  return match.readLength - labelEnd == kFlagRunLimit && match.readLength < match.textLength;
}

struct StoredLabel {
  std::string label;
  size_t line;
};

class CFlagListChecker {
 public:
  explicit CFlagListChecker(FlagListReport& report) : m_report(report) {}

  // False when the line is rejected.
  bool Line(const FlagListLine& line) {
    const size_t number = ++m_report.linesRead;
    FlagLineMatch match;
    const FlagLineVerdict verdict =
        MatchFlagLine(line.matched.Text(), line.matched.Length(), match);
    if (verdict == flagLineEmpty) {
      ++m_report.linesSkipped;
      return true;
    }
    if (verdict != flagLineAccepted) {
      m_report.status = flagListRejected;
      m_report.rejectedLine = number;
      m_report.rejectedText = line.start;
      m_report.rejectedLength = line.length;
      m_report.rejectedWhole = line.whole;
      m_report.verdict = verdict;
      return false;
    }

    FlagListWarning warning;
    warning.line = number;
    warning.lineLength = line.length;
    warning.lineWhole = line.whole;
    warning.label = FieldText(match.label);
    const size_t keyCount = sizeof match.keys / sizeof match.keys[0];
    std::vector<std::string> keys;  // those the line stores
    for (size_t i = 0; i < keyCount && match.keys[i].length != 0; ++i) {
      keys.push_back(FieldText(match.keys[i]));
    }
    // What the plug-in's reading makes of the line comes first: it explains the rest.
    const bool endedByNul = EndedByNul(match, line.matched.Length());
    if (endedByNul) {
      FlagListWarning nul = warning;
      nul.keys = keys;
      // A key that reaches the NUL is the one it cut short.
      if (!keys.empty() && match.keys[keys.size() - 1].text + keys.back().size() ==
                               line.matched.Text() + match.textLength) {
        nul.key = keys.back();
      }
      Warn(nul, flagWarningNulEndsText, line.start);
    }
    if (line.textAfterCr) {
      FlagListWarning cr = warning;
      cr.keys = keys;
      Warn(cr, flagWarningCrWithoutLf, line.start);
    }
    if (match.label.cut) Warn(warning, flagWarningLabelCut, line.start);
    if (IsUtf8BeyondAscii(warning.label)) Warn(warning, flagWarningLabelInUtf8, line.start);
    std::vector<std::string> keysWithBlank;
    for (size_t i = 0; i < keys.size(); ++i) {
      const FlagLineField& field = match.keys[i];
      warning.key = keys[i];
      if (field.cut) Warn(warning, flagWarningKeyCut, line.start);
      if (warning.key.find(')') != std::string::npos) {
        Warn(warning, flagWarningKeyKeptParenthesis, line.start);
      }
      // Only the last key runs on over a backslash.
      if (i + 1 == keyCount && warning.key.find('\\') != std::string::npos) {
        Warn(warning, flagWarningMoreThanThreeKeys, line.start);
      }
      if (IsUtf8BeyondAscii(warning.key)) Warn(warning, flagWarningKeyInUtf8, line.start);
      if (warning.key.find_first_of(" \t") != std::string::npos) {
        keysWithBlank.push_back(warning.key);
      }
      Store(warning, line.start);
    }
    if (!keysWithBlank.empty()) {
      // One warning for the line, however many of its keys hold blanks.
      FlagListWarning blanks = warning;
      blanks.key.clear();
      blanks.keys = keysWithBlank;
      Warn(blanks, flagWarningKeysWithBlank, line.start);
    }
    // A line that a NUL byte left without keys has had its warning, unless
    // its label also swallowed the "(".
    const bool swallowed = warning.label.find('(') != std::string::npos;
    if (keys.empty() && (swallowed || !endedByNul)) {
      warning.key.clear();
      FlagListWarningKind kind = flagWarningNoKey;
      if (swallowed) {
        kind = flagWarningLabelSwallowedParenthesis;
      } else if (line.openingAfterClosing && TextBeforeKeysAtItsLimit(match, line.matched.Text())) {
        kind = flagWarningTextBeforeKeysTooLong;
      }
      Warn(warning, kind, line.start);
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
      warning.lineWhole = tail->whole;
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
  // Counts the warning; keeps it, with the beginning of its line (as the
  // reader keeps it), while fewer than kKeptWarnings are kept.
  void Warn(const FlagListWarning& warning, FlagListWarningKind kind, const std::string& start) {
    ++m_report.warningCount;
    if (m_report.warnings.size() >= kKeptWarnings) return;
    m_report.warnings.push_back(warning);
    m_report.warnings.back().kind = kind;
    m_report.warnings.back().lineText = start;
  }

  // Stores the label under the key, as the loader does: a later label wins.
  void Store(const FlagListWarning& warning, const std::string& start) {
    auto inserted = m_stored.emplace(warning.key, StoredLabel{warning.label, warning.line});
    if (inserted.second) return;
    StoredLabel& stored = inserted.first->second;
    if (stored.label != warning.label) {
      FlagListWarning relabelled = warning;
      relabelled.earlierLabel = stored.label;
      relabelled.earlierLine = stored.line;
      Warn(relabelled, flagWarningKeyRelabelled, start);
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

// A text of the file read as UTF-8, in quotes, where `shown` makes texts displayable.
std::string QuotedUtf8(const std::string& text, FlagListTextShown shown) {
  return "\"" + (shown != nullptr ? DisplayUtf8Text(text) : text) + "\"";
}

// The same text as the host reads it, in Windows-1251, in quotes: as `shown`
// shows it, or its characters themselves.
std::string QuotedAsTheHostReadsIt(const std::string& text, FlagListTextShown shown) {
  return "\"" + (shown != nullptr ? shown(text) : Cp1251ToUtf8(text)) + "\"";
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

// What a line stores, for the warnings that say so.
std::string WhatTheLineStores(const FlagListWarning& warning, FlagListTextShown shown) {
  if (warning.keys.empty()) return "the line stores no key";
  return std::string("the line stores only ") +
         (warning.keys.size() == 1 ? "the key " : "the keys ") + QuotedList(warning.keys, shown) +
         ", with the label " + Quoted(warning.label, shown);
}

void Unreadable(FlagListReport& report, const std::string& error) {
  report.status = flagListUnreadable;
  report.error = error;
}

// Reads the lines of `stream` into the report until the end of the text or a
// rejected line.
void CheckLines(FILE* stream, FlagListReport& report) {
  size_t atLine = 1;  // the line being read and checked
  int readError = 0;
  bool outOfMemory = false;
  {
    CFlagListChecker checker(report);
    try {
      CFlagListReader reader(stream, kKeptLineLength);
      FlagListLine line;
      bool good = true;
      while (good && reader.ReadLine(line)) {
        good = checker.Line(line);
        atLine = report.linesRead + 1;
      }
      if (good) {
        if (reader.StoppedAtCtrlZ()) {
          const FlagListTail tail = reader.ReadPastCtrlZ();
          checker.FinishGood(&tail);
        } else {
          checker.FinishGood(nullptr);
        }
      }
    } catch (const std::system_error& e) {
      readError = e.code().value();
    } catch (const std::bad_alloc&) {
      outOfMemory = true;  // the table of keys has grown too large
    }
    checker.Finish();
  }
  // Said once the table of keys is given back; what the lines before gave stays.
  if (readError != 0) Unreadable(report, strerror(readError));
  if (outOfMemory) Unreadable(report, "out of memory at line " + std::to_string(atLine));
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
    case flagWarningNulEndsText:
      return "a NUL byte (\\0) ends the line's text for the plug-in, which reads nothing after "
             "it: " +
             WhatTheLineStores(warning, shown);
    case flagWarningCrWithoutLf:
      return "a CR without an LF after it ends no line for the plug-in, so the text after it "
             "stays on this line: " +
             WhatTheLineStores(warning, shown);
    case flagWarningLabelInUtf8:
      return "the label " + QuotedUtf8(warning.label, shown) +
             " is saved in UTF-8, so the host shows it as " +
             QuotedAsTheHostReadsIt(warning.label, shown) + ": save the flag list in Windows-1251";
    case flagWarningKeyInUtf8:
      return "the key " + QuotedUtf8(warning.key, shown) +
             " is saved in UTF-8, so it names the object " +
             QuotedAsTheHostReadsIt(warning.key, shown) + ": save the flag list in Windows-1251";
    case flagWarningTextBeforeKeysTooLong:
      return "the text between the label " + Quoted(warning.label, shown) +
             " and \"(\" is longer than 255 characters, so the plug-in reads no key: shorten it";
  }
  return std::string();
}
