// The host's record as one JSON document, written part by part as the run
// goes: a run of millions of objects or entries never holds its document.
// Its shape is fixed (brindlecast-host.schema.json): every key is there in
// every object, null or empty where there is nothing to say. Texts are the
// texts themselves; the sentences the host makes are as the text shows them.
//
// Each part takes what memory it needs before it writes anything, so that a
// part is written whole or not at all; an event cut short and the end of the
// document are written without memory.
#include <stdio.h>

#include <vector>

#include "BrindleCastVersion.h"
#include "CStringText.h"
#include "HostOutput.h"
#include "TerminalText.h"
#include "ToolJson.h"

namespace {

// Raised when the document's shape changes in a way its readers must know of.
const int kFormatVersion = 2;

// The members of an event, in the order they are written; those after the
// requests are written when the event ends.
enum EventMember {
  // While m_next holds this, the requests array is still open and no member after it has been
  // begun, which is how AbortEvent knows that it must write message_boxes itself.
  memberMessageBoxes,
  memberMenu,
  memberHint,
  memberObjects,
  memberDescription,
  memberProblems,
  // One past the last member: it ends the loop in AbortEvent, and as the value of m_next it says
  // that no member is left to begin.
  memberEnd,
};

// Written raw by AbortEvent for an about event that was cut short, because building the entries
// would take memory. Its keys stand in for what WriteDescription writes, so a change to the shape
// of either must be made in both.
const char* const kDescriptionOfNone =
    "{\"entries\": {\"Name\": null, \"Author\": null, \"Company\": null, \"Version\": null, "
    "\"Date\": null, \"Description\": null}, \"also\": []}";

// The calls must come as Start, then for each event BeginEvent, its Requests and either EndEvent
// or AbortEvent, then Finish. Two fields carry the state between them: m_eventsDepth, the nesting
// depth to return to between events, and m_next, the first member of the open event that has not
// been begun. Together they let AbortEvent complete an event from wherever an exception left it.
class CHostJsonOutput : public CHostOutput {
 public:
  explicit CHostJsonOutput(FILE* out) : m_sink(out), m_json(m_sink), m_out(out) {}

  void Start(const HostStartRecord& start) override {
    // The system texts are converted before BeginObject, since a conversion may throw. Thrown
    // here, it leaves the depth at 0, and Finish then writes nothing at all.
    std::vector<std::string> paths, labels;
    for (const HostModuleRecord& module : start.modules) {
      paths.push_back(SystemTextUtf8(module.path));
      labels.push_back(SystemTextUtf8(module.label));
    }
    const std::string dataFile = SystemTextUtf8(start.dataFilePath);
    const std::string gameFile = SystemTextUtf8(start.gameFile);

    m_json.BeginObject();
    m_json.Key("program");
    m_json.Text("brindlecast-host");
    m_json.Key("version");
    m_json.Text(BRINDLECAST_VERSION_TEXT);
    m_json.Key("format_version");
    m_json.Integer(kFormatVersion);
    m_json.Key("modules");
    m_json.BeginArray();
    // paths and labels were filled in one pass over the modules, so one index serves both.
    for (size_t i = 0; i < paths.size(); ++i) {
      m_json.BeginObject();
      m_json.Key("path");
      m_json.Text(paths[i]);
      m_json.Key("label");
      m_json.Text(labels[i]);
      m_json.End();
    }
    m_json.End();
    m_json.Key("flag_list");
    // The given path decides between null and an object, while the converted copy is what gets
    // written.
    if (start.dataFilePath.empty()) {
      m_json.Null();
    } else {
      m_json.BeginObject();
      m_json.Key("path");
      m_json.Text(dataFile);
      m_json.Key("condition");
      TextOrNull(start.dataFileCondition);
      m_json.End();
    }
    m_json.Key("game");
    m_json.Cp1251Text(start.game);
    m_json.Key("turn");
    m_json.Cp1251Text(start.turn);
    m_json.Key("objects");
    m_json.BeginObject();
    m_json.Key("count");
    m_json.Number(start.objects);
    m_json.Key("game_file");
    if (start.gameFile.empty()) {
      m_json.Null();
    } else {
      m_json.Text(gameFile);
    }
    m_json.End();
    m_json.Key("events");
    m_json.BeginArray();
    // With the document object and the events array open this is 2. An event object is then depth
    // 3 (m_eventsDepth + 1), and its requests array depth 4.
    m_eventsDepth = m_json.Depth();
  }

