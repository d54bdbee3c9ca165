// A scriptable stand-in for the SimConnect client library.
//
// It offers the five operations under their SimConnect names and a control
// API through which tests and panelhost script it: what SimConnect_Open
// returns, records to deliver, pumping them through the registered dispatch
// routine, and a transcript of every call the module made.  On Windows it is
// built as "SimConnect.dll", so a module that binds the client library by
// name binds this one; a program linked to it shares the same instance.
#pragma once

#include <cstdint>

#include "simconnect.h"

#if defined(_WIN32)
#if defined(SIMCONNECT_STANDIN_BUILD)
#define SIMCONNECT_STANDIN_API extern "C" __declspec(dllexport)
#else
#define SIMCONNECT_STANDIN_API extern "C" __declspec(dllimport)
#endif
#else
#define SIMCONNECT_STANDIN_API extern "C" __attribute__((visibility("default")))
#endif

// ---------------------------------------------------------------- the operations

SIMCONNECT_STANDIN_API simconnect_result SimConnect_Open(simconnect_handle* handle, const char* name, void* window,
                                                         uint32_t user_message, void* event, uint32_t config_index);
SIMCONNECT_STANDIN_API simconnect_result SimConnect_CallDispatch(simconnect_handle handle,
                                                                 simconnect_dispatch* dispatch, void* context);
SIMCONNECT_STANDIN_API simconnect_result SimConnect_SubscribeToSystemEvent(simconnect_handle handle,
                                                                           uint32_t event_id, const char* name);
SIMCONNECT_STANDIN_API simconnect_result SimConnect_RequestSystemState(simconnect_handle handle, uint32_t request_id,
                                                                       const char* state_name);
SIMCONNECT_STANDIN_API simconnect_result SimConnect_Close(simconnect_handle handle);

// ---------------------------------------------------------------- control

enum : int32_t {
    simconnect_s_ok = 0,
    simconnect_s_false = 1,
    simconnect_e_fail = static_cast<int32_t>(0x80004005u),
};

// Back to the start: open result 0, no connection, no records, no calls.
SIMCONNECT_STANDIN_API void simconnect_standin_reset();
// What the next SimConnect_Open returns; a result of 0 or more (success in
// the COM sense) also hands out a handle.
SIMCONNECT_STANDIN_API void simconnect_standin_set_open_result(int32_t result);

// Queue a record for delivery.  The raw form takes any bytes and any size;
// the others build the record of their kind, texts zero-padded in their
// 260-byte field.
SIMCONNECT_STANDIN_API void simconnect_standin_queue_raw(const void* bytes, uint32_t size);
SIMCONNECT_STANDIN_API void simconnect_standin_queue_open();
SIMCONNECT_STANDIN_API void simconnect_standin_queue_exception(uint32_t code, uint32_t send_id, uint32_t index);
SIMCONNECT_STANDIN_API void simconnect_standin_queue_event(uint32_t event_id, uint32_t data);
SIMCONNECT_STANDIN_API void simconnect_standin_queue_event_filename(uint32_t event_id, const char* file_name);
SIMCONNECT_STANDIN_API void simconnect_standin_queue_system_state(uint32_t request_id, const char* text);

// Delivers the queued records, in order, through the registered dispatch
// routine (records queued during the pump included); returns how many.
// Nothing is delivered without an open connection and a registered routine.
SIMCONNECT_STANDIN_API uint32_t simconnect_standin_pump();
SIMCONNECT_STANDIN_API uint32_t simconnect_standin_queued();
// Where the latest delivered record lay (for "%p" in log lines).
SIMCONNECT_STANDIN_API const void* simconnect_standin_last_record();

// Every call the module made, oldest first, as text such as
// `SubscribeToSystemEvent(handle, 1, "SimStart")`; "handle" stands for the
// handle the stand-in handed out.
SIMCONNECT_STANDIN_API uint32_t simconnect_standin_call_count();
SIMCONNECT_STANDIN_API const char* simconnect_standin_call(uint32_t index);

// Runs `hook` inside every SimConnect_Close, before it returns.
SIMCONNECT_STANDIN_API void simconnect_standin_on_close(void (*hook)(void* context), void* context);
