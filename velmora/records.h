// Builders for the records of the module's three gauges.  Every readout of
// the module has the same look: green Courier New on black, 44 x 11 pixels,
// five characters, centred on one line.
#pragma once

#include "host/gauge.h"

constexpr uint32_t readout_capacity = 5;

constexpr string_element readout_element(gauge_header* gauge, int32_t x, int32_t y, uint32_t token,
                                         string_callback* callback, uint32_t second_token = 0) {
    return {
        .header = {.kind = element_string,
                   .resource_id = -1,
                   .position = {x, y},
                   .gauge = gauge,
                   .image_flags = image_erase | image_bright},
        .source_vars = {{.token = token}, {.token = second_token}},
        .width = 44,
        .height = 11,
        .text_colour = colour_green,
        .background_colour = colour_black,
        .highlight_colour = colour_highlight,
        .font_name = "Courier New",
        .font_weight = font_weight_normal,
        .charset = string_charset,
        .draw_flags = string_draw_flags,
        .capacity = readout_capacity,
        .callback = callback,
    };
}

constexpr icon_element icon(gauge_header* gauge, int32_t bitmap, int32_t x, int32_t y, uint32_t image_count,
                            uint32_t token, icon_callback* callback) {
    return {
        .header = {.kind = element_icon,
                   .resource_id = bitmap,
                   .position = {x, y},
                   .gauge = gauge,
                   .image_flags = image_transparent | image_erase},
        .source_var = {.token = token},
        .icon_field = icon_field_value,
        .image_count = image_count,
        .callback = callback,
    };
}

// A gauge's background at 0, 0, drawn before its children.
constexpr static_image_element face(gauge_header* gauge, int32_t bitmap, element_header** children) {
    return {.header = {.kind = element_static_image,
                       .resource_id = bitmap,
                       .gauge = gauge,
                       .next_elements = children,
                       .image_flags = image_transparent}};
}

// Mouse-table records without a click: groups and the end of the table.
constexpr mouse_rect mouse_group(uint32_t kind, int32_t x = 0, int32_t y = 0, int32_t width = 0,
                                 int32_t height = 0) {
    return {.kind = kind, .x = x, .y = y, .width = width, .height = height, .cursor = cursor_none};
}

// A push area: a hand cursor and a single left click.
constexpr mouse_rect click_area(int32_t x, int32_t y, int32_t width, int32_t height, mouse_callback* callback) {
    return {.kind = mouse_child, .x = x, .y = y, .width = width, .height = height, .cursor = cursor_hand,
            .flags = mouse_left_single, .callback = callback};
}
