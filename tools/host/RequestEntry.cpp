/*
 * Turns the unordered map of a request into sorted groups, then either lists them in message order
 * or applies them to the object table. Both public functions start with Sort, which files each
 * entry as a fixed key, a numbered parameter or unexpected. ApplyRequest checks the fixed keys and
 * the attribute first and returns at whatever rules the request out, before the table is touched;
 * from then on each parameter is applied or refused on its own. Problems are collected as text in
 * the outcome, and CProblemsOfAKind limits those that can repeat.
 */
#include "RequestEntry.h"

#include <string.h>

#include <algorithm>

#include "CStringText.h"
#include "ProblemsOfAKind.h"
#include "TerminalText.h"

namespace {

const char kParameterPrefix[] = "Parameter.";
const size_t kParameterPrefixLength = sizeof kParameterPrefix - 1;

// ApplyRequest fetches these by their index, 0 to 3, and OrderedRequestEntries writes them in this
// order, so a change here must be matched in both.
const char* const kFixedKeys[] = {"GameName", "Turn", "Function", "Parameters.Count"};
const size_t kFixedKeyCount = sizeof kFixedKeys / sizeof kFixedKeys[0];

// Unsigned decimal digits as "%lu" writes them: no sign, no blanks, no leading zeros.
bool ParseCount(const char* text, size_t length, unsigned long long& value) {
  // 19 digits make at most 9999999999999999999, which fits in 64 bits, so the loop needs no check
  // for overflow. "0" passes; "" and "007" do not.
  if (length == 0 || length > 19 || (text[0] == '0' && length > 1)) return false;
  value = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + static_cast<unsigned long long>(text[i] - '0');
  }
  return true;
}

bool ParseCount(const std::string& text, unsigned long long& value) {
  return ParseCount(text.data(), text.size(), value);
}

// The position N of a key "Parameter.N", or 0 for any other key.
unsigned long long ParameterPosition(const CString& key) {
  const size_t length = static_cast<size_t>(key.GetLength());
  const char* text = key;
  unsigned long long position = 0;
  // "Parameter.12" gives 12, while "Parameter.", "Parameter.0" and "Parameter.01" give 0 and are
  // filed as unexpected. As leading zeros are refused and a map holds a key once, no two entries
  // share a position.
  if (length <= kParameterPrefixLength ||
      memcmp(text, kParameterPrefix, kParameterPrefixLength) != 0 ||
      !ParseCount(text + kParameterPrefixLength, length - kParameterPrefixLength, position)) {
    return 0;
  }
  return position;
}

std::string ParameterName(unsigned long long position) {
  return kParameterPrefix + std::to_string(position);
}

// The problems of a request's parameters, of each kind the first few.
struct ParameterProblems {
  // The three kinds append to one list, so the named problems stay in the order found, while each
  // kind has its own count and its own limit.
  explicit ParameterProblems(std::vector<std::string>& problems)
      : missing(problems), form(problems), flag(problems) {}

  void Finish() {
    missing.Finish("gaps in the parameters");
    form.Finish("parameters not of the form \"#<key> <value>\"");
    flag.Finish("flags neither \"On\" nor \"Off\"");
  }

  CProblemsOfAKind missing;
  CProblemsOfAKind form;
  CProblemsOfAKind flag;
};

// A whole gap is one problem, "Parameter.3 to Parameter.7 are missing", so a huge announced count
// with few parameters behind it costs one line, not one for each number.
void ReportMissing(unsigned long long first, unsigned long long last, ParameterProblems& problems) {
  problems.missing.Add([first, last] {
    return first == last ? ParameterName(first) + " is missing"
                         : ParameterName(first) + " to " + ParameterName(last) + " are missing";
  });
}

// The lengths come from the strings, so a zero byte inside a key does not end the comparison.
// Where one key begins the other, the shorter sorts first: "Turn" before "Turns".
bool ByBytes(const CString& a, const CString& b) {
  const size_t aLength = static_cast<size_t>(a.GetLength());
  const size_t bLength = static_cast<size_t>(b.GetLength());
  const int order =
      memcmp(static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b), std::min(aLength, bLength));
  return order != 0 ? order < 0 : aLength < bLength;
}

struct Parameter {
  unsigned long long position;
  RequestEntryText entry;
};

