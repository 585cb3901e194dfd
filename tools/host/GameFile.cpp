/*
 * Reads a game file into an object table, one object a line: a key, blanks, then a name that may
 * itself hold blanks. LoadGameFile fetches the whole text and ParseGameFile walks it by positions;
 * a repeated key is noted as a problem and does not stop the load, while an unreadable file does.
 */
#include "GameFile.h"

#include "InputFiles.h"
#include "ProblemsOfAKind.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

void ParseGameFile(const std::string& text, CObjectTable& table,
                   std::vector<std::string>& problems) {
  CProblemsOfAKind listedAgain(problems);
  size_t lineStart = 0;
  for (int lineNumber = 1; lineStart < text.size(); ++lineNumber) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    // The line's parts where they lie in the text: only the key and the name are copied.
    size_t keyStart = lineStart;
    while (keyStart < lineEnd && IsBlank(text[keyStart])) ++keyStart;
    // For a last line without a newline this is one past the text's size, which ends the loop.
    const size_t next = lineEnd + 1;
    if (keyStart == lineEnd || text[keyStart] == '#') {
      lineStart = next;
      continue;
    }
    size_t keyEnd = keyStart;
    while (keyEnd < lineEnd && !IsBlank(text[keyEnd])) ++keyEnd;
    size_t nameStart = keyEnd;
    while (nameStart < lineEnd && IsBlank(text[nameStart])) ++nameStart;
    // Trimming from the end also drops the CR of a CRLF line: "K1 Old mill\r" gives the key "K1"
    // and the name "Old mill". A key alone gets an empty name.
    size_t nameEnd = lineEnd;
    while (nameEnd > nameStart && IsBlank(text[nameEnd - 1])) --nameEnd;
    lineStart = next;

    std::string key(text, keyStart, keyEnd - keyStart);
    // Keys already in the table before this call count as listed too.
    if (table.Find(key) != nullptr) {
      listedAgain.Add([&] {
        return "line " + std::to_string(lineNumber) + ": key \"" + key +
               "\" is listed again; its first name is kept";
      });
      continue;
    }
    table.AddGameObject(std::move(key), std::string(text, nameStart, nameEnd - nameStart));
  }
  listedAgain.Finish("keys listed again; their first names are kept");
}

bool LoadGameFile(const std::string& path, CObjectTable& table, std::vector<std::string>& problems,
                  std::string& error) {
  std::string text;
  const ReadFileResult result = ReadRegularFile(path, text, error);
  if (result != fileRead) {
    error =
        (result == fileNotOpened ? "cannot open the game file " : "cannot read the game file ") +
        path + ": " + error;
    return false;
  }
  ParseGameFile(text, table, problems);
  return true;
}
