// A C library function called through namespace std.
#include <cstring>

int LengthOf(const char* text) { return static_cast<int>(std::strlen(text)); }
