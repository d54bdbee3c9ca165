// The `runway` gauge: measures a take-off or landing roll.  A click arms it;
// the roll then runs between the mode's start and stop conditions while the
// time readout, once per update, adds up distance and time.
#include "host/records.h"

namespace {

enum runway_token : uint32_t {
    tick18_token = 1,
    on_ground_token = 60,
    airspeed_token = 61,
    takeoff_start_token = 323,
};

enum : int32_t { face_bitmap = 4096, state_lamp_bitmap = 4352 };

enum roll_state_value : int32_t {
    roll_running = 0,
    roll_armed = 1,
    roll_stopped = 2,
};

enum roll_mode_value : int32_t {
    roll_takeoff = 1,
    roll_landing = 2,
};

constexpr double feet_per_second_per_knot = 1.68781;
constexpr double updates_per_second = 18.0;
constexpr double seconds_per_update = 0.05555555555555555;

constinit MODULE_VAR on_ground_var = {.token = on_ground_token};
constinit MODULE_VAR airspeed_var = {.token = airspeed_token};
constinit MODULE_VAR takeoff_start_var = {.token = takeoff_start_token};

constinit int32_t roll_state = roll_stopped;
constinit int32_t roll_mode = roll_takeoff;
constinit double roll_distance = 0.0;       // feet
constinit double roll_time = 0.0;           // seconds
constinit double roll_event_speed = 0.0;    // knots at lift-off or touch-down

// Refreshes a stand-alone variable; true when its value truncates to `expected`.
bool var_reads(MODULE_VAR* variable, int32_t expected) {
    return truncate_to_int32(read_number(variable)) == expected;
}

// The sums count updates: the time readout runs once per update, 18 a second.
void roll_integrate(double feet_per_second) {
    roll_distance = roll_distance + feet_per_second / updates_per_second;
    roll_time = roll_time + seconds_per_update;
}

// At most one transition per update; each test refreshes only its own variable.
void advance_roll(double knots) {
    if (roll_mode == roll_takeoff) {
        if (roll_state == roll_armed && var_reads(&takeoff_start_var, 0)) {
            roll_state = roll_running;
        } else if (roll_state == roll_running && var_reads(&on_ground_var, 0)) {
            roll_event_speed = knots;
            roll_state = roll_stopped;
        }
    } else {
        if (roll_state == roll_armed && var_reads(&on_ground_var, 1)) {
            roll_event_speed = knots;
            roll_state = roll_running;
        } else if (roll_state == roll_running && truncate_to_int32(knots) == 0) {
            roll_state = roll_stopped;
        }
    }
}

uint32_t roll_state_colour() {
    switch (roll_state) {
    case roll_running: return colour_green;
    case roll_armed: return colour_yellow;
    default: return colour_red;
    }
}

double roll_time_readout(string_element* element) {
    const double knots = read_number(&airspeed_var);
    const double feet_per_second = knots * feet_per_second_per_knot;
    advance_roll(knots);
    // A roll that starts on this update counts it; one that stops does not.
    if (roll_state == roll_running) roll_integrate(feet_per_second);
    element->text_colour = roll_state_colour();
    show_text(element, "%5.1f", roll_time);
    return knots;
}

double show_whole_value(string_element* element, double value) {
    element->text_colour = roll_state_colour();
    show_whole(element, "%5d", value);
    return 0.0;
}

double roll_distance_readout(string_element* element) {
    return show_whole_value(element, roll_distance);
}

double roll_speed_readout(string_element* element) {
    return show_whole_value(element, roll_event_speed);
}

// Runs before the time readout, so it shows the state of the previous update.
double roll_state_icon(icon_element*) {
    return static_cast<double>(roll_state);
}

uint32_t roll_reset(void*, uint32_t) {
    roll_distance = 0.0;
    roll_time = 0.0;
    roll_event_speed = 0.0;
    roll_state = roll_armed;
    roll_mode = var_reads(&on_ground_var, 1) ? roll_takeoff : roll_landing;
    return 1;
}

extern gauge_header runway_gauge;

// The tree is a chain: face, lamp, time, distance, speed.
constinit string_element speed_readout =
    readout_element(&runway_gauge, nullptr, {4, 36}, 0, roll_speed_readout);
constinit element_header* after_distance[] = {&speed_readout.header, nullptr};

constinit string_element distance_readout =
    readout_element(&runway_gauge, after_distance, {4, 4}, 0, roll_distance_readout);
constinit element_header* after_time[] = {&distance_readout.header, nullptr};

constinit string_element time_readout =
    readout_element(&runway_gauge, after_time, {4, 20}, tick18_token, roll_time_readout);
constinit element_header* after_lamp[] = {&time_readout.header, nullptr};

// Four images counted, three drawn: the state never reaches 3.
constinit icon_element state_lamp =
    icon(&runway_gauge, after_lamp, state_lamp_bitmap, {56, 15}, 4, 0, roll_state_icon);
constinit element_header* after_face[] = {&state_lamp.header, nullptr};

constinit static_image_element runway_face = static_image(&runway_gauge, after_face, face_bitmap);
constinit element_header* runway_root = &runway_face.header;

constinit mouse_rect runway_mouse[] = {
    mouse_group(mouse_parent),
    click_area(2, 2, 72, 50, roll_reset),
    mouse_group(mouse_end_parent),
    mouse_group(mouse_end_of_list),
};

constinit gauge_header runway_gauge = gauge_record<&runway_root>("runway", 100, runway_mouse);

}  // namespace

MODULE_LINKAGE(1) = one_gauge_linkage(&runway_gauge);
