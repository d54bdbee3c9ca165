// The records the host reads, by raw offset: Linkage, the three gauge
// headers, every element of every tree, the mouse tables and the bitmaps.
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gauge_test.h"

namespace {

using gauge_test::f64_at;
using gauge_test::pointer_at;
using gauge_test::s32_at;
using gauge_test::u32_at;

// One expected child of a gauge tree; check_tree compares kind, bitmap and position itself and
// hands the rest to check_string or check_icon by kind.
struct expected_element {
    uint32_t kind;  // 2 string, 4 icon
    // Read as signed; every element built by readout() carries -1 here, while icons name a bitmap
    // resource id from the bitmap table below.
    int32_t bitmap;
    int32_t x, y;
    uint32_t token;
    // Stored at element offset 0x6C and checked only for strings; in the main tree only
    // readout(76, 4, 73, 2) sets it.
    uint32_t second_token = 0;
    // Compared with the value at offset 0x88 by check_icon; the string checks ignore it.
    uint32_t image_count = 0;  // icons
};

// check_tree calls check_string only for string_kind and sends every other kind to check_icon.
constexpr uint32_t string_kind = 2, icon_kind = 4;

// Leaves image_count at its default zero; readout(4, 30, 386) means a string at x 4, y 30 with
// token 386 and no second token.
expected_element readout(int32_t x, int32_t y, uint32_t token, uint32_t second_token = 0) {
    return {string_kind, -1, x, y, token, second_token};
}

// Children in the order the root's list holds them, which is not sorted by position: the 9 x 9
// icon first, then sixty readouts, then three icons with image_count 2, whose bitmaps 8192, 8448
// and 9216 each have the next id (8193, 8449, 9217) in the bitmap table too.
const std::vector<expected_element> main_display_tree = {
    {icon_kind, 8704, 201, 70, 67, 0, 1},
    readout(4, 30, 386), readout(4, 69, 786), readout(4, 82, 782), readout(4, 95, 784),
    readout(4, 108, 787), readout(4, 121, 783), readout(4, 134, 785), readout(4, 43, 421),
    readout(4, 56, 789), readout(76, 147, 790), readout(76, 82, 79), readout(76, 4, 73, 2),
    readout(76, 56, 61), readout(76, 69, 61), readout(76, 17, 84), readout(76, 121, 84),
    readout(76, 108, 80), readout(76, 43, 64), readout(4, 17, 351), readout(76, 30, 65),
    readout(76, 95, 77), readout(156, 4, 558), readout(156, 17, 393), readout(156, 30, 391),
    readout(156, 43, 390), readout(156, 56, 402), readout(156, 108, 702), readout(156, 95, 703),
    readout(156, 82, 700), readout(156, 69, 404), readout(156, 134, 626), readout(156, 147, 627),
    readout(156, 121, 633), readout(290, 134, 624), readout(290, 147, 625), readout(232, 4, 568),
    readout(232, 17, 432), readout(232, 30, 430), readout(232, 43, 429), readout(232, 56, 441),
    readout(232, 108, 710), readout(232, 95, 711), readout(232, 82, 708), readout(232, 69, 443),
    readout(232, 134, 645), readout(232, 147, 646), readout(232, 121, 652), readout(4, 4, 1),
    readout(290, 108, 342), readout(290, 121, 341), readout(76, 134, 789), readout(290, 56, 416),
    readout(290, 69, 418), readout(290, 4, 417), readout(290, 17, 415), readout(290, 82, 732),
    readout(290, 95, 753), readout(4, 147, 795), readout(290, 30, 630), readout(290, 43, 567),
    {icon_kind, 8192, 51, 4, 1, 0, 2},
    {icon_kind, 8448, 63, 4, 1, 0, 2},
    {icon_kind, 9216, 121, 56, 1, 0, 2},
};

// One readout per token at x 4, stepping 13 pixels down from y 4, so six tokens land at y 4, 17,
// 30, 43, 56 and 69.
std::vector<expected_element> column(const std::vector<uint32_t>& tokens) {
    std::vector<expected_element> elements;
    for (size_t k = 0; k < tokens.size(); ++k) elements.push_back(readout(4, 4 + 13 * static_cast<int32_t>(k), tokens[k]));
    return elements;
}

// One 0x34-byte mouse record; callback states only whether the pointer at offset 0x24 is set, not
// where it points.
struct expected_mouse {
    uint32_t kind;
    int32_t x, y, width, height;
    int32_t cursor;
    uint32_t flags;
    bool callback;
};

// The kind 2 records are the only ones with cursor 5, flags 0x20000000 and a callback; the first
// two start at the same coordinates as the icons at (51, 4) and (121, 56), and a kind 0 record
// ends the list.
const std::vector<expected_mouse> main_display_mouse = {
    {1, 0, 0, 0, 0, -1, 0, false},
    {1, 4, 4, 44, 12, -1, 0, false},
    {3, 0, 0, 0, 0, -1, 0, false},
    {2, 51, 4, 10, 12, 5, 0x20000000, true},
    {2, 121, 56, 20, 12, 5, 0x20000000, true},
    {2, 335, 147, 20, 12, 5, 0x20000000, true},
    {3, 0, 0, 0, 0, -1, 0, false},
    {0, 0, 0, 0, 0, -1, 0, false},
};

// The auxiliary gauges keep just the kind 1, 3 and 0 records of the main table, none with a
// callback.
const std::vector<expected_mouse> no_click_areas = {
    {1, 0, 0, 0, 0, -1, 0, false},
    {3, 0, 0, 0, 0, -1, 0, false},
    {0, 0, 0, 0, 0, -1, 0, false},
};

// Checks the half-open range [from, to); an empty or reversed range holds no bytes and so yields
// true.
bool all_zero(const unsigned char* record, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (record[i] != 0) return false;
    return true;
}

// Checks a readout element past the shared part: its three token slots, fixed field values, the
// font block, and that every byte the module leaves alone is still zero.
void check_string(const unsigned char* e, const expected_element& want) {
    EXPECT_EQ(u32_at(e, 0x4C), want.token);
    EXPECT_EQ(u32_at(e, 0x6C), want.second_token);
    EXPECT_EQ(u32_at(e, 0x8C), 0u);
    EXPECT_EQ(u32_at(e, 0x40), 0x6u);
    EXPECT_EQ(u32_at(e, 0xF4), 44u);
    EXPECT_EQ(u32_at(e, 0xF8), 11u);
    EXPECT_EQ(u32_at(e, 0x10C), 0x00FF00u);
    EXPECT_EQ(u32_at(e, 0x110), 0u);
    EXPECT_EQ(u32_at(e, 0x114), 0x5C5C5Cu);
    char font[32];
    // Copied into a local buffer so strnlen stops at 32 bytes even when the field holds no NUL.
    std::memcpy(font, e + 0x150, sizeof font);
    EXPECT_EQ(std::string(font, strnlen(font, sizeof font)), "Courier New");
    // "Courier New" has 11 characters, so bytes 0x15B up to 0x170, the rest of the 32-byte field,
    // must all be zero.
    EXPECT_TRUE(all_zero(e, 0x150 + 11, 0x170)) << "font name not NUL-filled";
    EXPECT_EQ(u32_at(e, 0x170), 400u);
    EXPECT_EQ(u32_at(e, 0x174), 1u);
    EXPECT_EQ(u32_at(e, 0x178), 0x25u);
    EXPECT_EQ(u32_at(e, 0x17C), 5u);
    // The pointer at 0x194 must be set; the gap list below resumes at 0x19C, right after its eight
    // bytes.
    EXPECT_NE(pointer_at(e, 0x194), nullptr);

    // What the host owns starts zero: each variable after its token, the
    // text pointer and the gaps between the fields the module fills.
    for (size_t variable = 0x4C; variable < 0xAC; variable += 0x20)
        EXPECT_TRUE(all_zero(e, variable + 0x04, variable + 0x20)) << "variable at " << variable;
    EXPECT_EQ(pointer_at(e, 0xE4), nullptr);
    // Half-open ranges between the checked fields, e.g. {0xAC, 0xE4} runs from the end of the
    // third token slot (0x8C + 0x20) to the text pointer, and {0x180, 0x194} from just after the
    // value at 0x17C to the pointer at 0x194.
    const std::pair<size_t, size_t> gaps[] = {{0xAC, 0xE4}, {0xEC, 0xF4},   {0xFC, 0x10C},
                                              {0x118, 0x150}, {0x180, 0x194}, {0x19C, 0x1A4}};
    for (const auto& [from, to] : gaps) EXPECT_TRUE(all_zero(e, from, to)) << "gap at " << from;
}

// Icons are checked only at these five offsets, with no zero-gap scan like the one strings get.
void check_icon(const unsigned char* e, const expected_element& want) {
    EXPECT_EQ(u32_at(e, 0x4C), want.token);
    EXPECT_EQ(u32_at(e, 0x40), 0x3u);
    EXPECT_EQ(u32_at(e, 0x74), 3u);
    EXPECT_EQ(u32_at(e, 0x88), want.image_count);
    EXPECT_NE(pointer_at(e, 0xA4), nullptr);
}

// The root and its flat list of children, each pointing back to `header`.
void check_tree(const unsigned char* header, int32_t face_bitmap, const std::vector<expected_element>& children) {
    // The header's pointer at 0x0C leads to a slot whose first entry is the root, hence the double
    // read; the ASSERT_NE lines return from this helper only, so the calling test goes on to its
    // next check.
    const unsigned char* root = pointer_at(pointer_at(header, 0x0C), 0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(u32_at(root, 0x00), 0u);
    EXPECT_EQ(s32_at(root, 0x04), face_bitmap);
    EXPECT_EQ(s32_at(root, 0x08), 0);
    EXPECT_EQ(s32_at(root, 0x0C), 0);
    // The root and every child point back at the header passed in, so a tree hung under the wrong
    // gauge fails here.
    EXPECT_EQ(pointer_at(root, 0x20), header);
    EXPECT_EQ(pointer_at(root, 0x38), nullptr);
    EXPECT_EQ(u32_at(root, 0x40), 0x1u);
    // Offset 0x30 holds the children as an array of 8-byte pointers, ended by a null entry that
    // the last check reads.
    const unsigned char* list = pointer_at(root, 0x30);
    ASSERT_NE(list, nullptr);
    for (size_t i = 0; i < children.size(); ++i) {
        // Failure messages number children from 1, so child 1 is children[0].
        SCOPED_TRACE("child " + std::to_string(i + 1));
        const unsigned char* e = pointer_at(list, i * 8);
        ASSERT_NE(e, nullptr);
        const expected_element& want = children[i];
        EXPECT_EQ(u32_at(e, 0x00), want.kind);
        EXPECT_EQ(s32_at(e, 0x04), want.bitmap);
        EXPECT_EQ(s32_at(e, 0x08), want.x);
        EXPECT_EQ(s32_at(e, 0x0C), want.y);
        // Bytes 0x10 to 0x1F lie between the position and the back pointer and must be zero for
        // both kinds.
        EXPECT_TRUE(all_zero(e, 0x10, 0x20));
        EXPECT_EQ(pointer_at(e, 0x20), header);
        EXPECT_EQ(pointer_at(e, 0x28), nullptr);
        EXPECT_EQ(pointer_at(e, 0x30), nullptr);
        EXPECT_EQ(pointer_at(e, 0x38), nullptr);
        EXPECT_EQ(u32_at(e, 0x44), 0u);
        EXPECT_EQ(u32_at(e, 0x48), 0u);
        if (want.kind == string_kind)
            check_string(e, want);
        else
            check_icon(e, want);
    }
    // The entry after the last expected child must be null, so an extra child fails here.
    EXPECT_EQ(pointer_at(list, children.size() * 8), nullptr);
}

void check_mouse_table(const unsigned char* header, const std::vector<expected_mouse>& records) {
    // Unlike the tree, the mouse table is one contiguous array of 0x34-byte records reached
    // through the pointer at 0x84, read for exactly records.size() entries.
    const unsigned char* table = pointer_at(header, 0x84);
    ASSERT_NE(table, nullptr);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("mouse record " + std::to_string(i + 1));
        const unsigned char* r = table + i * 0x34;
        const expected_mouse& want = records[i];
        EXPECT_EQ(u32_at(r, 0x00), want.kind);
        EXPECT_EQ(s32_at(r, 0x04), want.x);
        EXPECT_EQ(s32_at(r, 0x08), want.y);
        EXPECT_EQ(s32_at(r, 0x0C), want.width);
        EXPECT_EQ(s32_at(r, 0x10), want.height);
        EXPECT_EQ(s32_at(r, 0x14), want.cursor);
        EXPECT_EQ(u32_at(r, 0x18), 0u);
        EXPECT_EQ(u32_at(r, 0x1C), want.flags);
        EXPECT_EQ(u32_at(r, 0x20), 0u);
        // Only presence is compared; the 8-byte pointer spans 0x24 to 0x2C and the bytes after it
        // must be zero.
        EXPECT_EQ(pointer_at(r, 0x24) != nullptr, want.callback);
        EXPECT_TRUE(all_zero(r, 0x2C, 0x34));
    }
}

// Fields common to every gauge header; the name is compared as a NUL-terminated string through the
// pointer at 0x04.
void check_header(const unsigned char* header, const char* name, uint32_t width) {
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(u32_at(header, 0x00), 0x320u);
    EXPECT_STREQ(reinterpret_cast<const char*>(pointer_at(header, 0x04)), name);
    // Steps 8 bytes from 0x14 to 0x44 inclusive, so seven routine pointers must all be set.
    for (size_t routine = 0x14; routine <= 0x44; routine += 8) EXPECT_NE(pointer_at(header, routine), nullptr);
    EXPECT_EQ(u32_at(header, 0x54), width);
    EXPECT_EQ(u32_at(header, 0x58), 0u);
    EXPECT_EQ(pointer_at(header, 0x8C), nullptr);
}

using RecordsTest = gauge_test::GaugeTest;

TEST_F(RecordsTest, LinkageListsTheThreeGaugesInOrder) {
    ASSERT_TRUE(host.load("velmora"));
    const unsigned char* linkage = host.linkage();
    EXPECT_EQ(u32_at(linkage, 0x00), 0x13u);
    EXPECT_NE(pointer_at(linkage, 0x04), nullptr);
    EXPECT_NE(pointer_at(linkage, 0x0C), nullptr);
    EXPECT_EQ(u32_at(linkage, 0x14), 0u);
    EXPECT_EQ(u32_at(linkage, 0x18), 0u);
    EXPECT_EQ(u32_at(linkage, 0x1C), 0x900u);
    // Compared in order, so swapping two gauges fails here even when all three are present.
    EXPECT_EQ(host.gauge_names(), (std::vector<std::string>{"main_display", "fsx_accel", "bus_volts"}));
    // 0x20 + 3 * 8 is the slot after three 8-byte entries starting at 0x20; it must be null to end
    // the list.
    EXPECT_EQ(pointer_at(linkage, 0x20 + 3 * 8), nullptr);
    // The import table is checked only at its first word, the word at 12 and the pointer at 16.
    const unsigned char* imports = host.import_table();
    EXPECT_EQ(u32_at(imports, 0), 0x0Fu);
    EXPECT_EQ(u32_at(imports, 12), 0u);
    EXPECT_EQ(pointer_at(imports, 16), nullptr);
}

TEST_F(RecordsTest, MainDisplayTreeAndMouseTable) {
    ASSERT_TRUE(host.load("velmora"));
    const unsigned char* header = host.gauge_header("main_display");
    check_header(header, "main_display", 364);
    // main_display's face is bitmap 4096, the only 24-bit bitmap in the bitmap table.
    check_tree(header, 4096, main_display_tree);
    check_mouse_table(header, main_display_mouse);
}

TEST_F(RecordsTest, AuxiliaryGaugesTreesAndMouseTables) {
    ASSERT_TRUE(host.load("velmora"));
    const unsigned char* fsx_accel = host.gauge_header("fsx_accel");
    check_header(fsx_accel, "fsx_accel", 77);
    // Each auxiliary face bitmap is 77 pixels wide, the width its header carries; the two trees
    // differ only in their tokens.
    check_tree(fsx_accel, 5632, column({1011, 1014, 1006, 1007, 1009, 952}));
    check_mouse_table(fsx_accel, no_click_areas);

    const unsigned char* bus_volts = host.gauge_header("bus_volts");
    check_header(bus_volts, "bus_volts", 77);
    check_tree(bus_volts, 4608, column({752, 753, 755, 757, 759, 761}));
    check_mouse_table(bus_volts, no_click_areas);
}

TEST(VelmoraBitmaps, SizesAndDepths) {
    struct expected_bitmap {
        int resource_id, width, height, bits;
    };
    // Every bitmap id named by a tree appears here, plus 8193, 8449 and 9217; an empty optional
    // from module_bitmap makes ASSERT_TRUE end the test at that id.
    const expected_bitmap bitmaps[] = {
        {4096, 363, 163, 24}, {4608, 77, 85, 8},  {5632, 77, 85, 8},  {8192, 10, 12, 8}, {8193, 10, 12, 8},
        {8448, 10, 12, 8},    {8449, 10, 12, 8},  {8704, 9, 9, 8},    {9216, 26, 12, 8}, {9217, 26, 12, 8},
    };
    for (const expected_bitmap& want : bitmaps) {
        const auto info = gauge_test::module_bitmap("velmora", want.resource_id);
        ASSERT_TRUE(info.has_value()) << want.resource_id;
        EXPECT_EQ(info->width, want.width) << want.resource_id;
        EXPECT_EQ(info->height, want.height) << want.resource_id;
        EXPECT_EQ(info->bits_per_pixel, want.bits) << want.resource_id;
    }
}

// ---------------------------------------------------------------- bitmap pixels

using gauge_test::pixel;

// black_pixel marks the main face's outer edges and white_pixel its outlines and labels.
constexpr pixel black_pixel{0, 0, 0}, white_pixel{255, 255, 255};

// Checks every pixel of a bitmap: `expected` gives its one colour, or
// nullopt where a label may ink it with `ink` over `field`.
template <typename Expected>
void check_pixels(int resource_id, int32_t width, int32_t height, pixel field, pixel ink, Expected expected) {
    SCOPED_TRACE("bitmap " + std::to_string(resource_id));
    const gauge_test::bitmap_pixels picture = gauge_test::module_pixels("velmora", resource_id);
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    // Counts every mismatch but reports only the first five by position, so a wholly wrong bitmap
    // gives five lines and one total instead of thousands of failures.
    size_t wrong = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const std::optional<pixel> want = expected(x, y);
            const pixel got = picture.at(x, y);
            // A pixel with a fixed expectation must match it exactly; a nullopt pixel may be
            // either field or ink, so a label's exact glyph shape is not pinned down.
            const bool fits = want ? got == *want : got == field || got == ink;
            if (!fits && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0u);
}

// The number of `ink` pixels in a box of a bitmap.
size_t inked(const gauge_test::bitmap_pixels& picture, int32_t left, int32_t top, int32_t right, int32_t bottom,
             pixel ink) {
    // Both corners are inclusive, so (0, 0, 25, 11) covers all 26 x 12 pixels of a speed label.
    size_t count = 0;
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) count += picture.at(x, y) == ink;
    return count;
}

