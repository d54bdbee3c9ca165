// What the host reads of the `autopilot` gauge: its header, the chain of
// sixteen elements, the mouse table and the module's Linkage.
#include "autopilot/layout.h"
#include "autopilot/panel.h"
#include "host/records.h"

namespace {

enum : uint32_t {
    lamp_image_count = 2,  // index 1 names a bitmap that does not exist
    face_image_flags = image_transparent | image_bright | image_no_blend,
    lamp_image_flags = image_transparent | image_erase | image_bright,
};

// A lamp is lit (image 0) for any non-zero state of what it shows; image 1
// shows nothing, so the face's unlit box shows through.
template <int32_t* State>
double lamp(icon_element*) {
    return *State != 0 ? 0.0 : 1.0;
}

// The twelve lamp callbacks, each showing its own state.
constexpr icon_callback& lamp_on = lamp<&autopilot_master_state>;
constexpr icon_callback& lamp_hdg = lamp<&heading_hold_state>;
constexpr icon_callback& lamp_nav = lamp<&nav1_hold_state>;
constexpr icon_callback& lamp_apr = lamp<&approach_hold_state>;
constexpr icon_callback& lamp_rev = lamp<&back_course_hold_state>;
constexpr icon_callback& lamp_lvl = lamp<&wing_leveler_state>;
constexpr icon_callback& lamp_fd = lamp<&flight_director_state>;
constexpr icon_callback& lamp_yd = lamp<&yaw_damper_mode>;
constexpr icon_callback& lamp_trn = lamp<&turn_mode>;
constexpr icon_callback& lamp_alt = lamp<&altitude_hold_state>;
constexpr icon_callback& lamp_att = lamp<&attitude_hold_state>;
constexpr icon_callback& lamp_hld = lamp<&hold_mode>;

}  // namespace

// ---------------------------------------------------------------- elements

extern gauge_header autopilot_gauge;
extern static_image_element face;
extern icon_element lamps[12];
extern string_element text_lines[2];
extern static_image_element bezel;

// The elements form a chain: each child list holds the next element, so the
// host draws them in this order and the bezel last, over everything.
constinit element_header* chain_links[15][2] = {
    {&lamps[0].header, nullptr},  {&lamps[1].header, nullptr},  {&lamps[2].header, nullptr},
    {&lamps[3].header, nullptr},  {&lamps[4].header, nullptr},  {&lamps[5].header, nullptr},
    {&lamps[6].header, nullptr},  {&lamps[7].header, nullptr},  {&lamps[8].header, nullptr},
    {&lamps[9].header, nullptr},  {&lamps[10].header, nullptr}, {&lamps[11].header, nullptr},
    {&text_lines[0].header, nullptr}, {&text_lines[1].header, nullptr}, {&bezel.header, nullptr},
};

namespace {

// The child list of the element at `position` in the chain (the face is 0).
constexpr element_header** after(size_t position) {
    return chain_links[position];
}

// The lamp at `position` in the chain (1 to 12).
constexpr icon_element lamp_element(size_t position, uint32_t token, icon_callback* callback) {
    const lamp_place& place = lamp_places[position - 1];
    return icon(&autopilot_gauge, after(position), place.bitmap, {place.x, place.y}, lamp_image_count, token,
                callback, lamp_image_flags);
}

constexpr text_look line_look{.width = 420,
                              .height = 60,
                              .text_colour = 0x202020,
                              .background_colour = 0x00B69A,  // the LCD green of the face
                              .font_name = "Quartz",
                              .font_weight = font_weight_heavy,
                              .capacity = 15};

constexpr string_element line_element(size_t position, int32_t y, string_callback* callback) {
    return string_record(&autopilot_gauge, after(position), {90, y}, line_look, 0, callback);
}

}  // namespace

constinit static_image_element face = static_image(&autopilot_gauge, after(0), face_bitmap, face_image_flags);

// Each lamp with the token of its variable (the ON lamp names the tick
// counter, which no lamp reads) and the state it shows.
constinit icon_element lamps[12] = {
    lamp_element(1, tick18_token, lamp_on),
    lamp_element(2, 0, lamp_hdg),
    lamp_element(3, 0, lamp_nav),
    lamp_element(4, 0, lamp_apr),
    lamp_element(5, 0, lamp_rev),
    lamp_element(6, 0, lamp_lvl),
    lamp_element(7, 0, lamp_fd),
    lamp_element(8, 0, lamp_yd),
    lamp_element(9, 0, lamp_trn),
    lamp_element(10, 0, lamp_alt),
    lamp_element(11, 0, lamp_att),
    lamp_element(12, 0, lamp_hld),
};

constinit string_element text_lines[2] = {
    line_element(13, 240, alt_readout),
    line_element(14, 300, vs_readout),
};

constinit static_image_element bezel = static_image(&autopilot_gauge, nullptr, bezel_bitmap);

constinit element_header* autopilot_root = &face.header;

// ---------------------------------------------------------------- mouse table

namespace {

// A 50 x 50 push button over one of the bezel's button discs.
constexpr mouse_rect button(int32_t x, int32_t y, mouse_callback* callback) {
    return click_area(x, y, 50, 50, callback);
}

// One half of a target adjuster over the right-hand end of a text line.
constexpr mouse_rect adjuster(int32_t x, int32_t y, cursor half, mouse_callback* callback) {
    return stepper_area(x, y, 70, 60, half, callback);
}

}  // namespace

constinit mouse_rect autopilot_mouse_table[23] = {
    mouse_group(mouse_parent),
    mouse_group(mouse_parent, 0, 0, 600, 600),
    mouse_tooltip("Vornell Autopilot"),
    mouse_group(mouse_end_parent),
    button(100, 14, button_on),
    button(170, 14, button_hdg),
    button(240, 14, button_nav),
    button(310, 14, button_apr),
    button(380, 14, button_rev),
    button(450, 14, button_lvl),
    button(100, 537, button_fd),
    button(170, 537, button_yd),
    button(240, 537, button_trn),
    button(310, 537, button_alt),
    button(380, 537, button_att),
    button(450, 537, button_hld),
    mouse_area(86, 158, 70, 70, cursor_up_arrow, mouse_left_single, on_lamp_click),
    adjuster(371, 240, cursor_down_arrow, alt_down),
    adjuster(442, 240, cursor_up_arrow, alt_up),
    adjuster(371, 300, cursor_down_arrow, vs_down),
    adjuster(442, 300, cursor_up_arrow, vs_up),
    mouse_group(mouse_end_parent),
    mouse_group(mouse_end_of_list),
};

// ---------------------------------------------------------------- gauge

constinit gauge_header autopilot_gauge =
    gauge_record<&autopilot_root>("autopilot", panel_size, autopilot_mouse_table, autopilot_callback);

MODULE_LINKAGE(1) = one_gauge_linkage(&autopilot_gauge);
