// The plug-in modules of this build, beside the test and benchmark programs.
#pragma once

#include <string>

std::string BrindleCastModulePath();
std::string ExampleModulePath();
