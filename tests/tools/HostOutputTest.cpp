// The two renderers of the host's record: the text a person reads and the
// JSON document of a fixed shape, given the same run.
#include <gtest/gtest.h>

#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostOutput.h"
#include "TestFiles.h"
#include "TestHost.h"

namespace {

// The ordered variant keeps keys as they stand in the document. The plain json type sorts them,
// and Keys could then say nothing about the order written.
typedef nlohmann::ordered_json Json;

// Reads in binary so that line ends arrive as written. A file that cannot be opened gives the same
// empty text as an empty file.
std::string ReadAll(const std::string& path) {
  std::string text;
  FILE* in = fopen(path.c_str(), "rb");
  if (in == nullptr) return text;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  fclose(in);
  return text;
}

// A run of one module, written by one renderer: its start, an OnInitialize
// with a menu of four entries, a command whose box could not be shown, a
// command with a request shown entry by entry, and a description.
class CHostRun {
 public:
  CHostRun() {
    // The entries are put in out of order on purpose: both renderers are expected to list
    // GameName, Turn, Function and Parameters.Count first, then the parameters by number.
    SetEntries(m_request, {{"Parameter.2", "#101 On"},
                           {"Turn", "12"},
                           {"Parameter.1", "Flag"},
                           {"GameName", "vindoramo"},
                           {"Parameters.Count", "2"},
                           {"Function", "Set"}});
    m_table.AddGameObject("101", "Alpha Prime");
    bool added = false;
    // Touch is given a key that was not added as a game object, so this row comes out as not in
    // the game. The bytes are "Пр" in Windows-1251, which both outputs show in UTF-8.
    m_table.Touch("\xCF\xF0", added).flag = true;
  }

  // The renderer is passed in as its factory function, so both get exactly the same records. With
  // `started` false the run has no modules, no events and exit status 1.
  std::string Write(std::unique_ptr<CHostOutput> (*make)(FILE*), bool started = true) {
    const std::string path = m_folder.File("output");
    FILE* out = fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // string, hence the plain check and return.
    if (out == nullptr) return std::string();
    std::unique_ptr<CHostOutput> output = make(out);
    HostStartRecord start;
    start.title = "Stand-in host";
    start.started = started;
    start.dataFileTitle = "flag list";
    start.game = "vindoramo";
    start.turn = "12";
    // What is skipped for a run that did not start keeps its default, which the JSON test expects
    // as an empty list, null or 0.
    if (started) {
      start.modules.push_back({"/lib/Menu.so", "Menu.so"});
      start.dataFilePath = "/flags/BrindleCast.ini";
      start.objects = 1;
      start.gameFile = "game.txt";
    }
    output->Start(start);
    if (started) WriteEvents(*output);
    HostEndRecord end;
    // The same command is also reported through Refused while the run goes on; this list is for
    // the end record, where the JSON document has it as refused_commands.
    if (started) end.refused = {"Shwo"};
    end.problems = {"--strict: a message box could not be shown at \"Show\" (Menu.so)"};
    end.strict = true;
    end.strictFailures = {"a message box could not be shown at \"Show\" (Menu.so)"};
    end.exitStatus = started ? 3 : 1;
    output->Finish(end);
    // The renderer goes before the file is closed, so its destructor can still use the FILE.
    // Closing then flushes the buffered output, without which ReadAll could miss the end of it.
    output.reset();
    fclose(out);
    return ReadAll(path);
  }

