// Panel state, variable records and the two text lines.
#include "autopilot/panel.h"

// Filled only by read_mode; the lamps and text lines show these values.
constinit int32_t autopilot_master_state = 0;
constinit int32_t heading_hold_state = 0;
constinit int32_t nav1_hold_state = 0;
constinit int32_t approach_hold_state = 0;
constinit int32_t back_course_hold_state = 0;
constinit int32_t wing_leveler_state = 0;
constinit int32_t altitude_hold_state = 0;
constinit int32_t attitude_hold_state = 0;
constinit int32_t flight_director_state = 0;
constinit double altitude_ft = 0.0;
constinit double sim_altitude_target_ft = 0.0;
constinit double vertical_speed_fpm = 0.0;
constinit double sim_vertical_speed_target_fpm = 0.0;

constinit int32_t hold_mode = 0;
constinit int32_t turn_mode = 0;
constinit int32_t yaw_damper_mode = 0;
constinit int32_t alt_target = 0;

constinit MODULE_VAR autopilot_master_var{autopilot_master_token};
constinit MODULE_VAR heading_hold_var{heading_hold_token};
constinit MODULE_VAR nav1_hold_var{nav1_hold_token};
constinit MODULE_VAR approach_hold_var{approach_hold_token};
constinit MODULE_VAR back_course_hold_var{back_course_hold_token};
constinit MODULE_VAR wing_leveler_var{wing_leveler_token};
constinit MODULE_VAR altitude_hold_var{altitude_hold_token};
constinit MODULE_VAR attitude_hold_var{attitude_hold_token};
constinit MODULE_VAR flight_director_var{flight_director_token};
constinit MODULE_VAR yaw_damper_var{yaw_damper_token};
constinit MODULE_VAR altitude_var{altitude_token};
constinit MODULE_VAR altitude_target_var{altitude_target_token};
constinit MODULE_VAR vertical_speed_var{vertical_speed_token};
constinit MODULE_VAR vertical_speed_target_var{vertical_speed_target_token};
constinit MODULE_VAR heading_bug_var{heading_bug_token};
constinit MODULE_VAR heading_var{heading_token};
constinit MODULE_VAR rudder_trim_var{rudder_trim_token};
constinit MODULE_VAR ball_position_var{ball_position_token};

// read_mode and the hold button both take whole values through this.
int32_t read_whole(MODULE_VAR* variable) {
    return truncate_to_int32(read_number(variable));
}

// The state is stored before it is returned, so later code that reads the snapshot directly, such
// as the attitude button, sees the fresh value.
int32_t read_mode(const autopilot_mode& mode) {
    *mode.state = read_whole(mode.variable);
    return *mode.state;
}

// The cast keeps the bit pattern, so -100 goes out as 4294967196.
void send_event(uint32_t event_id, int32_t value) {
    trigger_key_event(event_id, static_cast<uint32_t>(value));
}

// ---------------------------------------------------------------- text lines

namespace {

// Five characters per field; each buffer adds one byte for the terminator.
enum : size_t { field_places = 5 };

// A number field of five places; a number that needs more shows as '#'
// rather than cut, so the line keeps its width and never misreads.
void number_field(char (&field)[field_places + 1], double value) {
    char rendered[format_buffer_size];
    // Zero-padded to five places, so 1500 would render as "01500".
    format_whole(rendered, sizeof rendered, "%05d", value);
    fit_text(field, rendered, field_places);
}

// Returns the target, so the host gets the line's target as the element's value.
double show_line(string_element* element, const char* label, double value, double target) {
    char value_field[field_places + 1];
    char target_field[field_places + 1];
    number_field(value_field, value);
    number_field(target_field, target);
    show_text(element, "%s %s %s", label, value_field, target_field);
    return target;
}

}  // namespace

double alt_readout(string_element* element) {
    return show_line(element, "ALT", altitude_ft, sim_altitude_target_ft);
}

double vs_readout(string_element* element) {
    // The label "VS " has a trailing space so that it matches "ALT" in width and the fields line
    // up between the two lines.
    return show_line(element, "VS ", vertical_speed_fpm, sim_vertical_speed_target_fpm);
}