// The request's entries sorted: the fixed keys, the numbered parameters by
// position, and whatever else it carries by its bytes. The texts are shared
// with the request, not copied: a request may carry millions of parameters.
struct RequestEntries {
  // Tells an entry that is absent from one whose value is empty.
  bool has[kFixedKeyCount] = {};
  RequestEntryText fixed[kFixedKeyCount];
  std::vector<Parameter> parameters;
  std::vector<RequestEntryText> unexpected;

  // Null for an absent entry, else a pointer to the caller's `text`, which must outlive its use.
  const std::string* Fixed(size_t i, std::string& text) const {
    if (!has[i]) return nullptr;
    text = Text(fixed[i].value);
    return &text;
  }
};

RequestEntries Sort(const CMapStringToString& request) {
  RequestEntries entries;
  entries.parameters.reserve(static_cast<size_t>(request.GetCount()));
  RequestEntryText entry;
  for (POSITION pos = request.GetStartPosition(); pos != NULL;) {
    request.GetNextAssoc(pos, entry.key, entry.value);
    size_t fixed = 0;
    while (fixed < kFixedKeyCount && entry.key != kFixedKeys[fixed]) ++fixed;
    const unsigned long long position = ParameterPosition(entry.key);
    if (fixed < kFixedKeyCount) {
      entries.has[fixed] = true;
      entries.fixed[fixed] = entry;
    } else if (position > 0) {
      entries.parameters.push_back(Parameter{position, entry});
    } else {
      entries.unexpected.push_back(entry);
    }
  }
  // The map gives its entries in no useful order; the binary search in Beyond and the search for
  // gaps in ApplyRequest both need ascending positions.
  std::sort(entries.parameters.begin(), entries.parameters.end(),
            [](const Parameter& a, const Parameter& b) { return a.position < b.position; });
  std::sort(
      entries.unexpected.begin(), entries.unexpected.end(),
      [](const RequestEntryText& a, const RequestEntryText& b) { return ByBytes(a.key, b.key); });
  return entries;
}

// The first parameter beyond `count`.
std::vector<Parameter>::const_iterator Beyond(const std::vector<Parameter>& parameters,
                                              unsigned long long count) {
  // For positions 1, 2 and 5, a count of 3 gives the parameter at 5, and a count of 5 or more
  // gives the end.
  return std::upper_bound(
      parameters.begin(), parameters.end(), count,
      [](unsigned long long position, const Parameter& p) { return position < p.position; });
}

void ApplyParameter(const std::string& attribute, unsigned long long position,
                    const std::string& parameter, CObjectTable& table, RequestOutcome& outcome,
                    ParameterProblems& problems) {
  std::string key, value;
  if (!SplitSetParameter(parameter, key, value)) {
    problems.form.Add([&] {
      return ParameterName(position) + " " + Quoted(parameter) +
             " is not of the form \"#<key> <value>\"";
    });
    return;
  }
  if (attribute == "Flag" && value != "On" && value != "Off") {
    problems.flag.Add([&] {
      return ParameterName(position) + " " + Quoted(parameter) + ": a flag is \"On\" or \"Off\"";
    });
    return;
  }
  // Touch adds an unknown object, so it comes after the checks: a refused parameter must not leave
  // a new object behind.
  bool added = false;
  HostObject& object = table.Touch(key, added);
  if (attribute == "Flag") {
    object.flag = value == "On";
  } else {
    object.comment.swap(value);
  }
  // Parameters come in ascending position, so where two name the same object the later one's value
  // stands, and both count as applied.
  if (added) ++outcome.added;
  ++outcome.applied;
}

}  // namespace

bool SplitSetParameter(const std::string& parameter, std::string& key, std::string& value) {
  if (parameter.empty() || parameter[0] != '#') return false;
  const size_t blank = parameter.rfind(' ');
  // In "# On" the blank is at 1 and the key would be empty. A blank at the very end is accepted:
  // "#a " gives the key "a" and an empty value, which clears a comment but is refused as a flag.
  if (blank == std::string::npos || blank <= 1) return false;
  // In "#Unit 7 On" the last blank is at 7, so the key is the 6 characters "Unit 7" and the value
  // "On".
  key.assign(parameter, 1, blank - 1);
  value.assign(parameter, blank + 1, std::string::npos);
  return true;
}

