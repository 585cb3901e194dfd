// The module's one application object. It has a file of its own so that the
// plug-in's logic, compiled once, also serves the tests and benchmarks that
// make application objects of their own.
#include "BrindleCastApp.h"

CBrindleCastApp theApp;
