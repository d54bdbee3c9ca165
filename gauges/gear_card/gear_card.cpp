// sarvik: the gear position card.  Three bars under the letters "S", "F" and
// "G" move with simulator values read on a scale of 0 to 16383.
#include "host/records.h"

namespace {

enum : int32_t { card_bitmap = 4096, bar_bitmap = 8192 };
enum : uint32_t { gear_s_token = 326, gear_f_token = 329, gear_g_token = 333 };

// x never changes: each bar moves only up and down.
double gear_card_x(moving_image_element*) { return 1.0; }

// 0 places a bar at 100, 16383 at 0; values outside the scale pass as they are.
double gear_card_y(moving_image_element* element) {
    return 100.0 - (element->y_var.value * 100.0) / 16383.0;
}

extern gauge_header wheelbox_header;
extern moving_image_element gear_g_bar, gear_f_bar, gear_s_bar;

constinit failure_record bar_failures[] = {{12, 1}, {0, 0}};

constinit element_header* gear_f_children[] = {&gear_s_bar.header, nullptr};
constinit element_header* gear_g_children[] = {&gear_f_bar.header, nullptr};

constexpr moving_image_element bar(int32_t x, uint32_t token, element_header** children) {
    return {
        .header = element_header_record(element_moving_image, &wheelbox_header, children, bar_bitmap, {x, 8},
                                        image_transparent | image_erase, bar_failures),
        .y_var = {.token = token},
        .y_range_top = 100.0,
        .x_callback = gear_card_x,
        .y_callback = gear_card_y,
    };
}

constinit moving_image_element gear_g_bar = bar(18, gear_g_token, gear_g_children);
constinit moving_image_element gear_f_bar = bar(10, gear_f_token, gear_f_children);
constinit moving_image_element gear_s_bar = bar(2, gear_s_token, nullptr);  // the last of the chain: a leaf

constinit element_header* card_children[] = {&gear_g_bar.header, nullptr};

constinit static_image_element card = static_image(&wheelbox_header, card_children, card_bitmap);

constinit element_header* wheelbox_root = &card.header;

constinit mouse_rect wheelbox_mouse[] = {
    mouse_group(mouse_parent),
    mouse_group(mouse_end_parent),
    mouse_group(mouse_end_of_list),
};

constinit gauge_header wheelbox_header =
    gauge_record<&wheelbox_root>("wheelbox", 26, wheelbox_mouse, empty_gauge_callback);

}  // namespace

MODULE_LINKAGE(1) = one_gauge_linkage(&wheelbox_header);
