// The simulator's autopilot modes: the variable tokens that read them and
// the key events that switch them.  The autopilot panel and the climb
// controller command the same modes with these numbers; each module keeps
// its own variable records for them.
#pragma once

#include <cstdint>

enum autopilot_token : uint32_t {
    tick18_token = 1,
    vertical_speed_token = 65,
    ball_position_token = 69,
    altitude_token = 74,
    heading_token = 84,
    autopilot_master_token = 103,
    wing_leveler_token = 104,
    nav1_hold_token = 105,
    heading_hold_token = 106,
    heading_bug_token = 107,
    altitude_hold_token = 108,
    altitude_target_token = 109,
    attitude_hold_token = 110,
    approach_hold_token = 112,
    back_course_hold_token = 113,
    yaw_damper_token = 114,
    vertical_speed_target_token = 120,
    rudder_trim_token = 787,
    flight_director_token = 792,
};

enum autopilot_event : uint32_t {
    autopilot_master_off_event = 0x100FF,
    autopilot_master_on_event = 0x10100,
    attitude_hold_on_event = 0x1010C,
    approach_hold_on_event = 0x1010E,
    heading_hold_on_event = 0x1010F,
    altitude_hold_on_event = 0x10110,
    wing_leveler_on_event = 0x10111,
    back_course_hold_on_event = 0x10112,
    nav1_hold_on_event = 0x10113,
    attitude_hold_off_event = 0x10114,
    approach_hold_off_event = 0x10116,
    heading_hold_off_event = 0x10117,
    altitude_hold_off_event = 0x10118,
    wing_leveler_off_event = 0x10119,
    back_course_hold_off_event = 0x1011A,
    nav1_hold_off_event = 0x1011B,
    vertical_speed_target_set_event = 0x101F4,
    yaw_damper_off_event = 0x10216,
    altitude_target_set_event = 0x1024C,
    flight_director_toggle_event = 0x102F0,
    gps_drives_nav1_toggle_event = 0x10347,
};

// Each hold's off event is its on event plus 8.
static_assert(heading_hold_off_event == heading_hold_on_event + 8);
static_assert(nav1_hold_off_event == nav1_hold_on_event + 8);
static_assert(approach_hold_off_event == approach_hold_on_event + 8);
static_assert(back_course_hold_off_event == back_course_hold_on_event + 8);
static_assert(wing_leveler_off_event == wing_leveler_on_event + 8);
static_assert(altitude_hold_off_event == altitude_hold_on_event + 8);
static_assert(attitude_hold_off_event == attitude_hold_on_event + 8);

constexpr const char gps_drives_nav1_expression[] = "(A:GPS DRIVES NAV1:1, bool)";
