// Windows-1251 bytes of a readable (UTF-8) text, converted by the system, so
// tests state the plug-in's Cyrillic texts independently of its own byte lists.
#pragma once

#include <string>

std::string Utf8ToCp1251(const std::string& utf8);
