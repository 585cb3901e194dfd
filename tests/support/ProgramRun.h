// Running a program of the build through the shell, as a user would, with
// its standard output, standard error and exit status kept. Linux only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"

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

// The program `name` of the build, beside the test program, quoted for the shell.
std::string ProgramCommand(const std::string& name);

// What limits the address space of the shell command after it to `limitKb`.
std::string MemoryLimit(unsigned long long limitKb);

// The sanitizers' run-time reserves far more address space than a small
// memory limit allows, and reports running out of memory instead of throwing.
#if defined(__SANITIZE_ADDRESS__)
#define BRINDLECAST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRINDLECAST_SANITIZED 1
#endif
#endif
#if defined(BRINDLECAST_SANITIZED)
const bool kSanitized = true;
#else
const bool kSanitized = false;
#endif

// In a test that runs programs under a memory limit: skips it where the
// sanitizers' run-time is in them.
#define SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED() \
  if (!kSanitized) {                               \
  } else                                           \
    GTEST_SKIP() << "the sanitizers' run-time does not start under a small memory limit"

// A test of programs of the build, with a scratch folder of its own for the
// files it writes and the programs' standard error.
class ProgramTest : public ::testing::Test {
 protected:
  CProgramRun Shell(const std::string& command) {
    return RunShellCommand(command, m_folder.File("stderr.txt"));
  }

  CScratchFolder m_folder;
};

#endif
