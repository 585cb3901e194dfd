// The command line of the project's tools, parsed with CLI11, and the
// conventions every tool keeps:
//   --help         the help on standard output, exit status 0
//   --version      "<program> <version>" on standard output, exit status 0
//   a usage error  "<program>: <reason>" and "Try '<program> --help'." on
//                  standard error, exit status 2
//   other errors   "<program>: <message>" on standard error
// A tool describes itself, adds its own options on App() and, after Parse,
// runs with what was given.
#pragma once

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

// The exit status of a usage error, the same in every tool.
const int kUsageErrorStatus = 2;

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

  // Where the tool adds its own options and arguments. A value option should
  // name its value with option_text("PATH"), which the help shows.
  CLI::App& App() { return m_app; }

  // The options most tools have, with the same names and help everywhere.
  CLI::Option* AddJsonFlag(bool& json, const std::string& what);
  CLI::Option* AddStrictFlag(bool& strict, const std::string& what);

  // Reads argv[1..argc-1] into the options. Where it answers toolFinished,
  // it has written the help, the version or the usage error.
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

  const std::string& Program() const { return m_description.program; }
  std::ostream& Out() { return m_out; }
  std::ostream& Err() { return m_err; }

 private:
  ToolDescription m_description;
  std::ostream& m_out;
  std::ostream& m_err;
  CLI::App m_app;
  int m_exitStatus = 0;
};

// CLI11's reason for a parse error in the tools' words: "unknown option
// --bogus", "--dir needs a value", "unexpected argument x".
std::string UsageErrorReason(const CLI::ParseError& error, const CLI::App& app);