bool in_play_symbol(int32_t x, int32_t y) {
    // A wedge over rows 2 to 9 whose width grows from 3 to 6 and shrinks back; for y = 5,
    // widths[3] is 6, so columns 2 to 7 are inside.
    constexpr int32_t widths[] = {3, 4, 5, 6, 6, 5, 4, 3};  // rows 2 to 9, from column 2
    return y >= 2 && y <= 9 && x >= 2 && x < 2 + widths[y - 2];
}

// Two bars two columns wide, at columns 2-3 and 6-7, over rows 2 to 9.
bool in_pause_symbol(int32_t x, int32_t y) { return y >= 2 && y <= 9 && (x == 2 || x == 3 || x == 6 || x == 7); }

TEST(VelmoraBitmaps, RecorderIconsPixelByPixel) {
    const pixel green{0, 255, 0}, dark_green{0, 128, 0}, red{255, 0, 0}, dark_red{128, 0, 0};
    // Each shape comes in two colourings, so 8192 and 8193 differ only in colours, as do 8448 and
    // 8449.
    const struct {
        int resource_id;
        pixel field, symbol;
        bool (*in_symbol)(int32_t x, int32_t y);
    } icons[] = {
        {8192, green, dark_green, in_play_symbol},  {8193, red, dark_red, in_play_symbol},
        {8448, green, dark_green, in_pause_symbol}, {8449, red, dark_red, in_pause_symbol},
    };
    // The lambda never returns nullopt, so every pixel must be exactly the field or the symbol
    // colour where the shape function says.
    for (const auto& icon : icons)
        check_pixels(icon.resource_id, 10, 12, icon.field, icon.symbol,
                     [&](int32_t x, int32_t y) { return icon.in_symbol(x, y) ? icon.symbol : icon.field; });
}

