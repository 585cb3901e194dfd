/*
 * Reads a tool's command line into variables the tool has registered, and writes its help, version
 * and error lines. The constructor and the Add methods fill one table, m_options, which parsing
 * and Help both read, so options must be added before either runs. Parse sends each option word to
 * ReadOption, which stores through the pointers in that table; the registered variables have to
 * live until Parse returns. Where Parse stops early, m_exitStatus holds the status to leave with.
 * Finish belongs at the end of a run, as output written after it goes unchecked.
 */
#include "ToolCommandLine.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "BrindleCastVersion.h"
#include "TerminalText.h"

namespace {

// The column the options' help texts start in. A name that leaves fewer than
// two blanks before it puts its help on the next line, as help2man expects.
const size_t kHelpColumn = 24;

// A word the command line reads as an option: "-" and a character that is not
// a digit, so that "-" and negative numbers stay arguments and values.
bool IsOptionWord(const std::string& word) {
  // "--" passes this test as well, so Parse looks for it first, and as the word after an option
  // that needs a value it is refused like an option. Only the second character counts: "-5x" is an
  // argument.
  return word.size() >= 2 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

// A word of the command line as an error message shows it.
std::string Shown(const std::string& word) { return DisplaySystemText(word); }

}  // namespace

CToolCommandLine::CToolCommandLine(const ToolDescription& description, std::ostream& out,
                                   std::ostream& err)
    : m_description(description), m_out(out), m_err(err) {
  Add(Option{"--help", "", "show this help and exit", optionHelp, nullptr, nullptr, nullptr, false,
             toolAnyValue});
  Add(Option{"--version", "", "show the version and exit", optionVersion, nullptr, nullptr, nullptr,
             false, toolAnyValue});
}

void CToolCommandLine::Add(const Option& option) { m_options.push_back(option); }

// Parsing only sets `given` to true, so the tool has to start it as false.
void CToolCommandLine::AddFlag(const std::string& name, bool& given, const std::string& help) {
  Add(Option{name, "", help, optionFlag, &given, nullptr, nullptr, false, toolAnyValue});
}

// `value` is left alone when the option is absent, so what the tool put there beforehand serves as
// the default.
void CToolCommandLine::AddValue(const std::string& name, const std::string& valueName,
                                std::string& value, const std::string& help, ToolValueRule rule) {
  Add(Option{name, valueName, help, optionValue, nullptr, &value, nullptr, false, rule});
}

void CToolCommandLine::AddRepeatedValue(const std::string& name, const std::string& valueName,
                                        std::vector<std::string>& values, const std::string& help,
                                        ToolValueRule rule) {
  Add(Option{name, valueName, help, optionRepeated, nullptr, nullptr, &values, false, rule});
}

void CToolCommandLine::SetArguments(std::vector<std::string>& arguments) {
  m_arguments = &arguments;
}

// Returns the first match, so names in the table must differ. The pointer holds until the next
// Add, which may move the options.
CToolCommandLine::Option* CToolCommandLine::Find(const std::string& name) {
  for (Option& option : m_options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

ToolParseResult CToolCommandLine::Parse(int argc, const char* const argv[]) {
  m_exitStatus = 0;
  bool optionsEnded = false;
  for (int at = 1; at < argc; ++at) {
    const std::string word = argv[at];
    // Only the first "--" is dropped: "-- --json --" yields the arguments "--json" and "--".
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || !IsOptionWord(word)) {
      if (m_arguments == nullptr) {
        m_exitStatus = UsageError("unexpected argument " + Shown(word));
        return toolFinished;
      }
      m_arguments->push_back(word);
      continue;
    }
    bool finished = false;
    // `at` goes by reference, so a value taken from the next word is not read again as an
    // argument. The first word that stops the parse decides: "--help --bad" shows the help with
    // status 0.
    const std::string reason = ReadOption(argc, argv, at, finished);
    if (!reason.empty()) {
      m_exitStatus = UsageError(reason);
      return toolFinished;
    }
    if (finished) return toolFinished;
  }
  return toolParsed;
}

std::string CToolCommandLine::ReadOption(int argc, const char* const argv[], int& at,
                                         bool& finished) {
  const std::string word = argv[at];
  const size_t equals = word.find('=');
  const bool isLong = word.compare(0, 2, "--") == 0;
  // Cutting at the first "=" leaves later ones in the value: "--name=a=b" is --name with "a=b". A
  // single-dash word other than -h and -V gets an empty name and ends as an unknown option.
  const std::string name = word == "-h"   ? "--help"
                           : word == "-V" ? "--version"
                           : isLong       ? word.substr(0, equals)
                                          : "";
  Option* option = name.empty() ? nullptr : Find(name);
  if (option == nullptr) return "unknown option " + Shown(word);
  const bool valueGiven = isLong && equals != std::string::npos;

  const bool takesValue = option->kind == optionValue || option->kind == optionRepeated;
  if (!takesValue && valueGiven) return name + " takes no value";
  if (option->given && option->kind != optionRepeated) return name + " may be given only once";
  option->given = true;

  if (option->kind == optionHelp || option->kind == optionVersion) {
    m_out << (option->kind == optionHelp ? Help() : VersionLine() + "\n");
    finished = true;
    return std::string();
  }
  if (option->kind == optionFlag) {
    *option->flag = true;
    return std::string();
  }
  std::string value;
  // A value after "=" skips the option test and may start with "-". The next word is looked at
  // only once argc shows there is one; "-" and "-1" pass as values.
  if (valueGiven) {
    value = word.substr(equals + 1);
  } else if (at + 1 >= argc) {
    return name + " needs a value";
  } else if (IsOptionWord(argv[at + 1])) {
    const std::string next = Shown(argv[at + 1]);
    return name + " needs a value; to give \"" + next + "\" as its value, write " + name + "=" +
           next;
  } else {
    value = argv[++at];
  }
  // Catches both "--dir=" and an empty next word, before the tool's variable is touched.
  if (value.empty() && option->rule == toolValueNotEmpty) {
    return name + " needs a " + option->valueName + ", not an empty text";
  }
  if (option->kind == optionRepeated) {
    option->values->push_back(value);
  } else {
    *option->value = value;
  }
  return std::string();
}

namespace {

// `text` in lines of words no wider than `width`, but where one word alone is
// wider.
std::vector<std::string> WrappedLines(const std::string& text, size_t width) {
  std::vector<std::string> lines(1);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    std::string& line = lines.back();
    // The 1 is the blank between words: at width 55 a line of 50 takes a word of 4 but not one of
    // 5. `line` refers into `lines` and is not used after push_back, which may move it.
    if (!line.empty() && DisplayWidth(line) + 1 + DisplayWidth(word) > width) {
      lines.push_back(word);
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string CToolCommandLine::Help() const {
  std::string help = "Usage: " + m_description.program + " " + m_description.usage + "\n";
  if (!m_description.description.empty()) help += "\n" + m_description.description;
  help += "\nOptions:\n";
  for (const Option& option : m_options) {
    // Six blanks line up a long name with those that follow "  -h, ".
    std::string line = option.kind == optionHelp      ? "  -h, --help"
                       : option.kind == optionVersion ? "  -V, --version"
                                                      : "      " + option.name;
    if (!option.valueName.empty()) line += " " + option.valueName;
    // Up to 22 characters leave the two blanks; from 23 on the name gets its own line, and the
    // cleared `line` becomes a blank margin for the help text.
    if (line.size() + 2 > kHelpColumn) {
      help += line + "\n";
      line.clear();
    }
    line.resize(kHelpColumn, ' ');
    for (size_t start = 0; start < option.help.size();) {
      size_t end = option.help.find('\n', start);
      if (end == std::string::npos) end = option.help.size();
      for (const std::string& part :
           WrappedLines(option.help.substr(start, end - start), kHelpWidth - kHelpColumn)) {
        help += line + part + "\n";
        line.assign(kHelpColumn, ' ');
      }
      start = end + 1;
    }
  }
  // How options and values are given, in the words of the tool's first value
  // option; a tool of flags alone is told in one line.
  const Option* firstValue = nullptr;
  for (const Option& option : m_options) {
    if (option.kind == optionValue || option.kind == optionRepeated) {
      firstValue = &option;
      break;
    }
  }
  if (firstValue == nullptr) {
    help += "\nEach option is given at most once and written in full; a flag takes no value.\n";
  } else {
    help +=
        "\nEach option is given at most once, unless its help says otherwise, and is\n"
        "written in full. A value is the word after its option or follows \"=\", as in\n" +
        firstValue->name + "=" + firstValue->valueName +
        "; a value that starts with \"-\" (other than a number such as -1)\n"
        "must follow \"=\". A flag takes no value, not even after \"=\".\n";
  }
  if (!m_description.footer.empty()) help += "\n" + m_description.footer;
  return help;
}

std::string CToolCommandLine::VersionLine() const {
  return m_description.program + " " + BRINDLECAST_VERSION_TEXT;
}

// Leaves m_exitStatus alone: Parse stores the result itself, and a tool that calls this later must
// pass it on.
int CToolCommandLine::UsageError(const std::string& reason) {
  Error(reason);
  m_err << "Try '" << m_description.program << " --help'.\n" << std::flush;
  return kUsageErrorStatus;
}

void CToolCommandLine::Error(const std::string& message) {
  // Without this flush, buffered output could appear after the message where both streams go to
  // one terminal.
  m_out << std::flush;
  m_err << m_description.program << ": " << message << "\n" << std::flush;
}

int CToolCommandLine::Finish(int status) {
  // A call that succeeds need not clear errno, so an old error could otherwise be given as the
  // reason.
  errno = 0;
  m_out.flush();
  bool failed = m_out.fail();
  // m_out is flushed first because, when it is std::cout, its text may pass through C's stdout
  // buffer. ferror also finds a write that failed before this flush.
  if (fflush(stdout) != 0 || ferror(stdout)) failed = true;
  if (!failed) return status;
  // The reason is known when this flush failed; an earlier write that failed
  // has left only its mark on the stream.
  const int error = errno;
  m_err << m_description.program << ": cannot write standard output"
        << (error != 0 ? ": " + DisplaySystemText(strerror(error)) : std::string()) << "\n"
        << std::flush;
  return kWriteErrorStatus;
}
