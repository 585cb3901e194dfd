/*
 * Runs the checker from the command line: it parses the options, checks the named files in turn
 * and writes their reports as text or as one JSON document. RunFlagListCheck fills a CheckOptions
 * and hands it to a CFlagListCheckRun, whose Run passes each path to CheckOne and on to Check and
 * Show. Reports go to the output stream and reasons for failure through the command line's Error.
 * The exit status is the highest that a file gave.
 */
#include "CheckProgram.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "CheckOutput.h"
#include "FlagListCheck.h"
#include "HostText.h"
#include "ToolCommandLine.h"
#include "ToolJson.h"

namespace {

const char kDescription[] =
    "Reads each flag list FILE (BrindleCast.ini) exactly as the BrindleCast plug-in\n"
    "does; the FILE \"-\" is standard input. For a file the plug-in rejects, which it\n"
    "reports only as \"not found or format error\", it names the line, shows it and\n"
    "says why. For a good file it counts the lines read and skipped and the keys\n"
    "stored, and warns about what does not do what it seems to: a label that\n"
    "swallowed its \"(\", a key that kept a \")\", a fourth key that stays part of the\n"
    "third, keys with blanks, a key cut at 255 characters, a key given again with\n"
    "another label, a NUL byte that ends a line's text before its keys, a CR\n"
    "without LF (which ends no line), text after a Ctrl-Z (the plug-in ignores it)\n"
    "and a file that stores nothing.\n"
    "\n"
    "Each record is one line: text up to \")\", a one-word label, more text, and\n"
    "three object keys in parentheses, separated by backslashes:\n"
    "    1) Alpha landing zone (101\\102\\103)\n"
    "\n"
    "It shows the first 50 warnings of a file and counts the rest, and of a line\n"
    "longer than 200 characters its beginning and its length. After --, every word\n"
    "is a FILE, also one that starts with \"-\".\n";

// Escapes are doubled once for C++ and once more where the program's own output doubles them, so
// four backslashes here print as two.
const char kFooter[] =
    "Texts of the file are shown in UTF-8, with a backslash as \\\\ and control\n"
    "characters as \\r, \\n, \\t, \\0 or \\xNN: a line's (101\\102\\103) is shown\n"
    "as (101\\\\102\\\\103).\n"
    "\n"
    "Exit status: 0 every file is good (warnings count only with --strict); 1 a file\n"
    "is rejected, or with --strict a file has warnings; 2 a file cannot be read (it\n"
    "is missing, not a regular file, a read failed or it does not fit in memory;\n"
    "the reason goes to standard error), a usage error, or standard output could\n"
    "not be written.\n"
    "\n"
    "Examples:\n"
    "  brindlecast-check examples/BrindleCast.ini\n"
    "  brindlecast-check --strict --json examples/BrindleCast.ini\n"
    "  iconv -f UTF-8 -t CP1251 flags.txt | brindlecast-check -\n";

// Compared with the whole argument, so a file really named "-" can still be given as "./-".
const char kStandardInput[] = "-";
const char kStandardInputName[] = "(standard input)";

struct CheckOptions {
  std::vector<std::string> files;
  bool json = false;
  bool strict = false;
};

// Holds references to the command line and the options, so both must outlive it. An object serves
// one Run, because m_files is not reset.
class CFlagListCheckRun {
 public:
  CFlagListCheckRun(CToolCommandLine& commandLine, const CheckOptions& options, FILE* in)
      : m_commandLine(commandLine), m_options(options), m_in(in) {}

  int Run() {
    if (m_options.json) m_commandLine.Out() << FlagListDocumentStart();
    int status = 0;
    for (const std::string& path : m_options.files) {
      // max keeps the worst result so far: a good file after a rejected one leaves the status at
      // 1.
      status = std::max(status, CheckOne(path));
      if (!m_commandLine.Out()) break;  // no use checking what cannot be shown
    }
    // Also reached after the early break above. The status is written into the document, so the
    // end can be composed only once the files are done.
    if (m_options.json) m_commandLine.Out() << FlagListDocumentEnd(m_files, status);
    return status;
  }

 private:
  // Check() for one file, which the report of another never stops: memory that
  // runs out while it is shown leaves this file unchecked.
  int CheckOne(const std::string& path) {
    // Made before the try block, because the handler needs the name too.
    const std::string name = path == kStandardInput ? kStandardInputName : DisplaySystemText(path);
    try {
      return Check(path, name);
    } catch (const std::bad_alloc&) {
      // A fresh report replaces the one lost with the exception, so the JSON document still has an
      // entry for this file. In text form Show prints nothing for it, and the Error call tells the
      // reason.
      FlagListReport report;
      report.status = flagListUnreadable;
      report.error = "out of memory";
      Show(name, report);
      m_commandLine.Error(name + ": cannot be checked: out of memory");
      return 2;
    }
  }

  int Check(const std::string& path, const std::string& name) {
    const FlagListReport report =
        path == kStandardInput ? CheckFlagListStream(m_in) : CheckFlagList(path);
    Show(name, report);
    if (report.status == flagListUnreadable) {
      m_commandLine.Error(name + ": cannot be read: " + DisplaySystemText(report.error));
      return 2;
    }
    if (report.status == flagListRejected) return 1;
    // Tests the full count, not the kept warnings. A rejected file has already returned 1, so
    // --strict changes the result of good files alone.
    return m_options.strict && report.warningCount > 0 ? 1 : 0;
  }

  // The report on standard output: as text, where a file that cannot be read
  // shows nothing (standard error says why), or as the next of the document's files.
  void Show(const std::string& name, const FlagListReport& report) {
    std::ostream& out = m_commandLine.Out();
    if (m_options.json) {
      // The separator goes before an object, not after it, so no comma trails the last one. The
      // first file gets just a line break, and the count rises in the same step. The 4 matches the
      // four blanks written before the object.
      out << (m_files++ > 0 ? ",\n    " : "\n    ")
          << JsonPart(FlagListReportJson(name, report), 4);
    } else if (report.status != flagListUnreadable) {
      out << FlagListReportText(name, report);
    }
  }

  CToolCommandLine& m_commandLine;
  const CheckOptions& m_options;
  // Read when a file argument is "-"; not closed by this class.
  FILE* m_in;
  size_t m_files = 0;  // in the JSON document so far
};

}  // namespace

int RunFlagListCheck(int argc, const char* const argv[], FILE* in, std::ostream& out,
                     std::ostream& err) {
  CToolCommandLine commandLine(
      ToolDescription{"brindlecast-check", "[OPTION]... FILE...", kDescription, kFooter}, out, err);
  // The calls below tie its members to the options and file arguments, so it must stay in place
  // until Parse has filled it and the run is over.
  CheckOptions options;
  commandLine.AddJsonFlag(options.json, "write the reports as one JSON document");
  commandLine.AddStrictFlag(options.strict, "exit with status 1 when a file has warnings");
  commandLine.SetArguments(options.files);
  // Parsing may already settle the outcome; then no file is checked and the status comes from the
  // command line.
  if (commandLine.Parse(argc, argv) == toolFinished) {
    return commandLine.Finish(commandLine.ExitStatus());
  }
  // Tested after parsing, so a command line with options but no file ends here as a usage error.
  if (options.files.empty()) return commandLine.UsageError("no FILE given");
  return commandLine.Finish(CFlagListCheckRun(commandLine, options, in).Run());
}
