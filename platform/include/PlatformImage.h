// Which loaded image, the program or one of its libraries, holds an address.
// The stand-in asks it to tell the modules' states apart; the host and the
// tests ask it to tell which module is which. It is the stand-in's own, not
// the class library's: plug-in sources do not use it.
#pragma once

#include "PlatformExport.h"

// The image (on Windows its HMODULE) that holds `address`, or NULL for an
// address outside every image, such as the heap's or the stack's.
PLATFORM_API const void* ImageOf(const void* address);
