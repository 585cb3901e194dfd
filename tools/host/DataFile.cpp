/*
 * Finds what keeps a module from reading its data file, first from the kind of the path and then
 * by opening it, and turns the answer into one line of advice for the user.
 */
#include "DataFile.h"

#include <stdio.h>

#include "InputFiles.h"
#include "TerminalText.h"

std::string DataFileCondition(const std::string& path) {
  if (KindOfPath(path) == pathMissing) return "not there";
  std::string why = WhyNotARegularFile(path);
  if (!why.empty()) return why;
  // The system would not say what the name is (Windows, for a link that
  // leads back to itself): opening it does.
  FILE* file = OpenRegularFile(path, why);
  // Escaped here because the reason may be the system's own message, so callers can show the
  // result as it is.
  if (file == NULL) return DisplaySystemText(why);
  fclose(file);
  return std::string();
}

std::string DataFileHint(const HostProfile& profile, const std::string& directory,
                         const std::string& path) {
  if (KindOfPath(path) == pathMissing) {
    return "There is no " + DisplaySystemText(profile.dataFileName) + " in " +
           DisplaySystemText(directory) + ": give the " + profile.dataFileTitle +
           "'s folder with --dir";
  }
  // Comes before the checker is suggested, so that a file which cannot be opened is reported with
  // its reason instead.
  const std::string condition = DataFileCondition(path);
  if (!condition.empty()) {
    return "The module cannot read " + DisplaySystemText(path) + ": " + condition;
  }
  if (profile.checkerName.empty()) return std::string();
  return "To see what is wrong with the " + profile.dataFileTitle + ": " + profile.checkerName +
         " " + DisplaySystemText(path);
}
