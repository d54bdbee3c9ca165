// The climb controller (gauge "climb"): engages the autopilot for a climb at
// a set climb rate, then trims the vertical-speed target every update to
// hold a target indicated airspeed.
#include "host/autopilot.h"
#include "host/gauge.h"
#include "host/records.h"

namespace {

// ---------------------------------------------------------------- numbers

constexpr int32_t face_bitmap = 4096;
constexpr int32_t settle_updates = 250;       // updates after engage before the loop acts
constexpr double filter_gain = 0.004;
constexpr double fpm_per_vertical_speed_unit = 0.76875;
constexpr double error_sum_gain = 0.001;
constexpr int64_t vertical_speed_step = 100;  // ft/min per whole mph of correction
constexpr double limit_per_climb_rate = 4.0;
constexpr int32_t climb_altitude_target = 99000;
constexpr double default_target_speed = 100.0;
constexpr double default_climb_rate = 1000.0;
constexpr double target_speed_step = 1.0;
constexpr double climb_rate_step = 100.0;

constexpr char indicated_airspeed_expression[] = "(A:AIRSPEED INDICATED, mph)";

// ---------------------------------------------------------------- state
// One copy for the module: every placed instance of the gauge shares it.

constinit double target_speed = 0.0;               // mph
constinit double climb_rate = default_climb_rate;  // ft/min
constinit int32_t climb_engaged = 0;
constinit int32_t climb_update_count = 0;          // held at settle_updates
constinit double climb_error_sum = 0.0;
constinit int32_t climb_vs_limit = 0;              // taken at engage
constinit double vs_filter_sum = 0.0;
constinit double vs_filter_out = 0.0;
constinit double ias_filter_sum = 0.0;
constinit double ias_filter_out = 0.0;
constinit double climb_vs_fpm = 0.0;
constinit int32_t climb_vs_shown = 0;
constinit double climb_ias_mph = 0.0;
constinit int32_t climb_ias_shown = 0;
constinit double climb_gps_value = 0.0;

// Stand-alone variables, refreshed just before each read.
constinit MODULE_VAR vertical_speed_var{vertical_speed_token};
constinit MODULE_VAR autopilot_master_var{autopilot_master_token};
constinit MODULE_VAR heading_hold_var{heading_hold_token};
constinit MODULE_VAR nav1_hold_var{nav1_hold_token};
constinit MODULE_VAR approach_hold_var{approach_hold_token};
constinit MODULE_VAR wing_leveler_var{wing_leveler_token};
constinit MODULE_VAR altitude_hold_var{altitude_hold_token};
constinit MODULE_VAR attitude_hold_var{attitude_hold_token};
constinit MODULE_VAR flight_director_var{flight_director_token};
constinit MODULE_VAR yaw_damper_var{yaw_damper_token};
constinit MODULE_VAR altitude_var{altitude_token};

// ---------------------------------------------------------------- smoothing

// Moves `out` by filter_gain of the gap to the input on every call.
double smooth(double& sum, double& out, double input) {
    sum = sum + input - out;
    out = sum * filter_gain;
    return out;
}

double climb_filter_vs(double input) { return smooth(vs_filter_sum, vs_filter_out, input); }
double climb_filter_ias(double input) { return smooth(ias_filter_sum, ias_filter_out, input); }

// ---------------------------------------------------------------- gauge callback

void send(uint32_t event, int32_t value) {
    trigger_key_event(event, static_cast<uint32_t>(value));
}

void restore_defaults() {
    climb_engaged = 0;
    target_speed = default_target_speed;
    climb_rate = default_climb_rate;
}

// Measures, and once settled sends the vertical-speed target that drives the
// airspeed error (integral term included) toward zero.
void run_climb_loop() {
    climb_vs_fpm = read_number(&vertical_speed_var) * fpm_per_vertical_speed_unit;
    climb_vs_shown = truncate_to_int32(climb_filter_vs(climb_vs_fpm));
    evaluate_into(indicated_airspeed_expression, climb_ias_mph);
    climb_ias_shown = truncate_to_int32(climb_filter_ias(climb_ias_mph));

    climb_update_count = climb_update_count + 1;
    if (climb_update_count < settle_updates) return;
    climb_update_count = settle_updates;

    const double error = climb_ias_mph - target_speed;
    climb_error_sum = climb_error_sum + error;
    const int32_t whole_mph = truncate_to_int32(climb_error_sum * error_sum_gain + error + 0.5);
    const int64_t limit = climb_vs_limit;
    int64_t target = whole_mph * vertical_speed_step;
    if (target > limit) target = limit;
    if (target < -limit) target = -limit;
    send(vertical_speed_target_set_event, saturate_to_int32(target));
}

void climb_callback(void*, int32_t service_id) {
    if (service_id == gauge_install_service) {
        restore_defaults();
    } else if (service_id == gauge_update_service && climb_engaged == 1) {
        run_climb_loop();
    }
}

// ---------------------------------------------------------------- engage, disengage

// A mode that is on before a climb, and the event that drops it.
struct mode_release {
    MODULE_VAR* state;  // nullptr: the GPS-drives-NAV1 expression
    uint32_t event;
};

constinit mode_release modes_to_release[] = {
    {&autopilot_master_var, autopilot_master_off_event},
    {&heading_hold_var, heading_hold_off_event},
    {&nav1_hold_var, nav1_hold_off_event},
    {&approach_hold_var, approach_hold_off_event},
    {&wing_leveler_var, wing_leveler_off_event},
    {&altitude_hold_var, altitude_hold_off_event},
    {&attitude_hold_var, attitude_hold_off_event},
    {nullptr, gps_drives_nav1_toggle_event},
    {&flight_director_var, flight_director_toggle_event},
    {&yaw_damper_var, yaw_damper_off_event},
};

double read_mode(const mode_release& mode) {
    if (mode.state) return read_number(mode.state);
    evaluate_into(gps_drives_nav1_expression, climb_gps_value);
    return climb_gps_value;
}

uint32_t climb_engage(void*, uint32_t) {
    for (const mode_release& mode : modes_to_release) {
        if (truncate_to_int32(read_mode(mode)) == 1) send(mode.event, 0);
    }
    climb_update_count = 0;
    climb_engaged = 1;
    climb_error_sum = 0.0;
    vs_filter_sum = vs_filter_out = 0.0;
    ias_filter_sum = ias_filter_out = 0.0;

    send(autopilot_master_on_event, 0);
    send(altitude_target_set_event, climb_altitude_target);
    send(altitude_hold_on_event, 0);
    send(vertical_speed_target_set_event, truncate_to_int32(climb_rate));
    climb_vs_limit = truncate_to_int32(climb_rate * limit_per_climb_rate);
    send(wing_leveler_on_event, 0);
    return 1;
}

// Levels off at the present altitude; the autopilot stays on.
uint32_t climb_disengage(void*, uint32_t) {
    send(altitude_target_set_event, truncate_to_int32(read_number(&altitude_var)));
    send(altitude_hold_on_event, 0);
    climb_engaged = 0;
    return 1;
}

// ---------------------------------------------------------------- steppers

// Moves a setting one step the way the event asks, never below 0.
uint32_t step_setting(double& setting, double step, uint32_t flags, int32_t area_direction) {
    if (stepper_direction(flags, area_direction) > 0) {
        setting = setting + step;
    } else {
        setting = setting - step;
        if (setting < 0.0) setting = 0.0;
    }
    return 0;
}

uint32_t target_speed_down(void*, uint32_t flags) { return step_setting(target_speed, target_speed_step, flags, -1); }
uint32_t target_speed_up(void*, uint32_t flags) { return step_setting(target_speed, target_speed_step, flags, 1); }
uint32_t climb_rate_down(void*, uint32_t flags) { return step_setting(climb_rate, climb_rate_step, flags, -1); }
uint32_t climb_rate_up(void*, uint32_t flags) { return step_setting(climb_rate, climb_rate_step, flags, 1); }

// ---------------------------------------------------------------- readouts

// Measurements are live from engage on; settings turn green once the loop
// acts on them.
uint32_t measurement_colour() { return climb_engaged != 0 ? colour_green : colour_red; }
uint32_t setting_colour() {
    return climb_engaged == 0 || climb_update_count < settle_updates ? colour_red : colour_green;
}

double show_readout(string_element* element, int32_t shown, uint32_t colour, double result) {
    show_text(element, "%5d", shown);
    element->text_colour = colour;
    return result;
}

double climb_vs_readout(string_element* element) {
    return show_readout(element, climb_vs_shown, measurement_colour(), climb_vs_fpm);
}
double climb_ias_readout(string_element* element) {
    return show_readout(element, climb_ias_shown, measurement_colour(), climb_ias_mph);
}
double target_speed_readout(string_element* element) {
    return show_readout(element, truncate_to_int32(target_speed), setting_colour(), target_speed);
}
double climb_rate_readout(string_element* element) {
    return show_readout(element, truncate_to_int32(climb_rate), setting_colour(), climb_rate);
}

// ---------------------------------------------------------------- records

extern gauge_header climb_gauge;
extern string_element climb_vs_element, climb_ias_element, target_speed_element, climb_rate_element;

// The readouts stand in one column at x = 4.
constexpr string_element readout(int32_t y, string_callback* callback, element_header** children,
                                 uint32_t first_token = 0) {
    return readout_element(&climb_gauge, children, {4, y}, first_token, callback);
}

// The tree is a chain: each element's one child is the next readout down.
constinit element_header* face_next[] = {&climb_vs_element.header, nullptr};
constinit element_header* climb_vs_next[] = {&climb_ias_element.header, nullptr};
constinit element_header* climb_ias_next[] = {&target_speed_element.header, nullptr};
constinit element_header* target_speed_next[] = {&climb_rate_element.header, nullptr};

constinit failure_record face_failures[] = {{8, 0}, {0, 0}};

constinit static_image_element climb_face =
    static_image(&climb_gauge, face_next, face_bitmap, image_transparent, face_failures);
constinit string_element climb_vs_element = readout(4, climb_vs_readout, climb_vs_next, tick18_token);
constinit string_element climb_ias_element = readout(20, climb_ias_readout, climb_ias_next);
constinit string_element target_speed_element = readout(36, target_speed_readout, target_speed_next);
constinit string_element climb_rate_element = readout(52, climb_rate_readout, nullptr);

constinit element_header* climb_root = &climb_face.header;

// Top box engages, second disengages; the lower two are steppers, lowering
// on their left half and raising on their right.
constinit mouse_rect climb_mouse_table[] = {
    mouse_group(mouse_parent),
    click_area(3, 3, 46, 14, climb_engage),
    click_area(3, 19, 46, 14, climb_disengage),
    stepper_area(3, 35, 23, 14, cursor_down_arrow, target_speed_down),
    stepper_area(27, 35, 23, 14, cursor_up_arrow, target_speed_up),
    stepper_area(3, 51, 23, 14, cursor_down_arrow, climb_rate_down),
    stepper_area(27, 51, 23, 14, cursor_up_arrow, climb_rate_up),
    mouse_group(mouse_end_parent),
    mouse_group(mouse_end_of_list),
};

constinit gauge_header climb_gauge = gauge_record<&climb_root>("climb", 100, climb_mouse_table, climb_callback);

}  // namespace

MODULE_LINKAGE(1) = one_gauge_linkage(&climb_gauge);
