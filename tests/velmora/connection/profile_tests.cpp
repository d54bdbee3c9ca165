// GetPrivateProfileStringA as the aircraft-data loader relies on it.  The
// same cases run against the Linux stand-in and against Windows' own.
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/profile/profile.h"
#include "tests/support/gauge_test.h"
#include "connection_fixture.h"

namespace connection_test {
namespace {

// Each key tests one rule: case and spaces around names, quotes of either kind stripped only when
// both ends have them, an empty value, a ten-digit value for the size cases, and lines starting
// with ';' that hold no key.
constexpr char settings[] =
    "; comment = not a key\n"
    "[Alpha]\n"
    "plain=one\n"
    "  spaced key  =   two words  \n"
    "Quoted = \"three\"\n"
    "single = 'four'\n"
    "half = \"five\n"
    "empty =\n"
    "long = 0123456789\n"
    "; plain = commented out\n"
    "[beta]\n"
    "plain = other\n";

// size is the buffer size passed to the call; text is both the expected contents and, by its
// length, the expected return value.
struct profile_case {
    const char* section;
    const char* key;
    const char* default_text;
    uint32_t size;
    const char* text;
};

class ProfileTest : public gauge_test::GaugeTest {};

TEST_F(ProfileTest, ReadsAsWindowsDoes) {
    const std::string file = (std::filesystem::path(folder) / "settings.ini").string();
    write_file(file, settings);
    // With a 5-byte buffer the call keeps four digits and the zero and returns 4, while 11 bytes
    // take all ten digits. The default 1000 in 3 bytes gives 10. An empty value wins over the
    // default, and a missing section or key gives the default.
    const profile_case cases[] = {
        {"Alpha", "plain", "", 256, "one"},
        {"ALPHA", "PLAIN", "", 256, "one"},
        {"Alpha", "  plain ", "", 256, "one"},
        {"Alpha", "spaced key", "", 256, "two words"},
        {"Alpha", "quoted", "", 256, "three"},
        {"Alpha", "single", "", 256, "four"},
        {"Alpha", "half", "", 256, "\"five"},
        {"Alpha", "empty", "default", 256, ""},
        {"Alpha", "long", "", 5, "0123"},
        {"Alpha", "long", "", 11, "0123456789"},
        {"Alpha", "missing", "1.0", 256, "1.0"},
        {"Alpha", "missing", "1000", 3, "10"},
        {"Gamma", "plain", "fallback", 256, "fallback"},
        {"beta", "plain", "", 256, "other"},
        {"Alpha", "; comment", "none", 256, "none"},
    };
    for (const profile_case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        char out[256];
        // Prefilled with 'x' so that only the bytes the call wrote, up to its zero, can match the
        // expected text.
        std::memset(out, 'x', sizeof out);
        const uint32_t count = GetPrivateProfileStringA(c.section, c.key, c.default_text, out, c.size, file.c_str());
        EXPECT_EQ(std::string(out), c.text);
        EXPECT_EQ(count, std::string(c.text).size());
    }
    char out[16];
    // A file that does not exist gives the default, and the return value counts its 4 characters.
    EXPECT_EQ(GetPrivateProfileStringA("Alpha", "plain", "none", out, sizeof out, (file + ".missing").c_str()), 4u);
    EXPECT_EQ(std::string(out), "none");
}

TEST_F(ProfileTest, FindsSectionsAsWindowsDoes) {
    const std::string file = (std::filesystem::path(folder) / "sections.ini").string();
    constexpr char two_copies[] = "[alpha]\nkey=first\n[beta]\nkey=other\n[Alpha]\nkey=second\nlater=x\n";
    constexpr char unclosed[] = "[alpha]\nkey=one\n[gamma\nafter=still alpha\n";
    // Sections match without regard to case, and only the first copy of a section is read. A line
    // [gamma without its closing bracket opens no section, so the keys after it stay in alpha. A
    // leading UTF-8 byte-order mark, CR-only and CR LF line ends, and a last line with no line end
    // are all handled.
    const struct {
        const char* name;
        const char* text;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"a later copy of a section is not read", two_copies, "alpha", "later", "none"},
        {"a byte-order mark before the first section", "\xEF\xBB\xBF[alpha]\nkey=marked\n", "alpha", "key", "marked"},
        {"an unclosed name leaves the section before open", unclosed, "alpha", "after", "still alpha"},
        {"an unclosed name is no section", unclosed, "gamma", "after", "none"},
        {"CR line ends", "[alpha]\rkey=cr\r[beta]\rkey=other\r", "alpha", "key", "cr"},
        {"CR line ends, a later section", "[alpha]\rkey=cr\r[beta]\rkey=other", "beta", "key", "other"},
        {"CR LF line ends", "[alpha]\r\nkey=crlf\r\n[beta]\r\nkey=other\r\n", "alpha", "key", "crlf"},
        {"CR LF line ends, a later section", "[alpha]\r\nkey=crlf\r\n[beta]\r\nkey=other", "beta", "key", "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(file, c.text);
        char out[64];
        // The count is not checked here; each case relies on the call writing either a zero-ended
        // value or the default into out.
        GetPrivateProfileStringA(c.section, c.key, "none", out, sizeof out, file.c_str());
        EXPECT_EQ(std::string(out), c.value);
    }
}

#if !defined(_WIN32)
// The stand-in reads at most 200,000 bytes of a file per call: a file that
// never ends gives the default, and a line that the bound cuts is not read
// as a shorter value.
TEST_F(ProfileTest, ReadsABoundedPartOfTheFile) {
    const std::string endless = (std::filesystem::path(folder) / "endless.ini").string();
    // A link to /dev/zero is a file that never ends; the bounded read finds no section in it and
    // returns the default.
    std::filesystem::create_symlink("/dev/zero", endless);
    char out[64];
    EXPECT_EQ(GetPrivateProfileStringA("alpha", "key", "none", out, sizeof out, endless.c_str()), 4u);
    EXPECT_EQ(std::string(out), "none");

    const std::string file = (std::filesystem::path(folder) / "long.ini").string();
    std::string text = "[alpha]\n";
    while (text.size() < 200000 - 16) text += "; filler of the section, read and skipped\n";
    // Pads the text to 199,984 bytes. The newline, short=1 with its newline, and wide= take 14
    // more, so the first 200,000 bytes end after wide=12. That value is cut, while short is read
    // whole.
    text.resize(200000 - 16, ';');
    text += "\nshort=1\nwide=1234567890\n";  // the bound falls inside the second key's value
    write_file(file, text);
    GetPrivateProfileStringA("alpha", "short", "none", out, sizeof out, file.c_str());
    EXPECT_EQ(std::string(out), "1");
    GetPrivateProfileStringA("alpha", "wide", "none", out, sizeof out, file.c_str());
    EXPECT_EQ(std::string(out), "none");
}
#endif

}  // namespace
}  // namespace connection_test
