// GetPrivateProfileStringA: Windows' own on Windows, a stand-in on Linux.
#pragma once

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cstdint>

// Reads the value of `key` in `section` of the settings file `file_name`
// as Windows does in what the modules rely on: section and key names match
// without regard to case; blanks around the requested key, the file's keys
// and values do not count; a value in matching quotes loses them; lines
// starting with ';' are comments; only the first copy of a section is read;
// a UTF-8 byte-order mark at the start is skipped; a "[" line without "]"
// opens no section (the one before goes on).  A missing file, section or
// key gives `default_text` (trailing blanks dropped).  The text is cut to
// `size` - 1 characters and a NUL; the result is the number of characters
// copied.  LF, CR and CR LF each end a line; lines are read up to 4095
// characters.  A call reads at most the first 200,000 bytes of the file: a
// line that does not end within them is not read.
extern "C" uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* default_text,
                                             char* out, uint32_t size, const char* file_name);
#endif
