// The scriptable SimConnect stand-in.  It runs on the caller's thread: the
// records are delivered only inside SimConnect_CallDispatch and
// simconnect_standin_pump, as the real library delivers them only inside
// the simulator's pump.
#include "simconnect_standin.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// A record of exactly its own size, so that a sanitizer sees any read past it.
struct queued_record {
    // Owns exactly `size` bytes and is only ever moved: deliver takes it off the queue into a
    // local, so the buffer lives through the dispatch call and is freed as soon as that call
    // returns.
    std::unique_ptr<unsigned char[]> bytes;
    uint32_t size;
};

struct standin_state {
    simconnect_result open_result = simconnect_s_ok;
    bool connected = false;
    simconnect_dispatch* dispatch = nullptr;
    void* dispatch_context = nullptr;
    // Set only while deliver runs. It stops a dispatch routine that calls CallDispatch or the pump
    // from starting a second loop.
    bool delivering = false;
    std::deque<queued_record> queue;
    // The address of the buffer delivered most recently. The buffer is freed once its dispatch
    // returns, so this is good only for comparing addresses.
    const void* last_record = nullptr;
    std::vector<std::string> calls;
    void (*close_hook)(void*) = nullptr;
    void* close_hook_context = nullptr;
};

// Built on first use: the library runs no constructor at load.
standin_state& state() {
    static standin_state instance;
    return instance;
}

// The handle handed out by a successful open; any value would do.
simconnect_handle issued_handle() {
    static int connection_token;
    return &connection_token;
}

enum : uint32_t {
    record_version = 4,
    // 12 + 256 + 32 gives 300 bytes. The event-with-file-name record is 24 + 260 + 4 = 288 bytes,
    // and the state reply is 24 + 260 = 284 bytes.
    open_record_size = recv_header_size + 256 + 8 * 4,  // application name and version numbers
    event_filename_record_size = recv_text_offset + recv_text_field_size + 4,  // the text, then flags
    system_state_record_size = recv_text_offset + recv_text_field_size,
};

std::string handle_text(simconnect_handle handle) {
    // The issued handle prints as a fixed word, so transcripts do not depend on where the token
    // lies in memory. Any other handle, null included, prints as an address.
    if (handle && handle == issued_handle()) return "handle";
    char text[32];
    std::snprintf(text, sizeof text, "%p", handle);
    return text;
}

std::string quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : "NULL";
}

