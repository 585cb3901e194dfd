// brindlecast-check: tells why the plug-in would reject a flag list, and what
// it would make of a good one.
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <new>
#include <string>

#include "HostText.h"
#include "FlagListCheck.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// Backslashes are doubled so that the example prints as (101\102\103); a single one before 102
// would be read as an octal escape.
const char kUsage[] =
    "Usage: brindlecast-check FILE...\n"
    "\n"
    "Reads each flag list FILE (BrindleCast.ini) exactly as the BrindleCast plug-in\n"
    "does. For a file the plug-in rejects, which it reports only as \"not found or\n"
    "format error\", it names the line, shows it and says why. For a good file it\n"
    "counts the lines read and skipped and the keys stored, and warns about lines\n"
    "that do not do what they seem to: a label that swallowed its \"(\", a key that\n"
    "kept a \")\", a key cut at 255 characters, a key given again with another label.\n"
    "\n"
    "Each record is one line: text up to \")\", a one-word label, more text, and\n"
    "three object keys in parentheses, separated by backslashes:\n"
    "    1) Alpha landing zone (101\\102\\103)\n"
    "\n"
    "It shows the first 50 warnings of a file and counts the rest, and of a line\n"
    "longer than 200 characters its beginning and its length.\n"
    "\n"
    "Exit status: 0 every file is good (warnings do not count), 1 a file is\n"
    "rejected, 2 a file cannot be read (it is missing, not a regular file, a read\n"
    "failed or it does not fit in memory; the reason goes to standard error).\n"
    "\n"
    "Example:\n"
    "  brindlecast-check examples/BrindleCast.ini\n";

// Writes by length, so a NUL in the text would not end the output early.
void Print(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

// A file that cannot be checked: one line on standard error, after the report so far.
void Complain(const std::string& name, const std::string& reason) {
  // Standard output may be buffered while standard error is not. Flushing first keeps the
  // complaint behind the reports of earlier files when both go to the same place.
  fflush(stdout);
  const std::string line = "brindlecast-check: " + name + ": " + reason + "\n";
  fwrite(line.data(), 1, line.size(), stderr);
  fflush(stderr);
}

// Just 1 takes the singular: "1 line", but "0 lines" and "2 lines".
std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The line as the report kept it; one that was cut ends in "..." and its length.
std::string ShownLine(size_t number, const std::string& text, size_t length) {
  std::string shown = "    " + std::to_string(number) + " | " + DisplayText(text);
  // Compares with the kept text, not with its displayed form, which escapes can make longer. A
  // line of 250 characters of which 200 were kept ends in "... (250 characters)".
  if (length > text.size()) shown += "... (" + Plural(length, "character", "characters") + ")";
  return shown + "\n";
}

// Returns the file's exit status: 0 good, 1 rejected, 2 unreadable. An unreadable file prints
// nothing on standard output, while a rejected one still shows the warnings gathered before the
// bad line.
int Check(const std::string& path) {
  const FlagListReport report = CheckFlagList(path);
  const std::string name = DisplaySystemText(path);
  if (report.status == flagListUnreadable) {
    Complain(name, "cannot be read: " + DisplaySystemText(report.error));
    return 2;
  }
  if (report.status == flagListRejected) {
    Print(name + ": rejected at line " + std::to_string(report.rejectedLine) + ": " +
          FlagLineVerdictText(report.verdict) + "\n");
    Print(ShownLine(report.rejectedLine, report.rejectedText, report.rejectedLength));
    // Line numbers start at 1, so the subtraction cannot wrap; a file rejected at its first line
    // says "0 lines before it stored 0 keys". The key count is of distinct keys, as a key given
    // again replaces its earlier label.
    Print(
        "  The plug-in stops reading here and shows \"File \"BrindleCast.ini\" not found or\n"
        "  format error\"; the " +
        Plural(report.rejectedLine - 1, "line", "lines") + " before it stored " +
        Plural(report.keysStored, "key", "keys") + ".\n");
  } else {
    Print(name + ": good: " + Plural(report.linesRead, "line", "lines") + " read, " +
          std::to_string(report.linesSkipped) + " skipped (empty), " +
          Plural(report.keysStored, "key", "keys") + " stored\n");
  }
  for (const FlagListWarning& warning : report.warnings) {
    Print("  warning: line " + std::to_string(warning.line) + ": " +
          DisplayText(FlagListWarningText(warning)) + "\n");
    Print(ShownLine(warning.line, warning.lineText, warning.lineLength));
  }
  // The checker goes on counting after it stops keeping warnings, so the difference is what was
  // left out: 53 counted and 50 kept give "... and 3 more warnings".
  if (report.warningCount > report.warnings.size()) {
    Print("  ... and " +
          Plural(report.warningCount - report.warnings.size(), "more warning", "more warnings") +
          "\n");
  }
  return report.status == flagListRejected ? 1 : 0;
}

// Check() for one file, which the report of another never stops: memory that
// runs out while it is shown leaves this file unchecked.
int CheckOne(const std::string& path) {
  try {
    return Check(path);
  } catch (const std::bad_alloc&) {
    Complain(DisplaySystemText(path), "cannot be checked: out of memory");
    return 2;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
#if defined(_WIN32)
  // Makes the console read the program's output bytes as UTF-8 instead of in its own code page.
  SetConsoleOutputCP(CP_UTF8);
#endif
  if (argc < 2) {
    fputs(kUsage, stderr);
    return 2;
  }
  // Looks through the whole command line before a file is opened, so a help option after file
  // names still prints the help alone.
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "--help") == 0) {
      fputs(kUsage, stdout);
      return 0;
    }
  }
  int status = 0;
  // The highest status wins whatever the order: results of 0, 2 and 1 exit with 2. A bad file does
  // not keep the later ones from being checked.
  for (int i = 1; i < argc; ++i) status = std::max(status, CheckOne(argv[i]));
  return status;
}
