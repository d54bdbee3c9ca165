// Engine and systems readouts of main_display, and the engine values they
// keep for the horsepower fallback and the flight log.
#include "velmora/engine_readouts.h"

#include "velmora/main_display.h"

constinit double engine1_hp = 0.0;
constinit double engine1_torque = 0.0;
constinit double engine2_torque = 0.0;
constinit double engine1_prop_rpm = 0.0;
constinit double engine2_prop_rpm = 0.0;
constinit double engine1_thrust = 0.0;
constinit double engine1_cn1 = 0.0;
constinit double engine1_cn2 = 0.0;
constinit double engine1_lbt = 0.0;
constinit double turbine_itt = 0.0;

namespace {

// The factors are the unit changes exactly as the instruments were
// calibrated; they are not the textbook values.
double fahrenheit_from_rankine(double rankine) { return rankine - 459.7; }
double celsius_from_rankine(double rankine) { return (rankine - 492) * 5 / 9; }
double fahrenheit_from_celsius(double celsius) { return celsius * 1.8 + 32; }

// Horsepower from the engine's power value; an engine that reports none
// falls back on the propeller rpm and torque that its readouts stored, which
// stand later in the tree and so are one update old.
template <double& PropRpm, double& Torque>
double horsepower(double power) {
    const double hp = power * 0.0018182;
    return hp < 0.001 ? PropRpm * Torque / 5252 : hp;
}

double turbine_itt_expression(string_element*) {
    return calculator_value("(A:TURB ENG1 ITT:1, rankine)");
}

uint32_t always_yellow(double) { return colour_yellow; }
uint32_t always_red(double) { return colour_red; }

constexpr readout turbine_itt_readout{
    .input = turbine_itt_expression, .colour = always_yellow, .stored = &turbine_itt};
constexpr readout rot_fahrenheit_readout{.convert = fahrenheit_from_rankine, .colour = always_red,
                                         .format = "%4dF", .form = integer_text, .result = returns_converted};

}  // namespace

constexpr readout percent_readout{
    .factor = 100.0, .format = "%4d%%", .form = integer_text, .result = returns_converted};
constexpr readout manifold_pressure_readout{.factor = 0.014139, .result = returns_converted};
constexpr readout whole_number_readout{.format = "%5d", .form = integer_text};
constexpr readout fahrenheit_readout{
    .convert = fahrenheit_from_rankine, .format = "%4dF", .form = integer_text, .result = returns_converted};
constexpr readout psi_readout{
    .factor = 0.006944444, .format = "%5d", .form = integer_text, .result = returns_converted};
constexpr readout pressure_ratio_readout{.format = "%5.2f"};
constexpr readout exhaust_gas_readout{.convert = celsius_from_rankine, .format = "%4dC", .form = integer_text};
constexpr readout barometer_readout{.factor = 0.001845624375, .result = returns_converted};
constexpr readout outside_air_readout{.convert = fahrenheit_from_celsius, .format = "%4.1fF"};

constexpr readout engine1_horsepower_readout{.convert = horsepower<engine1_prop_rpm, engine1_torque>,
                                             .result = returns_converted, .stored = &engine1_hp};
constexpr readout engine2_horsepower_readout{.convert = horsepower<engine2_prop_rpm, engine2_torque>,
                                             .result = returns_converted};
constexpr readout engine1_torque_readout{.stored = &engine1_torque};
constexpr readout engine2_torque_readout{.stored = &engine2_torque};
constexpr readout engine1_prop_rpm_readout{.format = "%5d", .form = integer_text, .stored = &engine1_prop_rpm};
constexpr readout engine2_prop_rpm_readout{.format = "%5d", .form = integer_text, .stored = &engine2_prop_rpm};
constexpr readout engine1_blade_angle_readout{.factor = 57.2519};
constexpr readout engine2_blade_angle_readout{.factor = 57.2519, .result = returns_converted};
constexpr readout engine1_thrust_readout{.stored = &engine1_thrust};
constexpr readout engine1_lbt_readout{.format = "%5d", .form = integer_text, .stored = &engine1_lbt};
constexpr readout engine1_cn1_readout{.stored = &engine1_cn1};
constexpr readout engine1_cn2_readout{.stored = &engine1_cn2};

double rot_readout(string_element* element) {
    return show_readout(element, jet_mode != 0 ? turbine_itt_readout : rot_fahrenheit_readout);
}
