// What the host's request entry does with a request. "Set" is the one
// function it knows: Parameter.1 names an attribute, and every later
// parameter, "#<key> <value>", gives one object that value:
//     Flag        "On" or "Off" switches the object's flag marker
//     Commentary  the value becomes the object's comment
// An object a request names that the game does not list is added on the fly.
// Whatever cannot be applied is described and skipped; the rest still applies.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <string>
#include <vector>

#include "ObjectTable.h"

struct RequestOutcome {
  std::string function;               // as the request names it
  std::string attribute;              // Parameter.1 of a "Set" request
  unsigned long long parameters = 0;  // object parameters announced (Parameter.2 onwards)
  size_t applied = 0;                 // of them, applied to an object
  size_t added = 0;                   // objects added because the request named them
  std::vector<std::string> problems;  // each part skipped, and why: of each kind the first
                                      // kProblemsOfAKindNamed, then how many more
};

// Splits "#<key> <value>" at its last blank: a key may hold blanks, tabs and
// any other byte, where the values sent, a label or "On"/"Off", never hold a
// blank. The key runs from after "#" to that blank, the value is the rest.
// False when the text has not that form (no "#" first, no blank, or an empty key).
bool SplitSetParameter(const std::string& parameter, std::string& key, std::string& value);

// One entry of a request, its texts shared with the request.
struct RequestEntryText {
  CString key;
  CString value;
};

// The request's entries in the order of its message: "GameName", "Turn",
// "Function", "Parameters.Count", the parameters by their number, then any
// other entry by its bytes.
std::vector<RequestEntryText> OrderedRequestEntries(const CMapStringToString& request);

// Applies a request for the game `gameName` to `table`. A request for another
// game, with another function or with an unknown attribute changes nothing.
RequestOutcome ApplyRequest(const CMapStringToString& request, const std::string& gameName,
                            CObjectTable& table);
