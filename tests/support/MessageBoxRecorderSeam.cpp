// Linux: the platform stand-in hands every box to the installed handler.
#include "MessageBoxRecorder.h"

#include <MessageBoxSeam.h>

struct MessageBoxRecorderAccess {
  static CMessageBoxRecorder* s_current;

  // Runs in place of a real box and returns at once. The IDOK result lets the calling code go on
  // as after a click, even when no recorder is there to store the box.
  static int Handler(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    RecordedMessageBox box;
    box.hasOwner = hWnd != NULL;
    box.text = lpText != NULL ? lpText : "";
    box.caption = lpCaption != NULL ? lpCaption : CMessageBoxRecorder::DefaultCaption();
    box.type = uType;
    if (s_current != nullptr) s_current->m_boxes.push_back(box);
    return IDOK;
  }
};

CMessageBoxRecorder* MessageBoxRecorderAccess::s_current = nullptr;

CMessageBoxRecorder::CMessageBoxRecorder() : m_previous(MessageBoxRecorderAccess::s_current) {
  MessageBoxRecorderAccess::s_current = this;
  SetMessageBoxHandler(&MessageBoxRecorderAccess::Handler);
}

CMessageBoxRecorder::~CMessageBoxRecorder() {
  if (MessageBoxRecorderAccess::s_current != this) return;
  MessageBoxRecorderAccess::s_current = m_previous;
  // Only the outermost recorder removes the handler; after a nested one ends, the recorder before
  // it still needs it.
  if (m_previous == nullptr) SetMessageBoxHandler(NULL);
}
