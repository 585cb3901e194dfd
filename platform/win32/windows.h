// Linux stand-in for the few Win32 declarations the plug-in uses.
// The Windows build puts the real <windows.h> on the include path instead of this folder.
#pragma once

#include <stddef.h>

#include "PlatformExport.h"

typedef int BOOL;
#define TRUE 1
#define FALSE 0

typedef unsigned int UINT;
typedef unsigned long DWORD;
// Pointer-wide integers: long is as wide as a pointer on the Linux targets (LP64 and ILP32).
typedef long INT_PTR;
typedef unsigned long UINT_PTR;
typedef char CHAR;
typedef char TCHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;

struct HWND__;
typedef HWND__* HWND;

#define WINAPI

#define MB_OK 0x00000000u

extern "C" PLATFORM_API int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption,
                                               UINT uType);
#define MessageBox MessageBoxA
