#include "BuiltModules.h"

#include "TestFiles.h"

// The modules' file names come from their targets (BRINDLECAST_MODULE, EXAMPLE_MODULE).
std::string BrindleCastModulePath() { return JoinPath(ExecutableDirectory(), BRINDLECAST_MODULE); }

std::string ExampleModulePath() { return JoinPath(ExecutableDirectory(), EXAMPLE_MODULE); }
