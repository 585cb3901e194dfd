// Visibility of the stand-in's own symbols: the platform library is built with
// hidden visibility and exports exactly what carries PLATFORM_API.
#pragma once

#if defined(_WIN32)
#if defined(PLATFORM_BUILD)
#define PLATFORM_API __declspec(dllexport)
#else
#define PLATFORM_API __declspec(dllimport)
#endif
#else
#define PLATFORM_API __attribute__((visibility("default")))
#endif
