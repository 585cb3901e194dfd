/*
 * Runs shell commands for tests, taking standard output through a pipe and standard error through
 * a file that is read once the command has ended.
 */
#include "ProgramRun.h"

#if !defined(_WIN32)

#include <stdio.h>
#include <sys/wait.h>

namespace {

std::string ReadAll(FILE* in) {
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  return text;
}

}  // namespace

std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ProgramCommand(const std::string& name) {
  return ShellQuoted(JoinPath(ExecutableDirectory(), name));
}

std::string MemoryLimit(unsigned long long limitKb) {
  return "ulimit -v " + std::to_string(limitKb) + " && ";
}

CProgramRun RunShellCommand(const std::string& command, const std::string& errFile) {
  CProgramRun run;
  FILE* pipe = popen((command + " 2>" + ShellQuoted(errFile)).c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return run;
  }
  // Read to the end before pclose, so a command with much output is not stuck on a full pipe.
  run.out = ReadAll(pipe);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* err = fopen(errFile.c_str(), "rb")) {
    run.err = ReadAll(err);
    fclose(err);
  }
  return run;
}

#endif
