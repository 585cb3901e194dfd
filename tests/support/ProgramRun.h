// Running a program of the build through the shell, as a user would, with
// its standard output, standard error and exit status kept. Linux only.
#pragma once

#include <string>

#if !defined(_WIN32)

struct CProgramRun {
  int status = -1;  // the exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
};

// `arg` quoted for the shell, whatever it holds.
std::string ShellQuoted(const std::string& arg);

// Runs the shell command `command`; its standard error goes through `errFile`.
CProgramRun RunShellCommand(const std::string& command, const std::string& errFile);

#endif
