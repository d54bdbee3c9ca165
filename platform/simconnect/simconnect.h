// The SimConnect client operations the recorder calls and the layout of the
// records it receives, as far as the recorder relies on them.
//
// On Windows the operations come from the SimConnect client DLL, bound at
// run time by name; on Linux from the scriptable stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

using simconnect_result = int32_t;  // HRESULT: 0 is success, S_FALSE (1) is not
using simconnect_handle = void*;

// Called once for each received record; the record is valid only during the call.
using simconnect_dispatch = void(void* record, uint32_t size, void* context);

using simconnect_open_operation = simconnect_result(simconnect_handle* handle, const char* name, void* window,
                                                    uint32_t user_message, void* event, uint32_t config_index);
using simconnect_call_dispatch_operation = simconnect_result(simconnect_handle handle, simconnect_dispatch* dispatch,
                                                             void* context);
using simconnect_subscribe_operation = simconnect_result(simconnect_handle handle, uint32_t event_id,
                                                         const char* event_name);
using simconnect_request_state_operation = simconnect_result(simconnect_handle handle, uint32_t request_id,
                                                             const char* state_name);
using simconnect_close_operation = simconnect_result(simconnect_handle handle);

struct simconnect_operations {
    simconnect_open_operation* open;
    simconnect_call_dispatch_operation* call_dispatch;
    simconnect_subscribe_operation* subscribe_to_system_event;
    simconnect_request_state_operation* request_system_state;
    simconnect_close_operation* close;
};

// Fills in all five operations; false (and nothing usable) when the client
// library or any of its operations is missing.
bool bind_simconnect(simconnect_operations* operations);
// Lets go of the client library bound by bind_simconnect.  Only for a
// library through which no connection was opened: after SimConnect_Close the
// real library may still have work pending on the system thread pool.
void release_simconnect();

#if defined(_WIN32)
// The same from a named library; the recorder's is the build setting
// SIMCONNECT_LIBRARY_NAME ("SimConnect.dll" unless set otherwise).  A bare
// name is looked for only in the host program's folder and the system
// folders; a name with a path is loaded from that path, a relative one
// under the program's folder.
bool bind_simconnect_library(const char* library_name, simconnect_operations* operations);
#endif

// ---------------------------------------------------------------- received records
// Little-endian u32 fields at fixed byte offsets; texts are zero-terminated
// within their fields.

enum simconnect_record_id : uint32_t {
    simconnect_recv_exception = 1,
    simconnect_recv_open = 2,
    simconnect_recv_event = 4,
    simconnect_recv_event_filename = 6,
    simconnect_recv_system_state = 15,
};

enum simconnect_record_offset : size_t {
    recv_size_offset = 0,
    recv_version_offset = 4,
    recv_id_offset = 8,
    recv_header_size = 12,
    exception_code_offset = 12,
    exception_send_id_offset = 16,
    exception_index_offset = 20,
    exception_record_size = 24,
    event_id_offset = 16,
    event_data_offset = 20,
    event_record_size = 24,
    system_state_request_id_offset = 12,
    recv_text_offset = 24,     // file name of an event-with-file-name, text of a state reply
    recv_text_field_size = 260,
};
