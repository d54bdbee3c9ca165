// Builders for the records that several modules fill the same way: the
// readout string, icons, backgrounds and the mouse-table entries, and the
// readout routine of the small readout gauges.  Each builder returns a whole
// record for a constinit definition; every field left out is zero, as the
// host expects.
#pragma once

#include "host/gauge.h"

// ---------------------------------------------------------------- elements

// The header every element begins with.  Positions are from the gauge's
// top-left corner at any depth of the tree.
constexpr element_header element_header_record(element_kind kind, gauge_header* gauge,
                                               element_header** next_elements, int32_t bitmap,
                                               pixel_point position, uint32_t image_flags,
                                               failure_record* failures = nullptr) {
    return {.kind = kind,
            .resource_id = bitmap,
            .position = position,
            .gauge = gauge,
            .next_elements = next_elements,
            .failure = failures,
            .image_flags = image_flags};
}

// What sets one module's strings apart from another's.
struct text_look {
    uint32_t width;   // pixels
    uint32_t height;
    uint32_t text_colour;
    uint32_t background_colour;
    const char* font_name;  // at most 31 characters
    uint32_t font_weight;
    uint32_t capacity;  // characters
};

// A string element.  Every string has the same highlight colour, character
// set, drawing flags (centred on one line) and image flags.
constexpr string_element string_record(gauge_header* gauge, element_header** next_elements, pixel_point position,
                                       const text_look& look, uint32_t token, string_callback* callback,
                                       uint32_t second_token = 0) {
    string_element record = {
        .header = element_header_record(element_string, gauge, next_elements, -1, position,
                                        image_erase | image_bright),
        .source_vars = {{.token = token}, {.token = second_token}},
        .width = look.width,
        .height = look.height,
        .text_colour = look.text_colour,
        .background_colour = look.background_colour,
        .highlight_colour = colour_highlight,
        .font_weight = look.font_weight,
        .charset = string_charset,
        .draw_flags = string_draw_flags,
        .capacity = look.capacity,
        .callback = callback,
    };
    for (size_t i = 0; look.font_name[i] != '\0' && i + 1 < sizeof record.font_name; ++i) {
        record.font_name[i] = look.font_name[i];
    }
    return record;
}

// Width in pixels and character capacity of a readout field.
struct readout_size {
    uint32_t width;
    uint32_t capacity;
};

inline constexpr readout_size standard_readout{44, 5};

// A readout: green Courier New on black, 11 pixels high, fed by `token` as
// its first source variable (0 for none) and `second_token` as its second.
constexpr string_element readout_element(gauge_header* gauge, element_header** next_elements,
                                         pixel_point position, uint32_t token, string_callback* callback,
                                         readout_size size = standard_readout, uint32_t second_token = 0) {
    const text_look look{.width = size.width,
                         .height = 11,
                         .text_colour = colour_green,
                         .background_colour = colour_black,
                         .font_name = "Courier New",
                         .font_weight = font_weight_normal,
                         .capacity = size.capacity};
    return string_record(gauge, next_elements, position, look, token, callback, second_token);
}

// An icon of `image_count` bitmaps from `bitmap` on; the callback picks one.
constexpr icon_element icon(gauge_header* gauge, element_header** next_elements, int32_t bitmap,
                            pixel_point position, uint32_t image_count, uint32_t token, icon_callback* callback,
                            uint32_t image_flags = image_transparent | image_erase) {
    return {
        .header = element_header_record(element_icon, gauge, next_elements, bitmap, position, image_flags),
        .source_var = {.token = token},
        .icon_field = icon_field_value,
        .image_count = image_count,
        .callback = callback,
    };
}

// A picture at 0, 0 that never changes: a gauge's background, or a cover
// drawn over the elements before it.
constexpr static_image_element static_image(gauge_header* gauge, element_header** next_elements, int32_t bitmap,
                                            uint32_t image_flags = image_transparent,
                                            failure_record* failures = nullptr) {
    return {.header = element_header_record(element_static_image, gauge, next_elements, bitmap, {0, 0},
                                             image_flags, failures)};
}

// The root pointer that `elements_list` names, with the background right
// behind it as the simulator's build of the small readout gauges lays them
// out.  The host reads only the pointer.
struct rooted_face {
    element_header* root;
    static_image_element face;
};
static_assert(offsetof(rooted_face, face) == sizeof(element_header*));

// ---------------------------------------------------------------- readout routine

// A readout that shows its element's first variable times `factor` with
// `format` and returns the shown value.
struct scaled_readout_definition {
    double factor;
    const char* format;
};

template <const scaled_readout_definition& Definition>
double scaled_readout(string_element* element) {
    const double value = element->source_vars[0].value * Definition.factor;
    show_text(element, Definition.format, value);
    return value;
}

// ---------------------------------------------------------------- mouse table

// A record without a click: a group's parent (with its box) or end, or the
// end of the table.
constexpr mouse_rect mouse_group(mouse_kind kind, int32_t x = 0, int32_t y = 0, int32_t width = 0,
                                 int32_t height = 0, uint32_t help_id = 0) {
    return {.kind = kind, .x = x, .y = y, .width = width, .height = height, .cursor = cursor_none,
            .help_id = help_id};
}

// The enclosing group's tooltip: a text, or a help id with no text.
constexpr mouse_rect mouse_tooltip(const char* text, uint32_t help_id = 0) {
    return {.kind = mouse_user, .cursor = cursor_none, .help_id = help_id, .tooltip = text};
}

// A click area with its own cursor and event flags; the two below are the
// usual kinds.
constexpr mouse_rect mouse_area(int32_t x, int32_t y, int32_t width, int32_t height, cursor shown,
                                uint32_t flags, mouse_callback* callback) {
    return {.kind = mouse_child, .x = x, .y = y, .width = width, .height = height, .cursor = shown,
            .flags = flags, .callback = callback};
}

// A push button or toggle: a hand cursor and a single left click.
constexpr mouse_rect click_area(int32_t x, int32_t y, int32_t width, int32_t height, mouse_callback* callback) {
    return mouse_area(x, y, width, height, cursor_hand, mouse_left_single, callback);
}

// One half of a stepper pair: `cursor_down_arrow` on the half that lowers,
// `cursor_up_arrow` on the half that raises; the wheel works on both.
constexpr mouse_rect stepper_area(int32_t x, int32_t y, int32_t width, int32_t height, cursor half,
                                  mouse_callback* callback) {
    return mouse_area(x, y, width, height, half, mouse_stepper, callback);
}

// ---------------------------------------------------------------- gauge and module

// A gauge header whose seven routines pass on the root element held by
// `*Root`; `width` is in the host's panel units.
template <element_header** Root>
constexpr gauge_header gauge_record(const char* name, uint32_t width, mouse_rect* mouse_table,
                                    gauge_callback* callback = nullptr) {
    return {
        .version = gauge_header_version,
        .name = name,
        .elements_list = Root,
        GAUGE_ROUTINES(*Root),
        .width = width,
        .mouse_table = mouse_table,
        .callback = callback,
    };
}

// The Linkage of a module of one gauge and no module-level work.
constexpr module_linkage<1> one_gauge_linkage(gauge_header* gauge) {
    return {
        .id = module_linkage_id,
        .init = empty_module_routine,
        .deinit = empty_module_routine,
        .version = module_linkage_version,
        .gauges = {gauge, nullptr},
    };
}
