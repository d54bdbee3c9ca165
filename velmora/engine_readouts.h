// The engine and systems columns of main_display: engine 1 at x = 156,
// engine 2 at x = 232, systems at x = 290.
#pragma once

#include "velmora/readout.h"

// Definitions that serve both engines, or several rows.
extern const readout percent_readout;        // Throt, Mix
extern const readout manifold_pressure_readout;
extern const readout whole_number_readout;   // Rpm, engine 2 LbT
extern const readout fahrenheit_readout;     // CHT, Oil T
extern const readout psi_readout;            // Oil P, Hyd
extern const readout pressure_ratio_readout;
extern const readout exhaust_gas_readout;
extern const readout barometer_readout;
extern const readout outside_air_readout;

// Engine-specific definitions: what they store or return differs.
extern const readout engine1_horsepower_readout;
extern const readout engine2_horsepower_readout;
extern const readout engine1_torque_readout;
extern const readout engine2_torque_readout;
extern const readout engine1_prop_rpm_readout;
extern const readout engine2_prop_rpm_readout;
extern const readout engine1_blade_angle_readout;
extern const readout engine2_blade_angle_readout;
extern const readout engine1_thrust_readout;
extern const readout engine1_lbt_readout;
extern const readout engine1_cn1_readout;
extern const readout engine1_cn2_readout;

// ROT: the turbine ITT in jet mode, else a Rankine temperature in Fahrenheit.
double rot_readout(string_element* element);
