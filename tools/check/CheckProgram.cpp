/*
 * Turns a command line into checked files, their reports on the output and one exit status.
 * RunFlagListCheck guards RunCheck against memory running out; RunCheck parses the options, turns
 * down a missing or empty FILE, and hands the rest to a CFlagListCheckRun. That object takes the
 * files in order, each through CheckOne, Check and Show, and keeps the worst status. With JSON all
 * files share one writer, so the document has to be begun before the first file and ended after
 * the last.
 */
#include "CheckProgram.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "CheckOutput.h"
#include "FlagListCheck.h"
#include "TerminalText.h"
#include "ToolCommandLine.h"
#include "ToolJson.h"

namespace {

// The limits are written out as words here: 50 is kKeptWarnings and 200 is kKeptLineLength in
// FlagListCheck.h, so a change to either has to be made in this text too.
const char kDescription[] =
    "Reads each flag list FILE (BrindleCast.ini) exactly as the BrindleCast plug-in\n"
    "does; the FILE \"-\" is standard input. For a file the plug-in rejects, which it\n"
    "reports only as \"not found or format error\", it names the line, shows it and\n"
    "says why. For a good file it counts the lines read and skipped and the keys\n"
    "stored, and warns about what does not do what it seems to: a label that\n"
    "swallowed its \"(\", a key that kept a \")\", a fourth key that stays part of the\n"
    "third, keys with blanks, a key cut at 255 characters, a key given again with\n"
    "another label, more than 255 characters between a label and its \"(\", a label\n"
    "or key saved in UTF-8, a NUL byte that ends a line's text before its keys, a\n"
    "CR without LF (which ends no line), text after a Ctrl-Z (the plug-in ignores\n"
    "it) and a file that stores nothing.\n"
    "\n"
    "Each record is one line: text up to \")\", a one-word label, more text, and\n"
    "three object keys in parentheses, separated by backslashes:\n"
    "    1) Alpha landing zone (101\\102\\103)\n"
    "\n"
    "It shows the first 50 warnings of a file and counts the rest, and of a line\n"
    "longer than 200 characters its beginning and its length. It reads no further\n"
    "than it needs: a line the plug-in rejects whatever follows in it is not read\n"
    "to its end, and after a Ctrl-Z only until text follows. Standard input is\n"
    "shown as (standard input); a file named \"-\" is given as ./-, and after --\n"
    "every word is a FILE, also one that starts with \"-\". An empty FILE is a usage\n"
    "error.\n";

// Backslashes are escaped once for the compiler: four in the source print as two. The exit
// statuses listed have to agree with what Check and CheckOne return.
const char kFooter[] =
    "Texts of the file are shown in UTF-8, with a backslash as \\\\, control\n"
    "characters as \\r, \\n, \\t, \\0 or \\xNN and blanks that end a line as \\x20: a\n"
    "line's (101\\102\\103) is shown as (101\\\\102\\\\103). The JSON document holds\n"
    "the texts themselves; brindlecast-check.schema.json, installed with the\n"
    "documentation, describes it and names every kind of warning.\n"
    "\n"
    "Exit status:\n"
    "  0  every file is good (warnings count only with --strict)\n"
    "  1  a file is rejected, or with --strict a file has warnings\n"
    "  2  a file cannot be read (it is missing, not a regular file, a read failed or\n"
    "     it does not fit in memory; the reason goes to standard error), a usage\n"
    "     error, or standard output could not be written\n"
    "The worst file decides: 2 comes before 1.\n"
    "\n"
    "Files:\n"
    "  BrindleCast.ini  the flag list, which the plug-in reads from the host's\n"
    "                   current folder; Windows-1251 text\n"
    "\n"
    "Examples:\n"
    "  $ brindlecast-check examples/BrindleCast.ini\n"
    "  $ brindlecast-check --strict --json examples/BrindleCast.ini\n"
    "  $ iconv -f UTF-8 -t CP1251 flags.txt | brindlecast-check -\n";

// Compared with the whole argument, so "./-" does not match and is opened as a path.
const char kStandardInput[] = "-";
const char kStandardInputName[] = "(standard input)";

// Parse fills these through the references RunCheck registers, and the run then keeps a reference
// to the whole, so it has to outlive both.
struct CheckOptions {
  std::vector<std::string> files;
  bool json = false;
  bool strict = false;
};

class CFlagListCheckRun {
 public:
  CFlagListCheckRun(CToolCommandLine& commandLine, const CheckOptions& options, FILE* in)
      : m_commandLine(commandLine),
        m_options(options),
        m_in(in),
        m_sink(commandLine.Out()),
        m_json(m_sink) {}

