// The aircraft-data loader and the lift computation of main_display.
#pragma once

#include "host/gauge.h"

// Reads the loaded aircraft's aircraft.cfg and flight-model data file and
// finds its lift table; run on every flight start.
void load_aircraft_data();

// The Lift readout: shows the wing's lift force, returns the angle of attack.
double lift_readout(string_element* element);
