// Records and the readout routine shared by the small readout gauges: `nav`
// and `Trim` build their trees from these, `runway` its string records.
#pragma once

#include "host/gauge.h"

// Width in pixels and character capacity of a readout field.
struct readout_size {
    uint32_t width;
    uint32_t capacity;
};

constexpr readout_size narrow_readout{44, 5};
constexpr readout_size wide_readout{56, 7};

// A readout's string record: green Courier New on black, centred on one line,
// fed by `token` as its first source variable (0 for none).
constexpr string_element readout_element(gauge_header* gauge, element_header** next_elements,
                                         pixel_point position, readout_size size, uint32_t token,
                                         string_callback* callback) {
    return {
        .header = {.kind = element_string,
                   .resource_id = -1,
                   .position = position,
                   .gauge = gauge,
                   .next_elements = next_elements,
                   .image_flags = image_erase | image_bright},
        .source_vars = {{.token = token}},
        .width = size.width,
        .height = 11,
        .text_colour = colour_green,
        .background_colour = colour_black,
        .highlight_colour = colour_highlight,
        .font_name = "Courier New",
        .font_weight = font_weight_normal,
        .charset = string_charset,
        .draw_flags = string_draw_flags,
        .capacity = size.capacity,
        .callback = callback,
    };
}

enum : int32_t { face_bitmap = 4096 };

// The gauge's background, bitmap 4096 at 0, 0, whose children are the readouts.
constexpr static_image_element face_element(gauge_header* gauge, element_header** children) {
    return {.header = {.kind = element_static_image,
                       .resource_id = face_bitmap,
                       .gauge = gauge,
                       .next_elements = children,
                       .image_flags = image_transparent}};
}

// The root pointer that `elements_list` names, with the face right behind it
// as the simulator's build of these gauges lays them out.  The host reads
// only the pointer.
struct rooted_face {
    element_header* root;
    static_image_element face;
};
static_assert(offsetof(rooted_face, face) == sizeof(element_header*));

// The element's first variable times the module's factor, shown with the
// module's format; returns the shown value.
template <double Factor, const char* Format>
double scaled_readout(string_element* element) {
    const double value = element->source_vars[0].value * Factor;
    show_text(element, Format, value);
    return value;
}
