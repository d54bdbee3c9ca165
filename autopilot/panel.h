// The autopilot panel's module-global state, its variable records and its
// mode table, shared by the records, the gauge callback and the buttons.
#pragma once

#include <cstdint>

#include "host/autopilot.h"
#include "host/gauge.h"

// Key events that only the panel sends.
enum panel_event : uint32_t {
    rudder_trim_decrease_event = 0x102E6,
    rudder_trim_increase_event = 0x102E7,
    turn_mode_right_event = 0x10157,
    turn_mode_left_event = 0x10158,
    key_event_100aa = 0x100AA,
    key_event_10238 = 0x10238,
    key_event_1023b = 0x1023B,
    key_event_10419 = 0x10419,
};

// ---------------------------------------------------------------- panel state
// Zero at load; one copy shared by every instance of the gauge.

// The mode snapshot: simulator mode states (1 means on) and readout values.
extern int32_t autopilot_master_state;
extern int32_t heading_hold_state;
extern int32_t nav1_hold_state;
extern int32_t approach_hold_state;
extern int32_t back_course_hold_state;
extern int32_t wing_leveler_state;
extern int32_t altitude_hold_state;
extern int32_t attitude_hold_state;
extern int32_t flight_director_state;
extern double altitude_ft;
extern double sim_altitude_target_ft;
extern double vertical_speed_fpm;
extern double sim_vertical_speed_target_fpm;

// The panel's own modes, 0 or 1, and its own altitude target in feet.
extern int32_t hold_mode;
extern int32_t turn_mode;
extern int32_t yaw_damper_mode;
extern int32_t alt_target;

// ---------------------------------------------------------------- variables
// One stand-alone record per token, refreshed with lookup_var by every reader.

extern MODULE_VAR autopilot_master_var;
extern MODULE_VAR heading_hold_var;
extern MODULE_VAR nav1_hold_var;
extern MODULE_VAR approach_hold_var;
extern MODULE_VAR back_course_hold_var;
extern MODULE_VAR wing_leveler_var;
extern MODULE_VAR altitude_hold_var;
extern MODULE_VAR attitude_hold_var;
extern MODULE_VAR flight_director_var;
extern MODULE_VAR yaw_damper_var;
extern MODULE_VAR altitude_var;
extern MODULE_VAR altitude_target_var;
extern MODULE_VAR vertical_speed_var;
extern MODULE_VAR vertical_speed_target_var;
extern MODULE_VAR heading_bug_var;
extern MODULE_VAR heading_var;
extern MODULE_VAR rudder_trim_var;
extern MODULE_VAR ball_position_var;

// ---------------------------------------------------------------- mode table

struct autopilot_mode {
    MODULE_VAR* variable;
    int32_t* state;
    uint32_t on_event;
    uint32_t off_event;
};

inline constexpr autopilot_mode autopilot_master{
    &autopilot_master_var, &autopilot_master_state, autopilot_master_on_event, autopilot_master_off_event};
inline constexpr autopilot_mode heading_hold{
    &heading_hold_var, &heading_hold_state, heading_hold_on_event, heading_hold_off_event};
inline constexpr autopilot_mode nav1_hold{&nav1_hold_var, &nav1_hold_state, nav1_hold_on_event, nav1_hold_off_event};
inline constexpr autopilot_mode approach_hold{
    &approach_hold_var, &approach_hold_state, approach_hold_on_event, approach_hold_off_event};
inline constexpr autopilot_mode back_course_hold{
    &back_course_hold_var, &back_course_hold_state, back_course_hold_on_event, back_course_hold_off_event};
inline constexpr autopilot_mode wing_leveler{
    &wing_leveler_var, &wing_leveler_state, wing_leveler_on_event, wing_leveler_off_event};
inline constexpr autopilot_mode altitude_hold{
    &altitude_hold_var, &altitude_hold_state, altitude_hold_on_event, altitude_hold_off_event};
inline constexpr autopilot_mode attitude_hold{
    &attitude_hold_var, &attitude_hold_state, attitude_hold_on_event, attitude_hold_off_event};
// One event switches the flight director either way.
inline constexpr autopilot_mode flight_director{
    &flight_director_var, &flight_director_state, flight_director_toggle_event, flight_director_toggle_event};

// Refreshes the mode's variable, stores the value truncated toward zero as
// the mode's state and returns it.
int32_t read_mode(const autopilot_mode& mode);

// A variable's value truncated toward zero.
int32_t read_whole(MODULE_VAR* variable);

// Sends a key event; a negative value goes as its two's complement.
void send_event(uint32_t event_id, int32_t value = 0);

// ---------------------------------------------------------------- callbacks

void autopilot_callback(void* gauge, int32_t service_id);

double alt_readout(string_element* element);
double vs_readout(string_element* element);

uint32_t button_on(void* point, uint32_t flags);
uint32_t button_hdg(void* point, uint32_t flags);
uint32_t button_nav(void* point, uint32_t flags);
uint32_t button_apr(void* point, uint32_t flags);
uint32_t button_rev(void* point, uint32_t flags);
uint32_t button_lvl(void* point, uint32_t flags);
uint32_t button_fd(void* point, uint32_t flags);
uint32_t button_yd(void* point, uint32_t flags);
uint32_t button_trn(void* point, uint32_t flags);
uint32_t button_alt(void* point, uint32_t flags);
uint32_t button_att(void* point, uint32_t flags);
uint32_t button_hld(void* point, uint32_t flags);
uint32_t on_lamp_click(void* point, uint32_t flags);
uint32_t alt_down(void* point, uint32_t flags);
uint32_t alt_up(void* point, uint32_t flags);
uint32_t vs_down(void* point, uint32_t flags);
uint32_t vs_up(void* point, uint32_t flags);
