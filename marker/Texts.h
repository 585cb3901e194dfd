// The texts the plug-in shows or hands to the host. The Cyrillic ones are in
// Windows-1251, the host's code page; Texts.cpp gives each in readable form too.
#pragma once

extern const char kFlagListFileName[];

extern const char kMenuCaption[];
extern const char kShowCommand[];
extern const char kHideCommand[];

extern const char kServedGame[];

extern const char kLoadFailedMessage[];
extern const char kWrongGameMessage[];

extern const char kAboutName[];
extern const char kAboutAuthor[];
extern const char kAboutCompany[];
extern const char kAboutVersion[];
extern const char kAboutDate[];
extern const char kAboutDescription[];
