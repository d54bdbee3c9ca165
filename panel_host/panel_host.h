// The stand-in gauge host: loads a module, gives it a panel-services table,
// places its gauges and drives them as the simulator's host does.
//
// It reads the module's records by raw byte offsets, never through the
// module's own declarations, so a layout slip in a module is caught here.
// One host is active at a time (the services table reaches it through a
// global); tests create one per case.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace panel_host {

// A key event the module sent, with the service it came through.
struct key_event {
    std::string service;  // "trigger_key_event" or "send_key_event"
    uint32_t id;
    uint32_t value;
    bool operator==(const key_event&) const = default;
};

// A call that reached one of the seven element-list operations.
struct element_list_call {
    uint32_t offset;        // slot in the services table (0xB0 ... 0xE8)
    const void* root;
    uint64_t argument;      // install's and generate's argument, else 0
};

// What the host saw of one element in the latest update, in depth-first
// order (index 0 is the root).
struct element_state {
    const unsigned char* record;
    uint32_t kind;          // 0 static image, 2 string, 4 icon, 5 moving image
    int32_t resource_id;
    int32_t x, y;
    uint32_t capacity;      // strings
    std::string text;       // strings: the text buffer after the callback
    uint32_t text_colour;   // strings
    double result;          // string and icon callbacks
    double x_result, y_result;  // moving images
    bool ran;               // a callback ran in the latest update
};

struct gauge_placement;

class host {
public:
    host();
    ~host();
    host(const host&) = delete;
    host& operator=(const host&) = delete;

    // ---- the simulator's side
    void set_var(uint32_t token, double value);           // unset tokens read 0.0
    void set_expression(const std::string& expression, double value);
    void set_expressions_silent(bool silent);             // calculator code writes nothing
    // The host's own cost: the walk calls a callback of its own that only
    // returns, in place of each element's callback.
    void set_callbacks_bypassed(bool bypassed);
    // Off: the host keeps no log of reads, key events and element-list
    // calls, and checks after a callback only the text guards of the element
    // it ran (a benchmark's host should cost no more than a real one).
    void set_recording(bool recording);
    // The value of every token that was never set (0.0 at first).
    void set_unset_var_value(double value);
    // With a value: before every call into the module, the host writes it
    // into every embedded variable whose token is 0, which no module reads.
    void set_token_zero_poison(std::optional<double> value);

    // ---- module life
    // Loads `name` from the directory of the running program (name.so or
    // name.dll), writes the services table into ImportTable and calls
    // module_init.  False (and an error) if it cannot.
    bool load(const std::string& name);
    // Calls module_deinit, unloads the library and checks that it is gone.
    void unload();
    bool loaded() const;
    const unsigned char* linkage() const;        // the exported Linkage
    const unsigned char* import_table() const;   // the exported ImportTable
    std::vector<std::string> gauge_names() const;
    const unsigned char* gauge_header(const std::string& name) const;

    // ---- gauges
    // Places a gauge by name: query, install, initialize, then the gauge
    // callback with service 2.  Returns a placement id, or -1.
    int place(const std::string& gauge_name);
    // One update: the gauge callback with service 6, then the gauge's update
    // routine (which walks the tree through element_list_update).
    void update(int placement, int times = 1);
    void draw(int placement);
    void call_gauge_callback(int placement, int32_t service_id);
    // Calls one of the gauge's seven routines (0 query ... 6 kill) directly.
    uint32_t call_gauge_routine(int placement, int routine, uint64_t argument = 0);
    // A mouse event at a gauge point: the first click area holding the point
    // gets it if the area takes the event's flag.  Returns the callback's
    // result, or -1 when no area took it.
    int64_t mouse(int placement, int32_t x, int32_t y, uint32_t flags);

    int placement_count() const;
    const std::vector<element_state>& elements(int placement) const;
    const element_state& element(int placement, size_t index) const;

    // ---- what the module did
    const std::vector<key_event>& key_events() const;
    void clear_key_events();
    const std::vector<element_list_call>& element_list_calls() const;
    const std::vector<std::string>& lookups() const;      // "var 84", "expr (A:...)"
    void clear_lookups();
    // Reads and key events together, in the order the module made them:
    // "var 84", "expr (A:...)", "trigger_key_event 0x10100 0".
    const std::vector<std::string>& activity() const;
    void clear_activity();
    // Every token the host served (embedded or looked up) and every
    // calculator-code expression asked for, since the host was made.
    const std::set<uint32_t>& tokens_read() const;
    const std::set<std::string>& expressions_asked() const;
    // Faults seen: trapped services, unknown expressions, text past its
    // capacity, damaged guard bytes, loader failures.
    const std::vector<std::string>& errors() const;
    void clear_errors();

    // ---- used by the services table
    struct state;
    state* internals() { return state_; }

private:
    state* state_;
};

}  // namespace panel_host
