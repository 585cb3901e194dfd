#include "MessageBoxSeam.h"

#include <stdio.h>

namespace {

PFN_MESSAGEBOX_HANDLER g_handler = NULL;

// The text of a box may span lines; on standard error it is kept to one.
void WriteOneLine(FILE* out, LPCSTR text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\r') {
      fputs("\\r", out);
    } else if (*p == '\n') {
      fputs("\\n", out);
    } else {
      fputc(*p, out);
    }
  }
}

}  // namespace

PFN_MESSAGEBOX_HANDLER SetMessageBoxHandler(PFN_MESSAGEBOX_HANDLER handler) {
  PFN_MESSAGEBOX_HANDLER previous = g_handler;
  g_handler = handler;
  return previous;
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  if (g_handler != NULL) return g_handler(hWnd, lpText, lpCaption, uType);
  // Windows shows "Error" when a box has no caption of its own.
  fputs(lpCaption != NULL ? lpCaption : "Error", stderr);
  fputs(": ", stderr);
  WriteOneLine(stderr, lpText != NULL ? lpText : "");
  fputc('\n', stderr);
  return IDOK;
}