// A disc that touches every edge of its 9 x 9 square, grey in the corners.
TEST(VelmoraBitmaps, StallLightIsARedDiscOnGreyCorners) {
    const pixel red{255, 0, 0}, grey{96, 96, 96};
    const gauge_test::bitmap_pixels light = gauge_test::module_pixels("velmora", 8704);
    ASSERT_EQ(light.width, 9);
    ASSERT_EQ(light.height, 9);
    // Every pixel is red or grey and equals its mirror across both centre lines, so one quadrant
    // fixes the rest.
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            const pixel p = light.at(x, y);
            EXPECT_TRUE(p == red || p == grey) << x << ", " << y;
            EXPECT_EQ(p, light.at(8 - x, y)) << x << ", " << y;
            EXPECT_EQ(p, light.at(x, 8 - y)) << x << ", " << y;
        }
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 0}, {0, 8}, {8, 8}}) EXPECT_EQ(light.at(x, y), grey);
    // The centre and the four edge midpoints are red, which makes the disc reach every edge.
    for (const auto& [x, y] : {std::pair{4, 4}, {4, 0}, {0, 4}, {8, 4}, {4, 8}}) EXPECT_EQ(light.at(x, y), red);
}

// "Ktas" and "Tas" in white on the face's field; the longer word inks more.
TEST(VelmoraBitmaps, SpeedUnitLabelsAreWhiteOnTheField) {
    const pixel field{64, 64, 64};
    // Returns nullopt everywhere, so check_pixels only requires each pixel to be the field or
    // white.
    const auto ink_anywhere = [](int32_t, int32_t) -> std::optional<pixel> { return std::nullopt; };
    for (int id : {9216, 9217}) check_pixels(id, 26, 12, field, white_pixel, ink_anywhere);
    const auto knots = gauge_test::module_pixels("velmora", 9216), plain = gauge_test::module_pixels("velmora", 9217);
    ASSERT_EQ(knots.width, 26);
    ASSERT_EQ(plain.width, 26);
    EXPECT_GT(inked(plain, 0, 0, 25, 11, white_pixel), 0u);
    // Both labels must carry some ink, and 9216 strictly more white pixels than 9217.
    EXPECT_GT(inked(knots, 0, 0, 25, 11, white_pixel), inked(plain, 0, 0, 25, 11, white_pixel));
}

