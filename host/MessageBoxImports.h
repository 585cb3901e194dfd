// Windows: the message boxes a module asks for, seen where it asks. The host
// points the module's imports of user32's MessageBoxA to a function of its
// own, which calls user32's and sees what became of the box: also of one that
// the system cannot show (no display, no desktop), which opens no window for
// a hook to catch.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <string>

typedef int(WINAPI* MessageBoxFunction)(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// Points every import of MessageBoxA by the module that holds `address` (any
// of its functions) to `replacement`. False, with the system's reason in
// `error`, when the module's import table cannot be changed; a module that
// imports no MessageBoxA is left as it is.
bool WatchMessageBoxCalls(const void* address, MessageBoxFunction replacement, std::string& error);

#endif
