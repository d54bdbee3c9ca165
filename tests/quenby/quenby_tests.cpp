// The navigation readouts: records, the three readouts and the two click
// areas of the adjuster.
#include <limits>
#include <string>
#include <vector>

#include "tests/support/gauge_test.h"
#include "tests/support/readout_checks.h"

namespace {

using namespace gauge_test;
using readout_checks::readout_case;

// The tokens are the variables the three readouts read, and `click` is the flag the adjuster's
// areas take and the one passed to host.mouse.
enum : uint32_t { rad1_token = 25, obi_token = 45, brg_token = 550, click = 0x20000000 };
// Element 0 is the face, so the readouts are elements 1 to 3.
enum : size_t { rad1_index = 1, obi_index, brg_index };
// 0xFFFFFC18 is -1000 held as an unsigned 32-bit value: 2^32 - 1000.
enum : uint32_t { nav_event = 0x1009F, plus_1000 = 1000, minus_1000 = 0xFFFFFC18 };

// One step is 1/65536 of a circle: 16384 steps × 360/65536 = 90.0.
constexpr double degrees_per_step = 360.0 / 65536.0;
// A NaN case checks only that the text fits its capacity and that the result is NaN.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class NavTest : public readout_checks::PlacedGaugeTest {
protected:
    // SetUp loads "quenby" and places "nav", so `gauge` is ready in every test.
    NavTest() : PlacedGaugeTest("quenby", "nav") {}
};

TEST_F(NavTest, RecordsAreTheNavGauge) {
    // 24 is the face bitmap's bit depth; each record gives x, y, width, capacity and token.
    readout_checks::expect_three_readout_gauge(host, gauge, "quenby", "nav", 24, {
        {4, 4, 44, 5, rad1_token},
        {4, 20, 44, 5, obi_token},
        {4, 36, 44, 5, brg_token},
    });
}

TEST_F(NavTest, MouseTableHasTheTwoAdjusterAreas) {
    // The header holds the pointer to the mouse table at offset 0x84.
    const unsigned char* table = pointer_at(host.gauge_header("nav"), 0x84);
    ASSERT_NE(table, nullptr);
    // The fields follow each other every 4 bytes, from offset 0x00 to 0x1C.
    const struct {
        uint32_t kind;
        int32_t x, y, width, height, cursor;
        uint32_t help_id, flags;
    } records[] = {
        {1, 0, 0, 0, 0, -1, 43874, 0},
        {2, 1, 1, 36, 49, 5, 0, click},
        {2, 36, 1, 72, 49, 5, 0, click},
        {3, 0, 0, 0, 0, -1, 0, 0},
        {0, 0, 0, 0, 0, -1, 0, 0},
    };
    // Five records, 0x34 bytes apart, are read; only the two of kind 2 are the clickable areas.
    for (size_t i = 0; i < std::size(records); ++i) {
        const auto& r = records[i];
        const unsigned char* area = table + i * 0x34;
        SCOPED_TRACE("mouse record " + std::to_string(i));
        EXPECT_EQ(u32_at(area, 0x00), r.kind);
        EXPECT_EQ(s32_at(area, 0x04), r.x);
        EXPECT_EQ(s32_at(area, 0x08), r.y);
        EXPECT_EQ(s32_at(area, 0x0C), r.width);
        EXPECT_EQ(s32_at(area, 0x10), r.height);
        EXPECT_EQ(s32_at(area, 0x14), r.cursor);
        EXPECT_EQ(u32_at(area, 0x18), r.help_id);
        EXPECT_EQ(u32_at(area, 0x1C), r.flags);
        EXPECT_EQ(u32_at(area, 0x20), 0u);
        // Only the two kind-2 areas have a non-null pointer at 0x24.
        EXPECT_EQ(pointer_at(area, 0x24) != nullptr, r.kind == 2);
    }
}

TEST_F(NavTest, ReadoutsShowTwoDecimalsWithinFiveCharacters) {
    // 18203 steps are 99.992° and show "99.99", while 18204 steps are 99.9976°, which would need
    // "100.00", so it shows "100.0". 271.25 also loses a decimal, as "271.2", and a value with no
    // room left, 1e12 steps or 100000, shows "#####" while its result stays the unrounded value.
    readout_checks::expect_readout_cases(host, gauge, {
        // RAD1: 65536ths of a circle in degrees; five characters up to 99.99.
        {rad1_index, rad1_token, 0, " 0.00", 0.0},
        {rad1_index, rad1_token, 16384, "90.00", 90.0},
        {rad1_index, rad1_token, 18203, "99.99", 18203 * degrees_per_step},
        {rad1_index, rad1_token, 18204, "100.0", 18204 * degrees_per_step},
        {rad1_index, rad1_token, 65536, "360.0", 360.0},
        {rad1_index, rad1_token, -16384, "-90.0", -90.0},
        {rad1_index, rad1_token, 1e12, "#####", 1e12 * degrees_per_step},
        {rad1_index, rad1_token, nan, nullptr, 0},
        // OBI and BRG: the value itself.
        {obi_index, obi_token, 12.5, "12.50", 12.5},
        {obi_index, obi_token, -3.25, "-3.25", -3.25},
        {obi_index, obi_token, 271.25, "271.2", 271.25},
        {obi_index, obi_token, 99999, "99999", 99999},
        {obi_index, obi_token, 100000, "#####", 100000},
        {obi_index, obi_token, nan, nullptr, 0},
        {brg_index, brg_token, 45.75, "45.75", 45.75},
        {brg_index, brg_token, -1e300, "#####", -1e300},
    });
}

// Each click sends exactly one event: +1000 from the left area, -1000 from
// the right one, which reaches past the face; column 36 belongs to the left.
TEST_F(NavTest, ClicksSendOneStepEach) {
    // Each case gives a point, the value host.mouse must return, and the key events that click
    // must produce.
    const struct {
        int32_t x, y;
        int64_t result;
        std::vector<panel_host::key_event> events;
    } cases[] = {
        {1, 1, 1, {{"trigger_key_event", nav_event, plus_1000}}},
        {20, 25, 1, {{"trigger_key_event", nav_event, plus_1000}}},
        {36, 49, 1, {{"trigger_key_event", nav_event, plus_1000}}},
        {37, 1, 1, {{"trigger_key_event", nav_event, minus_1000}}},
        {73, 25, 1, {{"trigger_key_event", nav_event, minus_1000}}},
        {107, 49, 1, {{"trigger_key_event", nav_event, minus_1000}}},
        {0, 25, -1, {}},
        {20, 50, -1, {}},
        {108, 25, -1, {}},
    };
    // By the records, the left area covers x 1 to 36 and the right one x 36 to 107, both over y 1
    // to 49. The click at column 36 goes to the left area. x = 0, x = 108 and y = 50 hit neither
    // area, so host.mouse returns -1 and nothing is sent.
    for (const auto& c : cases) {
        SCOPED_TRACE("click at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        // Events are cleared before each click, so only that click's events are compared.
        host.clear_key_events();
        EXPECT_EQ(host.mouse(gauge, c.x, c.y, click), c.result);
        EXPECT_EQ(host.key_events(), c.events);
    }
}

}  // namespace