  void BeginEvent(const HostEventRecord& event) override {
    // A name and a menu state belong to menu commands alone; for the other kinds both keys are
    // still written, as null.
    const bool command = event.kind == hostOnUserCommand;
    const std::string module = SystemTextUtf8(event.module);
    m_json.BeginObject();
    m_json.Key("event");
    m_json.Text(HostEventName(event.kind));
    m_json.Key("module");
    m_json.Text(module);
    m_json.Key("command");
    if (command) {
      m_json.Cp1251Text(event.command);
    } else {
      m_json.Null();
    }
    m_json.Key("in_menu");
    if (command) {
      m_json.Bool(event.inMenu);
    } else {
      m_json.Null();
    }
    m_json.Key("requests");
    m_json.BeginArray();
    // Set last, after the conversion above: if that throws, nothing of the event has been written
    // and AbortEvent has nothing to complete.
    m_inEvent = true;
    m_next = memberMessageBoxes;
    // Kept because AbortEvent is given no record, yet has to write a different description for an
    // about event.
    m_kind = event.kind;
  }

  void Request(const HostRequestRecord& request) override {
    const RequestOutcome& outcome = request.outcome;
    // The three counts apply to a "Set" that names an attribute. For any other request they are
    // null, so a reader can tell "applied 0 parameters" from "nothing to apply".
    const bool set = outcome.function == "Set" && !outcome.attribute.empty();
    std::vector<std::string> problems;
    for (const std::string& problem : outcome.problems) problems.push_back(DisplayText(problem));
    std::vector<RequestEntryText> entries;
    // The ordered copy is made before the object is opened, as are the problem texts, so running
    // out of memory here leaves the requests array as it was.
    if (request.request != nullptr) entries = OrderedRequestEntries(*request.request);

    m_json.BeginObject();
    m_json.Key("number");
    m_json.Number(request.number);
    m_json.Key("function");
    Cp1251TextOrNull(outcome.function);
    m_json.Key("attribute");
    Cp1251TextOrNull(outcome.attribute);
    m_json.Key("parameters");
    NumberOrNull(set, outcome.parameters);
    m_json.Key("applied");
    NumberOrNull(set, outcome.applied);
    m_json.Key("added");
    NumberOrNull(set, outcome.added);
    m_json.Key("problems");
    Texts(problems);
    m_json.Key("entries");
    // Null means that the entries were not recorded, an empty array that the request had none.
    if (request.request == nullptr) {
      m_json.Null();
    } else {
      m_json.BeginArray();
      // Pairs in an array, not members of an object, keep the order of the entries and would keep
      // a repeated key as well.
      for (const RequestEntryText& entry : entries) {
        m_json.BeginArray(true);
        m_json.Cp1251Text(Text(entry.key));
        m_json.Cp1251Text(Text(entry.value));
        m_json.End();
      }
      m_json.End();
    }
    m_json.End();
  }

  void Box(const HostMessageBoxRecord&) override {}  // written with the event

  void EndEvent(const HostEventRecord& event) override {
    // One string per box, empty for a box that was shown, so that failures[i] belongs to
    // event.boxes[i]. The conversions are done while m_next still says memberMessageBoxes: if one
    // throws, AbortEvent can close the requests and go on from there.
    std::vector<std::string> failures;
    for (const HostMessageBoxRecord& box : event.boxes) {
      failures.push_back(box.shown ? std::string() : SystemTextUtf8(box.failure));
    }

    m_json.CloseTo(m_eventsDepth + 1);  // the requests, also after one was cut short
    // From here on m_next moves to the following member before the key of the current one is
    // written. Were it moved afterwards, an exception inside a member would make AbortEvent write
    // that member a second time.
    m_next = memberMenu;
    m_json.Key("message_boxes");
    m_json.BeginArray();
    for (size_t i = 0; i < event.boxes.size(); ++i) WriteBox(event.boxes[i], failures[i]);
    m_json.End();
    m_next = memberHint;
    m_json.Key("menu");
    if (event.menu) {
      WriteMenu(*event.menu);
    } else {
      m_json.Null();
    }
    m_next = memberObjects;
    m_json.Key("hint");
    TextOrNull(event.hint);
    m_next = memberDescription;
    m_json.Key("objects");
    if (event.objects) {
      WriteObjects(*event.objects);
    } else {
      m_json.Null();
    }
    m_next = memberProblems;
    m_json.Key("description");
    if (event.description) {
      WriteDescription(*event.description);
    } else {
      m_json.Null();
    }
    m_next = memberEnd;
    m_json.Key("problems");
    Texts(event.problems);
    // Closes the event object and leaves the events array open for the next event.
    m_json.CloseTo(m_eventsDepth);
    m_inEvent = false;
    // Hands the finished event on at once, so whoever follows the output gets it while the run
    // continues.
    fflush(m_out);
  }