std::vector<RequestEntryText> OrderedRequestEntries(const CMapStringToString& request) {
  const RequestEntries entries = Sort(request);
  std::vector<RequestEntryText> ordered;
  ordered.reserve(static_cast<size_t>(request.GetCount()));
  for (size_t i = 0; i < kFixedKeyCount; ++i) {
    if (entries.has[i]) ordered.push_back(entries.fixed[i]);
  }
  for (const Parameter& parameter : entries.parameters) ordered.push_back(parameter.entry);
  ordered.insert(ordered.end(), entries.unexpected.begin(), entries.unexpected.end());
  return ordered;
}

RequestOutcome ApplyRequest(const CMapStringToString& request, const std::string& gameName,
                            CObjectTable& table) {
  RequestOutcome outcome;
  const RequestEntries entries = Sort(request);
  // Reported ahead of the checks below, so that they are listed even when the request is then
  // skipped.
  CProblemsOfAKind unexpected(outcome.problems);
  for (const RequestEntryText& entry : entries.unexpected) {
    unexpected.Add([&entry] { return "unexpected entry " + Quoted(Text(entry.key)) + " ignored"; });
  }
  unexpected.Finish("unexpected entries ignored");

  std::string gameText, turnText, functionText, countText;
  const std::string* game = entries.Fixed(0, gameText);
  const std::string* turn = entries.Fixed(1, turnText);
  const std::string* function = entries.Fixed(2, functionText);
  const std::string* countGiven = entries.Fixed(3, countText);
  if (function == nullptr) {
    outcome.problems.push_back("no \"Function\": request skipped");
    return outcome;
  }
  // Set before the remaining checks, so that the outcome names the function even of a request that
  // is skipped for its game.
  outcome.function = *function;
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
  // A missing or malformed turn is only noted: nothing below uses its value, so the request still
  // applies.
  if (turn == nullptr) {
    outcome.problems.push_back("no \"Turn\"");
  } else if (!ParseCount(*turn, number)) {
    outcome.problems.push_back("\"Turn\" " + Quoted(*turn) + " is not an unsigned decimal number");
  }
  if (*function != "Set") {
    outcome.problems.push_back("unknown function " + Quoted(*function) + ": request skipped");
    return outcome;
  }

  unsigned long long count = 0;
  if (countGiven == nullptr || !ParseCount(*countGiven, count)) {
    outcome.problems.push_back(countGiven == nullptr
                                   ? "no \"Parameters.Count\": request skipped"
                                   : "\"Parameters.Count\" " + Quoted(*countGiven) +
                                         " is not an unsigned decimal number: request skipped");
    return outcome;
  }
  const std::vector<Parameter>& parameters = entries.parameters;
  // Whatever lies beyond the count is reported as one problem, and the loop below stops short of
  // it.
  const auto beyond = Beyond(parameters, count);
  if (beyond != parameters.end()) {
    outcome.problems.push_back(std::to_string(parameters.end() - beyond) +
                               " parameter(s) beyond \"Parameters.Count\" " + *countGiven +
                               " ignored, the first " + ParameterName(beyond->position));
  }
  // Once this has passed, the count is at least 1 and the first parameter is Parameter.1, so
  // `beyond` lies after it and the loop can start at the second. With a count of 0 even a
  // Parameter.1 that is present does not apply.
  if (count == 0 || parameters.empty() || parameters.front().position != 1) {
    outcome.problems.push_back("no attribute in Parameter.1: request skipped");
    return outcome;
  }
  outcome.attribute = Text(parameters.front().entry.value);
  if (outcome.attribute != "Flag" && outcome.attribute != "Commentary") {
    outcome.problems.push_back("unknown attribute " + Quoted(outcome.attribute) +
                               ": request skipped");
    return outcome;
  }

  // What the request announces, not what it carries; the count is at least 1 here, so this cannot
  // wrap.
  outcome.parameters = count - 1;
  ParameterProblems problems(outcome.problems);
  // The next position due. With a count of 6 and parameters 1, 2 and 5: 2 is as expected, 5
  // reports 3 to 4 missing and makes 6 due, and the check after the loop reports 6.
  unsigned long long expected = 2;
  for (auto it = parameters.begin() + 1; it != beyond; ++it) {
    if (it->position > expected) ReportMissing(expected, it->position - 1, problems);
    ApplyParameter(outcome.attribute, it->position, Text(it->entry.value), table, outcome,
                   problems);
    expected = it->position + 1;
  }
  if (expected <= count) ReportMissing(expected, count, problems);
  // Only after the last gap is reported, since this writes the totals and sets the counts back to
  // zero.
  problems.Finish();
  return outcome;
}
