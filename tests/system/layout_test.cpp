// Every module's records as the host reads them, by raw byte offsets: the
// exports, gauge headers, element trees and mouse tables, and the forwarding
// of each gauge's seven routines.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/support/gauge_test.h"
#include "tests/system/modules.h"
#include "tests/system/records.h"

namespace {

using namespace gauge_test;

// Reports whether all count bytes are zero; a count of zero gives true. It is used to check
// reserved spans inside records.
bool all_zero(const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (bytes[i]) return false;
    return true;
}

// Fixture parameterized by module_expectation, so each Layout test below runs once for each entry
// of modules, using the GaugeTest host.
class Layout : public GaugeTest, public ::testing::WithParamInterface<module_expectation> {};

// Checks one placed element record. It first checks the fields every element shares, then the
// fields of its kind. Kinds other than 0, 2, 4 and 5 fail, and index only labels failures.
void check_element(const unsigned char* header, const panel_host::element_state& seen, size_t index) {
    const unsigned char* e = seen.record;
    SCOPED_TRACE("element " + std::to_string(index));
    // The pointer at 0x20 must be the header of the gauge under test, so a record linked into
    // another gauge's tree fails here.
    EXPECT_EQ(pointer_at(e, 0x20), header) << "gauge field names another gauge";
    EXPECT_TRUE(all_zero(e + 0x10, 16));
    EXPECT_EQ(pointer_at(e, 0x28), nullptr);
    // A leaf holds NULL here, never an array that is empty.
    if (const unsigned char* children = pointer_at(e, 0x30)) {
        // When the child array exists, its first entry must be a real child.
        EXPECT_NE(pointer_at(children, 0), nullptr) << "next-element array without a child";
    }
    EXPECT_EQ(u32_at(e, 0x44), 0u);
    EXPECT_EQ(u32_at(e, 0x48), 0u);
    // The flags at 0x40 are read once and then held to different values in each kind's case.
    const uint32_t flags = u32_at(e, 0x40);
    switch (seen.kind) {
    case 0:
        EXPECT_TRUE(flags == 0x1 || flags == 0x15) << flags;
        break;
    case 2:
        EXPECT_EQ(flags, 0x6u);
        EXPECT_EQ(s32_at(e, 0x04), -1);
        EXPECT_EQ(pointer_at(e, 0xE4), nullptr) << "text pointer is the host's";
        EXPECT_EQ(u32_at(e, 0x114), 0x5C5C5Cu);
        EXPECT_EQ(u32_at(e, 0x174), 1u);
        EXPECT_EQ(u32_at(e, 0x178), 0x25u);
        // capacity comes from the host's element_state, not from the record bytes, and only 5, 7
        // or 15 pass.
        EXPECT_TRUE(seen.capacity == 5 || seen.capacity == 7 || seen.capacity == 15) << seen.capacity;
        EXPECT_NE(pointer_at(e, 0x194), nullptr);
        EXPECT_EQ(u32_at(e, 0x8C), 0u) << "third source variable is unused";
        break;
    case 4:
        EXPECT_TRUE(flags == 0x3 || flags == 0x7) << flags;
        EXPECT_EQ(u32_at(e, 0x74), 3u);
        EXPECT_GE(u32_at(e, 0x88), 1u);
        EXPECT_NE(pointer_at(e, 0xA4), nullptr);
        break;
    case 5:
        EXPECT_EQ(flags, 0x3u);
        EXPECT_TRUE(all_zero(e + 0x6C, 32));
        EXPECT_EQ(f64_at(e, 0xBC), 100.0);
        EXPECT_NE(pointer_at(e, 0x144), nullptr);
        EXPECT_NE(pointer_at(e, 0x14C), nullptr);
        break;
    default:
        ADD_FAILURE() << "unknown element kind " << seen.kind;
    }
    // A failure record is a list of pairs ended by {0, 0}.
    if (const unsigned char* failures = pointer_at(e, 0x38)) {
        // pairs counts leading eight-byte entries of two u32 values until the {0, 0} terminator.
        // The ASSERT stops the scan at 16, so an unterminated list fails instead of reading on.
        size_t pairs = 0;
        while (u32_at(failures, pairs * 8) || u32_at(failures, pairs * 8 + 4)) ASSERT_LT(++pairs, 16u);
        // A terminator in first place gives zero pairs and fails, so a non-null failure pointer
        // needs at least one pair.
        EXPECT_GE(pairs, 1u);
    }
}

// Walks a mouse table of 0x34-byte records, which starts with a kind-1 parent whose box is all
// zero and ends at the first record of kind 0.
void check_mouse_table(const unsigned char* table) {
    ASSERT_EQ(u32_at(table, 0), 1u) << "the table opens with a parent";
    EXPECT_TRUE(all_zero(table + 0x04, 16)) << "outer parent box is 0, 0, 0, 0";
    // count ends as the index of the kind-0 terminator, capped at 64 by the ASSERT. For parent,
    // end-parent, terminator, count is 2 and record 1 must be kind 3.
    size_t count = 0;
    while (u32_at(table, count * 0x34) != 0) ASSERT_LT(++count, 64u);
    ASSERT_GE(count, 2u);
    EXPECT_EQ(u32_at(table, (count - 1) * 0x34), 3u) << "an end-parent comes before the end";
    // The loop runs up to and including count, so the terminator record is held to the same rules
    // as the others.
    for (size_t i = 0; i <= count; ++i) {
        const unsigned char* r = table + i * 0x34;
        SCOPED_TRACE("mouse record " + std::to_string(i));
        const uint32_t kind = u32_at(r, 0);
        EXPECT_LE(kind, 4u);
        EXPECT_EQ(u32_at(r, 0x20), 0u);
        EXPECT_TRUE(all_zero(r + 0x2C, 8));
        // Kind-2 records need one of two flag values, a non-null pointer at 0x24 and a cursor of
        // 1, 2 or 5. Every other kind keeps the cursor at -1 and the flags at 0.
        if (kind == 2) {
            const uint32_t flags = u32_at(r, 0x1C);
            EXPECT_TRUE(flags == 0x20000000u || flags == 0x20006000u) << flags;
            EXPECT_NE(pointer_at(r, 0x24), nullptr);
            const int32_t cursor = s32_at(r, 0x14);
            EXPECT_TRUE(cursor == 1 || cursor == 2 || cursor == 5) << cursor;
        } else {
            EXPECT_EQ(s32_at(r, 0x14), -1);
            EXPECT_EQ(u32_at(r, 0x1C), 0u);
            // Kind 4 is exempt, so its pointer at 0x24 may be either null or set.
            if (kind != 4) {
                EXPECT_EQ(pointer_at(r, 0x24), nullptr);
            }
        }
    }
}

// Loads the module and checks, by offset, its linkage record, the gauge name order and the import
// table. For each gauge it also checks the header, the routine pointers, the mouse table and the
// element tree of one placement.
TEST_P(Layout, RecordsAsTheHostReadsThem) {
    const module_expectation& expected = GetParam();
    // An unbuilt module skips instead of failing, so the suite runs with any subset of modules
    // built.
    if (!module_built(expected.module)) GTEST_SKIP() << expected.module << " is not built here";
    ASSERT_TRUE(host.load(expected.module));
    host.set_expressions_silent(true);

    const unsigned char* linkage = host.linkage();
    EXPECT_EQ(u32_at(linkage, 0x00), 0x13u);
    EXPECT_NE(pointer_at(linkage, 0x04), nullptr);
    EXPECT_NE(pointer_at(linkage, 0x0C), nullptr);
    EXPECT_EQ(u32_at(linkage, 0x14), 0u);
    EXPECT_EQ(u32_at(linkage, 0x18), 0u);
    EXPECT_EQ(u32_at(linkage, 0x1C), 0x900u);
    std::vector<std::string> names;
    for (const auto& g : expected.gauges) names.emplace_back(g.name);
    // The names must match in expectation order, not merely as a set.
    EXPECT_EQ(host.gauge_names(), names);

    const unsigned char* imports = host.import_table();
    EXPECT_EQ(u32_at(imports, 0), 0x0Fu);
    // This slot is non-null only because the host wrote its own table pointer into it on load.
    EXPECT_NE(pointer_at(imports, 4), nullptr) << "the host's table was written in";
    EXPECT_EQ(u32_at(imports, 12), 0u);
    EXPECT_EQ(pointer_at(imports, 16), nullptr);

    // Both sets span every gauge of the module, so a routine or element reused by a second gauge
    // fails its insert.
    std::set<const unsigned char*> routines_seen;
    std::set<const unsigned char*> elements_seen;
    for (const gauge_expectation& gauge : expected.gauges) {
        SCOPED_TRACE(gauge.name);
        const unsigned char* header = host.gauge_header(gauge.name);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(u32_at(header, 0x00), 0x320u);
        EXPECT_EQ(u32_at(header, 0x54), gauge.width);
        EXPECT_EQ(u32_at(header, 0x58), 0u);
        for (size_t r = 0; r < 7; ++r) {
            // The seven routine pointers sit 8 bytes apart from 0x14, so the last is at 0x14 + 6 *
            // 8 = 0x44.
            const unsigned char* routine = pointer_at(header, 0x14 + r * 8);
            EXPECT_NE(routine, nullptr);
            EXPECT_TRUE(routines_seen.insert(routine).second) << "routine " << r << " is shared with another gauge";
        }
        // A mouse table must be present exactly when the expectation says so, and is walked when
        // present.
        EXPECT_EQ(pointer_at(header, 0x84) != nullptr, gauge.has_mouse_table);
        if (const unsigned char* table = pointer_at(header, 0x84)) check_mouse_table(table);

        const int placement = host.place(gauge.name);
        ASSERT_GE(placement, 0);
        const auto& elements = host.elements(placement);
        ASSERT_FALSE(elements.empty());
        // The host's first element must be the record named by entry 0 of the array at header
        // offset 0x0C.
        EXPECT_EQ(elements[0].record, pointer_at(pointer_at(header, 0x0C), 0));
        EXPECT_EQ(elements[0].kind, 0u) << "the root is the background";
        EXPECT_EQ(elements[0].x, 0);
        EXPECT_EQ(elements[0].y, 0);
        for (size_t i = 0; i < elements.size(); ++i) {
            check_element(header, elements[i], i);
            EXPECT_TRUE(elements_seen.insert(elements[i].record).second) << "element shared between trees";
        }
    }
}

// Bytes that no table lists, and the host's fields, are zero as the module
// stores them, before any gauge is placed or updated.
TEST_P(Layout, UnlistedBytesAreZero) {
    const module_expectation& expected = GetParam();
    if (!module_built(expected.module)) GTEST_SKIP() << expected.module << " is not built here";
    ASSERT_TRUE(host.load(expected.module));
    // stray_bytes must be empty for every record the module lists, and record.what names the
    // record in a failure.
    for (const record_span& record : module_records(host.linkage())) {
        EXPECT_EQ(stray_bytes(record), std::vector<size_t>{}) << record.what;
    }
}

// Each routine reaches its own slot with the gauge's own root, passes the
// install and generate arguments unchanged and returns the host's result.
TEST_P(Layout, GaugeRoutinesForwardTheirOwnRoot) {
    const module_expectation& expected = GetParam();
    if (!module_built(expected.module)) GTEST_SKIP() << expected.module << " is not built here";
    ASSERT_TRUE(host.load(expected.module));
    host.set_expressions_silent(true);
    // slots[r] is both the offset routine r must pass on and the value the host returns for it, so
    // one table checks both. After 0xD8 the seventh routine jumps to 0xE8.
    const uint32_t slots[] = {0xB0, 0xB8, 0xC0, 0xC8, 0xD0, 0xD8, 0xE8};
    // Only routines 1 and 4 get non-zero arguments, one 64-bit and one 32-bit pattern, so a
    // dropped, cut or swapped argument shows.
    const uint64_t arguments[] = {0, 0x123456789ABCDEF0ull, 0, 0, 0xFEDCBA98u, 0, 0};
    for (const gauge_expectation& gauge : expected.gauges) {
        SCOPED_TRACE(gauge.name);
        const int placement = host.place(gauge.name);
        ASSERT_GE(placement, 0);
        const unsigned char* root = host.elements(placement)[0].record;
        for (int routine = 0; routine < 7; ++routine) {
            EXPECT_EQ(host.call_gauge_routine(placement, routine, arguments[routine]), slots[routine]);
            // back() reads the latest recorded element-list call, which must be the one this
            // routine just made.
            const panel_host::element_list_call& call = host.element_list_calls().back();
            EXPECT_EQ(call.offset, slots[routine]) << "routine " << routine;
            EXPECT_EQ(call.root, root) << "routine " << routine;
            EXPECT_EQ(call.argument, arguments[routine]) << "routine " << routine;
        }
    }
    // Clears any key events recorded during these calls.
    host.clear_key_events();
}

// Runs each Layout test for each entry of modules and names it by its module string, so those
// strings must be distinct valid test names.
INSTANTIATE_TEST_SUITE_P(EveryModule, Layout, ::testing::ValuesIn(modules),
                         [](const auto& info) { return std::string(info.param.module); });

}  // namespace
