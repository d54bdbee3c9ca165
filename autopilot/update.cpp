// The gauge callback: start-up once per load, then on every update the mode
// snapshot, the simulator's yaw damper kept off, the panel's own trim yaw
// damper and the turn mode.
#include "autopilot/panel.h"

namespace {

constexpr double fpm_per_vertical_speed_unit = 0.76894453125;
constexpr double degrees_per_radian = 57.29577951;
constexpr double trim_band_degrees = 0.1;  // centring leaves the trim alone within it
constexpr int32_t turn_window_degrees = 90;

constinit int32_t startup_done = 0;
constinit int32_t heading_error = 0;
// The last step of the trim yaw damper, carried by the centring events.
constinit int32_t trim_step = 0;

void start_up() {
    if (startup_done != 0) return;
    startup_done = 1;
    hold_mode = 0;
    alt_target = 0;
    turn_mode = 0;
    if (read_mode(autopilot_master) == 1) send_event(autopilot_master_off_event);
    send_event(key_event_10238);
    send_event(wing_leveler_off_event);
    send_event(key_event_1023b);
    read_mode(flight_director);
    if (read_whole(&yaw_damper_var) == 1) send_event(yaw_damper_off_event);
    trim_step = 0;
    yaw_damper_mode = 1;
}

// Heading bug minus heading, wrapped into -180 to 180 (both ends kept).
int32_t wrapped_heading_error(int32_t bug, int32_t heading) {
    int64_t error = int64_t{bug} - heading;
    if (error > 180) {
        error -= 360;
    } else if (error < -180) {
        error += 360;
    }
    return saturate_to_int32(error);
}

// Steps the rudder trim toward a centred ball while the damper is on, and
// walks it back into the band around zero while it is off.
void trim_yaw_damper() {
    const double trim_degrees = read_number(&rudder_trim_var) * degrees_per_radian;
    if (yaw_damper_mode == 1) {
        trim_step = truncate_to_int32(-read_number(&ball_position_var));
        if (trim_step > 0) {
            send_event(rudder_trim_decrease_event, trim_step);
        } else if (trim_step < 0) {
            send_event(rudder_trim_increase_event, trim_step);
        }
    } else if (trim_degrees > trim_band_degrees) {
        send_event(rudder_trim_decrease_event, trim_step);
    } else if (trim_degrees < -trim_band_degrees) {
        send_event(rudder_trim_increase_event, trim_step);
    }
}

void turn_toward_heading_bug() {
    if (turn_mode == 0) return;
    if (heading_error >= 0 && heading_error < turn_window_degrees) {
        send_event(turn_mode_right_event);
    } else if (heading_error < 0 && heading_error > -turn_window_degrees) {
        send_event(turn_mode_left_event);
    }
}

void update() {
    read_mode(autopilot_master);
    // The four values only the text lines show: as the host gave them.
    vertical_speed_fpm = read_var(&vertical_speed_var) * fpm_per_vertical_speed_unit;
    altitude_ft = read_var(&altitude_var);
    sim_vertical_speed_target_fpm = read_var(&vertical_speed_target_var);
    sim_altitude_target_ft = read_var(&altitude_target_var);
    read_mode(nav1_hold);
    read_mode(heading_hold);
    const int32_t bug = read_whole(&heading_bug_var);
    const int32_t heading = read_whole(&heading_var);
    heading_error = wrapped_heading_error(bug, heading);
    read_mode(approach_hold);
    read_mode(back_course_hold);
    read_mode(wing_leveler);
    read_mode(altitude_hold);
    read_mode(attitude_hold);
    read_mode(flight_director);
    const int32_t simulator_yaw_damper = read_whole(&yaw_damper_var);

    if (simulator_yaw_damper != 0) send_event(yaw_damper_off_event);
    trim_yaw_damper();
    turn_toward_heading_bug();
}

}  // namespace

void autopilot_callback(void*, int32_t service_id) {
    if (service_id == gauge_install_service) {
        start_up();
    } else if (service_id == gauge_update_service) {
        update();
    }
}
