// The file a module reads from its folder (the profile's data file, such as
// the flag list): what is in the way of reading it, and what the host
// suggests when the module rejects it.
#pragma once

#include <string>

#include "HostProfile.h"

// Why the file at `path` cannot be read, displayable: "not there", "it is a
// FIFO, not a regular file", the system's reason for failing to open it, ...;
// empty when it opens as a regular file.
std::string DataFileCondition(const std::string& path);

// After an initialisation that raised a message box and registered no menu:
// what to do next, one displayable line, or none. The checker is suggested
// only for a file that it can read, where it has something to say.
std::string DataFileHint(const HostProfile& profile, const std::string& directory,
                         const std::string& path);
