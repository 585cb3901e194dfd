/*
 * Defines the plug-in's texts; the header's extern declarations give these const arrays external
 * linkage, without which other files could not link to them.
 */
#include "Texts.h"

// Has no directory, so it is opened relative to the current directory.
const char kFlagListFileName[] = "BrindleCast.ini";

const char kMenuCaption[] = "Brindlecast";
const char kShowCommand[] = "Show";
const char kHideCommand[] = "Hide";

// Compared case-sensitively in ServesGame and also written into each flag request.
const char kServedGame[] = "vindoramo";

// Covers both a failed open and a rejected line; repeats the file name, so change both together.
const char kLoadFailedMessage[] = "File \"BrindleCast.ini\" not found or format error";

// Это команда работает только для "vindoramo"
const char kWrongGameMessage[] =
    "\xDD\xF2\xEE \xEA\xEE\xEC\xE0\xED\xE4\xE0 \xF0\xE0\xE1\xEE\xF2\xE0\xE5\xF2 "
    "\xF2\xEE\xEB\xFC\xEA\xEE \xE4\xEB\xFF \"vindoramo\"";

const char kAboutName[] = "BrindleCast";
const char kAboutAuthor[] = "Veno";
const char kAboutCompany[] = "Talvera";

// v.0.00a (полный писец)
const char kAboutVersion[] = "v.0.00a (\xEF\xEE\xEB\xED\xFB\xE9 \xEF\xE8\xF1\xE5\xF6)";

const char kAboutDate[] = "01/01/1900 ;))";

// Демонстрация невозможности PlugIn'ов
// Типа - дятлы навеяли
const char kAboutDescription[] =
    "\xC4\xE5\xEC\xEE\xED\xF1\xF2\xF0\xE0\xF6\xE8\xFF \xED\xE5\xE2\xEE\xE7\xEC\xEE\xE6\xED\xEE"
    "\xF1\xF2\xE8 PlugIn'\xEE\xE2"
    "\r\n"
    "\xD2\xE8\xEF\xE0 - \xE4\xFF\xF2\xEB\xFB \xED\xE0\xE2\xE5\xFF\xEB\xE8";
