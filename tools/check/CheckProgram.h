// brindlecast-check as a function, so that it runs in a test as it runs as a
// program: the command line, each file's report, the exit status.
#pragma once

#include <stdio.h>

#include <iosfwd>

// Exit status: 0 every file is good, 1 a file is rejected (or, with --strict,
// has warnings), 2 a file cannot be read or a usage error. The file "-" is
// read from `in`.
int RunFlagListCheck(int argc, const char* const argv[], FILE* in, std::ostream& out,
                     std::ostream& err);
