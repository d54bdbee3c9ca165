// Start and stop of the flight-test recorder: the debug log, the SimConnect
// connection and the dispatch routine that learns of flight start and of
// the loaded aircraft.
#include "sim_connection.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "aircraft_data.h"
#include "flight_log.h"
#include "platform/simconnect/simconnect.h"

// Build-time switch of the debug log; on unless the build turns it off.
#ifndef VELMORA_DEBUG_LOG
#define VELMORA_DEBUG_LOG 1
#endif

constinit char aircraft_path[aircraft_path_size] = {};

namespace {

constexpr bool debug_log_enabled = VELMORA_DEBUG_LOG != 0;
constexpr char debug_log_name[] = "velmora.txt";
constexpr char client_name[] = "velmora";

enum event_id : uint32_t {
    EVENT_SIM_START = 1,
    EVENT_SIM_STOP = 2,
    EVENT_SIM_PAUSE = 3,
    EVENT_AIRCRAFT_LOADED = 7,
};

enum request_id : uint32_t {
    REQUEST_AIRCRAFT_NAME = 8,
};

struct system_event_subscription {
    uint32_t event_id;
    const char* event_name;
};

constexpr system_event_subscription subscriptions[] = {
    {EVENT_SIM_START, "SimStart"},
    {EVENT_SIM_STOP, "SimStop"},
    {EVENT_SIM_PAUSE, "Pause"},
    {EVENT_AIRCRAFT_LOADED, "AircraftLoaded"},
};

constexpr const char* exception_names[] = {
    "NONE",
    "ERROR",
    "SIZE_MISMATCH",
    "UNRECOGNIZED_ID",
    "UNOPENED",
    "VERSION_MISMATCH",
    "TOO_MANY_GROUPS",
    "NAME_UNRECOGNIZED",
    "TOO_MANY_EVENT_NAMES",
    "EVENT_ID_DUPLICATE",
    "TOO_MANY_MAPS",
    "TOO_MANY_OBJECTS",
    "TOO_MANY_REQUESTS",
    "WEATHER_INVALID_PORT",
    "WEATHER_INVALID_METAR",
    "WEATHER_UNABLE_TO_GET_OBSERVATION",
    "WEATHER_UNABLE_TO_CREATE_STATION",
    "WEATHER_UNABLE_TO_REMOVE_STATION",
    "INVALID_DATA_TYPE",
    "INVALID_DATA_SIZE",
    "DATA_ERROR",
    "INVALID_ARRAY",
    "CREATE_OBJECT_FAILED",
    "LOAD_FLIGHTPLAN_FAILED",
    "OPERATION_INVALID_FOR_OJBECT_TYPE",
    "ILLEGAL_OPERATION",
    "ALREADY_SUBSCRIBED",
    "INVALID_ENUM",
    "DEFINITION_ERROR",
    "DUPLICATE_ID",
    "DATUM_ID",
    "OUT_OF_BOUNDS",
    "ALREADY_CREATED",
    "OBJECT_OUTSIDE_REALITY_BUBBLE",
    "OBJECT_CONTAINER",
    "OBJECT_AI",
    "OBJECT_ATC",
    "OBJECT_SCHEDULE",
    "BLOCK_TIMEOUT",
};
static_assert(std::size(exception_names) == 39);

constinit FILE* log_stream = nullptr;
constinit simconnect_operations simconnect = {};
constinit simconnect_handle connection_handle = nullptr;
constinit bool connection_open = false;

uint32_t u32_at(const unsigned char* record, size_t offset) {
    return static_cast<uint32_t>(record[offset]) | static_cast<uint32_t>(record[offset + 1]) << 8 |
           static_cast<uint32_t>(record[offset + 2]) << 16 | static_cast<uint32_t>(record[offset + 3]) << 24;
}

// The log prints record fields with "%d", as signed 32-bit values.
int32_t s32_at(const unsigned char* record, size_t offset) {
    return static_cast<int32_t>(u32_at(record, offset));
}

// Bytes a record must hold for the fields its kind is read from; a text
// field may be cut short by the record's end.
uint32_t fields_end(uint32_t record_id) {
    switch (record_id) {
    case simconnect_recv_exception: return exception_record_size;
    case simconnect_recv_event: return event_record_size;
    case simconnect_recv_event_filename:
    case simconnect_recv_system_state: return recv_text_offset;
    default: return recv_header_size;
    }
}

// Keeps the record's text as the aircraft path: up to its zero, never past
// its 260-byte field nor the record's end, at most 259 characters.
// Only for records that reach the text field's start.
void keep_aircraft_path(const unsigned char* record, uint32_t size) {
    const unsigned char* text = record + recv_text_offset;
    size_t limit = size - recv_text_offset;
    if (limit > aircraft_path_size - 1) limit = aircraft_path_size - 1;
    const void* end = std::memchr(text, '\0', limit);
    const size_t length = end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - text) : limit;
    std::memcpy(aircraft_path, text, length);
    aircraft_path[length] = '\0';
}

