/*
 * Picks a display colour for a value, testing the red limit before the yellow one; g load uses
 * symmetric limits, and the stall flag has no yellow.
 */
#include "velmora/colour_rules.h"

#include "host/gauge.h"

uint32_t g_load_colour(double g) {
    if (g > 8 || g < -8) return colour_red;
    if (g > 3 || g < -3) return colour_yellow;
    return colour_green;
}

uint32_t airspeed_colour(double speed) {
    if (speed > 500) return colour_red;
    if (speed > 300) return colour_yellow;
    return colour_green;
}

uint32_t ground_proximity_colour(double altitude_feet, double ground_feet) {
    // With a ground value of 1000: 1400 feet is red, 3500 yellow and 4500 green.
    if (altitude_feet < ground_feet + 500) return colour_red;
    if (altitude_feet < ground_feet + 3000) return colour_yellow;
    return colour_green;
}

uint32_t stall_colour(int32_t stall_flag) {
    return stall_flag != 0 ? colour_red : colour_green;
}