 private:
  void WriteEvents(CHostOutput& output) {
    HostEventRecord event;
    event.kind = hostOnInitialize;
    event.module = "Menu.so";
    // An event is announced before its results are known; the same record, filled in meanwhile, is
    // handed over again at EndEvent.
    output.BeginEvent(event);
    event.menu = HostMenuRecord{"Tools", {"One", "Two", "Three", "Four"}};
    output.EndEvent(event);

    // A fresh record keeps the menu of the event before from showing up in this one.
    event = HostEventRecord();
    event.kind = hostOnUserCommand;
    event.module = "Menu.so";
    event.command = "Show";
    event.inMenu = true;
    output.BeginEvent(event);
    HostMessageBoxRecord box;
    // The first three bytes are "Это" in Windows-1251. The CR LF becomes two indented lines in the
    // text output and stays as it is in the JSON. Caption and type are left unset, and "Error"
    // with an OK button is expected for them.
    box.text = "\xDD\xF2\xEE \"vindoramo\"\r\nline two";
    box.shown = false;
    box.failure = "MessageBoxA failed: Invalid window handle";
    output.Box(box);
    // The box is passed on alone as it happens and again within the finished event; either output
    // is expected to have it once.
    event.boxes.push_back(box);
    event.problems = {"a message box could not be shown at \"Show\" (Menu.so): MessageBoxA failed"};
    // No table is passed, only the counts and a limit of 1. The two objects are above that limit,
    // so the text gives the counts with a hint at --table, and the JSON table is null.
    event.objects = HostObjectsRecord{CountObjects(m_table), nullptr, 1};
    output.EndEvent(event);

    // A refused command lies between events without being one: the text gives it a section, but
    // the JSON still counts four events.
    output.Refused("Shwo");

    event = HostEventRecord();
    event.kind = hostOnUserCommand;
    event.module = "Menu.so";
    event.command = "Two";
    event.inMenu = true;
    output.BeginEvent(event);
    HostRequestRecord request;
    request.number = 1;
    request.outcome.function = "Set";
    request.outcome.attribute = "Flag";
    request.outcome.parameters = 1;
    request.outcome.applied = 1;
    // The record only points to the entries, so the map has to outlive the call; it is a member
    // for that reason, as is the table.
    request.request = &m_request;
    output.Request(request);
    event.requests = 1;
    // Here the table itself is passed, and its two objects are well within the limit of 200, so
    // the rows are shown.
    event.objects = HostObjectsRecord{CountObjects(m_table), &m_table, 200};
    output.EndEvent(event);

    event = HostEventRecord();
    event.kind = hostOnAbout;
    event.module = "Menu.so";
    output.BeginEvent(event);
    CMapStringToString about;
    // Author, Company, Version and Date are missing on purpose, and "Licence" is a name outside
    // the fixed set, so it belongs under "also".
    SetEntries(about, {{"Name", "Menu"}, {"Licence", "MIT"}, {"Description", "one\r\ntwo"}});
    event.description = ReadDescription(about);
    output.EndEvent(event);
  }

  CScratchFolder m_folder;
  CMapStringToString m_request;
  CObjectTable m_table;
};

TEST(HostTextOutput, ShowsEveryMenuEntryEveryRequestEntryInOrderAndTheLostBox) {
  // Worked out from the records: of the 2 objects one has the flag on and the same one is not in
  // the game. "Пр" is padded by its two columns, not its four UTF-8 bytes. The problems of the
  // event and of the end record do not appear in this text.
  EXPECT_EQ(CHostRun().Write(&MakeHostTextOutput),
            "Stand-in host\n"
            "  module     /lib/Menu.so\n"
            "  flag list  /flags/BrindleCast.ini\n"
            "  game       \"vindoramo\", turn \"12\"\n"
            "  objects    1 from game.txt\n"
            "\n"
            "> OnInitialize\n"
            "  Menu \"Tools\":  1 \"One\"  2 \"Two\"  3 \"Three\"  4 \"Four\"\n"
            "\n"
            "> \"Show\"\n"
            "  Message box \"Error\" [OK], not shown (MessageBoxA failed: Invalid window handle):\n"
            "    Это \"vindoramo\"\n"
            "    line two\n"
            "  2 objects, 1 with the flag marker on, 0 with a comment, 1 not in the game (the "
            "table is shown up to 1 objects: --table shows it)\n"
            "\n"
            "> \"Shwo\"\n"
            "  Not sent: no module's menu offers it.\n"
            "\n"
            "> \"Two\"\n"
            "  Request 1 received:\n"
            "    GameName = vindoramo\n"
            "    Turn = 12\n"
            "    Function = Set\n"
            "    Parameters.Count = 2\n"
            "    Parameter.1 = Flag\n"
            "    Parameter.2 = #101 On\n"
            "  Request 1: Set \"Flag\", 1 of 1 object set\n"
            "  Key  Name               Flag  Comment\n"
            "  101  Alpha Prime        off\n"
            "  Пр   (not in the game)  on\n"
            "\n"
            "> about\n"
            "  Name         Menu\n"
            "  Author       (not given)\n"
            "  Company      (not given)\n"
            "  Version      (not given)\n"
            "  Date         (not given)\n"
            "  Description  one\n"
            "               two\n"
            "  also Licence = MIT\n");
}

TEST(HostTextOutput, ARunThatCouldNotStartWritesNothing) {
  // The end record still carries problems and exit status 1, but this renderer leaves all of that
  // out of its output.
  EXPECT_EQ(CHostRun().Write(&MakeHostTextOutput, false), "");
}

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(HostJsonOutput, EveryObjectOfAKindHasTheSameKeys) {
  // Parsing throws on malformed text, so this line already checks that the output is one valid
  // document.
  const Json document = Json::parse(CHostRun().Write(&MakeHostJsonOutput));
  EXPECT_EQ(Keys(document), (std::vector<std::string>{
                                "program", "version", "format_version", "modules", "flag_list",
                                "game", "turn", "objects", "events", "problems", "refused_commands",
                                "strict", "strict_failures", "exit_status"}));
  EXPECT_EQ(document["format_version"], 2);
  EXPECT_EQ(document["refused_commands"], Json::parse(R"(["Shwo"])"));
  // The checks below index into the list, so a wrong count has to stop the test here.
  ASSERT_EQ(document["events"].size(), 4u);
  for (const auto& event : document["events"]) {
    // What does not apply to a kind of event is written as null instead of being left out, so a
    // reader of the document can rely on each key being there.
    EXPECT_EQ(Keys(event), (std::vector<std::string>{"event", "module", "command", "in_menu",
                                                     "requests", "message_boxes", "menu", "hint",
                                                     "objects", "description", "problems"}))
        << event.dump();
  }
  const auto& events = document["events"];
  EXPECT_EQ(events[0]["menu"]["entries"], Json::parse(R"(["One", "Two", "Three", "Four"])"));
  EXPECT_TRUE(events[0]["command"].is_null());
  EXPECT_TRUE(events[0]["objects"].is_null());

  // The texts themselves: the box's CR LF stays.
  EXPECT_EQ(events[1]["message_boxes"], Json::parse(R"([{"caption": "Error",
      "text": "Это \"vindoramo\"\r\nline two", "type": 0, "has_owner": false, "shown": false,
      "failure": "MessageBoxA failed: Invalid window handle"}])"));
  EXPECT_EQ(events[1]["problems"].size(), 1u);
  EXPECT_TRUE(events[1]["objects"]["table"].is_null());

