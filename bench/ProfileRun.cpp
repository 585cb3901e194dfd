// One step of the module or of the yardstick on the map (MapYardstick.h),
// for the cache simulators: bench/profile.sh runs each step once with
// `STEP` and once with `STEP --setup-only`, which does everything but the
// step itself (reading the list's length, the first load of a reload,
// loading the module and its table for a command), and takes the
// difference. Both end at once, without taking the tables apart. Under
// callgrind, --toggle-collect='*MeasuredStep*' collects the step alone.
//
//     BenchProfile list LINES FILE       writes the benchmarks' random list
//     BenchProfile (load|reload|show|hide) (module|yardstick) FILE [--setup-only]
//
// A step prints the lines and the table's entries, by which the script divides.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "BrindleCastAppSeam.h"
#include "BuiltModules.h"
#include "FlagListFile.h"
#include "MapYardstick.h"
#include "PlugInModule.h"
#include "RequestCounter.h"
#include "TestFiles.h"

namespace {

enum Step { stepLoad, stepReload, stepShow, stepHide };

struct CSubject {
  bool module;
  CBrindleCastAppSeam* app;  // for a load by the module
  CPlugInModule* plugIn;     // for a command of the module
  CMapYardstick* yardstick;
};

bool Run(Step step, CSubject& subject, const char* fileName) {
  switch (step) {
    case stepLoad:
    case stepReload:
      return subject.module ? subject.app->LoadFlags(fileName) != FALSE
                            : subject.yardstick->Load(fileName);
    case stepShow:
    case stepHide: {
      const char* command = step == stepShow ? "Show" : "Hide";
      if (subject.module) {
        CMapStringToString params;
        SetCommandEntries(params, "vindoramo", "12", command);
        subject.plugIn->Events().OnUserCommand(params);
      } else if (step == stepShow) {
        subject.yardstick->Show(CRequestCounter::Entry(), 12);
      } else {
        subject.yardstick->Hide(CRequestCounter::Entry(), 12);
      }
      return true;
    }
  }
  return false;
}

// The step itself, under a name of its own for callgrind's --toggle-collect
// (callgrind_annotate then shows where its instructions go).
__attribute__((noinline)) bool MeasuredStep(Step step, CSubject& subject, const char* fileName) {
  return Run(step, subject, fileName);
}

int Usage() {
  fprintf(stderr,
          "usage: BenchProfile list LINES FILE\n"
          "       BenchProfile (load|reload|show|hide) (module|yardstick) FILE [--setup-only]\n");
  return 2;
}

// Lines and entries of the list in `fileName`, as the yardstick loads it.
bool Count(const char* fileName, size_t& lines, size_t& entries) {
  CMapYardstick yardstick;
  if (!yardstick.Load(fileName)) return false;
  entries = static_cast<size_t>(yardstick.Table().GetCount());
  FILE* stream = fopen(fileName, "rb");
  if (stream == nullptr) return false;
  lines = 0;
  for (int ch; (ch = getc(stream)) != EOF;) lines += ch == '\n';
  fclose(stream);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "list") == 0) {
    const size_t lines = strtoul(argv[2], nullptr, 10);
    if (lines == 0) return Usage();
    WriteFile(argv[3], CFlagList::Lines(lines, flagListRandom).m_text);
    return 0;
  }
  if (argc != 4 && argc != 5) return Usage();
  const char* const steps[] = {"load", "reload", "show", "hide"};
  int step = -1;
  for (int i = 0; i < 4; ++i) {
    if (strcmp(argv[1], steps[i]) == 0) step = i;
  }
  const bool module = strcmp(argv[2], "module") == 0;
  const char* fileName = argv[3];
  const bool setupOnly = argc == 5 && strcmp(argv[4], "--setup-only") == 0;
  if (step < 0 || (!module && strcmp(argv[2], "yardstick") != 0) || (argc == 5 && !setupOnly)) {
    return Usage();
  }
  size_t lines = 0, entries = 0;
  if (!Count(fileName, lines, entries)) {
    fprintf(stderr, "%s: cannot be loaded\n", fileName);
    return 1;
  }

  CRequestCounter counter;
  CBrindleCastAppSeam app;
  CPlugInModule plugIn;
  CMapYardstick yardstick;
  CSubject subject = {module, &app, &plugIn, &yardstick};
  if (step == stepReload && !Run(stepLoad, subject, fileName)) return 1;
  if (step == stepShow || step == stepHide) {
    if (module) {
      std::string error;
      if (!plugIn.Load(BrindleCastModulePath(), error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return 1;
      }
      // The module loads BrindleCast.ini from the working directory.
      std::string folder = fileName;
      folder = folder.find('/') == std::string::npos ? "." : folder.substr(0, folder.rfind('/'));
      if (chdir(folder.c_str()) != 0) return 1;
      CMapStringToString params;
      params.SetAt("DataManager", CRequestReceiver::EntryText().c_str());
      plugIn.Events().OnInitialize(params);
    } else if (!yardstick.Load(fileName)) {
      return 1;
    }
  }
  if (!setupOnly) {
    if (!MeasuredStep(static_cast<Step>(step), subject, fileName)) return 1;
    const size_t requests = step == stepShow ? 2 : step == stepHide ? 1 : 0;
    if (counter.m_counts.requests != requests) {
      fprintf(stderr, "%zu requests, not %zu\n", counter.m_counts.requests, requests);
      return 1;
    }
  }
  printf("lines %zu entries %zu\n", lines, entries);
  fflush(stdout);
  _exit(0);  // the tables are not taken apart: that is no part of the step
}
