/*
 * Describes the plug-in the host expects and tells whether a file name is that module's, by the
 * platform's suffix and its rule on letter case.
 */
#include "HostProfile.h"

#include <ctype.h>

const char* ModuleSuffix() {
#if defined(_WIN32)
  return ".dll";
#else
  return ".so";
#endif
}

const HostProfile& BrindleCastHostProfile() {
  // The values fill the members by position, so their order must follow HostProfile's.
  static const HostProfile profile = {"BrindleCast stand-in host",
                                      "BrindleCast",
                                      "BrindleCast.ini",
                                      "flag list",
                                      "vindoramo",
                                      "brindlecast-check",
                                      {"Show", "Hide"},
                                      true};
  return profile;
}

bool IsProfileModule(const HostProfile& profile, const std::string& fileName) {
  const std::string expected = profile.moduleName + ModuleSuffix();
  if (fileName.size() != expected.size()) return false;
#if defined(_WIN32)
  for (size_t i = 0; i < expected.size(); ++i) {
    // tolower is defined only for unsigned char values and EOF, hence the casts: a char above 127
    // may be negative.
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
