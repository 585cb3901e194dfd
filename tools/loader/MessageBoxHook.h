// Windows: the message boxes a thread opens are real windows that wait for a
// user. CMessageBoxHook catches each as it is activated (a CBT hook on the
// thread), reads what it shows and hands it to a handler, which may close it
// as a user's click would. The stand-in host and the test-support library
// both use it, so neither ever waits for nobody.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <string>
#include <vector>

// What a message box shows, read from its window and controls.
struct ShownMessageBox {
  bool hasOwner = false;
  std::string text;
  std::string caption;       // as shown: the platform's default when none was given
  unsigned type = 0;         // the MB_ type that gives the buttons and icon shown
  std::vector<int> buttons;  // control IDs of the visible buttons, in window order
};

ShownMessageBox ReadMessageBox(HWND hBox);

// Clicks OK, or the first button of a box without one. The click is posted,
// so it takes effect once the box's own message loop runs.
void PressMessageBoxButton(HWND hBox, const ShownMessageBox& shown);

class CMessageBoxHook {
 public:
  // Called once for each box, when it is first activated.
  typedef void (*Handler)(HWND hBox, void* context);

  // Sets the hook on the calling thread. One hook at a time: a second one
  // while this one lives is not set.
  CMessageBoxHook(Handler handler, void* context);
  ~CMessageBoxHook();
  CMessageBoxHook(const CMessageBoxHook&) = delete;
  CMessageBoxHook& operator=(const CMessageBoxHook&) = delete;

  bool IsSet() const { return m_hook != NULL; }
  DWORD Error() const { return m_error; }  // why it is not set

 private:
  static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);

  static CMessageBoxHook* s_current;

  HHOOK m_hook = NULL;
  DWORD m_error = 0;
  Handler m_handler;
  void* m_context;
  std::vector<HWND> m_open;  // boxes already handed over, until they are destroyed
};

#endif
