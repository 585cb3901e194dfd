// The host's record as one JSON document, written part by part as the run
// goes: a run of millions of objects or entries never holds its document.
// Its shape is fixed (brindlecast-host.schema.json): every key is there in
// every object, null or empty where there is nothing to say.
#include <stdio.h>
#include <string.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "BrindleCastVersion.h"
#include "CStringText.h"
#include "HostOutput.h"
#include "HostText.h"
#include "ToolJson.h"

namespace {

typedef nlohmann::ordered_json Json;

// Raised when the document's shape changes in a way its readers must know of.
const int kFormatVersion = 1;

// A module's text (Windows-1251) as the text output shows it; a value of
// several lines keeps them, split as the text splits them and joined by LF.
std::string JsonText(const std::string& bytes) {
  std::string shown;
  const std::vector<std::string> lines = ValueLines(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) shown += '\n';
    shown += DisplayText(lines[i]);
  }
  return shown;
}

Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

// A displayable text as a JSON string, its quotes and escapes JSON's.
std::string JsonString(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Texts(const std::vector<std::string>& texts) {
  Json array = Json::array();
  for (const std::string& text : texts) array.push_back(text);
  return array;
}

// Writes one JSON document piece by piece, indented as the tools indent
// theirs. Each value is written whole, and closing what is open needs no
// memory: a writer stopped by running out of memory can still end its
// document in good form.
class CJsonWriter {
 public:
  explicit CJsonWriter(FILE* out) : m_out(out) {}

  void BeginObject() { Open('{'); }
  void BeginArray() { Open('['); }

  void End() {
    const Level level = m_levels[--m_depth];
    if (!level.empty) {
      Put("\n");
      Indent(m_depth);
    }
    Put(level.object ? "}" : "]");
    if (m_depth == 0) Put("\n");
  }

  // The key of the next value, in the object that is open.
  void Key(const char* key) {
    NextMember();
    Put("\"");
    Put(key);
    Put("\": ");
    m_afterKey = true;
  }

  void Value(const Json& value) { Written(JsonPart(value, 2 * m_depth)); }

  // A value written as `text` gives it, on one line: the rows of a long
  // array, one to a line.
  void Written(const std::string& text) {
    NextValue();
    fwrite(text.data(), 1, text.size(), m_out);
  }

  void Member(const char* key, const Json& value) {
    const std::string text = JsonPart(value, 2 * m_depth);
    Key(key);
    m_afterKey = false;
    fwrite(text.data(), 1, text.size(), m_out);
  }

  size_t Depth() const { return m_depth; }

  // Ends everything opened beyond `depth`.
  void CloseTo(size_t depth) {
    m_afterKey = false;
    while (m_depth > depth) End();
  }

 private:
  struct Level {
    bool object = false;
    bool empty = true;
  };

  void Open(char bracket) {
    NextValue();
    const char text[2] = {bracket, '\0'};
    Put(text);
    m_levels[m_depth++] = Level{bracket == '{', true};
  }

  void NextMember() {
    Level& level = m_levels[m_depth - 1];
    Put(level.empty ? "\n" : ",\n");
    level.empty = false;
    Indent(m_depth);
  }

  void NextValue() {
    if (m_afterKey) {
      m_afterKey = false;
    } else if (m_depth > 0) {
      NextMember();
    }
  }

  void Put(const char* text) { fputs(text, m_out); }

  void Indent(size_t depth) {
    for (size_t i = 0; i < depth; ++i) Put("  ");
  }

  FILE* m_out;
  Level m_levels[8];  // the document nests no deeper
  size_t m_depth = 0;
  bool m_afterKey = false;
};

class CHostJsonOutput : public CHostOutput {
 public:
  explicit CHostJsonOutput(FILE* out) : m_json(out), m_out(out) {}

  void Start(const HostStartRecord& start) override {
    m_json.BeginObject();
    m_json.Member("program", "brindlecast-host");
    m_json.Member("version", BRINDLECAST_VERSION_TEXT);
    m_json.Member("format_version", kFormatVersion);
    Json modules = Json::array();
    for (const HostModuleRecord& module : start.modules) {
      modules.push_back(
          {{"path", DisplaySystemText(module.path)}, {"label", DisplaySystemText(module.label)}});
    }
    m_json.Member("modules", modules);
    m_json.Member("flag_list", start.dataFilePath.empty()
                                   ? Json()
                                   : Json{{"path", DisplaySystemText(start.dataFilePath)},
                                          {"condition", TextOrNull(start.dataFileCondition)}});
    m_json.Member("game", DisplayText(start.game));
    m_json.Member("turn", DisplayText(start.turn));
    m_json.Member(
        "objects",
        {{"count", start.objects},
         {"game_file", start.gameFile.empty() ? Json() : Json(DisplaySystemText(start.gameFile))}});
    m_json.Key("events");
    m_json.BeginArray();
    m_eventsDepth = m_json.Depth();
  }

  void BeginEvent(const HostEventRecord& event) override {
    const bool command = event.kind == hostOnUserCommand;
    m_json.BeginObject();
    m_json.Member("event", HostEventName(event.kind));
    m_json.Member("module", DisplaySystemText(event.module));
    m_json.Member("command", command ? Json(DisplayText(event.command)) : Json());
    m_json.Member("in_menu", command ? Json(event.inMenu) : Json());
    m_json.Key("requests");
    m_json.BeginArray();
    m_requestsDepth = m_json.Depth();
    m_boxes.clear();
  }

  void Request(const HostRequestRecord& request) override {
    const size_t depth = m_json.Depth();
    try {
      WriteRequest(request);
    } catch (...) {
      m_json.CloseTo(depth);  // the entries written so far stay, in good form
      throw;
    }
  }

  void Box(const HostMessageBoxRecord& box) override {
    // Windows shows "Error" on a box without a caption of its own.
    m_boxes.push_back({{"caption", box.hasCaption ? DisplayText(box.caption) : "Error"},
                       {"text", JsonText(box.text)},
                       {"type", box.type},
                       {"has_owner", box.hasOwner},
                       {"shown", box.shown},
                       {"failure", box.shown ? Json() : Json(DisplaySystemText(box.failure))}});
  }

  void EndEvent(const HostEventRecord& event) override {
    m_json.CloseTo(m_requestsDepth - 1);  // the requests, also after one was cut short
    Json boxes = Json::array();
    boxes.swap(m_boxes);
    m_json.Member("message_boxes", boxes);
    m_json.Member("menu", event.menu ? MenuJson(*event.menu) : Json());
    m_json.Member("hint", TextOrNull(event.hint));
    m_json.Key("objects");
    if (event.objects) {
      WriteObjects(*event.objects);
    } else {
      m_json.Value(Json());
    }
    m_json.Member("description", event.description ? DescriptionJson(*event.description) : Json());
    m_json.Member("problems", Texts(event.problems));
    m_json.CloseTo(m_eventsDepth);
    fflush(m_out);
  }

  void Finish(const HostEndRecord& end) override {
    m_json.CloseTo(m_eventsDepth - 1);
    m_json.Member("problems", Texts(end.problems));
    m_json.Member("strict", end.strict);
    m_json.Member("strict_failures", Texts(end.strictFailures));
    m_json.Member("exit_status", end.exitStatus);
    m_json.CloseTo(0);
    fflush(m_out);
  }

 private:
  void WriteRequest(const HostRequestRecord& request) {
    const RequestOutcome& outcome = request.outcome;
    const bool set = outcome.function == "Set" && !outcome.attribute.empty();
    Json problems = Json::array();
    for (const std::string& problem : outcome.problems) problems.push_back(DisplayText(problem));
    m_json.BeginObject();
    m_json.Member("number", request.number);
    m_json.Member("function",
                  outcome.function.empty() ? Json() : Json(DisplayText(outcome.function)));
    m_json.Member("attribute",
                  outcome.attribute.empty() ? Json() : Json(DisplayText(outcome.attribute)));
    m_json.Member("parameters", set ? Json(outcome.parameters) : Json());
    m_json.Member("applied", set ? Json(outcome.applied) : Json());
    m_json.Member("added", set ? Json(outcome.added) : Json());
    m_json.Member("problems", problems);
    // Last, so that a request cut short by memory running out lacks nothing else.
    m_json.Key("entries");
    if (request.request == nullptr) {
      m_json.Value(Json());
    } else {
      m_json.BeginArray();
      for (const RequestEntryText& entry : OrderedRequestEntries(*request.request)) {
        m_json.Written("[" + JsonString(DisplayText(Text(entry.key))) + ", " +
                       JsonString(DisplayText(Text(entry.value))) + "]");
      }
      m_json.End();
    }
    m_json.End();
  }

  static Json MenuJson(const HostMenuRecord& menu) {
    Json entries = Json::array();
    for (const std::string& entry : menu.entries) entries.push_back(DisplayText(entry));
    return {{"caption", DisplayText(menu.caption)}, {"entries", entries}};
  }

  void WriteObjects(const HostObjectsRecord& objects) {
    const ObjectCounts& counts = objects.counts;
    m_json.BeginObject();
    m_json.Member("count", counts.objects);
    m_json.Member("flags_on", counts.flagsOn);
    m_json.Member("with_comment", counts.withComment);
    m_json.Member("not_in_game", counts.notInGame);
    m_json.Key("table");
    if (objects.table == nullptr) {
      m_json.Value(Json());
    } else {
      m_json.BeginArray();
      for (const HostObject& object : objects.table->Objects()) {
        m_json.Written("{\"key\": " + JsonString(DisplayText(object.key)) + ", \"name\": " +
                       (object.inGame ? JsonString(DisplayText(object.name)) : "null") +
                       ", \"in_game\": " + (object.inGame ? "true" : "false") +
                       ", \"flag\": " + (object.flag ? "true" : "false") +
                       ", \"comment\": " + JsonString(DisplayText(object.comment)) + "}");
      }
      m_json.End();
    }
    m_json.End();
  }

  static Json DescriptionJson(const HostDescriptionRecord& description) {
    Json entries = Json::object();
    for (const HostDescriptionEntry& entry : description.entries) {
      entries[entry.key] = entry.given ? Json(JsonText(entry.value)) : Json();
    }
    Json also = Json::object();
    for (const auto& other : description.also) {
      also[DisplayText(other.first)] = DisplayText(other.second);
    }
    return {{"entries", entries}, {"also", also}};
  }

  CJsonWriter m_json;
  FILE* m_out;
  size_t m_eventsDepth = 0;
  size_t m_requestsDepth = 0;
  Json m_boxes = Json::array();  // the event's, written when it ends
};

}  // namespace

std::unique_ptr<CHostOutput> MakeHostJsonOutput(FILE* out) {
  return std::make_unique<CHostJsonOutput>(out);
}
