// GetPrivateProfileStringA for Linux.
#include "profile.h"

#include <cstdio>
#include <cstring>

namespace {

enum : size_t {
    line_capacity = 4096,
    // An aircraft.cfg is a few kilobytes; the same bound as the data file's
    // keeps a file that never ends (a link to /dev/zero) from holding a call.
    file_read_limit = 200000,
};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// A span of text without its surrounding blanks.
struct text_span {
    const char* begin;
    size_t length;
};

text_span trimmed(const char* begin, const char* end) {
    while (begin < end && is_blank(*begin)) ++begin;
    while (end > begin && is_blank(end[-1])) --end;
    return {begin, static_cast<size_t>(end - begin)};
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(text_span a, text_span b) {
    if (a.length != b.length) return false;
    for (size_t i = 0; i < a.length; ++i) {
        if (lower(a.begin[i]) != lower(b.begin[i])) return false;
    }
    return true;
}

uint32_t copy_out(text_span text, char* out, uint32_t size) {
    if (size == 0) return 0;
    const size_t length = text.length < size - 1 ? text.length : size - 1;
    std::memcpy(out, text.begin, length);
    out[length] = '\0';
    return static_cast<uint32_t>(length);
}

// A settings file, how many of its bytes a call may still read, and whether
// the file went on past them.
struct line_reader {
    FILE* file;
    size_t bytes_left;
    bool cut;
};

int next_byte(line_reader& reader) {
    if (reader.bytes_left == 0) {
        reader.cut = reader.cut || std::getc(reader.file) != EOF;
        return EOF;
    }
    --reader.bytes_left;
    return std::getc(reader.file);
}

// Reads one line without its end: LF, CR and CR LF each end a line, as on
// Windows.  A longer line keeps its first line_capacity - 1 characters.
// False at the end of the file and for a line that does not end within the
// bytes left, so a line cut by the bound is never read as a shorter value.
bool read_line(line_reader& reader, char* line) {
    size_t length = 0;
    int c = next_byte(reader);
    if (c == EOF) return false;
    while (c != EOF && c != '\n' && c != '\r') {
        if (length < line_capacity - 1) line[length++] = static_cast<char>(c);
        c = next_byte(reader);
    }
    if (reader.cut) return false;
    if (c == '\r' && reader.bytes_left > 0) {
        const int after = std::getc(reader.file);
        if (after == '\n') {
            --reader.bytes_left;
        } else if (after != EOF) {
            std::ungetc(after, reader.file);
        }
    }
    line[length] = '\0';
    return true;
}

// A UTF-8 byte-order mark before the first line is not part of it.
void skip_byte_order_mark(FILE* file) {
    char mark[3];
    if (std::fread(mark, 1, sizeof mark, file) != sizeof mark || std::memcmp(mark, "\xEF\xBB\xBF", 3) != 0) {
        std::rewind(file);
    }
}

// Looks `key` up in the first copy of `section`; copies its value and
// returns true if found.  A "[" line without "]" opens no section.
bool find_value(FILE* file, text_span section, text_span key, char* out, uint32_t size, uint32_t* copied) {
    char line[line_capacity];
    line_reader reader{file, file_read_limit, false};
    bool in_section = false;
    while (read_line(reader, line)) {
        const text_span whole = trimmed(line, line + std::strlen(line));
        if (whole.length == 0 || whole.begin[0] == ';') continue;
        const char* name_end =
            whole.begin[0] == '[' ? static_cast<const char*>(std::memchr(whole.begin, ']', whole.length)) : nullptr;
        if (name_end) {
            if (in_section) return false;  // later copies of the section are not read
            in_section = same_name(trimmed(whole.begin + 1, name_end), section);
            continue;
        }
        if (!in_section) continue;
        const char* end = whole.begin + whole.length;
        const char* equals = static_cast<const char*>(std::memchr(whole.begin, '=', whole.length));
        if (!equals || !same_name(trimmed(whole.begin, equals), key)) continue;
        text_span value = trimmed(equals + 1, end);
        if (value.length >= 2 && (value.begin[0] == '"' || value.begin[0] == '\'') &&
            value.begin[value.length - 1] == value.begin[0]) {
            value = {value.begin + 1, value.length - 2};
        }
        *copied = copy_out(value, out, size);
        return true;
    }
    return false;
}

}  // namespace

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* default_text, char* out,
                                  uint32_t size, const char* file_name) {
    if (section && key && file_name) {
        if (FILE* file = std::fopen(file_name, "r")) {
            skip_byte_order_mark(file);
            uint32_t copied = 0;
            const bool found = find_value(file, trimmed(section, section + std::strlen(section)),
                                          trimmed(key, key + std::strlen(key)), out, size, &copied);
            std::fclose(file);
            if (found) return copied;
        }
    }
    const char* fallback = default_text ? default_text : "";
    text_span text{fallback, std::strlen(fallback)};
    while (text.length > 0 && text.begin[text.length - 1] == ' ') --text.length;
    return copy_out(text, out, size);
}