  // The status only rises: files that give 1, 0 and 2 end in 2, whatever their order.
  int Run() {
    if (m_options.json) BeginFlagListDocument(m_json);
    int status = 0;
    for (const std::string& path : m_options.files) {
      status = std::max(status, CheckOne(path));
      if (!m_commandLine.Out()) break;  // no use checking what cannot be shown
    }
    // Reached after the early break as well, with the worst status of the files checked until
    // then.
    if (m_options.json) EndFlagListDocument(m_json, status);
    return status;
  }

 private:
  // Check() for one file, which the report of another never stops: memory that
  // runs out while it is shown leaves this file unchecked.
  int CheckOne(const std::string& path) {
    const bool standardInput = path == kStandardInput;
    try {
      return Check(path, standardInput);
    } catch (const std::bad_alloc&) {
      // Said without taking memory: the file's object, if it was begun, is
      // closed, and one of its own follows.
      const char* const name = standardInput ? kStandardInputName : path.c_str();
      if (m_options.json) WriteUncheckedFlagListJson(m_json, name);
      // Written piece by piece, with the name as a plain pointer: joining the parts into a string,
      // or making the name displayable first, would need memory again.
      m_commandLine.Err() << m_commandLine.Program() << ": ";
      m_commandLine.Err() << name;
      m_commandLine.Err() << ": cannot be checked: out of memory\n" << std::flush;
      return 2;
    }
  }

  int Check(const std::string& path, bool standardInput) {
    const std::string name = standardInput ? kStandardInputName : DisplaySystemText(path);
    // Standard input is not rewound between files, so a second "-" goes on from where the first
    // stopped reading.
    const FlagListReport report = standardInput ? CheckFlagListStream(m_in) : CheckFlagList(path);
    const bool unreadable = report.status == flagListUnreadable;
    // Built before Show writes anything: if memory runs out here, no object for this file has been
    // begun, and the one CheckOne writes is its only one.
    const std::string error =
        unreadable ? name + ": cannot be read: " + DisplaySystemText(report.error) : "";
    // The path goes along as given, for the JSON document, beside the displayable name, for the
    // text report.
    Show(standardInput ? kStandardInputName : path, !standardInput, name, report);
    if (unreadable) {
      m_commandLine.Error(error);
      return 2;
    }
    if (report.status == flagListRejected) return 1;
    // The count includes warnings the report did not keep. One warning gives 1 with --strict and 0
    // without.
    return m_options.strict && report.warningCount > 0 ? 1 : 0;
  }

  // The report on standard output: as text, where a file that cannot be read
  // shows nothing (standard error says why), or as the next of the document's files.
  void Show(const std::string& file, bool fileIsName, const std::string& name,
            const FlagListReport& report) {
    // An unreadable file still gets its object in the document, so the document does not depend on
    // standard error to account for it.
    if (m_options.json) {
      WriteFlagListReportJson(m_json, file, fileIsName, report);
    } else if (report.status != flagListUnreadable) {
      m_commandLine.Out() << FlagListReportText(name, report);
    }
  }

  CToolCommandLine& m_commandLine;
  const CheckOptions& m_options;
  FILE* m_in;
  // Has to stay declared before m_json: members are constructed in the order of their declaration,
  // and the writer is built on this sink.
  CJsonStreamSink m_sink;
  CJsonWriter m_json;
};

int RunCheck(int argc, const char* const argv[], FILE* in, std::ostream& out, std::ostream& err);

}  // namespace

// Only std::bad_alloc is turned into a status here; another exception goes on to the caller.
int RunFlagListCheck(int argc, const char* const argv[], FILE* in, std::ostream& out,
                     std::ostream& err) {
  try {
    return RunCheck(argc, argv, in, out, err);
  } catch (const std::bad_alloc&) {
    // Before the first file: nothing is checked, nor written.
    err << "brindlecast-check: out of memory\n" << std::flush;
    return 2;
  }
}

namespace {

int RunCheck(int argc, const char* const argv[], FILE* in, std::ostream& out, std::ostream& err) {
  CToolCommandLine commandLine(
      ToolDescription{"brindlecast-check", "[OPTION]... FILE...", kDescription, kFooter}, out, err);
  CheckOptions options;
  commandLine.AddJsonFlag(options.json, "write the reports as one JSON document");
  commandLine.AddStrictFlag(options.strict, "exit with status 1 when a file has warnings");
  commandLine.SetArguments(options.files);
  // Parsing has already settled the outcome, so no file is looked at and the status is the command
  // line's own.
  if (commandLine.Parse(argc, argv) == toolFinished) {
    return commandLine.Finish(commandLine.ExitStatus());
  }
  if (options.files.empty()) return commandLine.UsageError("no FILE given");
  // All names are tested before the first file is checked: a good path followed by an empty one is
  // a usage error with no report begun.
  for (const std::string& file : options.files) {
    if (file.empty()) {
      return commandLine.UsageError(
          "a FILE is empty: give a flag list's path, or - for "
          "standard input");
    }
  }
  return commandLine.Finish(CFlagListCheckRun(commandLine, options, in).Run());
}

}  // namespace
