// The gear card: three bars placed by values on a scale of 0 to 16383.
#include "tests/support/gauge_test.h"

namespace {

using namespace gauge_test;

class GearCard : public GaugeTest {};

// Chain order: card, then the bars under "G", "F" and "S".
struct bar {
    size_t index;
    int32_t x;
    uint32_t token;
};
constexpr bar bars[] = {{1, 18, 333}, {2, 10, 329}, {3, 2, 326}};

TEST_F(GearCard, BarsFollowTheirOwnValues) {
    const int card = load_and_place("sarvik", "wheelbox");
    const struct {
        double value;
        double y;
    } cases[] = {{0.0, 100.0}, {16383.0, 0.0}, {8191.5, 50.0}, {32766.0, -100.0}, {-16383.0, 200.0}};
    for (const auto& c : cases) {
        for (const bar& b : bars) host.set_var(b.token, c.value);
        host.update(card);
        for (const bar& b : bars) {
            const auto& e = host.element(card, b.index);
            EXPECT_EQ(e.kind, 5u);
            EXPECT_EQ(e.x, b.x);
            EXPECT_EQ(e.y, 8);
            EXPECT_EQ(e.x_result, 1.0);
            EXPECT_DOUBLE_EQ(e.y_result, c.y) << "token " << b.token << " value " << c.value;
        }
    }
    // Each bar reads only its own token.
    host.set_var(333, 16383.0);
    host.set_var(329, 0.0);
    host.set_var(326, 8191.5);
    host.update(card);
    EXPECT_EQ(host.element(card, 1).y_result, 0.0);
    EXPECT_EQ(host.element(card, 2).y_result, 100.0);
    EXPECT_EQ(host.element(card, 3).y_result, 50.0);
}

TEST_F(GearCard, BarsShareCallbacksAndFailureRecord) {
    const int card = load_and_place("sarvik", "wheelbox");
    const unsigned char* first = host.element(card, 1).record;
    for (const bar& b : bars) {
        const unsigned char* e = host.element(card, b.index).record;
        EXPECT_EQ(u32_at(e, 0x04), 8192u);
        EXPECT_EQ(u32_at(e, 0x4C), 0u) << "no x variable";
        EXPECT_EQ(u32_at(e, 0x8C), b.token);
        EXPECT_EQ(pointer_at(e, 0x38), pointer_at(first, 0x38));
        EXPECT_EQ(pointer_at(e, 0x144), pointer_at(first, 0x144));
        EXPECT_EQ(pointer_at(e, 0x14C), pointer_at(first, 0x14C));
    }
    const unsigned char* failures = pointer_at(first, 0x38);
    EXPECT_EQ(u32_at(failures, 0), 12u);
    EXPECT_EQ(u32_at(failures, 4), 1u);
    EXPECT_EQ(u32_at(failures, 8), 0u);
    EXPECT_EQ(u32_at(failures, 12), 0u);
    EXPECT_EQ(pointer_at(host.element(card, 0).record, 0x38), nullptr);
    EXPECT_EQ(u32_at(host.element(card, 0).record, 0x04), 4096u);
}

TEST_F(GearCard, CallbackAndMouseTableDoNothing) {
    const int card = load_and_place("sarvik", "wheelbox");
    for (int32_t service = -1; service <= 9; ++service) host.call_gauge_callback(card, service);
    for (const uint32_t flags : {0x20000000u, 0x4000u, 0x2000u}) EXPECT_EQ(host.mouse(card, 5, 20, flags), -1);
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_TRUE(host.lookups().empty());
}

TEST(GearCardArt, BitmapSizesAndDepths) {
    const struct {
        int id, width, height, bits;
    } bitmaps[] = {{4096, 26, 44, 8}, {8192, 6, 65, 8}};
    for (const auto& b : bitmaps) {
        const auto info = module_bitmap("sarvik", b.id);
        ASSERT_TRUE(info) << b.id;
        EXPECT_EQ(info->width, b.width);
        EXPECT_EQ(info->height, b.height);
        EXPECT_EQ(info->bits_per_pixel, b.bits);
    }
}

TEST_F(GearCard, GoldenScenario) {
    expect_golden_scenario("tests/sarvik", "gear_card");
}

}  // namespace
