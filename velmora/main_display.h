// The main_display gauge of the flight-test recorder: its mode flags and the
// values its readouts keep for the flight log and the lift computation.
//
// A stored value is overwritten every time its readout runs; a reader sees
// this update's value when the writer stands earlier in main_display's tree
// and the previous update's value when it stands later.
#pragma once

#include <cstdint>

#include "host/gauge.h"

// ---------------------------------------------------------------- flags

extern int32_t knots_mode;  // 1 knots (at load), 0 mph
extern int32_t jet_mode;    // 0 propeller (at load), else jet
extern int32_t stall_flag;  // the stall warning's whole-number value

// The stall warning as the host gave it, for the flight log's stall column:
// a value that is not a finite number has no whole-number flag to show.
extern double stall_warning;

// ---------------------------------------------------------------- flight values

extern double g_force;
extern double beta_degrees;
extern double altitude_feet;
extern double true_airspeed;       // in the unit knots mode selects
extern double indicated_airspeed;  // in the unit knots mode selects
extern double mach_number;
extern double vertical_speed_fpm;
extern double pitch_angle;
extern double aoa_degrees;
extern double aileron_degrees;
extern double elevator_degrees;
extern double rudder_degrees;
extern double elevator_trim_degrees;

// ---------------------------------------------------------------- engine values

extern double engine1_hp;
extern double engine1_torque;
extern double engine2_torque;
extern double engine1_prop_rpm;
extern double engine2_prop_rpm;
extern double engine1_thrust;
extern double engine1_cn1;
extern double engine1_cn2;
extern double engine1_lbt;
extern double turbine_itt;  // degrees Rankine, kept while jet mode is off
