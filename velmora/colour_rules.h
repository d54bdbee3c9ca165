// Colour rules of the main display.  Thresholds are strict; a value that
// compares false with every threshold (NaN) takes the rule's last colour.
#pragma once

#include <cstdint>

uint32_t g_load_colour(double g);
uint32_t airspeed_colour(double speed);
uint32_t ground_proximity_colour(double altitude_feet, double ground_feet);
uint32_t stall_colour(int32_t stall_flag);