// The main face: black top, left and bottom edges, a dark right edge, sixty
// white-outlined boxes sharing their outline rows, and white labels only in
// the rows of the boxes to their left; the rest is the field.
TEST(VelmoraBitmaps, MainFaceBoxGrid) {
    // field fills the space outside the boxes; box fills their insides and the right-hand column.
    const pixel field{64, 64, 64}, box{33, 33, 33};
    // Each box column spans 46 pixels, from left to left + 45; with outline rows every 13 pixels
    // from y 3 to 159, each column holds twelve boxes, sixty in all.
    constexpr int32_t box_lefts[] = {3, 75, 155, 231, 289};
    // Label columns right of the boxes: x range and the first labelled row.
    const struct {
        // first_row 1 for the leftmost column means its label area starts below the first box, so
        // rows 4 to 15 there stay plain field.
        int32_t left, right, first_row;
    } label_columns[] = {{49, 74, 1}, {121, 154, 0}, {201, 230, 0}, {335, 361, 0}};
    const auto expected = [&](int32_t x, int32_t y) -> std::optional<pixel> {
        // Checked first, so rows 0 and 162 in this column take the box colour rather than black.
        if (x == 362) return box;  // the whole right column
        if (y == 0 || y == 162 || x == 0) return black_pixel;
        // Outline rows are y = 3, 16, 29, ... 159, shared between vertically adjacent boxes.
        const bool outline_row = y >= 3 && y <= 159 && (y - 3) % 13 == 0;
        for (int32_t left : box_lefts)
            if (x >= left && x <= left + 45 && y >= 3 && y <= 159)
                return x == left || x == left + 45 || outline_row ? white_pixel : box;
        for (const auto& labels : label_columns)
            if (x >= labels.left && x <= labels.right && y > 3 + 13 * labels.first_row && y < 159 && !outline_row)
                return std::nullopt;
        return field;
    };
    check_pixels(4096, 363, 163, field, white_pixel, expected);

    const gauge_test::bitmap_pixels face = gauge_test::module_pixels("velmora", 4096);
    ASSERT_EQ(face.width, 363);
    // Each labelled row must hold some white: row r covers y 4 + 13r to 15 + 13r, the twelve rows
    // between outlines, e.g. row 2 gives y 30 to 41.
    for (const auto& labels : label_columns)
        for (int32_t row = labels.first_row; row < 12; ++row)
            EXPECT_GT(inked(face, labels.left, 4 + 13 * row, labels.right, 15 + 13 * row, white_pixel), 0u)
                << "no label right of the box at " << labels.left << ", row " << row;
}

