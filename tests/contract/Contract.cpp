/*
 * Drives a plug-in module through the host's events and judges the menu and requests it produces.
 * ReadSettings has to succeed first, since loading the module and building the maps use the
 * settings it stores. For each event of a session, MapFor and RowsFor build the input, and Call
 * finds the function by the event's name and turns whatever it throws into text. The entries left
 * by OnInitialize supply the menu commands that the session then sends. The menu and request
 * checks work on entries alone and return messages, an empty list meaning no problem.
 */
#include "Contract.h"

#include <PlugInEvents.h>

#include <exception>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// Written only by ReadSettings, after all arguments were accepted; a failed read leaves the
// defaults and an empty module path.
ContractSettings g_settings;

bool IsDecimal(const std::string& text) {
  // The test for empty is needed because find_first_not_of also returns npos for an empty text.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A number as the frame writes one with "%lu": digits, no leading zero.
bool IsNumber(const std::string& text) {
  // "0" and "10" pass, "007" and "-1" do not.
  return IsDecimal(text) && (text.size() == 1 || text[0] != '0');
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Whether `argument` is the option `prefix` ("--game="), and its value.
bool IsOption(const std::string& argument, const std::string& prefix, std::string& value) {
  // An argument shorter than the prefix compares unequal, and `value` is then left untouched, so a
  // default survives. "--game=" does match and sets an empty value.
  if (argument.compare(0, prefix.size(), prefix) != 0) return false;
  value = argument.substr(prefix.size());
  return true;
}

// The arguments of an event, by the names PlugInEvents.h gives them.
const EventArguments kNoArguments = EventArguments::none;
const EventArguments kMapArgument = EventArguments::map;
const EventArguments kTableArguments = EventArguments::table;

const std::string kLongText(70000, 'x');

// Keys no host is known to pass, some of them keys the module writes or
// sends itself.
const Entries kUnexpectedKeys = {
    {"", "an empty key"},
    {"MenuItem", "the host's own"},
    {"1", "the host's own"},
    {"Parameters.Count", "7"},
    {"Name", ""},
    {"Notes", kLongText},
    {"\x01\x7f\x98\xff", "\xc0\xc1\x98\xff"},
};

}  // namespace

const ContractSettings& Settings() { return g_settings; }

bool ReadSettings(int argc, char** argv, std::string& error) {
  ContractSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (IsOption(argument, "--game=", settings.game) ||
        IsOption(argument, "--turn=", settings.turn)) {
      continue;
    }
    // A second plain argument is refused just like an unknown option. Options may stand before or
    // after the module, and a repeated option overrides the earlier one.
    if (argument.rfind("--", 0) == 0 || !settings.modulePath.empty()) {
      error = "unknown argument " + Quoted(argument);
      return false;
    }
    settings.modulePath = argument;
  }
  if (settings.modulePath.empty()) {
    error = "no module given";
    return false;
  }
  g_settings = settings;
  return true;
}

const std::vector<ContractEvent>& Events() {
// The argument kind in the event list is pasted onto "k" and so picks one of the constants above;
// a new kind in the list needs a constant of that name.
#define CONTRACT_EVENT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  {#name, k##arguments, ordinal, plainOrdinal},
  // Built on the first call and kept until the program ends, so references from EventNamed stay
  // valid.
  static const std::vector<ContractEvent> events = {PLUGIN_EVENTS(CONTRACT_EVENT)};
#undef CONTRACT_EVENT
  return events;
}

const ContractEvent& EventNamed(const std::string& name) {
  for (const ContractEvent& event : Events()) {
    if (event.name == name) return event;
  }
  throw std::logic_error("no event " + name);
}

std::string NameOf(MapKind kind) {
  switch (kind) {
    case MapKind::empty:
      return "an empty map";
    case MapKind::usual:
      return "the host's usual keys";
    case MapKind::unexpected:
      break;
  }
  return "unexpected keys and values";
}

Entries MapFor(const ContractEvent& event, MapKind kind, const std::string& command) {
  if (kind == MapKind::empty) return Entries();
  Entries entries;
  if (event.name == "OnInitialize") {
    entries = CTestHost::HostContext();
  } else if (event.name == "OnUserCommand") {
    entries = {{"GameName", Settings().game}, {"Turn", Settings().turn}, {"Command", command}};
  } else if (event.name != "OnAbout") {
    // OnAbout falls through all the branches, so even its usual map is empty.
    entries = {{"GameName", Settings().game}, {"Turn", Settings().turn}};
  }
  if (kind == MapKind::usual) return entries;
  // Odd values for the usual keys, but the request entry's: a host hands its
  // own entry or none.
  const std::map<std::string, std::string> oddValues = {
      {"GameName", ""},     {"Turn", "-1"},        {"Command", "no such command"},
      {"MainFrame", "abc"}, {"EventMask", " -12"}, {"MainFramePtr", "34x"}};
  // Only keys the event already has get an odd value: "Command" changes for OnUserCommand alone,
  // where it replaces the caller's `command`.
  for (auto& entry : entries) {
    auto odd = oddValues.find(entry.first);
    if (odd != oddValues.end()) entry.second = odd->second;
  }
  // Added for every event, so OnAbout's map of this kind consists of these entries alone.
  entries.insert(entries.end(), kUnexpectedKeys.begin(), kUnexpectedKeys.end());
  return entries;
}

