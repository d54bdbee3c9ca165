// The flight-test recorder of main_display: the flight log, the sampling
// clock and the two rate readouts it drives.
#pragma once

#include "host/gauge.h"

// Flushes and closes the flight log if it is open, without the closing line
// that marks a stop by click; for the module's stop.  A failed write ends
// the recording as it does while recording.
void close_flight_log();

// The record area: starts or stops a recording.
uint32_t toggle_recording(void* point, uint32_t flags);

// 0 (green) while recording or logging, 1 (red) otherwise.
double recording_icon(icon_element* element);
double logging_icon(icon_element* element);

// Roll rate; the recorder's clock, writing one row per sample period.
double sample_roll_rate_and_log(string_element* element);
// Smoothed turn rate.
double turn_rate_readout(string_element* element);
double sample_index_readout(string_element* element);

double smooth_turn_rate(double turn_rate);