  void AbortEvent() noexcept override {
    // Does nothing when no event is open, so it may also be called after a BeginEvent that threw
    // or an EndEvent that finished.
    if (!m_inEvent) return;
    m_inEvent = false;
    // The requests were still being written: close them and give the event an empty list of boxes,
    // whose contents are lost with the rest of the record.
    if (m_next == memberMessageBoxes) {
      m_json.CloseTo(m_eventsDepth + 1);  // the requests
      m_json.Key("message_boxes");
      m_json.Raw("[]");
      m_next = memberMenu;
    }
    m_json.CloseTo(m_eventsDepth + 1);  // the member being written, in good form
    // Fills in what was never begun. If the objects were being written, for example, m_next is
    // memberDescription: the table is closed above with the rows it has, then description and
    // problems follow, and menu and hint are not repeated.
    for (int member = m_next; member < memberEnd; ++member) {
      switch (member) {
        case memberMenu:
          m_json.Key("menu");
          m_json.Null();
          break;
        case memberHint:
          m_json.Key("hint");
          m_json.Null();
          break;
        case memberObjects:
          m_json.Key("objects");
          m_json.Null();
          break;
        case memberDescription:
          m_json.Key("description");
          if (m_kind == hostOnAbout) {
            m_json.Raw(kDescriptionOfNone);
          } else {
            m_json.Null();
          }
          break;
        case memberProblems:
          m_json.Key("problems");
          m_json.BeginArray();
          m_json.Text("out of memory: the record of this event is cut short");
          m_json.End();
          break;
        default:
          break;
      }
    }
    m_json.CloseTo(m_eventsDepth);
    fflush(m_out);
  }

  void Refused(const std::string&) override {}  // named at the end

  void Finish(const HostEndRecord& end) noexcept override {
    if (m_json.Depth() == 0) return;  // the document never began
    // Goes back to depth 1: the events array is closed and the document object stays open for the
    // closing keys. An event still open would be closed too, but without its missing members, so
    // EndEvent or AbortEvent must come first.
    m_json.CloseTo(m_eventsDepth - 1);
    m_json.Key("problems");
    m_json.BeginArray();
    for (const std::string& problem : end.problems) m_json.Text(problem);
    if (end.outOfMemory) m_json.Text("out of memory: the commands after it were not run");
    m_json.End();
    m_json.Key("refused_commands");
    m_json.BeginArray();
    for (const std::string& command : end.refused) m_json.Cp1251Text(command);
    m_json.End();
    m_json.Key("strict");
    m_json.Bool(end.strict);
    m_json.Key("strict_failures");
    Texts(end.strictFailures);
    m_json.Key("exit_status");
    m_json.Integer(end.exitStatus);
    m_json.CloseTo(0);
    fflush(m_out);
  }

 private:
  // For texts already in UTF-8; those in the module's code page go through Cp1251TextOrNull.
  void TextOrNull(const std::string& text) {
    if (text.empty()) {
      m_json.Null();
    } else {
      m_json.Text(text);
    }
  }

  void Cp1251TextOrNull(const std::string& bytes) {
    if (bytes.empty()) {
      m_json.Null();
    } else {
      m_json.Cp1251Text(bytes);
    }
  }

  void NumberOrNull(bool given, unsigned long long value) {
    if (given) {
      m_json.Number(value);
    } else {
      m_json.Null();
    }
  }

  // An empty list becomes an empty array, not null.
  void Texts(const std::vector<std::string>& texts) {
    m_json.BeginArray();
    for (const std::string& text : texts) m_json.Text(text);
    m_json.End();
  }

