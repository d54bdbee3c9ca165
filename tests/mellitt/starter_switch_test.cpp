// The starter switch: the picture follows the variable, a click sends one
// event through the second key-event service.
#include "tests/support/gauge_test.h"

namespace {

using namespace gauge_test;

class StarterSwitch : public GaugeTest {};

// The returned result must equal the variable for fractional and negative values too, not only for
// the two switch positions.
TEST_F(StarterSwitch, IconReturnsTheVariableUnchanged) {
    const int gauge = load_and_place("mellitt", "switch");
    for (const double value : {0.0, 1.0, 2.0, -1.0, 0.5}) {
        host.set_var(401, value);
        host.update(gauge);
        EXPECT_EQ(host.element(gauge, 1).result, value);
    }
    const unsigned char* icon = host.element(gauge, 1).record;
    // The record names bitmap 4112, one of the three bitmaps checked in StarterSwitchArt, and
    // variable 401, the one set above.
    EXPECT_EQ(u32_at(icon, 0x04), 4112u);
    EXPECT_EQ(u32_at(icon, 0x4C), 401u);
    EXPECT_EQ(u32_at(icon, 0x88), 2u);
    // Only two elements exist, and the icon is the one at index 1.
    EXPECT_EQ(host.elements(gauge).size(), 2u);
}

TEST_F(StarterSwitch, EveryClickSendsTheSameEvent) {
    const int gauge = load_and_place("mellitt", "switch");
    // Both switch positions are tried, so the sent event must not depend on the variable.
    for (const double position : {0.0, 1.0}) {
        host.set_var(401, position);
        host.update(gauge);
        host.clear_key_events();
        // Both (0, 0) and (41, 71), the opposite corners of the 42 × 72 area, each send one event
        // 0x102FC with value 0.
        EXPECT_EQ(host.mouse(gauge, 0, 0, 0x20000000), 0);
        EXPECT_EQ(host.mouse(gauge, 41, 71, 0x20000000), 0);
        const std::vector<panel_host::key_event> expected = {{"send_key_event", 0x102FC, 0},
                                                             {"send_key_event", 0x102FC, 0}};
        EXPECT_EQ(host.key_events(), expected);
    }
    host.clear_key_events();
    // The points x 42 and y 72 lie one past the right and bottom edges.
    EXPECT_EQ(host.mouse(gauge, 42, 10, 0x20000000), -1) << "the area is 42 x 72";
    EXPECT_EQ(host.mouse(gauge, 10, 72, 0x20000000), -1);
    // The 0x4000 flag is a wheel turn, and the area accepts only clicks.
    EXPECT_EQ(host.mouse(gauge, 10, 10, 0x4000), -1) << "no wheel on the switch";
    EXPECT_TRUE(host.key_events().empty());
}

TEST_F(StarterSwitch, MouseTableCarriesTheHelpId) {
    ASSERT_TRUE(host.load("mellitt"));
    const unsigned char* table = pointer_at(host.gauge_header("switch"), 0x84);
    // Table rows are 0x34 bytes apart and their kinds run 1, 4, 2, 3, 0. The help id sits in the
    // kind-4 row and the clickable area in the kind-2 row.
    const uint32_t kinds[] = {1, 4, 2, 3, 0};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(u32_at(table + i * 0x34, 0), kinds[i]);
    EXPECT_EQ(u32_at(table + 0x34, 0x18), 12960u);
    EXPECT_EQ(pointer_at(table + 0x34, 0x24), nullptr);
    // Row 2 carries the cursor at 0x14, the width at 0x0C and the height at 0x10, the same layout
    // that climb_test checks.
    EXPECT_EQ(s32_at(table + 2 * 0x34, 0x14), 2);
    EXPECT_EQ(s32_at(table + 2 * 0x34, 0x0C), 42);
    EXPECT_EQ(s32_at(table + 2 * 0x34, 0x10), 72);
    // Unlike the climb gauge's header, this one has no pointer at 0x8C.
    EXPECT_EQ(pointer_at(host.gauge_header("switch"), 0x8C), nullptr);
}

TEST(StarterSwitchArt, BitmapSizesAndDepths) {
    // All three bitmaps are 43 × 73, one pixel wider and taller than the 42 × 72 click area.
    for (const int id : {4096, 4112, 4113}) {
        const auto info = module_bitmap("mellitt", id);
        ASSERT_TRUE(info) << id;
        EXPECT_EQ(info->width, 43);
        EXPECT_EQ(info->height, 73);
        EXPECT_EQ(info->bits_per_pixel, 24);
    }
}

}  // namespace
