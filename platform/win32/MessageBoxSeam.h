// How a host process shows the message boxes of the Linux stand-in.
//
// MessageBoxA is exported under its Win32 name, so a process may also simply
// define its own MessageBoxA and interpose it. The handler below is the
// gentler way: install one to show or record the boxes; without a handler the
// text goes to standard error on one line.
#pragma once

#include <windows.h>

typedef int (*PFN_MESSAGEBOX_HANDLER)(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// Installs the handler (NULL restores the default) and returns the previous one.
extern "C" PLATFORM_API PFN_MESSAGEBOX_HANDLER SetMessageBoxHandler(PFN_MESSAGEBOX_HANDLER handler);

#define IDOK 1
