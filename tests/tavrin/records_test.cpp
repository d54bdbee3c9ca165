// The records the host reads: Linkage, ImportTable, the gauge header, the
// chain of sixteen elements and the mouse table, read by raw offsets.
#include <cstring>
#include <string>

#include "tests/tavrin/tavrin_test.h"

namespace tavrin_test {
namespace {

using gauge_test::pointer_at;
using gauge_test::s32_at;
using gauge_test::u32_at;

// Checks the half-open byte range [from, to); an empty range (from >= to) gives true.
bool all_zero(const unsigned char* record, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (record[i] != 0) return false;
    }
    return true;
}

// Loads the module and fetches the autopilot gauge header before each test; if either fails, SetUp
// stops at the assertion and the test fails.
class Records : public Tavrin {
protected:
    void SetUp() override {
        Tavrin::SetUp();
        ASSERT_TRUE(host.load("tavrin"));
        header = host.gauge_header("autopilot");
        ASSERT_NE(header, nullptr);
    }
    const unsigned char* header = nullptr;
};

// Linkage fields by raw offset: the slots at 0x04 and 0x0C hold the same non-null pointer, 0x20
// points at this gauge's header, and the module names exactly one gauge.
TEST_F(Records, LinkageAndImportTable) {
    const unsigned char* linkage = host.linkage();
    EXPECT_EQ(u32_at(linkage, 0x00), 0x13u);
    EXPECT_NE(pointer_at(linkage, 0x04), nullptr);
    EXPECT_EQ(pointer_at(linkage, 0x04), pointer_at(linkage, 0x0C));
    EXPECT_EQ(u32_at(linkage, 0x14), 0u);
    EXPECT_EQ(u32_at(linkage, 0x18), 0u);
    EXPECT_EQ(u32_at(linkage, 0x1C), 0x900u);
    EXPECT_EQ(pointer_at(linkage, 0x20), header);
    EXPECT_EQ(pointer_at(linkage, 0x28), nullptr);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"autopilot"});

    // The import table's slot at 0x04 is filled by the host at load, so only its presence is
    // checked.
    const unsigned char* imports = host.import_table();
    EXPECT_EQ(u32_at(imports, 0x00), 0x0Fu);
    EXPECT_NE(pointer_at(imports, 0x04), nullptr);  // the host's table
    EXPECT_EQ(u32_at(imports, 0x0C), 0u);
    EXPECT_EQ(pointer_at(imports, 0x10), nullptr);
}

// Besides the fixed numbers, the gaps between fields (0x4C..0x54, 0x5C..0x84, 0x94..0x160) must be
// all zero.
TEST_F(Records, GaugeHeaderAndItsRoutinesPassTheFace) {
    EXPECT_EQ(u32_at(header, 0x00), 0x320u);
    EXPECT_EQ(u32_at(header, 0x54), 600u);
    EXPECT_EQ(u32_at(header, 0x58), 0u);
    EXPECT_NE(pointer_at(header, 0x84), nullptr);
    EXPECT_NE(pointer_at(header, 0x8C), nullptr);
    EXPECT_TRUE(all_zero(header, 0x4C, 0x54));
    EXPECT_TRUE(all_zero(header, 0x5C, 0x84));
    EXPECT_TRUE(all_zero(header, 0x94, 0x160));

    // The header's 0x0C slot points to a variable whose first pointer is the face, the first
    // element of the chain; every routine must pass that face as the root.
    const unsigned char* root_variable = pointer_at(header, 0x0C);
    const unsigned char* face = pointer_at(root_variable, 0);
    const int panel_id = host.place("autopilot");
    const uint32_t offsets[] = {0xB0, 0xB8, 0xC0, 0xC8, 0xD0, 0xD8, 0xE8};
    // Routines 1 and 4 get a non-zero argument (0x1235 and 0x1238) to show it reaches the host
    // unchanged, while the others get 0. For example, routine 4 must return 0xD0 and leave a call
    // with offset 0xD0 and argument 0x1238.
    for (int routine = 0; routine < 7; ++routine) {
        const uint64_t argument = routine == 1 || routine == 4 ? 0x1234 + routine : 0;
        EXPECT_EQ(host.call_gauge_routine(panel_id, routine, argument), offsets[routine]) << routine;
        // The newest entry is the call that the routine just made.
        const panel_host::element_list_call& call = host.element_list_calls().back();
        EXPECT_EQ(call.offset, offsets[routine]);
        EXPECT_EQ(call.root, face);
        EXPECT_EQ(call.argument, argument);
    }
}

struct element_row {
    uint32_t kind;
    int32_t bitmap;
    int32_t x, y;
    uint32_t image_flags;
};

