// mellitt: the two-position starter switch.  The picture follows a simulator
// value; a click sends one key event through the host's second key service.
#include "host/gauge.h"

namespace {

enum : int32_t { blank_bitmap = 4096, switch_bitmap = 4112 };
enum : uint32_t { switch_position_token = 401, key_event_102fc = 0x102FC };

// Image 0 or 1 for the two positions; any other value shows no image.
double switch_icon(icon_element* element) { return element->source_var.value; }

// The picture is not changed here: it follows the variable on the next update.
uint32_t switch_click(void*, uint32_t) {
    send_key_event(key_event_102fc, 0);
    return 0;
}

extern gauge_header switch_header;

constinit icon_element switch_picture = {
    .header = {.kind = element_icon, .resource_id = switch_bitmap, .gauge = &switch_header,
               .image_flags = image_transparent | image_erase},
    .source_var = {.token = switch_position_token},
    .icon_field = icon_field_value,
    .image_count = 2,
    .callback = switch_icon,
};

constinit element_header* background_children[] = {&switch_picture.header, nullptr};

constinit static_image_element background = {
    .header = {.kind = element_static_image, .resource_id = blank_bitmap, .gauge = &switch_header,
               .next_elements = background_children, .image_flags = image_transparent},
};

constinit element_header* switch_root = &background.header;

constinit mouse_rect switch_mouse[] = {
    {.kind = mouse_parent, .cursor = cursor_none},
    {.kind = mouse_user, .cursor = cursor_none, .help_id = 12960, .tooltip = nullptr},
    {.kind = mouse_child, .width = 42, .height = 72, .cursor = cursor_down_arrow, .flags = mouse_left_single,
     .callback = switch_click},
    {.kind = mouse_end_parent, .cursor = cursor_none},
    {.kind = mouse_end_of_list, .cursor = cursor_none},
};

constinit gauge_header switch_header = {
    .version = gauge_header_version,
    .name = "switch",
    .elements_list = &switch_root,
    GAUGE_ROUTINES(switch_root),
    .width = 43,
    .mouse_table = switch_mouse,
};

}  // namespace

MODULE_LINKAGE(1) = {
    .id = module_linkage_id,
    .init = empty_module_routine,
    .deinit = empty_module_routine,
    .version = module_linkage_version,
    .gauges = {&switch_header, nullptr},
};
