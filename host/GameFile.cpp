/*
 * Fills the object table from a text of one key and name per line. The text is parsed only after
 * the whole file was read, so a failed read adds no object. A key the table refuses becomes a
 * problem text and parsing goes on.
 */
#include "GameFile.h"

#include "HostFiles.h"

namespace {

// CR counts as a blank, so a line ending in CR LF leaves no CR in the name.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

void ParseGameFile(const std::string& text, CObjectTable& table,
                   std::vector<std::string>& problems) {
  size_t lineStart = 0;
  for (int lineNumber = 1; lineStart < text.size(); ++lineNumber) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    const std::string line = text.substr(lineStart, lineEnd - lineStart);
    // Without a final LF this is text.size() + 1, which ends the loop as well.
    lineStart = lineEnd + 1;

    size_t keyStart = 0;
    while (keyStart < line.size() && IsBlank(line[keyStart])) ++keyStart;
    if (keyStart == line.size() || line[keyStart] == '#') continue;
    size_t keyEnd = keyStart;
    while (keyEnd < line.size() && !IsBlank(line[keyEnd])) ++keyEnd;
    // In "101   Harbour of Alpha" the key is characters 0 to 2 and the name starts at 6; a key
    // alone gives an empty name.
    size_t nameStart = keyEnd;
    while (nameStart < line.size() && IsBlank(line[nameStart])) ++nameStart;
    size_t nameEnd = line.size();
    while (nameEnd > nameStart && IsBlank(line[nameEnd - 1])) --nameEnd;

    const std::string key = line.substr(keyStart, keyEnd - keyStart);
    if (!table.AddGameObject(key, line.substr(nameStart, nameEnd - nameStart))) {
      problems.push_back("line " + std::to_string(lineNumber) + ": key \"" + key +
                         "\" is listed again; its first name is kept");
    }
  }
}

bool LoadGameFile(const std::string& path, CObjectTable& table, std::vector<std::string>& problems,
                  std::string& error) {
  std::string text;
  const ReadFileResult result = ReadRegularFile(path, text, error);
  if (result != fileRead) {
    // The reader's reason is still in error while the right side is built, so it ends the message.
    error =
        (result == fileNotOpened ? "cannot open the game file " : "cannot read the game file ") +
        path + ": " + error;
    return false;
  }
  ParseGameFile(text, table, problems);
  return true;
}
