// A macro that passes on any number of arguments.
#include <stdio.h>

#define REPORT(format, ...) printf(format, __VA_ARGS__)

void Report(int count) { REPORT("%d keys\n", count); }