// fsx_accel's and bus_volts's faces: a frame, one column of six boxes and a
// label beside each, in two colours; they differ only in their labels.
TEST(VelmoraBitmaps, AuxiliaryFacesLayout) {
    // The two colours both auxiliary faces use, different from the main face's.
    const pixel field{33, 33, 33}, ink{239, 239, 239};
    const auto expected = [&](int32_t x, int32_t y) -> std::optional<pixel> {
        if (x == 0 || x == 76 || y == 0 || y == 84) return ink;
        // One box column from x 3 to 48 with outline rows at y 3, 16, ... 81, which makes six
        // boxes.
        if (x >= 3 && x <= 48 && y >= 3 && y <= 81)
            return x == 3 || x == 48 || (y - 3) % 13 == 0 ? ink : field;
        // Label bands are eight rows tall, y 6 to 13 for the first up to 71 to 78 for the sixth
        // (13 + 13 * 5 = 78); the test y >= 6 keeps the remainder non-negative.
        if (x >= 50 && x <= 74 && y >= 6 && (y - 6) % 13 <= 7 && y <= 13 + 13 * 5) return std::nullopt;
        return field;
    };
    // One expectation serves both faces, since they may differ only inside the label bands.
    check_pixels(5632, 77, 85, field, ink, expected);
    check_pixels(4608, 77, 85, field, ink, expected);

    const auto accel = gauge_test::module_pixels("velmora", 5632), volts = gauge_test::module_pixels("velmora", 4608);
    ASSERT_EQ(accel.width, 77);
    ASSERT_EQ(volts.width, 77);
    for (int32_t row = 0; row < 6; ++row) {
        SCOPED_TRACE("label " + std::to_string(row + 1));
        const int32_t top = 6 + 13 * row, bottom = top + 7;
        EXPECT_GT(inked(accel, 50, top, 74, bottom, ink), 0u);
        EXPECT_GT(inked(volts, 50, top, 74, bottom, ink), 0u);
        bool same = true;
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = 50; x <= 74; ++x) same = same && accel.at(x, y) == volts.at(x, y);
        // Each band must differ somewhere between the two faces, so one label image used on both
        // fails.
        EXPECT_FALSE(same);
    }
}

}  // namespace
