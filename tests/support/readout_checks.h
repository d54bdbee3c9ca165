// Record checks shared by the tests of the small readout gauges (nav, Trim,
// runway): the face and the string records, read as the host reads them.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/gauge_test.h"

namespace readout_checks {

using gauge_test::pointer_at;
using gauge_test::s32_at;
using gauge_test::u32_at;

// A test that starts with one gauge of one module placed.
class PlacedGaugeTest : public gauge_test::GaugeTest {
protected:
    PlacedGaugeTest(const char* module, const char* gauge_name) : module_(module), gauge_name_(gauge_name) {}
    void SetUp() override {
        GaugeTest::SetUp();
        gauge = load_and_place(module_, gauge_name_);
    }
    int gauge = -1;

private:
    const char* module_;
    const char* gauge_name_;
};

// Header fields every small readout gauge shares.
inline void expect_small_gauge_header(const unsigned char* header, const char* name) {
    EXPECT_EQ(u32_at(header, 0x00), 0x320u);
    EXPECT_STREQ(reinterpret_cast<const char*>(pointer_at(header, 0x04)), name);
    EXPECT_EQ(u32_at(header, 0x54), 100u);
    EXPECT_EQ(u32_at(header, 0x58), 0u);
    EXPECT_EQ(pointer_at(header, 0x8C), nullptr);
}

// Fields every element of the gauge shares.
inline void expect_element_base(const unsigned char* element, const unsigned char* header) {
    EXPECT_EQ(pointer_at(element, 0x20), header);
    EXPECT_EQ(pointer_at(element, 0x28), nullptr);
    EXPECT_EQ(pointer_at(element, 0x38), nullptr);
    EXPECT_EQ(u32_at(element, 0x44), 0u);
    EXPECT_EQ(u32_at(element, 0x48), 0u);
}

// The background: a static image of bitmap 4096 at 0, 0.
inline void expect_face(const unsigned char* face, const unsigned char* header) {
    expect_element_base(face, header);
    EXPECT_EQ(u32_at(face, 0x00), 0u);
    EXPECT_EQ(s32_at(face, 0x04), 4096);
    EXPECT_EQ(s32_at(face, 0x08), 0);
    EXPECT_EQ(s32_at(face, 0x0C), 0);
    EXPECT_EQ(u32_at(face, 0x40), 0x1u);
}

struct readout_record {
    int32_t x, y;
    uint32_t width;
    uint32_t capacity;
    uint32_t token;   // first source variable
};

// A readout as it stands in the module, before its first update.
inline void expect_readout(const unsigned char* element, const unsigned char* header, const readout_record& r) {
    expect_element_base(element, header);
    EXPECT_EQ(u32_at(element, 0x00), 2u);
    EXPECT_EQ(s32_at(element, 0x04), -1);
    EXPECT_EQ(s32_at(element, 0x08), r.x);
    EXPECT_EQ(s32_at(element, 0x0C), r.y);
    EXPECT_EQ(u32_at(element, 0x40), 0x6u);
    EXPECT_EQ(u32_at(element, 0x4C), r.token);
    EXPECT_EQ(u32_at(element, 0x6C), 0u);
    EXPECT_EQ(u32_at(element, 0x8C), 0u);
    EXPECT_EQ(u32_at(element, 0xF4), r.width);
    EXPECT_EQ(u32_at(element, 0xF8), 11u);
    EXPECT_EQ(u32_at(element, 0x10C), 0x00FF00u);
    EXPECT_EQ(u32_at(element, 0x110), 0u);
    EXPECT_EQ(u32_at(element, 0x114), 0x5C5C5Cu);
    char font[32] = "Courier New";
    EXPECT_EQ(std::memcmp(element + 0x150, font, sizeof font), 0);
    EXPECT_EQ(u32_at(element, 0x170), 400u);
    EXPECT_EQ(u32_at(element, 0x174), 1u);
    EXPECT_EQ(u32_at(element, 0x178), 0x25u);
    EXPECT_EQ(u32_at(element, 0x17C), r.capacity);
    EXPECT_NE(pointer_at(element, 0x194), nullptr);
}

// The children of `element`, up to the NULL that ends its array.
inline std::vector<const unsigned char*> children_of(const unsigned char* element) {
    std::vector<const unsigned char*> children;
    if (const unsigned char* list = pointer_at(element, 0x30))
        for (size_t i = 0; const unsigned char* child = pointer_at(list, i * 8); ++i) children.push_back(child);
    return children;
}

// A gauge of three readouts under its face: the face right behind the root
// pointer, the readouts its children with none of their own; the face
// bitmap 74 x 52 at `bits_per_pixel`.
inline void expect_three_readout_gauge(const panel_host::host& host, int gauge, const char* module,
                                       const char* name, uint16_t bits_per_pixel,
                                       const readout_record (&readouts)[3]) {
    const unsigned char* header = host.gauge_header(name);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{name});
    expect_small_gauge_header(header, name);

    const unsigned char* root_variable = pointer_at(header, 0x0C);
    const unsigned char* face = pointer_at(root_variable, 0);
    EXPECT_EQ(face, root_variable + 8);
    expect_face(face, header);

    const auto& elements = host.elements(gauge);
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(children_of(face),
              (std::vector<const unsigned char*>{elements[1].record, elements[2].record, elements[3].record}));
    for (size_t i = 0; i < 3; ++i) {
        expect_readout(elements[i + 1].record, header, readouts[i]);
        EXPECT_EQ(pointer_at(elements[i + 1].record, 0x30), nullptr);
    }

    const auto bitmap = gauge_test::module_bitmap(module, 4096);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 74);
    EXPECT_EQ(bitmap->height, 52);
    EXPECT_EQ(bitmap->bits_per_pixel, bits_per_pixel);
}

// One readout run: the value the host gives the element's variable, the
// text and result expected.  A NULL text asks only for the bound, for values
// whose spelling differs between C runtimes (not a number).
struct readout_case {
    size_t element;
    uint32_t token;
    double value;
    const char* text;
    double result;
};

// Runs each case in one update; the text colour stays the record's green.
inline void expect_readout_cases(panel_host::host& host, int gauge, const std::vector<readout_case>& cases) {
    for (const readout_case& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.element) + ", value " + std::to_string(c.value));
        host.set_var(c.token, c.value);
        host.update(gauge);
        const panel_host::element_state& shown = host.element(gauge, c.element);
        if (c.text) {
            EXPECT_EQ(shown.text, c.text);
            EXPECT_EQ(shown.result, c.result);
        } else {
            EXPECT_LE(shown.text.size(), shown.capacity);
            EXPECT_TRUE(std::isnan(shown.result));
        }
        EXPECT_EQ(shown.text_colour, 0x00FF00u);
    }
}

}  // namespace readout_checks
