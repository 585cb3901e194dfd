// What the plug-in makes of a flag list, line by line, with the quirks a
// person fixing the file would not expect. The lines are split by the
// loader's own line splitter and matched with its own matcher, so the
// verdicts are the plug-in's.
#pragma once

#include <stddef.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "FlagLine.h"

enum FlagListStatus {
  flagListGood,        // the plug-in would load the whole file
  flagListRejected,    // the plug-in stops at rejectedLine and reports failure
  flagListUnreadable,  // the file cannot be opened or read
};

enum FlagListWarningKind {
  flagWarningLabelSwallowedParenthesis,  // no blank before "(": the label took the keys
  flagWarningNoKey,                      // the line gives a label but no key
  flagWarningKeyKeptParenthesis,         // a key holds the ")" meant to close the list
  flagWarningKeyCut,                     // a key longer than 255 characters was cut
  flagWarningLabelCut,                   // a label longer than 255 characters was cut
  flagWarningKeysWithBlank,              // keys of the line hold a blank or tab
  flagWarningKeyRelabelled,              // a key given again with another label: the later wins
  flagWarningMoreThanThreeKeys,          // a fourth key stays part of the third
  flagWarningTextAfterCtrlZ,             // the plug-in stops at a Ctrl-Z and ignores what follows
  flagWarningEmptyFile,                  // no line holds a record: the file stores nothing
  flagWarningNulEndsText,                // a NUL byte ends the line's text before its keys are read
  flagWarningCrWithoutLf,  // a CR without LF ends no line: the text after it stays on it
  flagWarningLabelInUtf8,  // the label is UTF-8 with characters beyond ASCII: the host shows
                           // its bytes as Windows-1251
  flagWarningKeyInUtf8,    // the same for a key, which then names another object
  flagWarningTextBeforeKeysTooLong,  // more than 255 characters between the label and "(":
                                     // the plug-in reads no key
};

// Warnings kept in a report: the ones after them are only counted, so the
// checker's memory grows with what it shows, not with the file.
const size_t kKeptWarnings = 50;

// Of a line longer than this, a report keeps only the first kKeptLineLength
// characters, with the line's full length beside them.
const size_t kKeptLineLength = 200;

struct FlagListWarning {
  FlagListWarningKind kind = flagWarningNoKey;
  size_t line = 0;                // 1 for the first line; 0 for flagWarningEmptyFile
  std::string lineText;           // the line as read, cut to kKeptLineLength characters
  size_t lineLength = 0;          // the length of the whole line, or where `lineWhole` is
                                  // false the characters read of it
  bool lineWhole = true;          // the line was read to its end
  std::string key;                // the key concerned, for the warnings on one key; for
                                  // flagWarningNulEndsText the key the NUL byte cut short
  std::vector<std::string> keys;  // in line order: flagWarningKeysWithBlank the keys with a
                                  // blank; flagWarningNulEndsText, flagWarningCrWithoutLf the
                                  // keys the line stores
  size_t linesRead = 0;           // flagWarningEmptyFile: the empty lines it has
  std::string label;              // the line's label
  std::string earlierLabel;       // flagWarningKeyRelabelled: the label it replaces
  size_t earlierLine = 0;         // flagWarningKeyRelabelled: where that label was given
};

struct FlagListReport {
  FlagListStatus status = flagListGood;
  size_t linesRead = 0;     // lines read, the rejected one included
  size_t linesSkipped = 0;  // empty lines
  size_t keysStored = 0;    // distinct keys in the table afterwards (before the rejected line)
  std::vector<FlagListWarning> warnings;  // the first kKeptWarnings, in line order
  size_t warningCount = 0;                // all of them, those not kept included

  // flagListRejected: the line and why.
  size_t rejectedLine = 0;
  std::string rejectedText;   // cut to kKeptLineLength characters
  size_t rejectedLength = 0;  // of the whole line, or where `rejectedWhole` is false the
                              // characters read of it
  bool rejectedWhole = true;  // the line was read to its end: a line rejected whatever
                              // follows in it is not
  FlagLineVerdict verdict = flagLineEmpty;

  // flagListUnreadable: why, in the system's words where it is the system's
  // error. One after the first line leaves the counts and warnings of the
  // lines before it.
  std::string error;
};

// Never throws for what is in the file: a read error, a file that is not a
// regular one and memory running out while reading make it unreadable.
FlagListReport CheckFlagList(const std::string& path);

// The same for a stream that is open already, such as standard input, read
// from where it stands to its end; the stream stays open.
FlagListReport CheckFlagListStream(FILE* stream);

// How a sentence shows a text of the file, such as a key: made displayable,
// or, where it is nullptr, as it is.
typedef std::string (*FlagListTextShown)(const std::string& text);

// One short sentence on a warning, for people fixing their files, with the
// file's texts in it as `shown` shows them.
std::string FlagListWarningText(const FlagListWarning& warning, FlagListTextShown shown = nullptr);
