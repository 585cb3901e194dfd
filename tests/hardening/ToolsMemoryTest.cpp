// The tools when memory runs out at any allocation, once or for good: the
// JSON writer takes none, the checker always says what happened and ends its
// document in good form, and the host's JSON renderer leaves a document that
// is whole or absent, never cut.
#include <gtest/gtest.h>

#include <stdio.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CheckProgram.h"
#include "FailingAllocator.h"
#include "HostOutput.h"
#include "TestFiles.h"
#include "TestHost.h"
#include "ToolJson.h"

namespace {

// Output into room taken before memory runs out.
class CFixedBuffer : public std::streambuf {
 public:
  explicit CFixedBuffer(size_t size) : m_data(size) { setp(m_data.data(), m_data.data() + size); }
  std::string Text() const { return std::string(pbase(), pptr()); }

 private:
  std::vector<char> m_data;
};

class CFixedSink : public CJsonSink {
 public:
  explicit CFixedSink(size_t size) : m_data(size) {}
  void Put(const char* text, size_t length) override {
    for (size_t i = 0; i < length && m_used < m_data.size(); ++i) m_data[m_used++] = text[i];
  }
  std::string Text() const { return std::string(m_data.data(), m_used); }

 private:
  std::vector<char> m_data;
  size_t m_used = 0;
};

TEST(ToolsMemory, TheJsonWriterTakesNoMemory) {
  CFixedSink sink(4096);
  CJsonWriter json(sink);
  const std::string cp1251 = "\xCA\xF0\xE5\xEF\xEE\xF1\xF2\xFC \x98\\\"\t";
  const std::string notUtf8 = "/tmp/\xFF\xFE";
  FailingAllocator::Recount();
  json.BeginObject();
  json.Key("texts");
  json.BeginArray();
  json.Cp1251Text(cp1251);
  json.Text(notUtf8);
  json.Text("sentence");
  json.Number(42);
  json.End();
  json.Key("cut");
  json.BeginObject(true);
  json.Key("left");
  json.CloseTo(0);
  EXPECT_EQ(FailingAllocator::Count(), 0);
  EXPECT_TRUE(nlohmann::json::accept(sink.Text())) << sink.Text();
}

struct CheckerRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The checker in this process with allocations failing from the k-th on
// (`lasting`) or at the k-th alone.
CheckerRun CheckWithFailure(const std::vector<std::string>& args, long k, bool lasting,
                            bool& failed) {
  std::vector<const char*> argv = {"brindlecast-check"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  CFixedBuffer outBuffer(1 << 20), errBuffer(1 << 16);
  std::ostream out(&outBuffer), err(&errBuffer);
  CheckerRun run;
  if (lasting) {
    FailingAllocator::FailFrom(k);
  } else {
    FailingAllocator::FailAt(k);
  }
  run.status = RunFlagListCheck(static_cast<int>(argv.size()), argv.data(), stdin, out, err);
  failed = FailingAllocator::Count() >= k;
  FailingAllocator::Disarm();
  run.out = outBuffer.Text();
  run.err = errBuffer.Text();
  return run;
}

// At every allocation, once or for good: the exit status says the file could
// not be read or checked, standard error says it was memory, and the JSON
// document, where one was begun, is one whole document.
TEST(ToolsMemory, TheCheckerSaysWhenMemoryRunsOutAndEndsItsDocument) {
  CScratchFolder folder;
  folder.Write("good.ini", "1) Alpha (101\\102\\103)\n2) Beta (201\\202\\203)\n");
  folder.Write("quirky.ini",
               "1) \xCA\xF0\xE5 (a b\\c\x98\\d)\n2) L (a b\\x\\y)\n\x1A"
               "after\n");
  folder.Write("rejected.ini", "1) Alpha (101\\102\\103)\n[Settings]\n");
  std::set<std::string> said;
  std::set<unsigned long> linesNamed;  // where a file could not be read
  bool unchecked = false;              // a file's object said it was never checked
  for (const bool lasting : {false, true}) {
    for (const bool json : {false, true}) {
      std::vector<std::string> args = {folder.File("good.ini"), folder.File("quirky.ini"),
                                       folder.File("rejected.ini")};
      if (json) args.insert(args.begin(), "--json");
      bool failed = true;
      for (long k = 1; failed; ++k) {
        const CheckerRun run = CheckWithFailure(args, k, lasting, failed);
        const std::string trace = "allocation " + std::to_string(k) + (lasting ? " on" : "") +
                                  (json ? ", JSON" : "") + ":\n" + run.err;
        if (!failed) {
          EXPECT_EQ(run.status, 1) << trace;  // the rejected file
          continue;
        }
        EXPECT_EQ(run.status, 2) << trace;
        EXPECT_NE(run.err.find("out of memory"), std::string::npos) << trace;
        if (json && !run.out.empty()) {
          ASSERT_TRUE(nlohmann::json::accept(run.out)) << trace << run.out;
          // Each file's object says what became of it, its counts agreeing.
          const nlohmann::json document = nlohmann::json::parse(run.out);
          for (const auto& file : document.at("files")) {
            EXPECT_EQ(file.at("more_warnings"),
                      file.at("warning_count").get<size_t>() - file.at("warnings").size())
                << trace << file.dump();
            EXPECT_EQ(file.at("error").is_null(), file.at("status") != "unreadable")
                << trace << file.dump();
            if (file.at("error") != "out of memory") continue;
            // Never checked: nothing of it is counted.
            unchecked = true;
            for (const char* count :
                 {"lines_read", "lines_skipped", "keys_stored", "warning_count", "more_warnings"}) {
              EXPECT_EQ(file.at(count), 0) << trace << count << " " << file.dump();
            }
            EXPECT_TRUE(file.at("rejected").is_null()) << trace << file.dump();
            EXPECT_TRUE(file.at("warnings").empty()) << trace << file.dump();
          }
        }
        for (size_t start = 0, end; (end = run.err.find('\n', start)) != std::string::npos;
             start = end + 1) {
          std::string line = run.err.substr(start, end - start);
          const std::string atLine = ": out of memory at line ";
          const size_t at = line.find(atLine);
          if (at != std::string::npos) {
            linesNamed.insert(std::stoul(line.substr(at + atLine.size())));
            line = line.substr(0, at) + ": out of memory at line N";
          }
          const size_t file = line.find(folder.Path());
          if (file != std::string::npos)
            line = line.substr(0, file) + "FILE" + line.substr(line.find(':', file));
          said.insert(line);
        }
      }
    }
  }
  // Each way it can say so.
  for (const char* line : {"brindlecast-check: out of memory",
                           "brindlecast-check: FILE: cannot be checked: out of memory",
                           "brindlecast-check: FILE: cannot be read: out of memory at line N"}) {
    EXPECT_EQ(said.count(line), 1u) << line;
  }
  // The line named is the one being checked: the files' first lines and
  // their second ones, where memory runs out as each stores its keys.
  EXPECT_EQ(linesNamed, (std::set<unsigned long>{1, 2}));
  EXPECT_TRUE(unchecked);
}

// The host's JSON renderer driven as the session drives it: whatever
// allocation fails, from then on, the part being written is whole or not
// begun, the event is ended, and the document is whole or absent.
TEST(ToolsMemory, TheHostsDocumentIsWholeOrAbsentWhereverMemoryRunsOut) {
  CScratchFolder folder;
  CMapStringToString request;
  SetEntries(request, {{"GameName", "vindoramo"},
                       {"Turn", "1"},
                       {"Function", "Set"},
                       {"Parameters.Count", "2"},
                       {"Parameter.1", "Flag"},
                       {"Parameter.2", "#101 On"}});
  CObjectTable table;
  table.AddGameObject("101", "Alpha \x98 Prime");
  HostStartRecord start;
  start.started = true;
  start.modules.push_back({"/lib/BrindleCast.so", "BrindleCast.so"});
  start.dataFilePath = "/flags/BrindleCast.ini";
  start.game = "vindoramo";
  start.turn = "1";
  HostEventRecord event;
  event.kind = hostOnUserCommand;
  event.module = "BrindleCast.so";
  event.command = "Show";
  event.inMenu = true;
  HostRequestRecord record;
  record.number = 1;
  record.outcome.function = "Set";
  record.outcome.attribute = "Flag";
  record.outcome.problems = {"Parameter.3 is missing"};
  record.request = &request;
  HostMessageBoxRecord box;
  box.text = "\xDD\xF2\xEE";
  box.shown = false;
  box.failure = "the system could not show it";
  event.boxes.push_back(box);
  event.objects = HostObjectsRecord{CountObjects(table), &table, 200};
  event.problems = {"a problem"};
  HostEndRecord end;
  end.problems = {"a problem"};
  end.refused = {"Shwo"};
  end.outOfMemory = true;
  end.exitStatus = 1;

  bool failed = true;
  for (long k = 1; failed; ++k) {
    const std::string path = folder.File("out.json");
    FILE* out = fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::unique_ptr<CHostOutput> output = MakeHostJsonOutput(out);
    FailingAllocator::FailFrom(k);
    bool started = false;
    try {
      output->Start(start);
      started = true;
      output->BeginEvent(event);
      output->Request(record);
      output->Box(box);
      output->EndEvent(event);
    } catch (...) {
      if (started) output->AbortEvent();
    }
    output->Finish(end);
    failed = FailingAllocator::Count() >= k;
    FailingAllocator::Disarm();
    output.reset();
    fclose(out);
    std::string document;
    if (FILE* in = fopen(path.c_str(), "rb")) {
      char buffer[4096];
      for (size_t got; (got = fread(buffer, 1, sizeof buffer, in)) > 0;)
        document.append(buffer, got);
      fclose(in);
    }
    if (document.empty()) {
      EXPECT_FALSE(started) << "allocation " << k;
      continue;
    }
    ASSERT_TRUE(nlohmann::json::accept(document)) << "allocation " << k << ":\n" << document;
    const nlohmann::json parsed = nlohmann::json::parse(document);
    EXPECT_EQ(parsed.at("exit_status"), 1);
    for (const auto& written : parsed.at("events")) {
      EXPECT_EQ(written.size(), 11u) << written.dump();
    }
  }
}

}  // namespace
