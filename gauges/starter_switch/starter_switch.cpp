// mellitt: the two-position starter switch.  The picture follows a simulator
// value; a click sends one key event through the host's second key service.
#include "host/records.h"

namespace {

enum : int32_t { blank_bitmap = 4096, switch_bitmap = 4112 };
enum : uint32_t { switch_position_token = 401, key_event_102fc = 0x102FC, switch_help_id = 12960 };

// Image 0 or 1 for the two positions; any other value shows no image.
double switch_icon(icon_element* element) { return element->source_var.value; }

// The picture is not changed here: it follows the variable on the next update.
uint32_t switch_click(void*, uint32_t) {
    send_key_event(key_event_102fc, 0);
    return 0;
}

extern gauge_header switch_header;

constinit icon_element switch_picture =
    icon(&switch_header, nullptr, switch_bitmap, {0, 0}, 2, switch_position_token, switch_icon);

constinit element_header* background_children[] = {&switch_picture.header, nullptr};

constinit static_image_element background = static_image(&switch_header, background_children, blank_bitmap);

constinit element_header* switch_root = &background.header;

constinit mouse_rect switch_mouse[] = {
    mouse_group(mouse_parent),
    mouse_tooltip(nullptr, switch_help_id),
    mouse_area(0, 0, 42, 72, cursor_down_arrow, mouse_left_single, switch_click),
    mouse_group(mouse_end_parent),
    mouse_group(mouse_end_of_list),
};

constinit gauge_header switch_header = gauge_record<&switch_root>("switch", 43, switch_mouse);

}  // namespace

MODULE_LINKAGE(1) = one_gauge_linkage(&switch_header);
