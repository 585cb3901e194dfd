// The scratch folder the benchmark programs write their flag lists into: made
// before the first benchmark runs and removed after the last (BenchMain.cpp is
// their main function).
#pragma once

#include "TestFiles.h"

const CScratchFolder& BenchFolder();
