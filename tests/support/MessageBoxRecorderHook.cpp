// Windows: the boxes are real. A CBT hook on the thread sees each dialog as it
// is activated; it reads what the box shows (owner, caption, text, buttons,
// icon), records it with the current recorder and closes the box as the
// user's OK would.
#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// What a box shows, read from its child windows.
struct BoxContents {
  std::string text;
  std::vector<int> buttons;  // control IDs of the visible buttons
  HICON icon = NULL;
  bool hasIcon = false;
};

std::string WindowText(HWND hWnd) {
  const int length = GetWindowTextLengthA(hWnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hWnd, &text[0], length + 1)));
  return text;
}

bool HasClass(HWND hWnd, const char* className) {
  char name[64];
  return GetClassNameA(hWnd, name, sizeof(name)) > 0 && lstrcmpiA(name, className) == 0;
}

BOOL CALLBACK ReadChild(HWND hChild, LPARAM lParam) {
  BoxContents& contents = *reinterpret_cast<BoxContents*>(lParam);
  const LONG style = GetWindowLongA(hChild, GWL_STYLE);
  if ((style & WS_VISIBLE) == 0) return TRUE;  // the dialog template's unused controls
  if (HasClass(hChild, "Button")) {
    contents.buttons.push_back(GetDlgCtrlID(hChild));
  } else if (HasClass(hChild, "Static")) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      contents.icon = reinterpret_cast<HICON>(SendMessageA(hChild, STM_GETICON, 0, 0));
      contents.hasIcon = contents.icon != NULL;
    } else {
      contents.text = WindowText(hChild);
    }
  }
  return TRUE;
}

// The MB_ type that gives the buttons and icon shown. Buttons no type gives
// make MB_TYPEMASK, an icon of none of the four kinds MB_ICONMASK.
unsigned TypeShown(BoxContents contents) {
  unsigned type = 0;
  auto help = std::find(contents.buttons.begin(), contents.buttons.end(), IDHELP);
  if (help != contents.buttons.end()) {
    contents.buttons.erase(help);
    type |= MB_HELP;
  }
  std::sort(contents.buttons.begin(), contents.buttons.end());
  static const struct {
    unsigned type;
    std::vector<int> buttons;  // sorted
  } kButtonSets[] = {
      {MB_OK, {IDOK}},
      {MB_OKCANCEL, {IDOK, IDCANCEL}},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
      {MB_YESNOCANCEL, {IDCANCEL, IDYES, IDNO}},
      {MB_YESNO, {IDYES, IDNO}},
      {MB_RETRYCANCEL, {IDCANCEL, IDRETRY}},
  };
  unsigned buttons = MB_TYPEMASK;
  for (const auto& set : kButtonSets) {
    if (set.buttons == contents.buttons) buttons = set.type;
  }
  type |= buttons;
  if (contents.hasIcon) {
    static const struct {
      unsigned type;
      LPCSTR icon;
    } kIcons[] = {
        {MB_ICONHAND, IDI_HAND},
        {MB_ICONQUESTION, IDI_QUESTION},
        {MB_ICONEXCLAMATION, IDI_EXCLAMATION},
        {MB_ICONASTERISK, IDI_ASTERISK},
    };
    unsigned icon = MB_ICONMASK;
    for (const auto& kind : kIcons) {
      if (LoadIconA(NULL, kind.icon) == contents.icon) icon = kind.type;
    }
    type |= icon;
  }
  return type;
}

}  // namespace

struct MessageBoxRecorderAccess {
  static CMessageBoxRecorder* s_current;
  static std::vector<HWND> s_open;  // boxes already recorded, until they are destroyed

  static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    // Wine also reports windows of other programs on the same desktop (tests
    // run side by side) being activated: only this thread's boxes are ours.
    if (nCode == HCBT_ACTIVATE && HasClass(hWnd, "#32770") &&
        GetWindowThreadProcessId(hWnd, NULL) == GetCurrentThreadId() &&
        std::find(s_open.begin(), s_open.end(), hWnd) == s_open.end()) {
      s_open.push_back(hWnd);
      Record(hWnd);
    } else if (nCode == HCBT_DESTROYWND) {
      s_open.erase(std::remove(s_open.begin(), s_open.end(), hWnd), s_open.end());
    }
    return CallNextHookEx(NULL, nCode, wParam, lParam);
  }

  static void Record(HWND hBox) {
    BoxContents contents;
    EnumChildWindows(hBox, &ReadChild, reinterpret_cast<LPARAM>(&contents));
    RecordedMessageBox box;
    box.hasOwner = GetWindow(hBox, GW_OWNER) != NULL;
    box.text = contents.text;
    box.caption = WindowText(hBox);
    box.type = TypeShown(contents);
    if (s_current != nullptr) {
      s_current->m_boxes.push_back(box);
    } else {
      ADD_FAILURE() << "a message box no test waits for: \"" << box.text << "\"";
    }
    // Press OK, or the first button of a box without one, once the box's own
    // message loop runs.
    int button = IDOK;
    if (std::find(contents.buttons.begin(), contents.buttons.end(), IDOK) ==
            contents.buttons.end() &&
        !contents.buttons.empty()) {
      button = contents.buttons.front();
    }
    PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hBox, button)));
  }
};

CMessageBoxRecorder* MessageBoxRecorderAccess::s_current = nullptr;
std::vector<HWND> MessageBoxRecorderAccess::s_open;

namespace {

// The hook is set on the main thread, where the tests run, when the program
// starts, and stays for its whole run: a box that no recorder waits for fails
// the test and is closed, so it cannot wait for a user forever.
struct CBoxHook {
  CBoxHook()
      : m_hook(SetWindowsHookExA(WH_CBT, &MessageBoxRecorderAccess::CbtProc, NULL,
                                 GetCurrentThreadId())),
        m_error(GetLastError()) {}
  ~CBoxHook() {
    if (m_hook != NULL) UnhookWindowsHookEx(m_hook);
  }
  HHOOK m_hook;
  DWORD m_error;
};

const CBoxHook g_boxHook;

}  // namespace

CMessageBoxRecorder::CMessageBoxRecorder() {
  // Without the hook the first box would wait for a user forever.
  if (g_boxHook.m_hook == NULL) {
    ADD_FAILURE() << "cannot hook the message boxes: error " << g_boxHook.m_error;
  }
  MessageBoxRecorderAccess::s_current = this;
}

CMessageBoxRecorder::~CMessageBoxRecorder() {
  if (MessageBoxRecorderAccess::s_current == this) MessageBoxRecorderAccess::s_current = nullptr;
}
