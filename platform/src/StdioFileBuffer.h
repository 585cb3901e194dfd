// The stand-in's CStdioFile reads a file through a buffer of its own, of this
// many bytes. It is the stand-in's choice, not the plug-in's chunk: any size
// gives the same lines, and the tests put line ends on its edge.
#pragma once

#include <stddef.h>

const size_t kStdioFileBuffer = 16 * 1024;