  const auto& request = events[2]["requests"][0];
  EXPECT_EQ(Keys(request),
            (std::vector<std::string>{"number", "function", "attribute", "parameters", "applied",
                                      "added", "problems", "entries"}));
  // The entries are pairs in a list, not an object, so their order is part of the value compared.
  EXPECT_EQ(request["entries"], Json::parse(R"([["GameName", "vindoramo"],
      ["Turn", "12"], ["Function", "Set"], ["Parameters.Count", "2"], ["Parameter.1", "Flag"],
      ["Parameter.2", "#101 On"]])"));
  ASSERT_EQ(events[2]["objects"]["table"].size(), 2u);
  // The name is null where the text output writes "(not in the game)", while a missing comment is
  // an empty text.
  EXPECT_EQ(events[2]["objects"]["table"][1], Json::parse(R"({"key": "Пр",
      "name": null, "in_game": false, "flag": true, "comment": ""})"));

  // The six fixed names are there even when not given, as null; other entries follow as pairs
  // under "also".
  EXPECT_EQ(events[3]["description"], Json::parse(R"({"entries": {
      "Name": "Menu", "Author": null, "Company": null, "Version": null, "Date": null,
      "Description": "one\r\ntwo"}, "also": [["Licence", "MIT"]]})"));
  EXPECT_EQ(document["exit_status"], 3);
}

TEST(HostJsonOutput, ARunThatCouldNotStartIsStillAWholeDocument) {
  // Unlike the text renderer, this one writes its document for a failed start too, so a program
  // reading it finds the exit status there.
  const Json document = Json::parse(CHostRun().Write(&MakeHostJsonOutput, false));
  EXPECT_EQ(document["modules"], Json::array());
  EXPECT_TRUE(document["flag_list"].is_null());
  EXPECT_EQ(document["objects"], Json::parse(R"({"count": 0,
      "game_file": null})"));
  EXPECT_EQ(document["events"], Json::array());
  EXPECT_EQ(document["exit_status"], 1);
}

// A command picks a menu entry by its bytes, or by its text as a UTF-8
// terminal types it; the entry's own bytes are what is sent.
TEST(HostMenu, ACommandPicksAnEntryByItsBytesOrItsText) {
  // The second entry is "Пять" in Windows-1251. The third is the two bytes that UTF-8 uses for
  // "П", to set a match by bytes against one by text.
  const std::vector<std::string> menu = {"Show", "\xCF\xFF\xF2\xFC", "\xD0\x9F"};
  const struct {
    std::string command;
    std::string utf8;
    int picked;  // the entry's index, -1 for none
  } cases[] = {
      {"Show", "Show", 0},
      {"show", "show", -1},
      {"Пять", "Пять", 1},              // typed in UTF-8
      {"\xCF\xFF\xF2\xFC", "Пять", 1},  // given as the entry's bytes
      {"\xD0\x9F", "П", 2},             // the bytes first, though they read as "П"
      {"Пят", "Пят", -1},
      {"", "", -1},
  };
  for (const auto& c : cases) {
    // The result points into the menu itself, so subtracting the start of its data gives the
    // index. Letter case counts, and neither a part of an entry nor an empty command picks one.
    const std::string* entry = MenuEntryPicked(menu, c.command, c.utf8);
    EXPECT_EQ(entry == nullptr ? -1 : static_cast<int>(entry - menu.data()), c.picked) << c.utf8;
  }
}

}  // namespace
