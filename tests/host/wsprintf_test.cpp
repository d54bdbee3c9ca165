// The Linux stand-in of wsprintfA formats what the modules use and refuses
// floating-point conversions, which the real one does not have.
#include <gtest/gtest.h>

#include "platform/wsprintf.h"

namespace {

TEST(Wsprintf, FormatsIntegersAndText) {
    char out[64];
    EXPECT_EQ(wsprintfA(out, "%s", "  1.5"), 5);
    EXPECT_STREQ(out, "  1.5");
    wsprintfA(out, "%5d|%-5d|%05d|%d", 42, 42, -42, -2147483647 - 1);
    EXPECT_STREQ(out, "   42|42   |-0042|-2147483648");
    wsprintfA(out, "ALT %05d %u %x %X %c %%", 350, 7u, 255u, 255u, 'k');
    EXPECT_STREQ(out, "ALT 00350 7 ff FF k %");
}

TEST(WsprintfDeathTest, RefusesFloatingPointConversions) {
    char out[64];
    for (const char* format : {"%f", "%5.1f", "%e", "%g"}) {
        EXPECT_DEATH(wsprintfA(out, format, 1.0), "no floating-point conversion") << format;
    }
}

}  // namespace