void log_unknown(const void* record, uint32_t size) {
    debug_log("UNKNOWN DATA RECEIVED: pData=%p cbData=%d\n", record, static_cast<int32_t>(size));
}

void log_exception(const unsigned char* record, uint32_t size) {
    const uint32_t code = u32_at(record, exception_code_offset);
    const int32_t send_id = s32_at(record, exception_send_id_offset);
    const int32_t index = s32_at(record, exception_index_offset);
    if (code < std::size(exception_names)) {
        debug_log("***** SIMCONNECT_EXCEPTION_%d_%s  SendID=%d  Index=%d  cbData=%d\n", static_cast<int32_t>(code),
                  exception_names[code], send_id, index, static_cast<int32_t>(size));
    } else {
        debug_log("***** SIMCONNECT_EXCEPTION %d  SendID=%d  Index=%d  cbData=%d\n", static_cast<int32_t>(code),
                  send_id, index, static_cast<int32_t>(size));
    }
}

void subscribe_to_simulator() {
    for (const system_event_subscription& subscription : subscriptions) {
        simconnect.subscribe_to_system_event(connection_handle, subscription.event_id, subscription.event_name);
    }
    simconnect.request_system_state(connection_handle, REQUEST_AIRCRAFT_NAME, "AircraftLoaded");
}

void handle_event(const unsigned char* record) {
    switch (u32_at(record, event_id_offset)) {
    case EVENT_SIM_START:
        load_aircraft_data();
        debug_log("EVENT_SIM_START\n");
        break;
    case EVENT_SIM_STOP:
        debug_log("EVENT_SIM_STOP\n");
        break;
    case EVENT_SIM_PAUSE:
        debug_log("EVENT_SIM_PAUSE = %d\n", s32_at(record, event_data_offset));
        break;
    default:
        break;
    }
}

// Called by the SimConnect library once for each record it receives.
void dispatch_routine(void* data, uint32_t size, void*) {
    const auto* record = static_cast<const unsigned char*>(data);
    const uint32_t record_id = size >= recv_header_size ? u32_at(record, recv_id_offset) : 0;
    if (size < recv_header_size || size < fields_end(record_id)) {
        log_unknown(data, size);
        return;
    }
    switch (record_id) {
    case simconnect_recv_exception:
        log_exception(record, size);
        break;
    case simconnect_recv_open:
        debug_log("SIMCONNECT_RECV_ID_OPEN\n");
        subscribe_to_simulator();
        break;
    case simconnect_recv_event:
        handle_event(record);
        break;
    case simconnect_recv_event_filename:
        if (u32_at(record, event_id_offset) == EVENT_AIRCRAFT_LOADED) {
            keep_aircraft_path(record, size);
            debug_log("New Aircraft Loaded:  %s\n", aircraft_path);
        } else {
            debug_log("Unknown SIMCONNECT_RECV_EVENT_FILENAME\n");
        }
        break;
    case simconnect_recv_system_state:
        if (u32_at(record, system_state_request_id_offset) == REQUEST_AIRCRAFT_NAME) {
            keep_aircraft_path(record, size);
            debug_log("Requested Aircraft Name: %s\n", aircraft_path);
        }
        break;
    default:
        log_unknown(data, size);
        break;
    }
}

}  // namespace

void debug_log(const char* format, ...) {
    if (!log_stream) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log_stream, format, arguments);
    va_end(arguments);
    std::fflush(log_stream);
}

void module_init() {
    if (debug_log_enabled) {
        log_stream = std::fopen(debug_log_name, "w");
        debug_log("module_init\n");
    }
    if (!bind_simconnect(&simconnect)) return;
    // Only exactly 0 opens: S_FALSE and other non-error codes do not.
    if (simconnect.open(&connection_handle, client_name, nullptr, 0, nullptr, 0) != 0) {
        connection_handle = nullptr;
        release_simconnect();
        return;
    }
    connection_open = true;
    simconnect.call_dispatch(connection_handle, dispatch_routine, nullptr);
}

void module_deinit() {
    close_flight_log();
    if (log_stream) {
        debug_log("module_deinit\n");
        std::fclose(log_stream);
        log_stream = nullptr;
    }
    // The client library stays loaded: work of its own on the system thread
    // pool may still be pending after the close.
    if (connection_open) {
        connection_open = false;
        simconnect.close(connection_handle);
        connection_handle = nullptr;
    }
}
