// Windows: a library a test plug-in uses, which raises a message box through
// its own import of MessageBoxA. Built twice: one the plug-in imports, and one
// it loads at run time.
#include <windows.h>

extern "C" __declspec(dllexport) void ShowHelperBox(const char* text) {
  MessageBoxA(NULL, text, "Route", MB_OK);
}
