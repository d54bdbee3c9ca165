// A Linux stand-in of Windows' wsprintfA.  Like the real one it writes at
// most 1024 characters and a NUL and knows no floating-point conversions:
// a module that asks for one has a bug, so the stand-in stops loudly.
#include "platform/wsprintf.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Characters past this count are dropped by writer::put, so a full result is 1024 characters plus
// the NUL at out[1024], and the caller's buffer needs 1025 bytes.
constexpr size_t output_limit = 1024;

// Collects the formatted characters in the caller's buffer and counts them, so that wsprintfA can
// place the NUL at out[length] and return length; length never passes output_limit.
struct writer {
    char* out;
    size_t length;
    void put(char c) {
        if (length < output_limit) out[length++] = c;
    }
    void put_padded(const char* text, size_t text_length, int width, bool left, char pad) {
        // The padding is the width minus the text length when the width is larger, else 0; e.g.
        // width 5 and the text "42" give 3.
        size_t padding = width > 0 && static_cast<size_t>(width) > text_length ? width - text_length : 0;
        // With right alignment the padding goes before the text. Given "-42", width 5 and pad '0',
        // the sign goes out first, then "00", then "42", giving "-0042". With pad ' ' the spaces
        // go before the sign: "  -42".
        if (!left) {
            // Zero padding goes after a sign.
            if (pad == '0' && text_length > 0 && text[0] == '-') {
                put('-');
                ++text;
                --text_length;
            }
            for (; padding; --padding) put(pad);
        }
        for (size_t i = 0; i < text_length; ++i) put(text[i]);
        // The padding count left over here is the full count only for left alignment; the
        // right-aligned branch has already run it down to 0.
        for (; padding; --padding) put(' ');
    }
};

}  // namespace

extern "C" int wsprintfA(char* out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writer w{out, 0};
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            w.put(*p);
            continue;
        }
        ++p;
        bool left = false;
        char pad = ' ';
        // Flags may repeat in any order; '-' turns on left alignment and '0' selects zero padding,
        // and anything else ends the flags.
        for (;; ++p) {
            if (*p == '-') left = true;
            else if (*p == '0') pad = '0';
            else break;
        }
        int width = 0;
        while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        // -1 means no precision was given; "%.d" gives precision 0.
        int precision = -1;
        if (*p == '.') {
            precision = 0;
            ++p;
            while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
        }
        bool wide_integer = false;
        // 'l' is skipped, so the argument is still read as a 32-bit int; only the "I64" prefix
        // reads a 64-bit argument.
        if (*p == 'l') ++p;
        else if (*p == 'I' && p[1] == '6' && p[2] == '4') {
            wide_integer = true;
            p += 3;
        }
        char number[32];
        switch (*p) {
        case '%':
            w.put('%');
            break;
        case 'c': {
            const char c = static_cast<char>(va_arg(arguments, int));
            w.put_padded(&c, 1, width, left, ' ');
            break;
        }
        case 's': {
            const char* text = va_arg(arguments, const char*);
            if (!text) text = "(null)";
            size_t length = std::strlen(text);
            if (precision >= 0 && static_cast<size_t>(precision) < length) length = precision;
            w.put_padded(text, length, width, left, ' ');
            break;
        }
        case 'd':
        case 'i': {
            // Both argument sizes are widened to long long so that one snprintf call serves both;
            // 32 bytes hold any 64-bit value in decimal or hex.
            const long long value = wide_integer ? va_arg(arguments, long long) : va_arg(arguments, int);
            // Without a precision, the minimum of 1 digit acts as a plain %lld does. With one,
            // snprintf pads the digits with zeros, e.g. "%.3d" of 7 gives "007".
            const int length = std::snprintf(number, sizeof number, "%.*lld", precision < 0 ? 1 : precision, value);
            // Once a precision is given, padding is with spaces and the '0' flag is ignored; e.g.
            // "%05.3d" of 7 gives "  007".
            w.put_padded(number, length, width, left, precision < 0 ? pad : ' ');
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const unsigned long long value =
                wide_integer ? va_arg(arguments, unsigned long long) : va_arg(arguments, unsigned int);
            const char* conversion = *p == 'u' ? "%.*llu" : *p == 'x' ? "%.*llx" : "%.*llX";
            const int length = std::snprintf(number, sizeof number, conversion, precision < 0 ? 1 : precision, value);
            w.put_padded(number, length, width, left, precision < 0 ? pad : ' ');
            break;
        }
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            // The format string is printed before the abort so that the offending call can be
            // found; wsprintf_test expects this message text.
            std::fprintf(stderr, "wsprintfA: no floating-point conversion '%%%c' in \"%s\"\n", *p, format);
            std::abort();
        default:
            std::fprintf(stderr, "wsprintfA: unsupported conversion in \"%s\"\n", format);
            std::abort();
        }
        if (!*p) break;
    }
    va_end(arguments);
    out[w.length] = '\0';
    return static_cast<int>(w.length);
}