  // A text of the module: Windows-1251, or UTF-8 from a W function.
  void ModuleText(const std::string& text, bool unicode) {
    if (unicode) {
      m_json.Text(text);
    } else {
      m_json.Cp1251Text(text);
    }
  }

  // The failure text arrives already converted by EndEvent, because converting it here could throw
  // with the box half written.
  void WriteBox(const HostMessageBoxRecord& box, const std::string& failure) {
    m_json.BeginObject();
    m_json.Key("caption");
    if (box.hasCaption) {
      ModuleText(box.caption, box.unicode);
    } else {
      m_json.Text("Error");  // what Windows shows on a box without a caption of its own
    }
    m_json.Key("text");
    ModuleText(box.text, box.unicode);
    m_json.Key("type");
    m_json.Number(box.type);
    m_json.Key("has_owner");
    m_json.Bool(box.hasOwner);
    m_json.Key("shown");
    m_json.Bool(box.shown);
    m_json.Key("failure");
    if (box.shown) {
      m_json.Null();
    } else {
      m_json.Text(failure);
    }
    m_json.End();
  }

  void WriteMenu(const HostMenuRecord& menu) {
    m_json.BeginObject();
    m_json.Key("caption");
    m_json.Cp1251Text(menu.caption);
    m_json.Key("entries");
    m_json.BeginArray();
    for (const std::string& entry : menu.entries) m_json.Cp1251Text(entry);
    m_json.End();
    m_json.End();
  }

  // The counts are written in any case; the table is null when the record carries none. Rows are
  // written straight from the table, without a copy of it.
  void WriteObjects(const HostObjectsRecord& objects) {
    const ObjectCounts& counts = objects.counts;
    m_json.BeginObject();
    m_json.Key("count");
    m_json.Number(counts.objects);
    m_json.Key("flags_on");
    m_json.Number(counts.flagsOn);
    m_json.Key("with_comment");
    m_json.Number(counts.withComment);
    m_json.Key("not_in_game");
    m_json.Number(counts.notInGame);
    m_json.Key("table");
    if (objects.table == nullptr) {
      m_json.Null();
    } else {
      m_json.BeginArray();
      for (const HostObject& object : objects.table->Objects()) {
        m_json.BeginObject(true);
        m_json.Key("key");
        m_json.Cp1251Text(object.key);
        m_json.Key("name");
        // Null marks an object that the game does not have. One that it has may still show an
        // empty name, since a game file may leave the name out.
        if (object.inGame) {
          m_json.Cp1251Text(object.name);
        } else {
          m_json.Null();
        }
        m_json.Key("in_game");
        m_json.Bool(object.inGame);
        m_json.Key("flag");
        m_json.Bool(object.flag);
        m_json.Key("comment");
        m_json.Cp1251Text(object.comment);
        m_json.End();
      }
      m_json.End();
    }
    m_json.End();
  }

  void WriteDescription(const HostDescriptionRecord& description) {
    m_json.BeginObject();
    m_json.Key("entries");
    m_json.BeginObject();
    for (const HostDescriptionEntry& entry : description.entries) {
      m_json.Key(entry.key.c_str());
      // An entry the module did not give is null, which keeps it apart from one given as an empty
      // text.
      if (entry.given) {
        m_json.Cp1251Text(entry.value);
      } else {
        m_json.Null();
      }
    }
    m_json.End();
    m_json.Key("also");
    m_json.BeginArray();
    for (const auto& other : description.also) {
      m_json.BeginArray(true);
      m_json.Cp1251Text(other.first);
      m_json.Cp1251Text(other.second);
      m_json.End();
    }
    m_json.End();
    m_json.End();
  }

  // Must stay declared before m_json, which is constructed on it: members are initialised in the
  // order of their declaration.
  CJsonFileSink m_sink;
  CJsonWriter m_json;
  // Kept for fflush; the methods here never close it.
  FILE* m_out;
  size_t m_eventsDepth = 0;
  bool m_inEvent = false;
  int m_next = memberEnd;  // the member of the event written next
  HostEventKind m_kind = hostOnLoad;
};

}  // namespace

// The caller owns the result and must keep `out` open until Finish has returned.
std::unique_ptr<CHostOutput> MakeHostJsonOutput(FILE* out) {
  return std::make_unique<CHostJsonOutput>(out);
}
