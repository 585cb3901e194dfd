// Windows: the boxes are real. The message-box hook on the main thread sees
// each dialog as it is activated; the recorder takes what the box shows
// (owner, caption, text, buttons, icon) and closes it as the user's OK would.
#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "MessageBoxHook.h"

struct MessageBoxRecorderAccess {
  static CMessageBoxRecorder* s_current;

  static void Record(HWND hBox, void*) {
    const ShownMessageBox shown = ReadMessageBox(hBox);
    RecordedMessageBox box;
    box.hasOwner = shown.hasOwner;
    box.text = shown.text;
    box.caption = shown.caption;
    box.type = shown.type;
    if (s_current != nullptr) {
      s_current->m_boxes.push_back(box);
    } else {
      ADD_FAILURE() << "a message box no test waits for: \"" << box.text << "\"";
    }
    PressMessageBoxButton(hBox, shown);
  }
};

CMessageBoxRecorder* MessageBoxRecorderAccess::s_current = nullptr;

namespace {

// The hook is set on the main thread, where the tests run, when the program
// starts, and stays for its whole run: a box that no recorder waits for fails
// the test and is closed, so it cannot wait for a user forever.
const CMessageBoxHook g_boxHook(&MessageBoxRecorderAccess::Record, nullptr);

}  // namespace

CMessageBoxRecorder::CMessageBoxRecorder() : m_previous(MessageBoxRecorderAccess::s_current) {
  // Without the hook the first box would wait for a user forever.
  if (!g_boxHook.IsSet()) {
    ADD_FAILURE() << "cannot hook the message boxes: error " << g_boxHook.Error();
  }
  MessageBoxRecorderAccess::s_current = this;
}

CMessageBoxRecorder::~CMessageBoxRecorder() {
  if (MessageBoxRecorderAccess::s_current == this) MessageBoxRecorderAccess::s_current = m_previous;
}
