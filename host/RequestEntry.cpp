/*
 * Applies a "Set" request, given as a string map, to a table of objects and records what happened
 * in a RequestOutcome. Sort first splits the map into fixed keys, numbered parameters and
 * unexpected names; ApplyRequest then checks the function, game, count and attribute, and a
 * failure there ends the request before the table is touched. After that the parameters are
 * applied in numeric order, and a bad or missing one is reported while the others still take
 * effect. Nothing is rolled back.
 */
#include "RequestEntry.h"

#include <map>

namespace {

const char kParameterPrefix[] = "Parameter.";
// sizeof counts the closing NUL, hence the - 1: the prefix is 10 characters long.
// "Parameters.Count" does not match it, having an "s" where the prefix has its dot.
const size_t kParameterPrefixLength = sizeof kParameterPrefix - 1;

// Passing the length keeps a NUL inside the text from cutting it short.
std::string Text(const CString& text) { return std::string(text, text.GetLength()); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Unsigned decimal digits as "%lu" writes them: no sign, no blanks, no leading zeros.
bool ParseCount(const std::string& text, unsigned long long& value) {
  // Nineteen digits reach at most 9999999999999999999, which fits in 64 unsigned bits, so the sum
  // below cannot overflow. Twenty digits could.
  if (text.empty() || text.size() > 19 || (text[0] == '0' && text.size() > 1)) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // "42" gives 4, then 4 * 10 + 2 = 42. On a later bad character value keeps the part read so
    // far, so callers must not use it after false.
    value = value * 10 + static_cast<unsigned long long>(c - '0');
  }
  return true;
}

std::string ParameterName(unsigned long long position) {
  return kParameterPrefix + std::to_string(position);
}

// Both ends are inclusive, and first must not exceed last.
void ReportMissing(unsigned long long first, unsigned long long last, RequestOutcome& outcome) {
  if (first == last) {
    outcome.problems.push_back(ParameterName(first) + " is missing");
  } else {
    outcome.problems.push_back(ParameterName(first) + " to " + ParameterName(last) +
                               " are missing");
  }
}

// The request's entries: the fixed keys, the numbered parameters by position,
// and whatever else it carries.
struct RequestEntries {
  std::map<std::string, std::string> fixed;
  // Keyed by number, not by text, so that 10 comes after 9 when ApplyRequest walks it.
  std::map<unsigned long long, std::string> parameters;
  std::vector<std::string> unexpected;
};

RequestEntries Sort(const CMapStringToString& request) {
  static const char* const kFixedKeys[] = {"GameName", "Turn", "Function", "Parameters.Count"};
  RequestEntries entries;
  CString key, value;
  // GetNextAssoc moves pos on and sets it to NULL after the last entry. The map gives no useful
  // order, which is why the parameters are sorted by position.
  for (POSITION pos = request.GetStartPosition(); pos != NULL;) {
    request.GetNextAssoc(pos, key, value);
    const std::string name = Text(key);
    bool known = false;
    for (const char* fixed : kFixedKeys) known = known || name == fixed;
    unsigned long long position = 0;
    // "Parameter.0" and "Parameter.02" end up as unexpected. Since leading zeros are refused, two
    // names cannot claim the same position.
    if (known) {
      entries.fixed[name] = Text(value);
    } else if (name.compare(0, kParameterPrefixLength, kParameterPrefix) == 0 &&
               ParseCount(name.substr(kParameterPrefixLength), position) && position > 0) {
      entries.parameters[position] = Text(value);
    } else {
      entries.unexpected.push_back(name);
    }
  }
  return entries;
}

void ApplyParameter(const std::string& attribute, unsigned long long position,
                    const std::string& parameter, CObjectTable& table, RequestOutcome& outcome) {
  const std::string where = ParameterName(position) + " " + Quoted(parameter);
  std::string key, value;
  if (!SplitSetParameter(parameter, key, value)) {
    outcome.problems.push_back(where + " is not of the form \"#<key> <value>\"");
    return;
  }
  if (attribute == "Flag" && value != "On" && value != "Off") {
    outcome.problems.push_back(where + ": a flag is \"On\" or \"Off\"");
    return;
  }
  bool added = false;
  // Reached only after the checks above, so a refused parameter adds no object to the table.
  HostObject& object = table.Touch(key, added);
  if (attribute == "Flag") {
    object.flag = value == "On";
  } else {
    object.comment = value;
  }
  if (added) ++outcome.added;
  ++outcome.applied;
}

}  // namespace

