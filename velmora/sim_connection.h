// Start and stop of the flight-test recorder: the debug log and the
// simulator connection that reports flight start and the loaded aircraft.
#pragma once

#include <cstddef>

// The module routines named by Linkage.
void module_init();
void module_deinit();

// Writes one line to the debug log and flushes it, while the log is on.
// Outside text is only ever an argument, never the format.
void debug_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Path of the aircraft's flight-model data file as the simulator last
// reported it; empty until then.
enum : size_t { aircraft_path_size = 260 };
extern char aircraft_path[aircraft_path_size];
