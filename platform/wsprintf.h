// wsprintfA: the platform's own formatter on Windows, a stand-in on Linux.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
// Formats like Windows' wsprintfA: %s, %c, %d, %i, %u, %x, %X and %% with
// flags '-' and '0', width and precision.  It has no floating-point
// conversions; %f, %e and %g abort with a message.
extern "C" int wsprintfA(char* out, const char* format, ...);
#endif
