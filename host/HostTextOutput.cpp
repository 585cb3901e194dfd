// The host's record as lines for a terminal.
#include <stdio.h>

#include <algorithm>

#include "CStringText.h"
#include "HostOutput.h"
#include "HostText.h"

namespace {

const char kIndent[] = "  ";
const size_t kLabelWidth = 11;  // "flag list  "
const size_t kDescriptionKeyWidth = 13;
// Widths beyond this are not padded to: one long key should not push every row.
const size_t kMaxColumnWidth = 32;

// Writes each part as it arrives and keeps nothing but the stream between calls, so a method has
// to find all it shows in the record it is given.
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

  // The blank line before the heading sets each event apart from what was written before it.
  void BeginEvent(const HostEventRecord& event) override {
    Write("\n> " + HostEventHeading(event) +
          (event.namesModule ? " (" + DisplaySystemText(event.module) + ")" : "") + "\n");
  }

  void Request(const HostRequestRecord& request) override {
    const std::string number = std::to_string(request.number);
    // Without the request itself, only the line with its outcome is written.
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
    // Only a Set with an attribute reports objects. The word follows the total, not the number
    // applied: "1 of 3 objects set", but "0 of 1 object set".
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
    std::string shown =
        kIndent + std::string("Message box ") +
        (box.hasCaption ? QuotedDisplayText(box.caption) : std::string("\"Error\""));
    // Type 0 is MB_OK: a lone OK button, no icon and no other option. Any other value is shown in
    // hexadecimal, so 0x24 gives "(type 0x24)".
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
    // Each line is escaped on its own and indented two columns deeper than the heading, which
    // keeps the box's text apart from the host's own lines.
    for (const std::string& line : ValueLines(box.text)) {
      Write(kIndent + std::string("  ") + DisplayText(line) + "\n");
    }
  }

  void EndEvent(const HostEventRecord& event) override {
    switch (event.kind) {
      case hostOnInitialize:
        WriteMenu(event.menu);
        if (!event.hint.empty()) Write(kIndent + event.hint + "\n");
        break;
      case hostOnUserCommand:
        // Said only when both counts are zero, so that a command without visible effect still
        // leaves a line under its heading.
        if (event.requests == 0 && event.messageBoxes == 0) {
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
    // Output to a file or pipe is buffered, so without this a crash of the module in a later event
    // could lose the lines of this one.
    fflush(m_out);
  }

  void Finish(const HostEndRecord&) override { fflush(m_out); }

 private:
  // The length is given, so the text is written byte for byte: a percent sign or a NUL in it has
  // no special meaning.
  void Write(const std::string& text) { fwrite(text.data(), 1, text.size(), m_out); }

  // A label needs fewer than kLabelWidth columns to be set apart from its text: "module" gets five
  // blanks, one of 11 columns gets none.
  void Line(const std::string& label, const std::string& text) {
    Write(kIndent + PadRight(label, kLabelWidth) + text + "\n");
  }

  // No menu at all and a menu without entries are different results, and each has its own wording.
  void WriteMenu(const std::optional<HostMenuRecord>& menu) {
    if (!menu) {
      Write(kIndent + std::string("No menu registered.\n"));
      return;
    }
    std::string shown = kIndent + std::string("Menu ") + QuotedDisplayText(menu->caption) + ":";
    for (size_t i = 0; i < menu->entries.size(); ++i) {
      // Entries are numbered from 1, so the first two appear as 1 and 2 though their indexes are 0
      // and 1.
      shown += "  " + std::to_string(i + 1) + " " + QuotedDisplayText(menu->entries[i]);
    }
    if (menu->entries.empty()) shown += " no entries";
    Write(shown + "\n");
  }

  // There are three outcomes: without a table only the counts are written, an empty table gives a
  // hint on how to fill it, and any other table is written in full.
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
    // The columns' widths first, then the rows one by one: a table of
    // millions of objects is never held as text.
    const Row header = {{"Key", "Name", "Flag", "Comment"}};
    // Three widths for four columns: the comment comes last and needs no padding.
    size_t widths[3] = {0, 0, 0};
    // Raises each width to the widest cell seen, but not above kMaxColumnWidth. With keys of 5 and
    // 40 columns the key column becomes 32 wide; the long key is still written whole and shifts
    // only the rest of its own row.
    auto widen = [&widths](const Row& row) {
      for (size_t column = 0; column < 3; ++column) {
        widths[column] =
            std::max(widths[column], std::min(DisplayWidth(row.cells[column]), kMaxColumnWidth));
      }
    };
    widen(header);
    for (const HostObject& object : table.Objects()) widen(RowOf(object));
    WriteRow(header, widths);
    // The rows are built a second time here instead of being kept from the measuring pass. Both
    // passes must use RowOf, or the widths would not fit the cells.
    for (const HostObject& object : table.Objects()) WriteRow(RowOf(object), widths);
  }

  // The cells hold text that is already escaped, so their widths can be measured and they can be
  // written as they are.
  struct Row {
    std::string cells[4];  // key, name, flag marker, comment
  };

  // An object known only from a request has no name from the game file, so the name column says so
  // instead. Escaping turns a line break in a comment into \n, which keeps the object on one row.
  static Row RowOf(const HostObject& object) {
    return {{DisplayText(object.key),
             object.inGame ? DisplayText(object.name) : "(not in the game)",
             object.flag ? "on" : "off", DisplayText(object.comment)}};
  }

  void WriteRow(const Row& row, const size_t (&widths)[3]) {
    std::string line = kIndent;
    for (size_t column = 0; column < 3; ++column) {
      line += PadRight(row.cells[column], widths[column]) + "  ";
    }
    // With an empty comment the row would end in the padding of the earlier columns, so trailing
    // blanks are removed. The flag cell is never empty, so this cannot eat into the indent.
    line += row.cells[3];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    Write(line + "\n");
  }

  void WriteDescription(const HostDescriptionRecord& description) {
    for (const HostDescriptionEntry& entry : description.entries) {
      if (!entry.given) {
        Write(kIndent + PadRight(entry.key, kDescriptionKeyWidth) + "(not given)\n");
        continue;
      }
      const std::vector<std::string> lines = ValueLines(entry.value);
      for (size_t i = 0; i < lines.size(); ++i) {
        // The key stands only beside the first line of its value; further lines get blanks of the
        // same width, so the value stays in one column.
        Write(kIndent + PadRight(i == 0 ? entry.key : "", kDescriptionKeyWidth) +
              DisplayText(lines[i]) + "\n");
      }
    }
    // These entries are pairs of key and value without padding, and both halves are escaped
    // because neither is a fixed text of the host.
    for (const auto& other : description.also) {
      Write(kIndent + std::string("also ") + DisplayText(other.first) + " = " +
            DisplayText(other.second) + "\n");
    }
  }

  FILE* m_out;
};

}  // namespace

// The caller owns the renderer but keeps responsibility for `out`, which is not closed here and
// must stay open while the renderer is used.
std::unique_ptr<CHostOutput> MakeHostTextOutput(FILE* out) {
  return std::make_unique<CHostTextOutput>(out);
}
