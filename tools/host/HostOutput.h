// How a run of the stand-in host is written: one renderer of its record
// (HostRecord.h), as text for people or as one JSON document. Each part is
// written as soon as it is known, so the output never holds more than one
// event, whatever the run. A call that throws (memory running out) has
// written nothing of its part, or ends it in good form.
#pragma once

#include <stdio.h>

#include <memory>
#include <string>

#include "HostRecord.h"

class CHostOutput {
 public:
  virtual ~CHostOutput() = default;

  // How the run started; called once, also for a run that could not start.
  virtual void Start(const HostStartRecord& start) = 0;

  // One event: its heading when it begins, each request and message box as
  // it comes, the rest of what it brought when it ends. BeginEvent and
  // EndEvent are given the same record, filled in meanwhile.
  virtual void BeginEvent(const HostEventRecord& event) = 0;
  virtual void Request(const HostRequestRecord& request) = 0;
  virtual void Box(const HostMessageBoxRecord& box) = 0;
  virtual void EndEvent(const HostEventRecord& event) = 0;
  // The event's record is cut short where the host's memory ran out: what
  // was written of it is ended in good form, without taking memory.
  virtual void AbortEvent() noexcept = 0;

  // A command that no module's menu offers: not sent to any.
  virtual void Refused(const std::string& command) = 0;

  // How the run ended; after it the output is complete. It takes no memory,
  // so that a run that ran out of it still ends its output in good form.
  virtual void Finish(const HostEndRecord& end) noexcept = 0;
};

// Lines for a terminal, every text in UTF-8 with control characters escaped.
std::unique_ptr<CHostOutput> MakeHostTextOutput(FILE* out);

// One JSON document of a fixed shape (brindlecast-host.schema.json).
std::unique_ptr<CHostOutput> MakeHostJsonOutput(FILE* out);