std::vector<std::string> RowsFor(MapKind kind) {
  switch (kind) {
    case MapKind::empty:
      return {};
    case MapKind::usual:
      return {"row 1", "row 2"};
    case MapKind::unexpected:
      break;
  }
  return {"", kLongText, "\x98\xff"};
}

std::string Outcome(const std::function<void()>& call) {
  try {
    call();
  } catch (CException* e) {
    // The exception arrives as a pointer, and whoever catches it has to delete it. The last
    // handler would catch it too, but without a type to delete it by.
    e->Delete();
    return "a CException*";
  } catch (const std::exception& e) {
    return std::string("an exception (") + e.what() + ")";
  } catch (...) {
    return "an exception";
  }
  // Empty stands for a normal return, which is why each handler above returns some text.
  return std::string();
}

std::string Call(CPlugInModule& module, const ContractEvent& event, const Entries& entries,
                 const std::vector<std::string>& rows, Entries* left) {
  CMapStringToString params;
  SetEntries(params, entries);
  CStringArray data;
  for (const std::string& row : rows) data.Add(row.c_str());
  const PlugInEvents& events = module.Events();
  // Each event's function pointer, found by its name in the module's events.
  std::function<void()> call;
// Expands to one test per event. The lambda copies `function`, which ends with its block before
// the call is made; params and data are captured by reference, as they outlive the call and the
// entries are read back from params.
#define CONTRACT_CALL(eventName, result, arguments, byDefault, ordinal, plainOrdinal) \
  if (event.name == #eventName) {                                                     \
    auto function = events.eventName;                                                 \
    call = [&, function] { function PLUGIN_ARGUMENTS_##arguments; };                  \
  }
  // If no name matches, `call` stays empty, and invoking it throws std::bad_function_call, which
  // Outcome reports as an exception.
  PLUGIN_EVENTS(CONTRACT_CALL)
#undef CONTRACT_CALL
  const std::string outcome = Outcome(call);
  // Read back even when the event threw, so the caller also sees what was written before that.
  if (left != nullptr) *left = EntriesOf(params);
  return outcome;
}

CPlugInModule& LoadModule(CTestHost& host) {
  CPlugInModule& module = host.Load(Settings().modulePath);
  if (!module.IsLoaded()) throw std::runtime_error("cannot load " + Settings().modulePath);
  return module;
}

std::string Label(const ContractEvent& event, const std::string& command) {
  return event.name + (event.name == "OnUserCommand" ? " " + Quoted(command) : std::string());
}

void RunSession(CPlugInModule& module, const Around& around) {
  const auto run = [&](const ContractEvent& event, const std::string& command,
                       Entries* left = nullptr) {
    // Holds references to locals of this call, so `around` has to make the call before it returns
    // and must not keep it for later.
    const std::function<void()> call = [&] {
      // Call catches what the event throws and its result is dropped here, so the session goes on
      // to OnClose after a failed event.
      Call(module, event, MapFor(event, MapKind::usual, command), RowsFor(MapKind::usual), left);
    };
    if (around) {
      around(event, command, call);
    } else {
      call();
    }
  };
  run(EventNamed("OnLoad"), "");
  Entries initialized;
  run(EventNamed("OnInitialize"), "", &initialized);
  // Depends on OnInitialize having really been called: if `around` skips it, the entries stay
  // empty and no commands are sent.
  const std::vector<std::string> commands = MenuCommands(initialized);
  for (const std::string& command : commands) run(EventNamed("OnUserCommand"), command);
  for (const ContractEvent& event : Events()) {
    if (event.name == "OnLoad" || event.name == "OnInitialize" || event.name == "OnClose" ||
        event.name == "OnUserCommand") {
      continue;
    }
    // MapFor puts a command only into OnUserCommand's map, so for these events the text reaches
    // `around` but not the module.
    run(event, commands.empty() ? "Command" : commands.front());
  }
  run(EventNamed("OnClose"), "");
}

std::vector<std::string> MenuCommands(const Entries& initialized) {
  const std::optional<RegisteredMenu> menu = Menu(initialized);
  return menu ? menu->entries : std::vector<std::string>();
}

std::vector<std::string> MenuProblems(const Entries& initialized) {
  std::vector<std::string> problems;
  std::set<std::string> numbered;
  for (const auto& entry : initialized) {
    // Gathers every key made of digits, including "0" and "01"; the walk below strikes out those
    // it reads, and the rest are reported.
    if (IsDecimal(entry.first)) numbered.insert(entry.first);
  }
  const std::optional<std::string> caption = Value(initialized, "MenuItem");
  if (!caption) {
    for (const std::string& key : numbered) {
      problems.push_back(Quoted(key) +
                         " is written without a \"MenuItem\": the host reads no menu");
    }
    return problems;
  }
  if (caption->empty()) problems.push_back("the caption in \"MenuItem\" is empty");
  std::map<std::string, size_t> seen;  // each entry's text and number
  size_t count = 0;
  for (;;) {
    const std::string key = std::to_string(count + 1);
    const std::optional<std::string> text = Value(initialized, key);
    // The first gap ends the walk. With keys "1", "2" and "4", count is 2, "4" stays in
    // `numbered`, and the message names "3" as the missing number.
    if (!text) break;
    ++count;
    numbered.erase(key);
    if (text->empty()) problems.push_back("entry " + Quoted(key) + " is empty");
    // emplace keeps the first entry of a text, so a third copy is also reported against the first.
    // If "1" and "3" are both "Show", the message names 1 and 3.
    const auto known = seen.emplace(*text, count);
    if (!known.second) {
      problems.push_back("entries " + Quoted(std::to_string(known.first->second)) + " and " +
                         Quoted(key) + " are both " + Quoted(*text) +
                         ": the host cannot tell their commands apart");
    }
  }
  if (count == 0) problems.push_back("\"MenuItem\" has no entry \"1\": a menu without commands");
  for (const std::string& key : numbered) {
    problems.push_back(Quoted(key) +
                       " is never read: the host reads \"1\", \"2\", ... up to the first "
                       "missing number, here " +
                       Quoted(std::to_string(count + 1)));
  }
  return problems;
}

std::vector<std::string> RequestProblems(const Entries& request) {
  std::vector<std::string> problems;
  std::map<std::string, std::string> entries;
  // For a key given twice the last value counts. The map is a working copy, from which recognized
  // entries are erased below.
  for (const auto& entry : request) entries[entry.first] = entry.second;
  for (const char* key : {"GameName", "Turn", "Function", "Parameters.Count"}) {
    if (entries.count(key) == 0) problems.push_back(std::string("it has no ") + Quoted(key));
  }
  const std::string function = entries.count("Function") != 0 ? entries["Function"] : "";
  if (entries.count("Function") != 0 && function.empty())
    problems.push_back("\"Function\" is empty");
  if (entries.count("Turn") != 0 && !IsNumber(entries["Turn"])) {
    problems.push_back("\"Turn\" is " + Quoted(entries["Turn"]) + ", not a number in digits");
  }
  size_t count = 0;
  if (entries.count("Parameters.Count") != 0) {
    const std::string& text = entries["Parameters.Count"];
    // At most nine digits, so std::stoul cannot overflow even a 32-bit unsigned long. Any other
    // text leaves count at 0, and parameters present are then reported as surplus.
    if (IsNumber(text) && text.size() < 10) {
      count = std::stoul(text);
    } else {
      problems.push_back("\"Parameters.Count\" is " + Quoted(text) + ", not a number in digits");
    }
  }
  std::vector<std::string> parameters;
  for (size_t number = 1; number <= count; ++number) {
    const std::string key = "Parameter." + std::to_string(number);
    auto parameter = entries.find(key);
    if (parameter == entries.end()) {
      problems.push_back("\"Parameters.Count\" is " + std::to_string(count) + ", but " +
                         Quoted(key) + " is missing");
      // Goes on so that each missing parameter is reported; `parameters` then ends up shorter than
      // count.
      continue;
    }
    parameters.push_back(parameter->second);
    // What remains after these erasures is surplus: with a count of "1", an entry "Parameter.2" is
    // reported below.
    entries.erase(parameter);
  }
  for (const char* key : {"GameName", "Turn", "Function", "Parameters.Count"}) entries.erase(key);
  for (const auto& entry : entries) {
    problems.push_back("it also holds " + Quoted(entry.first) +
                       ", which is none of a request's entries for its \"Parameters.Count\"");
  }
  // Checked only when no parameter is missing, because a gap would shift the later ones and the
  // numbers in the messages would be wrong.
  if (function == "Set" && count != 0 && parameters.size() == count) {
    if (parameters[0].empty()) problems.push_back("the attribute in \"Parameter.1\" is empty");
    // Starts at 1, as the first parameter is the attribute; index i is "Parameter." with i + 1.
    for (size_t i = 1; i < parameters.size(); ++i) {
      // "#", the object's key, one blank, the value; the key ends at the last blank.
      const std::string& parameter = parameters[i];
      const size_t blank = parameter.rfind(' ');
      // A blank before index 2 leaves no key: "# 5" has it at 1 and is refused. "#12 5" has it at
      // 3 and passes, as does "#12 " with an empty value. In "#a b c" the key is "a b".
      if (parameter.empty() || parameter[0] != '#' || blank == std::string::npos || blank < 2) {
        problems.push_back("\"Parameter." + std::to_string(i + 1) + "\" is " + Quoted(parameter) +
                           ", not \"#key value\"");
      }
    }
  } else if (function == "Set" && count == 0) {
    problems.push_back("a \"Set\" request names no attribute");
  }
  return problems;
}
