// The fourteen bitmaps: sizes, and pure black (see-through) exactly where
// the elements beneath must show.
#include <functional>
#include <string>
#include <vector>

#include "tests/tavrin/tavrin_test.h"

namespace tavrin_test {
namespace {

using colour = gauge_test::pixel;
using picture = gauge_test::bitmap_pixels;

picture load(int resource_id) {
    return gauge_test::module_pixels("tavrin", resource_id);
}

constexpr colour black{0, 0, 0};
constexpr colour lcd_green{154, 182, 0};
constexpr colour lamp_box{32, 32, 32};

bool in_corner(int x, int y) {
    const int from_left = x, from_right = 599 - x, from_top = y, from_bottom = 599 - y;
    const int across = from_left < from_right ? from_left : from_right;
    const int down = from_top < from_bottom ? from_top : from_bottom;
    return across + down < 69;
}

bool in_window(int x, int y) {
    return x >= 77 && x <= 522 && y >= 146 && y <= 456;
}

// A disc 49 pixels across whose box starts at left, top.
bool in_button(int x, int y) {
    for (const int top : {14, 538}) {
        for (const int left : {101, 171, 241, 311, 381, 451}) {
            const double dx = x + 0.5 - (left + 24.5), dy = y + 0.5 - (top + 24.5);
            if (dx * dx + dy * dy <= 24.5 * 24.5) return true;
        }
    }
    return false;
}

// The pixels that are pure black, listed as they disagree with `expected`.
std::vector<std::string> black_mismatches(const picture& p, const std::function<bool(int, int)>& expected) {
    std::vector<std::string> wrong;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if ((p.at(x, y) == black) != expected(x, y) && wrong.size() < 5) {
                wrong.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return wrong;
}

const int lamp_bitmaps[12] = {5152, 5296, 5184, 5200, 5216, 5280, 5232, 5248, 5344, 5168, 5264, 5312};

TEST(TavrinArt, SizesAndNoBitmapAfterAnyLamp) {
    for (const int id : {5120, 9824}) {
        const auto info = gauge_test::module_bitmap("tavrin", id);
        ASSERT_TRUE(info) << id;
        EXPECT_EQ(info->width, 600);
        EXPECT_EQ(info->height, 600);
        EXPECT_EQ(info->bits_per_pixel, 24);
    }
    for (const int id : lamp_bitmaps) {
        const auto info = gauge_test::module_bitmap("tavrin", id);
        ASSERT_TRUE(info) << id;
        EXPECT_EQ(info->width, 70);
        EXPECT_EQ(info->height, 70);
        EXPECT_EQ(info->bits_per_pixel, 24);
        EXPECT_FALSE(gauge_test::module_bitmap("tavrin", id + 1)) << id + 1;  // image 1 shows nothing
    }
}

// The face is an octagon: black only in the corners, the LCD window green.
TEST(TavrinArt, Face) {
    const picture face = load(5120);
    ASSERT_EQ(face.width, 600);
    EXPECT_EQ(black_mismatches(face, in_corner), std::vector<std::string>{});
    for (const auto& [x, y] : {std::pair{80, 150}, std::pair{519, 453}, std::pair{300, 300}, std::pair{120, 250}}) {
        EXPECT_EQ(face.at(x, y), lcd_green) << x << "," << y;
    }
    EXPECT_NE(face.at(125, 38), face.at(20, 300));  // a button disc on the bezel
}

// The bezel is black exactly over the window, the button discs and the
// corners, and nowhere else.
TEST(TavrinArt, BezelWindows) {
    const picture bezel = load(9824);
    ASSERT_EQ(bezel.width, 600);
    const auto see_through = [](int x, int y) { return in_corner(x, y) || in_window(x, y) || in_button(x, y); };
    EXPECT_EQ(black_mismatches(bezel, see_through), std::vector<std::string>{});
}

// A lit lamp: a dark box with a thin LCD-green margin and green letters,
// with nothing see-through.
TEST(TavrinArt, LitLamps) {
    for (const int id : lamp_bitmaps) {
        SCOPED_TRACE(id);
        const picture lamp = load(id);
        ASSERT_EQ(lamp.width, 70);
        EXPECT_EQ(black_mismatches(lamp, [](int, int) { return false; }), std::vector<std::string>{});
        EXPECT_EQ(lamp.at(0, 0), lcd_green);
        EXPECT_EQ(lamp.at(69, 69), lcd_green);
        EXPECT_EQ(lamp.at(6, 6), lamp_box);
        size_t green_inside = 0;
        for (int y = 6; y < 64; ++y) {
            for (int x = 6; x < 64; ++x) green_inside += lamp.at(x, y) == lcd_green;
        }
        EXPECT_GT(green_inside, 20u);  // the label
    }
}

// Each lit lamp carries its own label: inside the frame its green letters
// lie exactly where the face's unlit box at that lamp has dark letters.
TEST(TavrinArt, LitLampLabelsMatchTheFace) {
    const picture face = load(5120);
    ASSERT_EQ(face.width, 600);
    const int lamp_x[6] = {87, 158, 229, 301, 372, 443}, lamp_y[2] = {159, 370};
    for (size_t i = 0; i < std::size(lamp_bitmaps); ++i) {
        SCOPED_TRACE(lamp_bitmaps[i]);
        const picture lamp = load(lamp_bitmaps[i]);
        ASSERT_EQ(lamp.width, 70);
        const int left = lamp_x[i % 6], top = lamp_y[i / 6];
        std::string first_wrong;
        for (int y = 4; y < 66 && first_wrong.empty(); ++y) {
            for (int x = 4; x < 66 && first_wrong.empty(); ++x) {
                if ((lamp.at(x, y) == lcd_green) != (face.at(left + x, top + y) == lamp_box)) {
                    first_wrong = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(first_wrong, "");
    }
}

}  // namespace
}  // namespace tavrin_test
