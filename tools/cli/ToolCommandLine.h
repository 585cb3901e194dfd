// The command line of the project's tools, and the conventions every tool
// keeps:
//   -h, --help     the help on standard output, exit status 0
//   -V, --version  "<program> <version>" on standard output, exit status 0
//   a usage error  "<program>: <reason>" and "Try '<program> --help'." on
//                  standard error, exit status 2
//   other errors   "<program>: <message>" on standard error
//
// The words are read as GNU's getopt reads long options, a little stricter:
//   --name=VALUE   the value, whatever it is: empty, or starting with "-"
//   --name VALUE   the next word, unless it is an option itself ("--name
//                  --other" is a usage error, not the value "--other")
//   --flag         a flag takes no value: "--flag=0" is a usage error
//   --             every word after it is an argument
// An option is given once, unless it is one that gathers its values. Options
// and arguments may come in any order. A word is an option when it starts
// with "-" and a character other than a digit: "-" (standard input) and
// negative numbers such as "-1" are arguments and values. Long options are
// written out in full; "-h" and "-V" are the only short ones. The help fits
// a terminal of 80 columns: each option's help is wrapped to it.
//
// A tool describes itself, adds its own options and, after Parse, runs with
// what was given.
#pragma once

#include <iostream>
#include <string>
#include <vector>

// The exit status of a usage error, the same in every tool.
const int kUsageErrorStatus = 2;

// The exit status of a tool whose standard output could not be written.
const int kWriteErrorStatus = 2;

// The widest line of the help, for a terminal of 80 columns.
const size_t kHelpWidth = 79;

// What an option's value may be: any text, or one that is not empty (a path
// or a name, where the empty text would mean something else).
enum ToolValueRule { toolAnyValue, toolValueNotEmpty };

struct ToolDescription {
  std::string program;      // "brindlecast-check"
  std::string usage;        // what follows "Usage: <program> ", e.g. "[OPTION]... FILE..."
  std::string description;  // the paragraphs between the usage line and the options
  std::string footer;       // after the options: exit statuses, examples
};

enum ToolParseResult {
  toolParsed,    // the tool goes on with what it was given
  toolFinished,  // the help or the version was shown, or a usage error: leave with ExitStatus()
};

class CToolCommandLine {
 public:
  explicit CToolCommandLine(const ToolDescription& description, std::ostream& out = std::cout,
                            std::ostream& err = std::cerr);

  // The tool's options, "--name", shown in the help in the order they are
  // added, each with its help text (lines separated by "\n"). `valueName`
  // names the value in the help, as in "--dir DIR".
  void AddFlag(const std::string& name, bool& given, const std::string& help);
  void AddValue(const std::string& name, const std::string& valueName, std::string& value,
                const std::string& help, ToolValueRule rule = toolAnyValue);
  // An option that may be given again: each value in the order given.
  void AddRepeatedValue(const std::string& name, const std::string& valueName,
                        std::vector<std::string>& values, const std::string& help,
                        ToolValueRule rule = toolAnyValue);
  // Where the arguments go, in order. A tool that sets none takes none.
  void SetArguments(std::vector<std::string>& arguments);

  // The flags most tools have, with the same names everywhere.
  void AddJsonFlag(bool& json, const std::string& what) { AddFlag("--json", json, what); }
  void AddStrictFlag(bool& strict, const std::string& what) { AddFlag("--strict", strict, what); }

  // Reads argv[1..argc-1], word by word. The help, the version or a usage
  // error ends it at the word that asks for it: it is written, and Parse
  // answers toolFinished.
  ToolParseResult Parse(int argc, const char* const argv[]);
  int ExitStatus() const { return m_exitStatus; }

  std::string Help() const;
  std::string VersionLine() const;

  // A usage error the tool finds after parsing (a missing argument, options
  // that do not go together): the two lines on standard error. Returns
  // kUsageErrorStatus, the status to leave with.
  int UsageError(const std::string& reason);

  // "<program>: <message>" on standard error, after what the tool has
  // written to standard output so far.
  void Error(const std::string& message);

  // The last step of every run: flushes standard output, Out() and C's
  // stdout. Where a write or this flush failed (a full disk, a closed
  // descriptor), it says "<program>: cannot write standard output: <reason>"
  // on standard error and returns kWriteErrorStatus, else `status`.
  int Finish(int status);

  const std::string& Program() const { return m_description.program; }
  std::ostream& Out() { return m_out; }
  std::ostream& Err() { return m_err; }

 private:
  enum OptionKind { optionHelp, optionVersion, optionFlag, optionValue, optionRepeated };

  struct Option {
    std::string name;
    std::string valueName;
    std::string help;
    OptionKind kind;
    bool* flag;
    std::string* value;
    std::vector<std::string>* values;
    bool given;
    ToolValueRule rule;
  };

  void Add(const Option& option);
  Option* Find(const std::string& name);
  // Reads the option word at argv[at] and, where it takes one, its value:
  // empty, or the reason for a usage error. `at` moves past what was read.
  std::string ReadOption(int argc, const char* const argv[], int& at, bool& finished);

  ToolDescription m_description;
  std::ostream& m_out;
  std::ostream& m_err;
  std::vector<Option> m_options;
  std::vector<std::string>* m_arguments = nullptr;
  int m_exitStatus = 0;
};