bool SplitSetParameter(const std::string& parameter, std::string& key, std::string& value) {
  if (parameter.empty() || parameter[0] != '#') return false;
  // Splits at the last blank: "#101 On" has it at 4, giving key "101" and value "On". A key may
  // thus hold blanks, while a value cannot.
  const size_t blank = parameter.rfind(' ');
  // A blank at 1, as in "# On", would leave an empty key.
  if (blank == std::string::npos || blank <= 1) return false;
  key = parameter.substr(1, blank - 1);
  value = parameter.substr(blank + 1);
  return true;
}

RequestOutcome ApplyRequest(const CMapStringToString& request, const std::string& gameName,
                            CObjectTable& table) {
  RequestOutcome outcome;
  RequestEntries entries = Sort(request);
  for (const std::string& key : entries.unexpected) {
    outcome.problems.push_back("unexpected entry " + Quoted(key) + " ignored");
  }

  // Null tells an absent key from one with empty text. The pointer leads into entries.fixed, which
  // must stay unchanged while it is in use.
  auto fixed = [&entries](const char* key) -> const std::string* {
    auto found = entries.fixed.find(key);
    return found == entries.fixed.end() ? nullptr : &found->second;
  };
  const std::string* function = fixed("Function");
  if (function == nullptr) {
    outcome.problems.push_back("no \"Function\": request skipped");
    return outcome;
  }
  outcome.function = *function;
  const std::string* game = fixed("GameName");
  if (game == nullptr) {
    outcome.problems.push_back("no \"GameName\": request skipped");
    return outcome;
  }
  if (*game != gameName) {
    outcome.problems.push_back("for the game " + Quoted(*game) + ", not for the open game " +
                               Quoted(gameName) + ": request skipped");
    return outcome;
  }
  unsigned long long number = 0;
  const std::string* turn = fixed("Turn");
  // A missing or malformed turn is noted but does not stop the request; the parsed number is not
  // used further.
  if (turn == nullptr) {
    outcome.problems.push_back("no \"Turn\"");
  } else if (!ParseCount(*turn, number)) {
    outcome.problems.push_back("\"Turn\" " + Quoted(*turn) + " is not an unsigned decimal number");
  }
  if (*function != "Set") {
    outcome.problems.push_back("unknown function " + Quoted(*function) + ": request skipped");
    return outcome;
  }

  const std::string* countText = fixed("Parameters.Count");
  unsigned long long count = 0;
  if (countText == nullptr || !ParseCount(*countText, count)) {
    outcome.problems.push_back(countText == nullptr
                                   ? "no \"Parameters.Count\": request skipped"
                                   : "\"Parameters.Count\" " + Quoted(*countText) +
                                         " is not an unsigned decimal number: request skipped");
    return outcome;
  }
  size_t beyond = 0;
  // upper_bound finds the first position above count. With a count of 3 and parameters 1, 2, 5 and
  // 7, beyond becomes 2 and the message names Parameter.5.
  for (auto it = entries.parameters.upper_bound(count); it != entries.parameters.end(); ++it) {
    ++beyond;
  }
  if (beyond > 0) {
    outcome.problems.push_back(
        std::to_string(beyond) + " parameter(s) beyond \"Parameters.Count\" " + *countText +
        " ignored, the first " + ParameterName(entries.parameters.upper_bound(count)->first));
  }
  auto first = entries.parameters.find(1);
  if (count == 0 || first == entries.parameters.end()) {
    outcome.problems.push_back("no attribute in Parameter.1: request skipped");
    return outcome;
  }
  outcome.attribute = first->second;
  if (outcome.attribute != "Flag" && outcome.attribute != "Commentary") {
    outcome.problems.push_back("unknown attribute " + Quoted(outcome.attribute) +
                               ": request skipped");
    return outcome;
  }

  // Parameter.1 holds the attribute, so it is not counted. A count of 0 has already returned, so
  // this cannot wrap.
  outcome.parameters = count - 1;
  unsigned long long expected = 2;
  // Walks the entries present instead of counting up to count, so a huge count costs no extra
  // time. With a count of 6 and parameters 2 and 5, reaching 5 while 3 is expected reports 3 to 4
  // as missing, and the check after the loop reports 6.
  for (auto it = entries.parameters.upper_bound(1);
       it != entries.parameters.end() && it->first <= count; ++it) {
    if (it->first > expected) ReportMissing(expected, it->first - 1, outcome);
    ApplyParameter(outcome.attribute, it->first, it->second, table, outcome);
    expected = it->first + 1;
  }
  if (expected <= count) ReportMissing(expected, count, outcome);
  return outcome;
}
