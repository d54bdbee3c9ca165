// Start and stop of the flight-test recorder.
#include "sim_connection.h"

#include <cstdarg>
#include <cstdio>

#include "flight_log.h"

constinit char aircraft_path[aircraft_path_size] = {};

namespace {
constinit FILE* log_stream = nullptr;
}

void debug_log(const char* format, ...) {
    if (!log_stream) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log_stream, format, arguments);
    va_end(arguments);
    std::fflush(log_stream);
}

void module_init() {}

void module_deinit() {
    close_flight_log();
}
