// The host and the checker under load, on inputs made at test time (a game
// file of millions of lines, a name of a quarter of a gigabyte, endless
// standard input): memory that runs out ends a run with status 1 and a whole
// JSON document or none, never an abort; the game file costs a small multiple
// of its size; the checker reads no further than the plug-in would. Linux
// only: address spaces are limited with ulimit, pipes made with the shell.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "TestFiles.h"

namespace {

const std::string kExamples = BRINDLECAST_EXAMPLES_DIR;

// A program of the build, as a command that may not wait for long: one that
// hangs is killed and fails.
std::string Program(const char* name) { return "timeout 120 " + ProgramCommand(name); }

class Load : public ProgramTest {
 protected:
  // `command` through the shell, with the address space limited to `limitKb`
  // (0: not limited); its standard output is left in out.txt.
  CProgramRun Run(const std::string& command, unsigned long long limitKb = 0) {
    const std::string limit = limitKb == 0 ? "" : MemoryLimit(limitKb);
    CProgramRun run = Shell(limit + command + " > " + ShellQuoted(m_folder.File("out.txt")));
    run.out = Output();
    return run;
  }

  std::string Output() const {
    std::ifstream in(m_folder.File("out.txt"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Whether the host starts at all under `limitKb`.
  bool Starts(unsigned long long limitKb) {
    return Run(Program("brindlecast-host") + " --version", limitKb).status == 0;
  }
};

// Whatever the limit, the host ends with status 0, or with 1 where memory
// ran out, which it says; its document is whole, or there is none and it
// says that too. It never aborts (134 on Linux; 3 from the system's abort on
// Windows, which --strict means otherwise).
void ExpectWholeOrNone(const CProgramRun& run, const std::string& trace) {
  EXPECT_TRUE(run.status == 0 || run.status == 1) << trace << ": status " << run.status << "\n"
                                                  << run.err;
  if (run.status == 1) {
    EXPECT_NE(run.err.find("memory"), std::string::npos) << trace << ":\n" << run.err;
  }
  EXPECT_EQ(run.err.find("terminate"), std::string::npos) << trace << ":\n" << run.err;
  if (run.out.empty()) {
    EXPECT_NE(run.err.find("no JSON document"), std::string::npos) << trace << ":\n" << run.err;
    return;
  }
  ASSERT_TRUE(nlohmann::json::accept(run.out)) << trace << ": not one JSON document";
  EXPECT_EQ(nlohmann::json::parse(run.out)["exit_status"], run.status) << trace;
}

// A game file of 2,000,000 lines that list one key again and again: the host
// names the first few and counts the rest, and under any memory limit it
// ends as documented.
TEST_F(Load, TwoMillionDuplicateKeysUnderSeveralMemoryLimits) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  const size_t kLines = 2000000;
  std::string lines;
  lines.reserve(6 * kLines);
  for (size_t i = 0; i < kLines; ++i) lines += "101 X\n";
  m_folder.Write("game.txt", lines);
  const std::string host = Program("brindlecast-host") + " --json --dir " + ShellQuoted(kExamples) +
                           " --objects " + ShellQuoted(m_folder.File("game.txt")) + " Show";

  CProgramRun run = Run(host);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json problems = nlohmann::json::parse(run.out)["problems"];
  ASSERT_EQ(problems.size(), 6u) << problems.dump();
  const std::string file = m_folder.File("game.txt") + ": ";
  EXPECT_EQ(problems[0], file + "line 2: key \"101\" is listed again; its first name is kept");
  EXPECT_EQ(problems[5], file + "and 1999994 more keys listed again; their first names are kept");

  bool ranOut = false;
  bool done = false;
  for (unsigned long long limitKb = 8 * 1024; limitKb <= 64 * 1024; limitKb += 2 * 1024) {
    if (!Starts(limitKb)) continue;
    run = Run(host, limitKb);
    ExpectWholeOrNone(run, "ulimit -v " + std::to_string(limitKb));
    ranOut = ranOut || run.status == 1;
    done = done || run.status == 0;
  }
  EXPECT_TRUE(ranOut && done) << "the limits do not span the host's need";
}

// 500,000 objects of their own in the game file, or a flag list of 50,000
// lines shown with every request's entries and the whole table: memory runs
// out while the game file is read or parsed, while the module serves Show,
// while the request is applied or shown, or while the table is written.
TEST_F(Load, LargeRunsUnderSeveralMemoryLimits) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  std::string lines;
  for (size_t i = 0; i < 500000; ++i) lines += "k" + std::to_string(i) + " Object\n";
  m_folder.Write("game.txt", lines);
  lines.clear();
  for (size_t i = 0; i < 50000; ++i) {
    const std::string n = std::to_string(i);
    lines += n + ") Alpha outpost (P" + n + "\\S" + n + "\\F" + n + ")\n";
  }
  m_folder.Write("BrindleCast.ini", lines);
  const std::string host = Program("brindlecast-host") + " --json --table Show --dir ";
  const struct {
    const char* what;
    std::string args;
  } runs[] = {
      {"a large game file",
       ShellQuoted(kExamples) + " --objects " + ShellQuoted(m_folder.File("game.txt"))},
      {"a large flag list", ShellQuoted(m_folder.Path()) + " --requests"},
  };
  for (const auto& run : runs) {
    bool ranOut = false;
    bool done = false;
    for (unsigned long long limitKb = 10 * 1024; limitKb <= 100 * 1024; limitKb += 10 * 1024) {
      if (!Starts(limitKb)) continue;
      const CProgramRun result = Run(host + run.args, limitKb);
      ExpectWholeOrNone(result, std::string(run.what) + ", ulimit -v " + std::to_string(limitKb));
      ranOut = ranOut || result.status == 1;
      done = done || result.status == 0;
    }
    EXPECT_TRUE(ranOut && done) << run.what << ": the limits do not span the host's need";
  }
}

// A game file of one object with a name of 256 MB: loading it takes its size
// once more than the name, and showing the table, as text or as JSON, takes
// no copy of it. Under three times its size the host runs through.
TEST_F(Load, TheGameFileCostsASmallMultipleOfItsSize) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  const unsigned long long kNameBytes = 256ull << 20;
  const std::string game = m_folder.File("game.txt");
  m_folder.Write("game.txt", "big ");
  std::filesystem::resize_file(game, 4 + kNameBytes);  // a name of NUL bytes, sparse on disk
  {
    std::ofstream tail(game, std::ios::binary | std::ios::app);
    tail << "N\n";
  }
  const unsigned long long limitKb = 3 * (kNameBytes >> 10) + 64 * 1024;
  for (const char* format : {"--table", "--json --table"}) {
    const std::string host = Program("brindlecast-host") + " " + format + " --dir " +
                             ShellQuoted(kExamples) + " --objects " + ShellQuoted(game) + " Show";
    // Only the end of the output is kept: it is of gigabytes.
    const CProgramRun run =
        Shell(MemoryLimit(limitKb) + "{ " + host + "; echo \"status $?\"; } | tail -c 200");
    EXPECT_NE(run.out.find("status 0"), std::string::npos) << format << ":\n" << run.out << run.err;
  }
}

// Standard input the plug-in would stop reading at once: a NUL byte first,
// or a Ctrl-Z before an endless tail. The checker stops as soon, however much
// is left to read.
TEST_F(Load, TheCheckerReadsNoFurtherThanThePlugInFromStandardInput) {
  const std::string checker = Program("brindlecast-check");
  CProgramRun run = Run(checker + " - < /dev/zero");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("(standard input): rejected at line 1: a NUL byte ends the line before "
                         "its label\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("... (not read past "), std::string::npos) << run.out;

  run = Run("{ printf '1) Alpha (101\\\\102\\\\103)\\n\\032'; cat /dev/zero; } | " + checker +
            " --json -");
  EXPECT_EQ(run.status, 0) << run.err;
  const nlohmann::json warnings = nlohmann::json::parse(run.out)["files"][0]["warnings"];
  ASSERT_EQ(warnings.size(), 1u) << run.out;
  EXPECT_EQ(warnings[0]["kind"], "text-after-ctrl-z");
  EXPECT_EQ(warnings[0]["length"], nullptr);  // its line is not read to its end

  // A line rejected at its first character, and megabytes more that never end in a line end.
  run = Run("{ printf ')'; cat /dev/zero; } | " + checker + " -");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("rejected at line 1: the line starts with \")\""), std::string::npos)
      << run.out;
}

}  // namespace

#endif
