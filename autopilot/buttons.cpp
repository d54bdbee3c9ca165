// The panel's push buttons, the click on the ON lamp and the four target
// adjusters.  Each reads its modes before it sends its events, so the lamps
// show the state before the click until the next update.
#include "autopilot/panel.h"

namespace {

enum : uint32_t { handled = 1, stepped = 0 };

constexpr int32_t target_step = 100;

// Reads the mode; sends its off event when it is on (non-zero), its on
// event otherwise.  Returns the state read.
int32_t toggle(const autopilot_mode& mode) {
    const int32_t state = read_mode(mode);
    send_event(state != 0 ? mode.off_event : mode.on_event);
    return state;
}

// Sends the mode's off event only when it reads exactly 1.
void disengage(const autopilot_mode& mode) {
    if (read_mode(mode) == 1) send_event(mode.off_event);
}

template <const autopilot_mode* Mode>
uint32_t toggle_button(void*, uint32_t) {
    hold_mode = 0;
    toggle(*Mode);
    return handled;
}

void flip(int32_t& mode) {
    mode = mode == 0 ? 1 : 0;
}

}  // namespace

uint32_t button_on(void* point, uint32_t flags) { return toggle_button<&autopilot_master>(point, flags); }
uint32_t button_hdg(void* point, uint32_t flags) { return toggle_button<&heading_hold>(point, flags); }
uint32_t button_nav(void* point, uint32_t flags) { return toggle_button<&nav1_hold>(point, flags); }
uint32_t button_apr(void* point, uint32_t flags) { return toggle_button<&approach_hold>(point, flags); }
uint32_t button_lvl(void* point, uint32_t flags) { return toggle_button<&wing_leveler>(point, flags); }

// Dropping back-course hold drops approach hold too, unread.
uint32_t button_rev(void*, uint32_t) {
    hold_mode = 0;
    if (toggle(back_course_hold) != 0) send_event(approach_hold_off_event);
    return handled;
}

uint32_t button_fd(void*, uint32_t) {
    send_event(flight_director_toggle_event);
    return handled;
}

uint32_t button_yd(void*, uint32_t) {
    flip(yaw_damper_mode);
    return handled;
}

uint32_t button_trn(void*, uint32_t) {
    flip(turn_mode);
    return handled;
}

// Toggles altitude hold; attitude hold gives way, and a wing leveler that was
// on is switched on again after it.
uint32_t button_alt(void*, uint32_t) {
    hold_mode = 0;
    toggle(altitude_hold);
    if (read_mode(attitude_hold) == 1) {
        const int32_t leveler = read_mode(wing_leveler);
        send_event(attitude_hold_off_event);
        if (leveler == 1) send_event(wing_leveler_on_event);
    }
    return handled;
}

// Attitude hold on or off, restoring the modes around it.  Disengaging goes
// by the snapshot, not a fresh read.
uint32_t button_att(void*, uint32_t) {
    static constexpr const autopilot_mode* lateral_modes[] = {&heading_hold, &nav1_hold, &approach_hold,
                                                              &back_course_hold};
    hold_mode = 0;
    if (read_mode(attitude_hold) != 0) {
        send_event(attitude_hold_off_event);
        if (altitude_hold_state == 0) send_event(altitude_hold_off_event);
        if (wing_leveler_state == 1) send_event(wing_leveler_on_event);
        return handled;
    }
    for (const autopilot_mode* mode : lateral_modes) read_mode(*mode);
    read_mode(wing_leveler);
    read_mode(altitude_hold);
    send_event(key_event_10238);
    send_event(key_event_10419);
    send_event(attitude_hold_on_event);
    for (const autopilot_mode* mode : lateral_modes) {
        if (*mode->state == 1) send_event(mode->on_event);
    }
    if (wing_leveler_state == 0) send_event(wing_leveler_off_event);
    return handled;
}

// Hold mode: drop every mode that is on; when engaging, hold the current
// altitude wings level.  The trim yaw damper stops either way.
uint32_t button_hld(void*, uint32_t) {
    static constexpr const autopilot_mode* disengaged_first[] = {
        &autopilot_master, &heading_hold, &nav1_hold, &approach_hold, &wing_leveler, &altitude_hold, &attitude_hold,
    };
    flip(hold_mode);
    for (const autopilot_mode* mode : disengaged_first) disengage(*mode);
    if (truncate_to_int32(calculator_value(gps_drives_nav1_expression)) == 1) {
        send_event(gps_drives_nav1_toggle_event);
    }
    disengage(flight_director);
    yaw_damper_mode = 0;
    if (hold_mode != 0) {
        send_event(autopilot_master_on_event);
        alt_target = read_whole(&altitude_var);
        send_event(altitude_target_set_event, alt_target);
        send_event(altitude_hold_on_event);
        send_event(wing_leveler_on_event);
    }
    return handled;
}

uint32_t on_lamp_click(void*, uint32_t) {
    if (read_mode(autopilot_master) == 0) send_event(key_event_100aa);
    return handled;
}

// ---------------------------------------------------------------- adjusters

namespace {

int64_t adjuster_step(uint32_t flags, int32_t side) {
    return int64_t{stepper_direction(flags, side)} * target_step;
}

// The panel's own altitude target: never below 0 after a step down, no
// upper bound but the 32-bit range.
template <int32_t Side>
uint32_t adjust_altitude_target(void*, uint32_t flags) {
    const int64_t step = adjuster_step(flags, Side);
    int64_t target = int64_t{alt_target} + step;
    if (step < 0 && target < 0) target = 0;
    alt_target = saturate_to_int32(target);
    send_event(altitude_target_set_event, alt_target);
    return stepped;
}

// A step from the simulator's own vertical-speed target, with no limit.
template <int32_t Side>
uint32_t adjust_vertical_speed_target(void*, uint32_t flags) {
    sim_vertical_speed_target_fpm = read_number(&vertical_speed_target_var);
    const int64_t target = int64_t{truncate_to_int32(sim_vertical_speed_target_fpm)} + adjuster_step(flags, Side);
    send_event(vertical_speed_target_set_event, saturate_to_int32(target));
    return stepped;
}

}  // namespace

uint32_t alt_down(void* point, uint32_t flags) { return adjust_altitude_target<-1>(point, flags); }
uint32_t alt_up(void* point, uint32_t flags) { return adjust_altitude_target<1>(point, flags); }
uint32_t vs_down(void* point, uint32_t flags) { return adjust_vertical_speed_target<-1>(point, flags); }
uint32_t vs_up(void* point, uint32_t flags) { return adjust_vertical_speed_target<1>(point, flags); }
