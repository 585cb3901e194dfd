// What the stand-in host observed during a run, as plain data: how it
// started, each event with what it brought, and how it ended. The session
// fills it in; a renderer (HostOutput.h) writes it as text or as JSON.
//
// Texts are kept as they were given, and the renderers make them
// displayable or write them as they are: the module's texts and the files' in
// their 8-bit code page (Windows-1251), the system's (file names, its
// messages) as the system gives them. Only the sentences the host makes
// itself (problems, the hint) are kept displayable already.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ObjectTable.h"
#include "RequestEntry.h"

struct HostModuleRecord {
  std::string path;   // a system text
  std::string label;  // its file name, or its path where two share one name
};

struct HostStartRecord {
  std::string title;
  bool started = false;  // false: a module, the game file or the folder could not be used
  std::vector<HostModuleRecord> modules;  // those loaded
  std::string dataFileTitle;              // "flag list"
  // The file the profile's module reads, a system text; empty: not known, or
  // that module is not loaded.
  std::string dataFilePath;
  std::string dataFileCondition;  // displayable: why it cannot be read; empty: nothing in the way
  std::string game;
  std::string turn;
  size_t objects = 0;
  std::string gameFile;  // a system text; empty: none
};

enum HostEventKind { hostOnLoad, hostOnInitialize, hostOnUserCommand, hostOnAbout, hostOnClose };

// "OnLoad", "OnInitialize", ...
const char* HostEventName(HostEventKind kind);

struct HostMenuRecord {
  std::string caption;               // "MenuItem"
  std::vector<std::string> entries;  // "1", "2", ... as far as they go
};

// The menu OnInitialize left in its map; none without "MenuItem".
std::optional<HostMenuRecord> ReadMenu(const CMapStringToString& params);

// The entry of a menu that a command picks: the entry of the command's bytes,
// else the one that reads as the command's text does in UTF-8 (a Cyrillic
// entry typed in a UTF-8 terminal); null where none is.
const std::string* MenuEntryPicked(const std::vector<std::string>& entries,
                                   const std::string& command, const std::string& commandUtf8);

struct ObjectCounts {
  size_t objects = 0;
  size_t flagsOn = 0;
  size_t withComment = 0;
  size_t notInGame = 0;
};

ObjectCounts CountObjects(const CObjectTable& table);

struct HostObjectsRecord {
  ObjectCounts counts;
  const CObjectTable* table = nullptr;  // the table to show whole; null: it is only counted
  size_t tableLimit = 0;                // the most objects shown without being asked
};

struct HostDescriptionEntry {
  std::string key;
  bool given = false;
  std::string value;  // may span lines
};

struct HostDescriptionRecord {
  std::vector<HostDescriptionEntry> entries;              // the six the host knows, in order
  std::vector<std::pair<std::string, std::string>> also;  // any other entry, by its bytes
};

// The description OnAbout left in its map.
HostDescriptionRecord ReadDescription(const CMapStringToString& params);

struct HostRequestRecord {
  size_t number = 0;
  RequestOutcome outcome;
  const CMapStringToString* request = nullptr;  // shown entry by entry; null: not asked for
};

struct HostMessageBoxRecord {
  bool hasOwner = false;
  bool hasCaption = false;  // false: the system's default caption
  bool unicode = false;     // caption and text in UTF-8 (a W function's), else Windows-1251
  std::string caption;
  std::string text;
  unsigned type = 0;
  bool shown = true;    // false: the box was lost: the system could not show it
  std::string failure;  // why it was lost, a system text
};

struct HostEventRecord {
  HostEventKind kind = hostOnLoad;
  std::string module;        // the module's label, a system text
  bool namesModule = false;  // several modules are loaded: the heading names this one
  std::string command;       // OnUserCommand: the text sent as "Command"
  // OnUserCommand: the module's menu offers the text; false: --send-unlisted sent it.
  bool inMenu = false;
  size_t requests = 0;                      // received during the event
  std::vector<HostMessageBoxRecord> boxes;  // raised during the event, shown or lost
  std::optional<HostMenuRecord> menu;       // OnInitialize: the menu registered, if any
  // OnInitialize without a menu: what to do next, displayable.
  std::string hint;
  std::optional<HostObjectsRecord> objects;          // OnUserCommand, unless --quiet
  std::optional<HostDescriptionRecord> description;  // OnAbout
  std::vector<std::string> problems;  // what standard error said during the event, displayable
};

// The event as its heading names it, displayable: "OnLoad", "\"Show\"", "about".
std::string HostEventHeading(const HostEventRecord& event);

struct HostEndRecord {
  std::vector<std::string> problems;  // what standard error said outside the events
  bool outOfMemory = false;           // the host's memory ran out: one problem more says so
  std::vector<std::string> refused;   // the commands no module's menu offered, not sent
  bool strict = false;
  std::vector<std::string> strictFailures;  // displayable
  int exitStatus = 0;
};

// What the host says when its own memory runs out, made without memory.
extern const char kHostOutOfMemory[];  // "out of memory"

// The lines of a value that may span several, split at CR LF or LF.
std::vector<std::string> ValueLines(const std::string& value);
