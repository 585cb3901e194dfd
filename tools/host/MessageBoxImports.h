// Windows: the message boxes the modules ask for, seen where they ask. The
// host points the import slots of every module loaded in its process (but
// its own and the system's) for user32's message box functions, the A and W
// forms, Ex and Indirect, to functions of its own, which call user32's and
// see what became of the box: also of one that the system cannot show (no
// display, no desktop), which opens no window for a hook to catch. Their
// imports of GetProcAddress answer these functions for user32's, and their
// imports of LoadLibrary watch the modules a load brings as well.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <string>

// A box as a watched call asked for it.
struct MessageBoxCall {
  bool hasOwner = false;
  bool hasCaption = false;  // false: the system's default caption
  bool unicode = false;     // caption and text in UTF-8 (a W function's), else as the A
                            // function was given them
  std::string caption;
  std::string text;
  unsigned type = 0;
  const char* function = "";        // the function called: "MessageBoxA", ...
  bool seen = false;                // the host has recorded it (its window was seen)
  MessageBoxCall* outer = nullptr;  // a call this one is made inside, for the host
};

// What the host is told of each watched call. Neither may throw.
class IMessageBoxWatch {
 public:
  virtual ~IMessageBoxWatch() = default;
  // Before user32 is called.
  virtual void Calling(MessageBoxCall& call) noexcept = 0;
  // After: `result` 0 where the system could not show the box, `error` why.
  virtual void Called(MessageBoxCall& call, int result, DWORD error) noexcept = 0;
  // A call that could not be described, for want of memory; user32 still shows it.
  virtual void NotRecorded() noexcept = 0;
};

// Points the import slots of every module now loaded, but this program and
// the system's DLLs, to the watched functions, which tell `watch`. Called
// again, it points those of the modules loaded since. False, with the
// system's reason in `error`, where an import table cannot be changed.
bool WatchMessageBoxCalls(IMessageBoxWatch* watch, std::string& error);

#endif
