/*
 * Catches the message boxes of one thread through a CBT hook and reads them back from their
 * windows. CbtProc hands a newly activated dialog to the handler, which can call ReadMessageBox
 * for its contents and pass the result to PressMessageBoxButton to close it. Windows gives a hook
 * procedure no context, so it finds its object through s_current, held by one CMessageBoxHook at a
 * time from its successful construction to its destruction.
 */
#include "MessageBoxHook.h"

#include <algorithm>

namespace {

struct BoxContents {
  std::string text;
  std::vector<int> buttons;
  HICON icon = NULL;
  bool hasIcon = false;
};

std::string WindowText(HWND hWnd) {
  const int length = GetWindowTextLengthA(hWnd);
  // One character more for the terminator that GetWindowTextA writes. The resize drops it, and any
  // excess where the length reported was larger than the text.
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
unsigned TypeShown(const BoxContents& contents) {
  std::vector<int> buttons = contents.buttons;
  unsigned type = 0;
  // Taken out before the sets are compared, since MB_HELP adds its button to any of them: OK,
  // Cancel and Help give MB_OKCANCEL | MB_HELP.
  auto help = std::find(buttons.begin(), buttons.end(), IDHELP);
  if (help != buttons.end()) {
    buttons.erase(help);
    type |= MB_HELP;
  }
  // The sets below are compared whole and in order, so both sides go by ascending ID: IDCANCEL
  // (2), IDYES (6), IDNO (7).
  std::sort(buttons.begin(), buttons.end());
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
  unsigned buttonType = MB_TYPEMASK;
  for (const auto& set : kButtonSets) {
    if (set.buttons == buttons) buttonType = set.type;
  }
  type |= buttonType;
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
      // System icons are shared, so loading one again gives the same handle and comparing handles
      // is enough to tell the kind.
      if (LoadIconA(NULL, kind.icon) == contents.icon) icon = kind.type;
    }
    type |= icon;
  }
  return type;
}

}  // namespace

ShownMessageBox ReadMessageBox(HWND hBox) {
  BoxContents contents;
  EnumChildWindows(hBox, &ReadChild, reinterpret_cast<LPARAM>(&contents));
  ShownMessageBox shown;
  shown.hasOwner = GetWindow(hBox, GW_OWNER) != NULL;
  shown.text = contents.text;
  shown.caption = WindowText(hBox);
  shown.type = TypeShown(contents);
  shown.buttons = contents.buttons;
  return shown;
}

void PressMessageBoxButton(HWND hBox, const ShownMessageBox& shown) {
  // Stays IDOK where the box has that button or no buttons were read; for IDYES and IDNO the
  // first, IDYES, is pressed.
  int button = IDOK;
  if (std::find(shown.buttons.begin(), shown.buttons.end(), IDOK) == shown.buttons.end() &&
      !shown.buttons.empty()) {
    button = shown.buttons.front();
  }
  PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(hBox, button)));
}

CMessageBoxHook* CMessageBoxHook::s_current = nullptr;

CMessageBoxHook::CMessageBoxHook(Handler handler, void* context)
    : m_handler(handler), m_context(context) {
  if (s_current != nullptr) {
    m_error = ERROR_ALREADY_EXISTS;
    return;
  }
  m_hook = SetWindowsHookExA(WH_CBT, &CMessageBoxHook::CbtProc, NULL, GetCurrentThreadId());
  if (m_hook == NULL) {
    m_error = GetLastError();
    return;
  }
  s_current = this;
}

CMessageBoxHook::~CMessageBoxHook() {
  // A hook that was refused or failed has no handle, and must leave s_current to the object that
  // owns it.
  if (m_hook == NULL) return;
  UnhookWindowsHookEx(m_hook);
  s_current = nullptr;
}

LRESULT CALLBACK CMessageBoxHook::CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
  CMessageBoxHook* hook = s_current;
  HWND hWnd = reinterpret_cast<HWND>(wParam);
  if (hook != nullptr) {
    std::vector<HWND>& open = hook->m_open;
    // Wine also reports windows of other programs on the same desktop being
    // activated: only this thread's boxes are ours.
    if (nCode == HCBT_ACTIVATE && HasClass(hWnd, "#32770") &&
        GetWindowThreadProcessId(hWnd, NULL) == GetCurrentThreadId() &&
        std::find(open.begin(), open.end(), hWnd) == open.end()) {
      // Noted before the handler runs: a box can be activated again while it is open, even from
      // within the handler, and would then be handed over twice.
      open.push_back(hWnd);
      hook->m_handler(hWnd, hook->m_context);
    } else if (nCode == HCBT_DESTROYWND) {
      // Windows reuses window handles, so one left here could hide a later box.
      open.erase(std::remove(open.begin(), open.end(), hWnd), open.end());
    }
  }
  return CallNextHookEx(NULL, nCode, wParam, lParam);
}
