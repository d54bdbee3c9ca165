// The shared number and text helpers that every readout relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "host/gauge.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Truncation, TowardZeroWithSaturation) {
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {-0.9, 0}, {0.9, 0}, {359.9, 359}, {-359.9, -359}, {-0.0, 0}, {nan, 0}, {-nan, 0},
        {inf, INT32_MAX}, {-inf, INT32_MIN}, {1e20, INT32_MAX}, {-1e20, INT32_MIN},
        {2147483647.0, INT32_MAX}, {2147483646.9, 2147483646}, {2147483648.0, INT32_MAX},
        {-2147483648.0, INT32_MIN}, {-2147483647.9, -2147483647}, {-2147483649.0, INT32_MIN},
        {std::numeric_limits<double>::max(), INT32_MAX}, {std::numeric_limits<double>::denorm_min(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(truncate_to_int32(c.in), c.out) << c.in;
}

// The tick counter: differences of wrapped values wrap wherever the host's
// double stands.
TEST(Wrapping, CounterValuesModuloTwoToThe32) {
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {0.0, 0}, {9.9, 9}, {2147483647.0, INT32_MAX}, {2147483648.0, INT32_MIN}, {4294964296.0, -3000},
        {4294967295.0, -1}, {4294967296.0, 0}, {4294967305.0, 9}, {1099511627776.0 + 5, 5}, {-1.0, -1},
        {-4294967297.0, -1}, {nan, 0}, {inf, 0}, {-inf, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(wrap_to_int32(c.in), c.out) << c.in;
}

TEST(Saturation, ClampsSixtyFourBitValues) {
    EXPECT_EQ(saturate_to_int32(int64_t{INT32_MAX} + 1), INT32_MAX);
    EXPECT_EQ(saturate_to_int32(int64_t{INT32_MIN} - 1), INT32_MIN);
    EXPECT_EQ(saturate_to_int32(INT64_MAX), INT32_MAX);
    EXPECT_EQ(saturate_to_int32(INT64_MIN), INT32_MIN);
    EXPECT_EQ(saturate_to_int32(-5), -5);
}

TEST(Stepper, OnlyTheReversingWheelBitTurnsAnArea) {
    const struct {
        uint32_t flags;
        int32_t side;
        int32_t direction;
    } cases[] = {
        {mouse_left_single, 1, 1},   {mouse_left_single, -1, -1}, {mouse_wheel_up, 1, 1},
        {mouse_wheel_up, -1, 1},     {mouse_wheel_down, 1, -1},   {mouse_wheel_down, -1, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(stepper_direction(c.flags, c.side), c.direction) << c.flags;
}

// A string element over a host-like buffer: capacity + 1 bytes, then guards.
struct guarded_text {
    static constexpr size_t guard = 16;
    char buffer[64];
    string_element element{};
    explicit guarded_text(uint32_t capacity) {
        std::memset(buffer, 0x5A, sizeof buffer);
        element.capacity = capacity;
        element.text = buffer;
    }
    bool guards_intact() const {
        for (size_t i = element.capacity + 1; i < element.capacity + 1 + guard; ++i)
            if (buffer[i] != 0x5A) return false;
        return true;
    }
};

TEST(ShowText, FitsTheCapacityCuttingOnlyFractionDigits) {
    const struct {
        uint32_t capacity;
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {5, "%5.1f", 123.4, "123.4"},     {5, "%5.1f", 1.5, "  1.5"},       {5, "%5.1f", 1234.5, "1234."},
        {5, "%5.1f", -123.4, "-123."},    {5, "%5.1f", -1234.5, "-1234"},   {5, "%5.1f", 12345.6, "12345"},
        {5, "%5.1f", 68588.9, "68588"},   {5, "%5.1f", -2057.7, "-2057"},   {5, "%5.1f", -22863.0, "#####"},
        {5, "%5.2f", 19616.05, "19616"},  {5, "%5.1f", 123456.7, "#####"},
        {5, "%5.2f", 100.25, "100.2"},    {5, "%5.3f", 10.125, "10.12"},    {5, "%5.1f", 1e300, "#####"},
        {5, "%5.1f", -1e300, "#####"},    {7, "%7.2f", 1234.25, "1234.25"}, {7, "%7.2f", 123456.25, "123456."},
        {7, "%7.2f", -1234567.0, "#######"}, {15, "%5.1f", 1e300, "###############"},
        {15, "%5.1f", 123456789012.3, "123456789012.3"},
        // A unit after the number goes with the fraction digits: the number still reads right.
        {5, "%4.1fF", 104.5, "104.5"}, {5, "%4.1fF", 99.5, "99.5F"}, {5, "%4.1fF", 1000.5, "1000."},
        // The format buffer cut a number longer than its 31 characters: never shown as a shorter one.
        {31, "%.0f", 1e40, "###############################"},
        // Only fraction digits were cut off there, but what was dropped cannot be checked.
        {5, "%.30f", 1.5, "#####"},
    };
    for (const auto& c : cases) {
        guarded_text text(c.capacity);
        show_text(&text.element, c.format, c.value);
        EXPECT_STREQ(text.buffer, c.text) << c.format << " " << c.value;
        EXPECT_TRUE(text.guards_intact());
    }
}

TEST(ShowText, IntegerTextsFillRatherThanCut) {
    const struct {
        uint32_t capacity;
        int32_t value;
        const char* text;
    } cases[] = {
        {5, 359, "  359"}, {5, 99999, "99999"}, {5, 100000, "#####"}, {5, -9999, "-9999"},
        {5, -10000, "#####"}, {7, INT32_MIN, "#######"}, {15, INT32_MIN, "    -2147483648"},
    };
    for (const auto& c : cases) {
        guarded_text text(c.capacity);
        show_text(&text.element, "%5d", c.value);
        if (c.capacity == 15) show_text(&text.element, "%15d", c.value);
        EXPECT_STREQ(text.buffer, c.text) << c.value;
        EXPECT_TRUE(text.guards_intact());
    }
}

TEST(ShowText, NonNumbersStayWithinTheCapacity) {
    for (const uint32_t capacity : {5u, 7u, 15u}) {
        for (const double value : {nan, -nan, inf, -inf, 1e300, -1e300}) {
            for (const char* format : {"%5.1f", "%5.2f", "%5.3f", "%6.2f", "%f", "%.20f"}) {
                guarded_text text(capacity);
                show_text(&text.element, format, value);
                EXPECT_LE(std::strlen(text.buffer), capacity) << format << " " << value;
                EXPECT_TRUE(text.guards_intact()) << format << " " << value;
            }
        }
    }
}

TEST(FormatWhole, NumbersAsTruncatedIntegersAndNoDigitForANonNumber) {
    const struct {
        const char* format;
        double value;
        const char* text;
    } numbers[] = {
        {"%5d", 359.9, "  359"}, {"%5d", -0.9, "    0"}, {"%4d%%", 45.6, "  45%"}, {"%05d", -20.6, "-0020"},
        {"%4dF", 1e300, "2147483647F"}, {"%4dC", -1e300, "-2147483648C"},
    };
    char out[format_buffer_size];
    for (const auto& c : numbers) {
        EXPECT_EQ(format_whole(out, sizeof out, c.format, c.value), static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(out, c.text) << c.format << " " << c.value;
    }
    // A value that is not a finite number is spelled as the C runtime
    // spells it, never as a saturated number; the spelling stands
    // right-aligned where the number would, and what surrounds the
    // conversion stays.
    const std::pair<const char*, std::string> formats[] = {
        {"%5d", ""}, {"%4dF", "F"}, {"%4d%%", "%"}, {"%4dC", "C"}, {"%05d", ""}, {"%15d", ""},
    };
    for (const auto& [format, suffix] : formats) {
        char zero[format_buffer_size];
        std::snprintf(zero, sizeof zero, format, 0);
        for (const double value : {nan, -nan, inf, -inf}) {
            format_whole(out, sizeof out, format, value);
            const std::string text = out;
            EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << format << " " << text;
            EXPECT_EQ(text.size(), std::strlen(zero)) << format << " " << text;
            EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix) << format << " " << text;
        }
    }
}

TEST(ShowWhole, NonNumbersStayWithinTheCapacity) {
    for (const uint32_t capacity : {5u, 7u}) {
        for (const double value : {nan, -nan, inf, -inf}) {
            guarded_text text(capacity);
            show_whole(&text.element, "%5d", value);
            EXPECT_LE(std::strlen(text.buffer), capacity);
            EXPECT_EQ(std::string(text.buffer).find_first_of("0123456789"), std::string::npos) << text.buffer;
            EXPECT_TRUE(text.guards_intact());
        }
    }
}

TEST(FitText, CutsOnlyWhatFollowsTheWholeNumber) {
    const struct {
        const char* rendered;
        size_t capacity;
        const char* text;
    } cases[] = {
        {"", 5, ""}, {"12345", 5, "12345"},
        // Dropped: the point, fraction digits, unit letters after them.
        {"68588.9", 5, "68588"}, {"-2057.7", 5, "-2057"}, {"12345.6", 5, "12345"}, {"1234.56", 5, "1234."},
        {"104.0F", 5, "104.0"}, {"1000.5F", 5, "1000."}, {"99999.", 5, "99999"}, {"123456.25", 7, "123456."},
        {"68588.9", 4, "####"},
        // A digit of the whole number would go.
        {"-22863.0", 5, "#####"}, {"123456", 5, "#####"}, {"-10000", 5, "#####"}, {"  12345.6", 5, "#####"},
        // No point after the whole number: a unit there is not cut off.
        {"10400F", 5, "#####"}, {"10000%", 5, "#####"},
        // What would be dropped is not a fraction: an exponent, a letter followed by more.
        {"1.5e+10", 5, "#####"}, {"1.25E3", 5, "#####"}, {"12.3F4", 5, "#####"}, {"12.3%", 4, "####"},
        // Not a number: no digits to keep, whatever a C runtime spells.
        {"    nan", 5, "#####"}, {"-nan", 3, "###"}, {"inf", 2, "##"}, {"1.#INF", 5, "#####"},
        {"-1.#IND", 5, "#####"}, {"1.#QNAN", 5, "#####"}, {".5", 1, "#"}, {"-.5", 2, "##"},
    };
    for (const auto& c : cases) {
        char out[16];
        std::memset(out, 0x5A, sizeof out);
        fit_text(out, c.rendered, c.capacity);
        EXPECT_STREQ(out, c.text) << '"' << c.rendered << "\" in " << c.capacity;
        EXPECT_EQ(out[c.capacity + 1], 0x5A) << c.rendered;
    }
}

}  // namespace
