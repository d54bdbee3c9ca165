// main_display: the recorder's main panel of sixty readouts in five columns,
// the stall light, the speed-unit label and the knots and jet toggles.
#include "velmora/main_display.h"

#include <array>

#include "host/records.h"
#include "velmora/aircraft_data.h"
#include "velmora/colour_rules.h"
#include "velmora/engine_readouts.h"
#include "velmora/flight_log.h"
#include "velmora/gauges.h"
#include "velmora/readout.h"

// Starts at 1: airspeeds are read in knots, and lift_speed_mph converts them for the lift until
// the knots click area switches to mph.
constinit int32_t knots_mode = 1;
// 0 selects the propeller columns of the flight log and the Rankine ROT readout; 1 selects the jet
// columns and the turbine ITT.
constinit int32_t jet_mode = 0;
// Set by the stall light from stall_warning at the start of each update; the AoA colour and the
// light's own image read it.
constinit int32_t stall_flag = 0;
// The raw value as the stall light received it; the propeller row of the flight log writes it as a
// whole number.
constinit double stall_warning = 0.0;

// Values shared with the lift and the flight log, each written by one readout; a reader that
// stands earlier in main_readouts gets the previous update's value.
constinit double g_force = 0.0;
constinit double beta_degrees = 0.0;
constinit double altitude_feet = 0.0;
// In knots or mph as knots_mode chose when Ktas read it; Lift stands before Ktas and Ft, so the
// lift uses the previous update's speed and altitude.
constinit double true_airspeed = 0.0;
constinit double indicated_airspeed = 0.0;
constinit double mach_number = 0.0;
constinit double vertical_speed_fpm = 0.0;
constinit double pitch_angle = 0.0;
// Written by AoA, which stands after Roll, so each flight-log row carries the previous update's
// angle.
constinit double aoa_degrees = 0.0;
// The control angles are written by readouts before Roll, so the propeller row has this update's
// values.
constinit double aileron_degrees = 0.0;
constinit double elevator_degrees = 0.0;
constinit double rudder_degrees = 0.0;
constinit double elevator_trim_degrees = 0.0;

