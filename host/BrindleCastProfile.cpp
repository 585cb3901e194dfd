#include "HostProfile.h"

const HostProfile& BrindleCastHostProfile() {
  static const HostProfile profile = {
      "BrindleCast stand-in host", "BrindleCast", "BrindleCast.ini", "flag list", "vindoramo",
      "brindlecast-check"};
  return profile;
}
