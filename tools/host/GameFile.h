// The game file: the host's objects for a run of the stand-in host.
//
//     # comment: a line whose first non-blank character is "#"
//     101   Harbour of Alpha
//     102   Alpha mining colony
//
// One object per line: its key (the first word, up to a blank or tab), then
// blanks, then its name (the rest of the line, blanks at its end dropped; it
// may be empty). Empty lines and comments are skipped. Keys are compared
// byte for byte with the keys that requests name, so the file is written in
// the game's code page (Windows-1251) like the flag list. A key listed twice
// keeps its first name. Loading a file takes its size once more than the
// objects it lists.
#pragma once

#include <string>
#include <vector>

#include "ObjectTable.h"

// Adds the objects of `text` to `table`; each line it cannot use is skipped,
// and the first few of them are described in `problems` ("line 3: ..."), the
// rest counted.
void ParseGameFile(const std::string& text, CObjectTable& table,
                   std::vector<std::string>& problems);

// Reads the file at `path` and parses it. False with `error` set ("cannot open
// the game file PATH: why", or "cannot read ...") when it is not a regular
// file, cannot be read or does not fit in memory.
bool LoadGameFile(const std::string& path, CObjectTable& table, std::vector<std::string>& problems,
                  std::string& error);
