// The chunks LoadFlags reads a flag list in.
#pragma once

// LoadFlags reads the file a chunk of this many bytes at a time (a smaller
// file in one read) into one buffer, and matches each chunk's lines where
// they lie. The benchmarks' yardsticks read in the same chunks.
const unsigned int kLoadFlagsChunk = 256 * 1024;
