// A C++ module with nothing of its own, built like BrindleCast.dll: what a
// load and unload costs whatever the module does.
#include <stdexcept>
#include <string>

namespace {

const std::string kName = "EmptyModule";

}  // namespace

extern "C" __declspec(dllexport) size_t EmptyModuleNameLength(int fail) {
  if (fail != 0) throw std::runtime_error(kName);
  return kName.size();
}
