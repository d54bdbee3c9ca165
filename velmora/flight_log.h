// The flight-test recorder of main_display: the flight log, the sampling
// clock and the two rate readouts it drives.
#pragma once

#include "host/gauge.h"

// Flushes and closes the flight log if it is open, without the closing line
// that marks a stop by click; for the module's stop.
void close_flight_log();