namespace {

// ---------------------------------------------------------------- flight readouts

// Each degree factor belongs to its own readouts, as the instruments were
// calibrated: 57.29578, 57.29579143313326, and x 180 then / 3.141592.
double degrees_in_two_steps(double radians) { return radians * 180 / 3.141592; }
// Pitch is shown and stored with its sign flipped.
double negated(double value) { return -value; }

double mach_expression(string_element*) { return calculator_value("(A:AIRSPEED MACH:1, machs)"); }

// The unit in the expression follows knots_mode at each read, so a toggle takes effect on the next
// update.
double true_airspeed_expression(string_element*) {
    return calculator_value(knots_mode ? "(A:AIRSPEED TRUE:1, knots)" : "(A:AIRSPEED TRUE:1, mph)");
}

double indicated_airspeed_expression(string_element*) {
    return calculator_value(knots_mode ? "(A:AIRSPEED INDICATED:1, knots)" : "(A:AIRSPEED INDICATED:1, mph)");
}

// The stall light stands first in the tree, so AoA sees this update's flag.
uint32_t stall_warning_colour(double) { return stall_colour(stall_flag); }

// g_force keeps the scaled value for the flight log; by g_load_colour, 4.0 or -4.0 shows yellow
// and 9.0 shows red.
constexpr readout g_load_readout{.factor = 0.0015889, .colour = g_load_colour, .format = "%5.2f",
                                 .result = returns_converted, .stored = &g_force};
constexpr readout fuel_flow_readout{.factor = 0.1666667, .format = "%5.2f", .result = returns_converted};
// Rudder and the trims use the longer factor, elevator and aileron 57.29578; the two differ by
// about 0.00001 per unit of input.
constexpr readout rudder_readout{
    .factor = 57.29579143313326, .result = returns_converted, .stored = &rudder_degrees};
constexpr readout elevator_readout{
    .factor = 57.29578, .result = returns_converted, .stored = &elevator_degrees};
constexpr readout aileron_readout{
    .factor = 57.29578, .result = returns_converted, .stored = &aileron_degrees};
// Shared by TrmR and TrmA; neither stores its value.
constexpr readout trim_readout{.factor = 57.29579143313326, .format = "%5.2f", .result = returns_converted};
// Only the elevator trim is stored, for the propeller row of the flight log.
constexpr readout elevator_trim_readout{.factor = 57.29579143313326, .format = "%5.2f",
                                        .result = returns_converted, .stored = &elevator_trim_degrees};
// Cg% shows the value times 100, so 0.25 shows as 25.
constexpr readout centre_of_gravity_readout{.factor = 100.0, .result = returns_converted};
constexpr readout heading_readout{.format = "%5d", .form = integer_text};
constexpr readout vertical_speed_readout{
    .factor = 0.76894453125, .result = returns_converted, .stored = &vertical_speed_fpm};
// Mach is read by its calculator expression and stored for the log's %5.3f column.
constexpr readout mach_readout{.input = mach_expression, .format = "%5.3f", .stored = &mach_number};
// Both speeds take airspeed_colour in whichever unit knots_mode selects, so the 300 and 500 limits
// apply to knots and mph alike.
constexpr readout true_airspeed_readout{
    .input = true_airspeed_expression, .colour = airspeed_colour, .stored = &true_airspeed};
constexpr readout indicated_airspeed_readout{
    .input = indicated_airspeed_expression, .colour = airspeed_colour, .stored = &indicated_airspeed};
constexpr readout pitch_readout{.convert = negated, .result = returns_converted, .stored = &pitch_angle};
// The colour comes from the stall flag, not from the angle itself.
constexpr readout angle_of_attack_readout{
    .convert = degrees_in_two_steps, .colour = stall_warning_colour, .stored = &aoa_degrees};
// Beta uses the same two-step conversion and stores its degrees for the log.
constexpr readout sideslip_readout{.convert = degrees_in_two_steps, .stored = &beta_degrees};

// Ft: red within 500 feet of the ground value, yellow within 3000.
double altitude_readout(string_element* element) {
    // The first source times 3.28084: 100 becomes 328.084.
    const double altitude = element->source_vars[0].value * 3.28084;
    // The second source, under its own factor, is the ground level the colour compares against.
    const double ground = element->source_vars[1].value * 0.01281578125;
    element->text_colour = ground_proximity_colour(altitude, ground);
    show_whole(element, "%5d", altitude);
    // Stored after showing, for the lift and the log; readouts earlier in the tree read the
    // previous update's altitude.
    altitude_feet = altitude;
    // Returns the converted altitude, not the raw source.
    return altitude;
}

// ---------------------------------------------------------------- icons and toggles

double stall_light_icon(icon_element* element) {
    // Keeps the raw value for the flight log and its int32 form as the flag that the AoA colour
    // and the return below test.
    stall_warning = element->source_var.value;
    stall_flag = truncate_to_int32(stall_warning);
    // A set flag gives image 0; a clear one gives -1, where the other icons return 0 or 1.
    return stall_flag != 0 ? 0.0 : -1.0;
}

// Covers the face's own "Ktas" label with "Ktas" or "Tas".
double speed_unit_icon(icon_element*) { return knots_mode != 0 ? 0.0 : 1.0; }

// The knots and jet click areas: 1 if it was 0, else 0.
uint32_t toggle(int32_t& mode) {
    // Any non-zero value becomes 0, so the mode stays 0 or 1 whatever it held.
    mode = mode == 0 ? 1 : 0;
    return 1;
}

// Neither handler uses the click's point or flags; both return 1 for every click.
uint32_t toggle_knots_mode(void*, uint32_t) { return toggle(knots_mode); }
uint32_t toggle_jet_mode(void*, uint32_t) { return toggle(jet_mode); }

// ---------------------------------------------------------------- records

enum : int32_t {
    face_bitmap = 4096,
    recording_bitmap = 8192,
    logging_bitmap = 8448,
    stall_light_bitmap = 8704,
    speed_unit_bitmap = 9216,
};

// The sample-index readout and the three top-row icons all take tick_token; only the stall light
// takes stall_warning_token.
enum : uint32_t { tick_token = 1, stall_warning_token = 67 };

// The readouts of main_display with the default element form; Ft, which reads two sources, builds
// its element directly.
constexpr string_element main_readout(int32_t x, int32_t y, uint32_t token, string_callback* callback) {
    return readout_element(&main_display_gauge, nullptr, {x, y}, token, callback);
}

// One image at {201, 70} on the stall warning token; main_display_order places it before the
// readouts.
constinit icon_element stall_light =
    icon(&main_display_gauge, nullptr, stall_light_bitmap, {201, 70}, 1, stall_warning_token, stall_light_icon);

// The 60 readouts in update order: a reader of a stored value sees this
// update's value when its writer stands earlier, else the previous one's.
constinit string_element main_readouts[60] = {
    main_readout(4, 30, 386, shows<plain_readout>),                  // Gal
    main_readout(4, 69, 786, shows<rudder_readout>),                 // Rud
    main_readout(4, 82, 782, shows<elevator_readout>),               // Elev
    main_readout(4, 95, 784, shows<aileron_readout>),                // Ailrn
    main_readout(4, 108, 787, shows<trim_readout>),                  // TrmR
    main_readout(4, 121, 783, shows<elevator_trim_readout>),         // TrmE
    main_readout(4, 134, 785, shows<trim_readout>),                  // TrmA
    main_readout(4, 43, 421, shows<fuel_flow_readout>),              // Gph
    main_readout(4, 56, 789, lift_readout),                          // Lift
    main_readout(76, 147, 790, shows<sideslip_readout>),             // Beta
    main_readout(76, 82, 79, shows<plain_readout>),                  // Bank
    readout_element(&main_display_gauge, nullptr, {76, 4}, 73, altitude_readout, standard_readout, 2),  // Ft
    main_readout(76, 56, 61, shows<true_airspeed_readout>),          // Ktas
    main_readout(76, 69, 61, shows<indicated_airspeed_readout>),     // Ias
    main_readout(76, 17, 84, shows<heading_readout>),                // Hdg
    main_readout(76, 121, 84, turn_rate_readout),                    // Turn
    main_readout(76, 108, 80, sample_roll_rate_and_log),             // Roll
    main_readout(76, 43, 64, shows<mach_readout>),                   // Mach
    main_readout(4, 17, 351, shows<g_load_readout>),                 // G's
    main_readout(76, 30, 65, shows<vertical_speed_readout>),         // Fpm
    main_readout(76, 95, 77, shows<pitch_readout>),                  // Pitch
    main_readout(156, 4, 558, shows<percent_readout>),               // Throt
    main_readout(156, 17, 393, shows<percent_readout>),              // Mix
    main_readout(156, 30, 391, shows<manifold_pressure_readout>),    // Mpsi
    main_readout(156, 43, 390, shows<whole_number_readout>),         // Rpm
    main_readout(156, 56, 402, shows<engine1_horsepower_readout>),   // HP
    main_readout(156, 108, 702, shows<engine1_thrust_readout>),      // Thrst
    main_readout(156, 95, 703, shows<engine1_blade_angle_readout>),  // PrpB
    main_readout(156, 82, 700, shows<engine1_prop_rpm_readout>),     // PrpR
    main_readout(156, 69, 404, shows<engine1_torque_readout>),       // Torq
    main_readout(156, 134, 626, shows<engine1_cn1_readout>),         // CN1
    main_readout(156, 147, 627, shows<engine1_cn2_readout>),         // CN2
    main_readout(156, 121, 633, shows<engine1_lbt_readout>),         // LbT
    main_readout(290, 134, 624, shows<plain_readout>),               // N1E1
    main_readout(290, 147, 625, shows<plain_readout>),               // N2E1
    main_readout(232, 4, 568, shows<percent_readout>),               // engine 2 Throt
    main_readout(232, 17, 432, shows<percent_readout>),              // engine 2 Mix
    main_readout(232, 30, 430, shows<manifold_pressure_readout>),    // engine 2 Mpsi
    main_readout(232, 43, 429, shows<whole_number_readout>),         // engine 2 Rpm
    main_readout(232, 56, 441, shows<engine2_horsepower_readout>),   // engine 2 HP
    main_readout(232, 108, 710, shows<plain_readout>),               // engine 2 Thrst
    main_readout(232, 95, 711, shows<engine2_blade_angle_readout>),  // engine 2 PrpB
    main_readout(232, 82, 708, shows<engine2_prop_rpm_readout>),     // engine 2 PrpR
    main_readout(232, 69, 443, shows<engine2_torque_readout>),       // engine 2 Torq
    main_readout(232, 134, 645, shows<plain_readout>),               // engine 2 CN1
    main_readout(232, 147, 646, shows<plain_readout>),               // engine 2 CN2
    main_readout(232, 121, 652, shows<whole_number_readout>),        // engine 2 LbT
    main_readout(4, 4, tick_token, sample_index_readout),            // sample index
    main_readout(290, 108, 342, shows<barometer_readout>),           // inHg
    main_readout(290, 121, 341, shows<outside_air_readout>),         // OaT
    main_readout(76, 134, 789, shows<angle_of_attack_readout>),      // AoA
    main_readout(290, 56, 416, shows<fahrenheit_readout>),           // Oil T
    main_readout(290, 69, 418, shows<psi_readout>),                  // Oil P
    main_readout(290, 4, 417, rot_readout),                          // ROT
    main_readout(290, 17, 415, shows<fahrenheit_readout>),           // CHT
    main_readout(290, 82, 732, shows<psi_readout>),                  // Hyd
    main_readout(290, 95, 753, shows<plain_readout>),                // Bat
    main_readout(4, 147, 795, shows<centre_of_gravity_readout>),     // Cg%
    main_readout(290, 30, 630, shows<pressure_ratio_readout>),       // EPR
    main_readout(290, 43, 567, shows<exhaust_gas_readout>),          // EGT
};

// The indicators stand at x = 51, over the record click area, and at x = 63; each shows image 0
// while its flag is set.
constinit icon_element recording_indicator =
    icon(&main_display_gauge, nullptr, recording_bitmap, {51, 4}, 2, tick_token, recording_icon);
constinit icon_element logging_indicator =
    icon(&main_display_gauge, nullptr, logging_bitmap, {63, 4}, 2, tick_token, logging_icon);
// Placed over the Ktas label, where the knots click area also stands at {121, 56}.
constinit icon_element speed_unit_label =
    icon(&main_display_gauge, nullptr, speed_unit_bitmap, {121, 56}, 2, tick_token, speed_unit_icon);

// Update and drawing order: the stall light, the readouts, then the three
// icons of the top row.
constexpr std::array<element_header*, 65> main_display_order() {
    // 65 slots hold 64 elements (the stall light, 60 readouts and 3 icons), which leaves the last
    // one null.
    std::array<element_header*, 65> children{};
    size_t next = 0;
    // First, so stall_flag is set before any readout's colour reads it; placed later, AoA would
    // colour by the previous update's flag.
    children[next++] = &stall_light.header;
    // Array order is also the order in which the stored values are written within an update.
    for (string_element& readout : main_readouts) children[next++] = &readout.header;
    children[next++] = &recording_indicator.header;
    children[next++] = &logging_indicator.header;
    children[next++] = &speed_unit_label.header;
    return children;
}

// Built from the addresses of every element above, so it must follow them all.
constinit std::array<element_header*, 65> main_display_children = main_display_order();

constinit static_image_element main_display_face =
    static_image(&main_display_gauge, main_display_children.data(), face_bitmap);

// gauge_record takes this pointer's address as a template argument, so it needs static storage.
constinit element_header* main_display_root = &main_display_face.header;

// The inner group over the sample-index readout holds no click area.
constinit mouse_rect main_display_mouse[] = {
    mouse_group(mouse_parent),
    mouse_group(mouse_parent, 4, 4, 44, 12),
    mouse_group(mouse_end_parent),
    click_area(51, 4, 10, 12, toggle_recording),
    click_area(121, 56, 20, 12, toggle_knots_mode),
    click_area(335, 147, 20, 12, toggle_jet_mode),
    mouse_group(mouse_end_parent),
    mouse_group(mouse_end_of_list),
};

}  // namespace

// Defined outside the anonymous namespace because gauges.h declares it for the linkage table;
// every element above points back to it, and its mouse list holds the three click areas.
constinit gauge_header main_display_gauge =
    gauge_record<&main_display_root>("main_display", 364, main_display_mouse);