std::string pointer_text(const void* pointer) {
    if (!pointer) return "NULL";
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

void record_call(std::string call) {
    state().calls.push_back(std::move(call));
}

void put_u32(unsigned char* record, size_t offset, uint32_t value) {
    // Writes the least significant byte first, matching the little-endian layout on any host; for
    // example, 300 becomes 2C 01 00 00.
    for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A zeroed record of `size` bytes with the common header filled in.
queued_record make_record(uint32_t record_id, uint32_t size) {
    // make_unique for an array value-initializes it, so every byte the callers leave unset is
    // zero, and texts get their terminator from that.
    queued_record record{std::make_unique<unsigned char[]>(size), size};
    put_u32(record.bytes.get(), recv_size_offset, size);
    put_u32(record.bytes.get(), recv_version_offset, record_version);
    put_u32(record.bytes.get(), recv_id_offset, record_id);
    return record;
}

// Copies a text into a record's 260-byte field, cut to leave its zero.
void put_text(queued_record& record, const char* text) {
    if (!text) return;
    // At most 259 bytes are copied, and the field's last byte stays zero from make_record. A
    // 300-character name therefore arrives as its first 259 characters.
    std::memcpy(record.bytes.get() + recv_text_offset, text, strnlen(text, recv_text_field_size - 1));
}

void queue(queued_record record) {
    state().queue.push_back(std::move(record));
}

// Delivers until the queue is empty or the connection ends; a routine that
// calls back into the library during delivery does not start a second loop.
uint32_t deliver() {
    standin_state& s = state();
    // A nested call returns 0. Records queued meanwhile are taken by the outer loop, which runs
    // until the queue is empty.
    if (s.delivering) return 0;
    s.delivering = true;
    uint32_t delivered = 0;
    // Checked on every turn: a routine that closes the connection stops delivery, and the records
    // still queued stay for a later connection.
    while (s.connected && s.dispatch && !s.queue.empty()) {
        // The record is popped before the routine runs, so a routine that queues more or re-enters
        // sees a queue without it.
        queued_record record = std::move(s.queue.front());
        s.queue.pop_front();
        s.last_record = record.bytes.get();
        s.dispatch(record.bytes.get(), record.size, s.dispatch_context);
        ++delivered;
    }
    s.delivering = false;
    return delivered;
}

bool is_connection(simconnect_handle handle) {
    return state().connected && handle == issued_handle();
}

}  // namespace

// ---------------------------------------------------------------- the operations

simconnect_result SimConnect_Open(simconnect_handle* handle, const char* name, void* window, uint32_t user_message,
                                  void* event, uint32_t config_index) {
    standin_state& s = state();
    record_call("Open(" + std::string(handle ? "&handle" : "NULL") + ", " + quoted(name) + ", " +
                pointer_text(window) + ", " + std::to_string(user_message) + ", " + pointer_text(event) + ", " +
                std::to_string(config_index) + ")");
    if (s.open_result >= 0 && handle) {
        *handle = issued_handle();
        s.connected = true;
    }
    return s.open_result;
}

simconnect_result SimConnect_CallDispatch(simconnect_handle handle, simconnect_dispatch* dispatch, void* context) {
    record_call("CallDispatch(" + handle_text(handle) + ", " + (dispatch ? "routine" : "NULL") + ", " +
                pointer_text(context) + ")");
    // Only the issued handle of a live connection is accepted. The routine and context are stored
    // before delivering, so a later pump uses the routine given last.
    if (!is_connection(handle)) return simconnect_e_fail;
    state().dispatch = dispatch;
    state().dispatch_context = context;
    deliver();
    return simconnect_s_ok;
}

simconnect_result SimConnect_SubscribeToSystemEvent(simconnect_handle handle, uint32_t event_id, const char* name) {
    record_call("SubscribeToSystemEvent(" + handle_text(handle) + ", " + std::to_string(event_id) + ", " +
                quoted(name) + ")");
    return is_connection(handle) ? simconnect_s_ok : simconnect_e_fail;
}

simconnect_result SimConnect_RequestSystemState(simconnect_handle handle, uint32_t request_id,
                                                const char* state_name) {
    record_call("RequestSystemState(" + handle_text(handle) + ", " + std::to_string(request_id) + ", " +
                quoted(state_name) + ")");
    return is_connection(handle) ? simconnect_s_ok : simconnect_e_fail;
}

simconnect_result SimConnect_Close(simconnect_handle handle) {
    standin_state& s = state();
    record_call("Close(" + handle_text(handle) + ")");
    if (!is_connection(handle)) return simconnect_e_fail;
    if (s.close_hook) s.close_hook(s.close_hook_context);
    s.connected = false;
    s.dispatch = nullptr;
    s.dispatch_context = nullptr;
    return simconnect_s_ok;
}

// ---------------------------------------------------------------- control

void simconnect_standin_reset() {
    // Replaces every field, so the queue, the call log, the open result and the close hook all go
    // back to their starting values.
    state() = standin_state{};
}

void simconnect_standin_set_open_result(int32_t result) {
    state().open_result = result;
}

// Copies the bytes as given at any size, so short or malformed records can be delivered too; with
// size 0, `bytes` is not read.
void simconnect_standin_queue_raw(const void* bytes, uint32_t size) {
    queued_record record{std::make_unique<unsigned char[]>(size), size};
    if (size) std::memcpy(record.bytes.get(), bytes, size);
    queue(std::move(record));
}

void simconnect_standin_queue_open() {
    queued_record record = make_record(simconnect_recv_open, open_record_size);
    static constexpr char application[] = "SimConnect stand-in";
    // The copy includes the name's zero. The version numbers after the 256-byte name field stay
    // zero.
    std::memcpy(record.bytes.get() + recv_header_size, application, sizeof application);
    queue(std::move(record));
}

void simconnect_standin_queue_exception(uint32_t code, uint32_t send_id, uint32_t index) {
    queued_record record = make_record(simconnect_recv_exception, exception_record_size);
    put_u32(record.bytes.get(), exception_code_offset, code);
    put_u32(record.bytes.get(), exception_send_id_offset, send_id);
    put_u32(record.bytes.get(), exception_index_offset, index);
    queue(std::move(record));
}

void simconnect_standin_queue_event(uint32_t event_id, uint32_t data) {
    queued_record record = make_record(simconnect_recv_event, event_record_size);
    put_u32(record.bytes.get(), event_id_offset, event_id);
    put_u32(record.bytes.get(), event_data_offset, data);
    queue(std::move(record));
}

void simconnect_standin_queue_event_filename(uint32_t event_id, const char* file_name) {
    queued_record record = make_record(simconnect_recv_event_filename, event_filename_record_size);
    put_u32(record.bytes.get(), event_id_offset, event_id);
    put_text(record, file_name);
    queue(std::move(record));
}

void simconnect_standin_queue_system_state(uint32_t request_id, const char* text) {
    queued_record record = make_record(simconnect_recv_system_state, system_state_record_size);
    put_u32(record.bytes.get(), system_state_request_id_offset, request_id);
    put_text(record, text);
    queue(std::move(record));
}

uint32_t simconnect_standin_pump() {
    // Delivers only while connected and after CallDispatch has given a routine. Otherwise it
    // returns 0 and leaves the queue as it is.
    return deliver();
}

uint32_t simconnect_standin_queued() {
    return static_cast<uint32_t>(state().queue.size());
}

const void* simconnect_standin_last_record() {
    return state().last_record;
}

uint32_t simconnect_standin_call_count() {
    return static_cast<uint32_t>(state().calls.size());
}

const char* simconnect_standin_call(uint32_t index) {
    const auto& calls = state().calls;
    // An index past the end gives an empty text rather than failing.
    return index < calls.size() ? calls[index].c_str() : "";
}

// A null hook turns the hook off. The context is passed back to the hook unchanged.
void simconnect_standin_on_close(void (*hook)(void*), void* context) {
    state().close_hook = hook;
    state().close_hook_context = context;
}
