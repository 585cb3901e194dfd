// brindlecast-check: tells why the plug-in would reject a flag list, and what
// it would make of a good one.
#include <stdio.h>

#include <iostream>

#include "CheckProgram.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

int main(int argc, char* argv[]) {
#if defined(_WIN32)
  SetConsoleOutputCP(CP_UTF8);
  // Standard input is read as the plug-in reads its file, byte for byte: the
  // text mode would take CR LF and a Ctrl-Z out before the checker sees them.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  return RunFlagListCheck(argc, argv, stdin, std::cout, std::cerr);
}