// The expected rows follow depth-first order: the face, twelve lamps (kind 4, rows at y 159 and
// 370), two text lines (kind 2, bitmap -1) and the bezel.
TEST_F(Records, ChainOfSixteenElements) {
    const element_row rows[16] = {
        {0, 5120, 0, 0, 0x15},
        {4, 5152, 87, 159, 0x7},  {4, 5296, 158, 159, 0x7}, {4, 5184, 229, 159, 0x7},
        {4, 5200, 301, 159, 0x7}, {4, 5216, 372, 159, 0x7}, {4, 5280, 443, 159, 0x7},
        {4, 5232, 87, 370, 0x7},  {4, 5248, 158, 370, 0x7}, {4, 5344, 229, 370, 0x7},
        {4, 5168, 301, 370, 0x7}, {4, 5264, 372, 370, 0x7}, {4, 5312, 443, 370, 0x7},
        {2, -1, 90, 240, 0x6},    {2, -1, 90, 300, 0x6},
        {0, 9824, 0, 0, 0x1},
    };
    const unsigned char* element = pointer_at(pointer_at(header, 0x0C), 0);
    for (size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(u32_at(element, 0x00), rows[i].kind);
        EXPECT_EQ(s32_at(element, 0x04), rows[i].bitmap);
        EXPECT_EQ(s32_at(element, 0x08), rows[i].x);
        EXPECT_EQ(s32_at(element, 0x0C), rows[i].y);
        EXPECT_TRUE(all_zero(element, 0x10, 0x20));
        EXPECT_EQ(pointer_at(element, 0x20), header);
        EXPECT_EQ(pointer_at(element, 0x28), nullptr);
        EXPECT_EQ(pointer_at(element, 0x38), nullptr);
        EXPECT_EQ(u32_at(element, 0x40), rows[i].image_flags);
        EXPECT_EQ(u32_at(element, 0x44), 0u);
        EXPECT_EQ(u32_at(element, 0x48), 0u);
        // Each element's 0x30 slot is a child list whose first pointer is the next element, so the
        // chain is a one-child list; only the bezel, element 15, has no list, and the loop ends
        // there.
        const unsigned char* children = pointer_at(element, 0x30);
        if (i == 15) {
            EXPECT_EQ(children, nullptr);
            break;
        }
        ASSERT_NE(children, nullptr);
        EXPECT_EQ(pointer_at(children, 8), nullptr);  // exactly one child
        element = pointer_at(children, 0);
    }
}

// Walks from the face by following each element's first child; elements 1 to 12 are lamps and 13
// and 14 are the text lines.
TEST_F(Records, LampsAndTextLines) {
    const unsigned char* element = pointer_at(pointer_at(header, 0x0C), 0);
    for (size_t i = 1; i < 15; ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        element = pointer_at(pointer_at(element, 0x30), 0);
        if (i <= 12) {
            EXPECT_EQ(u32_at(element, 0x4C), i == 1 ? 1u : 0u);  // the ON lamp names the tick counter
            EXPECT_EQ(u32_at(element, 0x74), 3u);
            EXPECT_EQ(u32_at(element, 0x88), 2u);
            EXPECT_NE(pointer_at(element, 0xA4), nullptr);
            continue;
        }
        // The text lines leave all three variable slots (0x4C, 0x6C, 0x8C) at 0.
        for (size_t variable = 0; variable < 3; ++variable) EXPECT_EQ(u32_at(element, 0x4C + 0x20 * variable), 0u);
        EXPECT_EQ(pointer_at(element, 0xE4), nullptr);
        EXPECT_EQ(u32_at(element, 0xF4), 420u);
        EXPECT_EQ(u32_at(element, 0xF8), 60u);
        EXPECT_EQ(u32_at(element, 0x10C), 0x202020u);
        EXPECT_EQ(u32_at(element, 0x110), 0x00B69Au);
        EXPECT_EQ(u32_at(element, 0x114), 0x5C5C5Cu);
        // Copies 32 bytes so that EXPECT_STREQ reads a local buffer; the next check requires every
        // byte after the six letters, including the terminator, to be zero up to 0x170.
        char font[32];
        std::memcpy(font, element + 0x150, sizeof font);
        EXPECT_STREQ(font, "Quartz");
        EXPECT_TRUE(all_zero(element, 0x150 + 6, 0x170));
        EXPECT_EQ(u32_at(element, 0x170), 900u);
        EXPECT_EQ(u32_at(element, 0x174), 1u);
        EXPECT_EQ(u32_at(element, 0x178), 0x25u);
        EXPECT_EQ(u32_at(element, 0x17C), 15u);
        EXPECT_NE(pointer_at(element, 0x194), nullptr);
    }
}

struct mouse_row {
    uint32_t kind;
    int32_t x, y, width, height, cursor;
    uint32_t flags;
};

