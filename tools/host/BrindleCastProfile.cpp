/*
 * Describes one module to the host as a constant profile, and tells by a file's name whether it is
 * that module's, comparing it with the module's name plus the platform's suffix.
 */
#include "HostProfile.h"

#include <ctype.h>

#include "Texts.h"

const char* ModuleSuffix() {
#if defined(_WIN32)
  return ".dll";
#else
  return ".so";
#endif
}

const HostProfile& BrindleCastHostProfile() {
  // The flag list's name, the game and the menu's commands are the plug-in's own.
  static const HostProfile profile = {"BrindleCast stand-in host",
                                      "BrindleCast",
                                      kFlagListFileName,
                                      "flag list",
                                      kServedGame,
                                      "brindlecast-check",
                                      {kShowCommand, kHideCommand},
                                      true};
  return profile;
}

bool IsProfileModule(const HostProfile& profile, const std::string& fileName) {
  const std::string expected = profile.moduleName + ModuleSuffix();
  if (fileName.size() != expected.size()) return false;
#if defined(_WIN32)
  for (size_t i = 0; i < expected.size(); ++i) {
    // tolower needs the unsigned value: a negative char is outside its range.
    if (tolower(static_cast<unsigned char>(fileName[i])) !=
        tolower(static_cast<unsigned char>(expected[i]))) {
      return false;
    }
  }
  return true;
#else
  return fileName == expected;
#endif
}
