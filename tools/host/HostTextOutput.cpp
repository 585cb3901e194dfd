// The host's record as lines for a terminal. Each line is made whole before
// it is written, but for the object table, whose cells are written piece by
// piece: a name of a gigabyte is never copied to be shown.
#include <stdio.h>

#include <algorithm>

#include "CStringText.h"
#include "HostOutput.h"
#include "TerminalText.h"

namespace {

const char kIndent[] = "  ";
const size_t kLabelWidth = 11;  // "flag list  "
const size_t kDescriptionKeyWidth = 13;
// Widths beyond this are not padded to: one long key should not push every row.
const size_t kMaxColumnWidth = 32;

class CHostTextOutput : public CHostOutput {
 public:
  explicit CHostTextOutput(FILE* out) : m_out(out) {}

  void Start(const HostStartRecord& start) override {
    if (!start.started) return;  // standard error says why
    Write(start.title + "\n");
    for (const HostModuleRecord& module : start.modules) {
      Line("module", DisplaySystemText(module.path));
    }
    if (!start.dataFilePath.empty()) {
      Line(start.dataFileTitle,
           DisplaySystemText(start.dataFilePath) +
               (start.dataFileCondition.empty() ? "" : "  (" + start.dataFileCondition + ")"));
    }
    Line("game", QuotedDisplayText(start.game) + ", turn " + QuotedDisplayText(start.turn));
    Line("objects", std::to_string(start.objects) +
                        (start.gameFile.empty() ? " (no game file)"
                                                : " from " + DisplaySystemText(start.gameFile)));
  }

  void BeginEvent(const HostEventRecord& event) override {
    Write("\n> " + HostEventHeading(event) +
          (event.namesModule ? " (" + DisplaySystemText(event.module) + ")" : "") + "\n");
    if (event.kind == hostOnUserCommand && !event.inMenu) {
      Write(kIndent + std::string("In no module's menu: sent by --send-unlisted.\n"));
    }
  }

  void Refused(const std::string& command) override {
    Write("\n> " + QuotedDisplayText(command) + "\n" + kIndent +
          "Not sent: no module's menu offers it.\n");
  }

  void AbortEvent() noexcept override { fflush(m_out); }

  void Request(const HostRequestRecord& request) override {
    const std::string number = std::to_string(request.number);
    if (request.request != nullptr) {
      Write(kIndent + std::string("Request ") + number + " received:\n");
      for (const RequestEntryText& entry : OrderedRequestEntries(*request.request)) {
        Write(std::string(kIndent) + "  " + DisplayText(Text(entry.key)) + " = " +
              DisplayText(Text(entry.value)) + "\n");
      }
    }
    const RequestOutcome& outcome = request.outcome;
    std::string line = kIndent + std::string("Request ") + number + ": ";
    line += outcome.function.empty() ? "no function" : DisplayText(outcome.function);
    if (!outcome.attribute.empty()) line += " " + QuotedDisplayText(outcome.attribute);
    if (outcome.function == "Set" && !outcome.attribute.empty()) {
      line += ", " + std::to_string(outcome.applied) + " of " + std::to_string(outcome.parameters) +
              (outcome.parameters == 1 ? " object" : " objects") + " set";
      if (outcome.added > 0) {
        line += " (" + Plural(outcome.added, "object", "objects") + " not in the game added)";
      }
    }
    if (!outcome.problems.empty()) {
      line += ", " + Plural(outcome.problems.size(), "problem", "problems") + " reported";
    }
    Write(line + "\n");
  }

  void Box(const HostMessageBoxRecord& box) override {
    // Windows shows "Error" on a box without a caption of its own.
    std::string shown = kIndent + std::string("Message box ") +
                        (!box.hasCaption ? std::string("\"Error\"")
                         : box.unicode   ? Quoted(DisplayUtf8Text(box.caption))
                                         : QuotedDisplayText(box.caption));
    if (box.type == 0) {
      shown += " [OK]";
    } else {
      char type[32];
      snprintf(type, sizeof type, " (type 0x%X)", box.type);
      shown += type;
    }
    if (box.hasOwner) shown += " with an owner window";
    if (!box.shown) shown += ", not shown (" + DisplaySystemText(box.failure) + ")";
    Write(shown + ":\n");
    for (const std::string& line : ValueLines(box.text)) {
      Write(kIndent + std::string("  ") +
            (box.unicode ? DisplayUtf8Text(line) : DisplayText(line)) + "\n");
    }
  }

  void EndEvent(const HostEventRecord& event) override {
    switch (event.kind) {
      case hostOnInitialize:
        WriteMenu(event.menu);
        if (!event.hint.empty()) Write(kIndent + event.hint + "\n");
        break;
      case hostOnUserCommand:
        if (event.requests == 0 && event.boxes.empty()) {
          Write(kIndent + std::string("The module sent no request and raised no message box.\n"));
        }
        if (event.objects) WriteObjects(*event.objects);
        break;
      case hostOnAbout:
        if (event.description) WriteDescription(*event.description);
        break;
      default:
        break;
    }
    fflush(m_out);
  }

  void Finish(const HostEndRecord&) noexcept override { fflush(m_out); }

 private:
  void Write(const std::string& text) { fwrite(text.data(), 1, text.size(), m_out); }
  void Write(const char* text) { fputs(text, m_out); }