TEST_F(Records, MouseTable) {
    // Expects 23 records ending with a kind-0 terminator. The click boxes must contain the
    // header's click points: on_button {110, 20} lies in {100, 14, 50, 50}, since 100 <= 110 < 150
    // and 14 <= 20 < 64. The four value areas add wheel_up and wheel_down to click: 0x20000000 |
    // 0x4000 | 0x2000 = 0x20006000.
    const mouse_row rows[23] = {
        {1, 0, 0, 0, 0, -1, 0},
        {1, 0, 0, 600, 600, -1, 0},
        {4, 0, 0, 0, 0, -1, 0},
        {3, 0, 0, 0, 0, -1, 0},
        {2, 100, 14, 50, 50, 5, 0x20000000},
        {2, 170, 14, 50, 50, 5, 0x20000000},
        {2, 240, 14, 50, 50, 5, 0x20000000},
        {2, 310, 14, 50, 50, 5, 0x20000000},
        {2, 380, 14, 50, 50, 5, 0x20000000},
        {2, 450, 14, 50, 50, 5, 0x20000000},
        {2, 100, 537, 50, 50, 5, 0x20000000},
        {2, 170, 537, 50, 50, 5, 0x20000000},
        {2, 240, 537, 50, 50, 5, 0x20000000},
        {2, 310, 537, 50, 50, 5, 0x20000000},
        {2, 380, 537, 50, 50, 5, 0x20000000},
        {2, 450, 537, 50, 50, 5, 0x20000000},
        {2, 86, 158, 70, 70, 1, 0x20000000},
        {2, 371, 240, 70, 60, 2, 0x20006000},
        {2, 442, 240, 70, 60, 1, 0x20006000},
        {2, 371, 300, 70, 60, 2, 0x20006000},
        {2, 442, 300, 70, 60, 1, 0x20006000},
        {3, 0, 0, 0, 0, -1, 0},
        {0, 0, 0, 0, 0, -1, 0},
    };
    const unsigned char* table = pointer_at(header, 0x84);
    for (size_t i = 0; i < 23; ++i) {
        SCOPED_TRACE("mouse record " + std::to_string(i));
        // Records are packed 0x34 bytes apart.
        const unsigned char* record = table + i * 0x34;
        EXPECT_EQ(u32_at(record, 0x00), rows[i].kind);
        EXPECT_EQ(s32_at(record, 0x04), rows[i].x);
        EXPECT_EQ(s32_at(record, 0x08), rows[i].y);
        EXPECT_EQ(s32_at(record, 0x0C), rows[i].width);
        EXPECT_EQ(s32_at(record, 0x10), rows[i].height);
        EXPECT_EQ(s32_at(record, 0x14), rows[i].cursor);
        EXPECT_EQ(u32_at(record, 0x18), 0u);
        EXPECT_EQ(u32_at(record, 0x1C), rows[i].flags);
        EXPECT_EQ(u32_at(record, 0x20), 0u);
        EXPECT_TRUE(all_zero(record, 0x2C, 0x34));
        // The pointer at 0x24 is the name string for the kind-4 record, non-null for every kind-2
        // record, and null for all other kinds.
        const unsigned char* field = pointer_at(record, 0x24);
        if (rows[i].kind == 4) {
            ASSERT_NE(field, nullptr);
            EXPECT_STREQ(reinterpret_cast<const char*>(field), "Vornell Autopilot");
        } else {
            EXPECT_EQ(field != nullptr, rows[i].kind == 2);
        }
    }
}

// Running the panel changes no record field; the text lines keep their colour.
TEST_F(Records, RunningLeavesTheRecordsAlone) {
    // Copies the header's first 0x160 bytes and all 23 mouse records as raw bytes before anything
    // runs, to compare them afterwards.
    const unsigned char* table = pointer_at(header, 0x84);
    const std::string header_before(reinterpret_cast<const char*>(header), 0x160);
    const std::string table_before(reinterpret_cast<const char*>(table), 23 * 0x34);
    panel = host.place("autopilot");
    host.set_var(altitude, 1234.0);
    update(3);
    // Button presses and clicks on two value areas, each with the default click flag, run the
    // mouse callbacks between updates.
    for (const point at : {hdg_button, yd_button, trn_button, hld_button, alt_up_area, vs_down_area}) press(at);
    update();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header), 0x160), header_before);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(table), 23 * 0x34), table_before);
    // 0x202020 is the colour stored at 0x10C in both text-line records.
    for (size_t index : {alt_line_index, vs_line_index}) {
        EXPECT_EQ(host.element(panel, index).text_colour, 0x202020u);
    }
}

}  // namespace
}  // namespace tavrin_test
