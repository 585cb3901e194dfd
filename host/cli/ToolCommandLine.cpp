#include "ToolCommandLine.h"

#include <memory>
#include <regex>
#include <utility>

#include "BrindleCastVersion.h"

namespace {

// The help in the tools' layout: the usage line first, the tool's own
// paragraphs, the options as "-h, --help" with their value names, the footer.
class CToolHelpFormatter : public CLI::Formatter {
 public:
  explicit CToolHelpFormatter(ToolDescription description) : m_description(std::move(description)) {
    column_width(24);
  }

  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::string help = "Usage: " + m_description.program + " " + m_description.usage + "\n";
    if (!m_description.description.empty()) help += "\n" + m_description.description;
    help += "\nOptions:\n";
    for (const CLI::Option* option : app->get_options()) {
      if (option->nonpositional() && !option->get_group().empty()) {
        help += make_option(option, false);
      }
    }
    if (!m_description.footer.empty()) help += "\n" + m_description.footer;
    return help;
  }

  // "-h, --help", and a long option alone set off as if it had a short one.
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string names = option->get_name(positional, true);
    for (size_t at = names.find(','); at != std::string::npos; at = names.find(',', at + 2)) {
      names.insert(at + 1, " ");
    }
    return names.compare(0, 2, "--") == 0 ? "    " + names : names;
  }

 private:
  ToolDescription m_description;
};

}  // namespace

CToolCommandLine::CToolCommandLine(const ToolDescription& description, std::ostream& out,
                                   std::ostream& err)
    : m_description(description), m_out(out), m_err(err), m_app("", description.program) {
  m_app.formatter(std::make_shared<CToolHelpFormatter>(description));
  // Options are "--name" on every system: a Linux path such as "/tmp/a.ini"
  // is an argument on Windows too (CLI11 would take "/tmp" for an option there).
  m_app.allow_windows_style_options(false);
  m_app.set_help_flag("-h,--help", "show this help and exit");
  m_app.set_version_flag("--version", VersionLine(), "show the version and exit");
}

CLI::Option* CToolCommandLine::AddJsonFlag(bool& json, const std::string& what) {
  return m_app.add_flag("--json", json, what);
}

CLI::Option* CToolCommandLine::AddStrictFlag(bool& strict, const std::string& what) {
  return m_app.add_flag("--strict", strict, what);
}

ToolParseResult CToolCommandLine::Parse(int argc, const char* const argv[]) {
  try {
    m_app.parse(argc, argv);
    return toolParsed;
  } catch (const CLI::CallForHelp&) {
    m_out << Help() << std::flush;
    m_exitStatus = 0;
  } catch (const CLI::CallForVersion&) {
    m_out << VersionLine() << "\n" << std::flush;
    m_exitStatus = 0;
  } catch (const CLI::ParseError& error) {
    m_exitStatus = UsageError(UsageErrorReason(error, m_app));
  }
  return toolFinished;
}

std::string CToolCommandLine::Help() const { return m_app.help(); }

std::string CToolCommandLine::VersionLine() const {
  return m_description.program + " " + BRINDLECAST_VERSION_TEXT;
}

int CToolCommandLine::UsageError(const std::string& reason) {
  Error(reason);
  m_err << "Try '" << m_description.program << " --help'.\n" << std::flush;
  return kUsageErrorStatus;
}

void CToolCommandLine::Error(const std::string& message) {
  m_out << std::flush;
  m_err << m_description.program << ": " << message << "\n" << std::flush;
}

std::string UsageErrorReason(const CLI::ParseError& error, const CLI::App& app) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
      const std::string& first = extras.front();
      return (first.size() > 1 && first[0] == '-' ? "unknown option " : "unexpected argument ") +
             first;
    }
  }
  const std::string what = error.what();
  // CLI11 says "--dir: 1 required TEXT missing" of an option given without its value.
  static const std::regex missingValue("(-[^:]*): [0-9]+ required .* missing");
  std::smatch match;
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
      std::regex_match(what, match, missingValue)) {
    return match[1].str() + " needs a value";
  }
  // Whatever else CLI11 says, on one line.
  std::string reason = what;
  for (char& c : reason) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return reason;
}
