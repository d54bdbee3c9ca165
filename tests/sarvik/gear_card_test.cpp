// The gear card: three bars placed by values on a scale of 0 to 16383.
#include "tests/support/gauge_test.h"

namespace {

using namespace gauge_test;

// No fixture setup of its own; each test loads and places the gauge itself.
class GearCard : public GaugeTest {};

// Chain order: card, then the bars under "G", "F" and "S".
struct bar {
    // Position of the bar in the element chain; 0 is the card.
    size_t index;
    int32_t x;
    uint32_t token;
};
// The bars stand at x 18, 10 and 2, each reading its own token.
constexpr bar bars[] = {{1, 18, 333}, {2, 10, 329}, {3, 2, 326}};

TEST_F(GearCard, BarsFollowTheirOwnValues) {
    const int card = load_and_place("sarvik", "wheelbox");
    const struct {
        double value;
        // The expected y is 100 - value / 16383 × 100, with no clamping: 32766 gives -100 and
        // -16383 gives 200.
        double y;
    } cases[] = {{0.0, 100.0},  {16383.0, 0.0},   {8191.5, 50.0}, {32766.0, -100.0}, {-16383.0, 200.0},
                 // Multiplied first, then divided: v / 16383 * 100 gives ...622.
                 {12345.0, 24.647500457791608}};
    for (const auto& c : cases) {
        // All three bars get the same value, so each must produce the same y.
        for (const bar& b : bars) host.set_var(b.token, c.value);
        host.update(card);
        for (const bar& b : bars) {
            const auto& e = host.element(card, b.index);
            EXPECT_EQ(e.kind, 5u);
            EXPECT_EQ(e.x, b.x);
            EXPECT_EQ(e.y, 8);
            // The x result is fixed at 1.0 whatever the value.
            EXPECT_EQ(e.x_result, 1.0);
            EXPECT_EQ(e.y_result, c.y) << "token " << b.token << " value " << c.value;
        }
    }
    // Each bar reads only its own token.
    host.set_var(333, 16383.0);
    // Three different values at once show whether any bar reads another bar's token.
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
        // Every bar draws bitmap 8192, which BitmapSizesAndDepths checks is 6 × 65.
        EXPECT_EQ(u32_at(e, 0x04), 8192u);
        EXPECT_EQ(u32_at(e, 0x4C), 0u) << "no x variable";
        EXPECT_EQ(u32_at(e, 0x8C), b.token);
        // All three bars point to the same block at 0x38 and to the same pointers at 0x144 and
        // 0x14C.
        EXPECT_EQ(pointer_at(e, 0x38), pointer_at(first, 0x38));
        EXPECT_EQ(pointer_at(e, 0x144), pointer_at(first, 0x144));
        EXPECT_EQ(pointer_at(e, 0x14C), pointer_at(first, 0x14C));
    }
    const unsigned char* failures = pointer_at(first, 0x38);
    // The shared block holds the 32-bit words 12, 1, 0 and 0.
    EXPECT_EQ(u32_at(failures, 0), 12u);
    EXPECT_EQ(u32_at(failures, 4), 1u);
    EXPECT_EQ(u32_at(failures, 8), 0u);
    EXPECT_EQ(u32_at(failures, 12), 0u);
    // The card itself has no such block and draws bitmap 4096.
    EXPECT_EQ(pointer_at(host.element(card, 0).record, 0x38), nullptr);
    EXPECT_EQ(u32_at(host.element(card, 0).record, 0x04), 4096u);
}

TEST_F(GearCard, CallbackAndMouseTableDoNothing) {
    const int card = load_and_place("sarvik", "wheelbox");
    // Calls every service number from -1 to 9 once, then clicks and turns the wheel both ways at
    // 5, 20. No call may send a key event or make a lookup.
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

// The card: mid-grey ground, white letters only in rows 1 to 6, and a dark
// slot under each letter for its bar.
TEST(GearCardArt, CardLettersAndSlots) {
    // An unreadable bitmap comes back 0 × 0, so the size is asserted before at() indexes the
    // pixels.
    const bitmap_pixels card = module_pixels("sarvik", 4096);
    ASSERT_EQ(card.width, 26);
    ASSERT_EQ(card.height, 44);
    const pixel ground{64, 64, 64}, slot{24, 24, 24}, white{255, 255, 255};
    int letter_pixels[3] = {};
    std::string first_wrong;
    for (int32_t y = 0; y < card.height; ++y) {
        for (int32_t x = 0; x < card.width; ++x) {
            // (x - 2) % 8 is 0 to 5 for x = 2 to 7, 6 and 7 for the gaps at x = 8 and 9, and 0
            // again at x = 10.
            const bool under_letter = x >= 2 && x <= 23 && (x - 2) % 8 <= 5;  // columns 2-7, 10-15, 18-23
            const pixel seen = card.at(x, y);
            bool right;
            // A slot pixel must have the slot colour, so white there counts as wrong.
            if (under_letter && y >= 8 && y <= 40) {
                right = seen == slot;
            } else if (seen == white) {
                right = under_letter && y >= 1 && y <= 6;
                // (x - 2) / 8 names the letter: x = 23 gives 21 / 8 = 2.
                if (right) ++letter_pixels[(x - 2) / 8];
            } else {
                right = seen == ground;
            }
            // Only the first wrong pixel is kept, which keeps the failure message short, but the
            // whole picture is still scanned.
            if (!right && first_wrong.empty()) first_wrong = std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(first_wrong, "");
    // Each of the three letters needs more than 8 white pixels.
    for (const int count : letter_pixels) EXPECT_GT(count, 8);
}

// The bar: a green stripe in columns 3 to 5 of its upper half on near-black;
// no green below.
TEST(GearCardArt, BarStripe) {
    const bitmap_pixels bar = module_pixels("sarvik", 8192);
    ASSERT_EQ(bar.width, 6);
    ASSERT_EQ(bar.height, 65);
    const pixel green{0, 255, 0}, near_black{8, 8, 8};
    for (int32_t y = 0; y < bar.height; ++y) {
        for (int32_t x = 0; x < bar.width; ++x) {
            const pixel seen = bar.at(x, y);
            // Rows 0 to 31 must show green in columns 3 to 5 and near-black in 0 to 2; below them
            // any colour but green passes.
            if (y <= 31) {
                EXPECT_EQ(seen, x >= 3 ? green : near_black) << x << "," << y;
            } else {
                EXPECT_NE(seen, green) << x << "," << y;
            }
        }
    }
}

TEST_F(GearCard, GoldenScenario) {
    // Runs tests/sarvik/gear_card.scn and compares its transcript with gear_card.out.
    expect_golden_scenario("tests/sarvik", "gear_card");
}

}  // namespace
