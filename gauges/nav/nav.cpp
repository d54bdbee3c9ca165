// The `nav` gauge: three navigation readouts and an adjuster whose two click
// areas send one key event with +1000 or -1000.
#include "host/records.h"

namespace {

enum nav_token : uint32_t {
    rad1_token = 25,
    obi_token = 45,
    brg_token = 550,
};

enum : uint32_t { key_event_1009f = 0x1009F };

enum : uint32_t { nav_help_id = 43874 };

enum : int32_t { face_bitmap = 4096 };

constexpr char nav_format[] = "%5.2f";

// RAD1 comes in 65536ths of a circle.
constexpr scaled_readout_definition rad1_degrees{.factor = 0.0054931640625, .format = nav_format};

double plain_readout(string_element* element) {
    const double value = element->source_vars[0].value;
    show_text(element, nav_format, value);
    return value;
}

void send_nav_step(int32_t step) {
    trigger_key_event(key_event_1009f, static_cast<uint32_t>(step));
}

uint32_t nav_plus(void*, uint32_t) {
    send_nav_step(1000);
    return 1;
}

uint32_t nav_minus(void*, uint32_t) {
    send_nav_step(-1000);
    return 1;
}

extern gauge_header nav_gauge;

constinit string_element rad1_readout =
    readout_element(&nav_gauge, nullptr, {4, 4}, rad1_token, scaled_readout<rad1_degrees>);
constinit string_element obi_readout =
    readout_element(&nav_gauge, nullptr, {4, 20}, obi_token, plain_readout);
constinit string_element brg_readout =
    readout_element(&nav_gauge, nullptr, {4, 36}, brg_token, plain_readout);

constinit element_header* nav_readouts[] = {&rad1_readout.header, &obi_readout.header, &brg_readout.header,
                                            nullptr};

constinit rooted_face nav_tree = {&nav_tree.face.header, static_image(&nav_gauge, nav_readouts, face_bitmap)};

// The right area reaches past the face's right edge and shares column 36
// with the left one, which comes first and so takes clicks there.
constinit mouse_rect nav_mouse[] = {
    mouse_group(mouse_parent, 0, 0, 0, 0, nav_help_id),
    click_area(1, 1, 36, 49, nav_plus),
    click_area(36, 1, 72, 49, nav_minus),
    mouse_group(mouse_end_parent),
    mouse_group(mouse_end_of_list),
};

constinit gauge_header nav_gauge = gauge_record<&nav_tree.root>("nav", 100, nav_mouse);

}  // namespace

MODULE_LINKAGE(1) = one_gauge_linkage(&nav_gauge);