  void Line(const std::string& label, const std::string& text) {
    Write(kIndent + PadRight(label, kLabelWidth) + text + "\n");
  }

  void WriteMenu(const std::optional<HostMenuRecord>& menu) {
    if (!menu) {
      Write(kIndent + std::string("No menu registered.\n"));
      return;
    }
    std::string shown = kIndent + std::string("Menu ") + QuotedDisplayText(menu->caption) + ":";
    for (size_t i = 0; i < menu->entries.size(); ++i) {
      shown += "  " + std::to_string(i + 1) + " " + QuotedDisplayText(menu->entries[i]);
    }
    if (menu->entries.empty()) shown += " no entries";
    Write(shown + "\n");
  }

  void WriteObjects(const HostObjectsRecord& objects) {
    const ObjectCounts& counts = objects.counts;
    if (objects.table == nullptr) {
      Write(kIndent + Plural(counts.objects, "object", "objects") + ", " +
            std::to_string(counts.flagsOn) + " with the flag marker on, " +
            std::to_string(counts.withComment) + " with a comment, " +
            std::to_string(counts.notInGame) + " not in the game (the table is shown up to " +
            std::to_string(objects.tableLimit) + " objects: --table shows it)\n");
      return;
    }
    const CObjectTable& table = *objects.table;
    if (table.GetCount() == 0) {
      Write(kIndent +
            std::string("No objects: give a game file with --objects, or let a request name "
                        "some.\n"));
      return;
    }
    // The columns' widths first, then the rows one by one, cell by cell: a
    // table of millions of objects is never held as text, nor a long name.
    const size_t widths[3] = {
        ColumnWidth(table, kKeyHeading,
                    [](const HostObject& o) { return DisplayTextWidth(o.key); }),
        ColumnWidth(table, kNameHeading,
                    [](const HostObject& o) {
                      return o.inGame ? DisplayTextWidth(o.name) : DisplayWidth(kNotInGame);
                    }),
        ColumnWidth(table, kFlagHeading, [](const HostObject&) { return size_t(3); })};
    Write(kIndent + PadRight(kKeyHeading, widths[0]) + "  " + PadRight(kNameHeading, widths[1]) +
          "  " + PadRight(kFlagHeading, widths[2]) + "  " + kCommentHeading + "\n");
    for (const HostObject& object : table.Objects()) WriteRow(object, widths);
  }

  static constexpr const char* kKeyHeading = "Key";
  static constexpr const char* kNameHeading = "Name";
  static constexpr const char* kFlagHeading = "Flag";
  static constexpr const char* kCommentHeading = "Comment";
  static constexpr const char* kNotInGame = "(not in the game)";

  template <typename Width>
  static size_t ColumnWidth(const CObjectTable& table, const char* heading, Width width) {
    size_t widest = DisplayWidth(heading);
    for (const HostObject& object : table.Objects()) {
      widest = std::max(widest, std::min(width(object), kMaxColumnWidth));
    }
    return widest;
  }

  // A text of the module as it is shown, written piece by piece.
  void WriteShown(const std::string& bytes) {
    const size_t kPiece = 4096;
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
      m_piece.clear();
      AppendDisplayText(m_piece, bytes.data() + at, std::min(kPiece, bytes.size() - at));
      Write(m_piece);
    }
  }

  void Blanks(size_t count) {
    static const char kBlanks[] = "                                ";
    while (count > 0) {
      const size_t some = std::min(count, sizeof kBlanks - 1);
      fwrite(kBlanks, 1, some, m_out);
      count -= some;
    }
  }

  void WriteRow(const HostObject& object, const size_t (&widths)[3]) {
    Write(kIndent);
    WriteShown(object.key);
    Blanks(widths[0] - std::min(widths[0], DisplayTextWidth(object.key)) + 2);
    if (object.inGame) {
      WriteShown(object.name);
    } else {
      Write(kNotInGame);
    }
    const size_t nameWidth =
        object.inGame ? DisplayTextWidth(object.name) : DisplayWidth(kNotInGame);
    Blanks(widths[1] - std::min(widths[1], nameWidth) + 2);
    // The comment ends the line, so the flag is padded only where one follows.
    if (object.comment.empty()) {
      Write(object.flag ? "on\n" : "off\n");
      return;
    }
    Write(object.flag ? "on" : "off");
    Blanks(widths[2] - (object.flag ? 2 : 3) + 2);
    WriteShown(object.comment);
    Write("\n");
  }

  void WriteDescription(const HostDescriptionRecord& description) {
    for (const HostDescriptionEntry& entry : description.entries) {
      if (!entry.given) {
        Write(kIndent + PadRight(entry.key, kDescriptionKeyWidth) + "(not given)\n");
        continue;
      }
      const std::vector<std::string> lines = ValueLines(entry.value);
      for (size_t i = 0; i < lines.size(); ++i) {
        Write(kIndent + PadRight(i == 0 ? entry.key : "", kDescriptionKeyWidth) +
              DisplayText(lines[i]) + "\n");
      }
    }
    for (const auto& other : description.also) {
      Write(kIndent + std::string("also ") + DisplayText(other.first) + " = " +
            DisplayText(other.second) + "\n");
    }
  }

  FILE* m_out;
  std::string m_piece;  // a piece of a cell, as it is shown
};

}  // namespace

std::unique_ptr<CHostOutput> MakeHostTextOutput(FILE* out) {
  return std::make_unique<CHostTextOutput>(out);
}
