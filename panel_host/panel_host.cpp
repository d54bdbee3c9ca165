// The stand-in gauge host.
#include "panel_host/panel_host.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace panel_host {

namespace {

// ---- the host's view of the records: byte offsets, not the module's structs

enum : size_t {
    // These offsets are where the host reads the module's records as raw bytes, so each must match
    // the module's struct layout byte for byte; a field added or moved in the module's headers
    // shifts them without any compile error. `linkage_gauges` starts a null-terminated array of
    // gauge-header pointers, read at most `max_gauges` deep.
    linkage_init = 0x04,
    linkage_deinit = 0x0C,
    linkage_gauges = 0x20,
    import_entry_pointer = 0x04,
    header_name = 0x04,
    header_elements_list = 0x0C,
    // Routine n of a gauge header sits at `header_routines + n * sizeof(void*)`, which is how
    // `call_gauge_routine` finds routines 0 to 5.
    header_routines = 0x14,
    header_mouse_table = 0x84,
    header_callback = 0x8C,
    element_kind = 0x00,
    element_resource = 0x04,
    element_x = 0x08,
    element_y = 0x0C,
    element_next = 0x30,
    // A string element holds three source variables of `var_size` bytes each from here on, and
    // `run_element` and the poisoning pass both walk all three.
    string_vars = 0x4C,
    string_text = 0xE4,
    string_colour = 0x10C,
    string_capacity = 0x17C,
    string_callback = 0x194,
    icon_var = 0x4C,
    icon_callback = 0xA4,
    moving_x_var = 0x4C,
    moving_y_var = 0x8C,
    moving_x_callback = 0x144,
    moving_y_callback = 0x14C,
    // Each variable has its token as a uint32 at offset 0 and its double value at `var_value`;
    // `refresh` and `service_lookup_var` write only the value.
    var_size = 0x20,
    var_value = 0x10,
    // The stride of the mouse table. The click box is four int32 values (x, y, width, height)
    // starting at `mouse_box`.
    mouse_rect_size = 0x34,
    mouse_box = 0x04,
    mouse_flags = 0x1C,
    mouse_callback = 0x24,
};

// Only these kinds have variables or callbacks that the host runs; any other kind is collected but
// skipped by `run_element`.
enum : uint32_t { kind_static = 0, kind_string = 2, kind_icon = 4, kind_moving = 5 };

// 0x300 bytes gives 96 pointer slots on a 64-bit build, so the highest real service at 0x268 falls
// inside the table. `guard_size` is the number of guard bytes placed after each string's capacity
// plus its terminator.
enum : size_t {
    services_size = 0x300,
    slot_count = services_size / sizeof(void*),
    guard_size = 16,
    max_elements = 1024,
    max_gauges = 64,
    max_mouse_records = 1024,
};
// The fill pattern of the guard bytes; any other value there after a callback means text was
// written past the element's capacity.
constexpr unsigned char guard_byte = 0xA5;

// Copying through memcpy reads a field at any offset without assuming the record is aligned or of
// type T.
template <typename T>
T read_at(const unsigned char* record, size_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

template <typename T>
void write_at(unsigned char* record, size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof value);
}

// A null field comes back as nullptr, which the callers use as the end of a list or as "absent".
unsigned char* pointer_at(const unsigned char* record, size_t offset) {
    return read_at<unsigned char*>(record, offset);
}

template <typename Function>
Function* function_at(const unsigned char* record, size_t offset) {
    return read_at<Function*>(record, offset);
}

// Stands in for every element callback while callbacks are bypassed: it returns 0 and leaves the
// element and its text buffer as they were.
double callback_that_only_returns(void*) { return 0.0; }

using void_routine = void();
using result_routine = uint32_t();
using install_routine = uint32_t(uintptr_t);
using generate_routine = uint32_t(uint32_t);
using gauge_callback_routine = void(void*, int32_t);
using element_callback = double(void*);
using mouse_routine = uint32_t(void*, uint32_t);

// For example, 0x110 becomes "0x110"; used in trap errors and in activity lines.
std::string hex(uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Modules are loaded from the executable's own directory. If the path has no separator, or if
// readlink fails and leaves the string empty, "." is used instead.
std::string program_folder() {
#if defined(_WIN32)
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string program(path, length);
    const size_t slash = program.find_last_of("\\/");
#else
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    std::string program(path, length > 0 ? length : 0);
    const size_t slash = program.find_last_of('/');
#endif
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

}  // namespace

// ------------------------------------------------------------------ state

struct gauge_placement {
    // Points into the loaded module's memory, so it is valid only while the module is loaded;
    // `unload` clears every placement for that reason.
    const unsigned char* header;
    // The elements in pre-order, with the root first; `text_buffers` runs in parallel with the
    // same indices, and non-string elements get an empty buffer.
    std::vector<element_state> elements;
    std::vector<std::vector<unsigned char>> text_buffers;  // per element; strings only
};

struct host::state {
    void* library = nullptr;
    std::string library_path;
    unsigned char* linkage = nullptr;
    unsigned char* import_table = nullptr;

    // Values handed out for token lookups; a token missing here reads as `unset_var_value`.
    std::map<uint32_t, double> vars;
    // Keys must match the module's expression text exactly; any unknown expression is reported as
    // an error.
    std::map<std::string, double> expressions;
    // When set, every expression succeeds without writing a result, so the caller keeps whatever
    // value it had preset.
    bool expressions_silent = false;
    bool callbacks_bypassed = false;
    // While false, no calls, key events, lookups, activity or tokens read are recorded, and the
    // guard sweep after each callback is skipped; a string's own guard check in `run_element`
    // still runs.
    bool recording = true;
    double unset_var_value = 0.0;
    // When set, `before_callback` writes this value into every token-0 variable of every placement
    // before each call into the module.
    std::optional<double> token_zero_poison;

    std::vector<gauge_placement> placements;
    // The placement whose routine or callback ran last. It is not cleared afterwards, only by
    // `unload`, so `placement_for` judges later service calls against it.
    int current = -1;

    std::vector<key_event> keys;
    std::vector<element_list_call> calls;
    std::vector<std::string> lookups;
    std::vector<std::string> activity;
    std::vector<std::string> errors;
    std::set<uint32_t> tokens_read;
    std::set<std::string> expressions_asked;

    // The address of this array is written into the module's ImportTable; the service at byte
    // offset k lives in slot k / sizeof(void*).
    void* services[slot_count] = {};

    void error(std::string message) { errors.push_back(std::move(message)); }
    double var(uint32_t token) {
        // Records every token asked for, including tokens that have no value set.
        if (recording) tokens_read.insert(token);
        const auto found = vars.find(token);
        return found == vars.end() ? unset_var_value : found->second;
    }
    // A token of 0 leaves the stored value untouched, so whatever the module or the poison put
    // there stays.
    void refresh(unsigned char* variable) {
        const uint32_t token = read_at<uint32_t>(variable, 0);
        if (token != 0) write_at(variable, var_value, var(token));
    }
    gauge_placement* placement_for(const void* root, const char* operation);
    void update_elements(gauge_placement& placement);
    void run_element(gauge_placement& placement, size_t index);

    // Around every call into the module.
    void before_callback();
    void after_callback();
    void poison_token_zero_vars();
    void check_text_guards(gauge_placement& placement, size_t index);
    void check_every_text_guard();
};

namespace {

// Services are plain functions with no context argument, so they reach the state through this
// pointer. Every host entry point that calls into the module sets it first, so only one host
// serves calls at a time.
host::state* active = nullptr;

// ---- the services table

uint32_t record_call(uint32_t offset, const void* root, uint64_t argument) {
    // Returns the operation's own offset (0xC8 for update, for example) so that a test can tell
    // which operation a module's wrapper forwarded to.
    if (active->recording) active->calls.push_back({offset, root, argument});
    return offset;  // a result of its own per operation, so forwarding shows
}

uint32_t service_query(void* root) { return record_call(0xB0, root, 0); }
uint32_t service_install(void* root, uintptr_t argument) { return record_call(0xB8, root, argument); }
uint32_t service_initialize(void* root) { return record_call(0xC0, root, 0); }
// The call is recorded first, and then every element of the current placement runs, but only when
// the root passed in is that placement's own.
uint32_t service_update(void* root) {
    const uint32_t result = record_call(0xC8, root, 0);
    if (gauge_placement* placement = active->placement_for(root, "element_list_update")) {
        active->update_elements(*placement);
    }
    return result;
}
uint32_t service_generate(void* root, uint32_t argument) { return record_call(0xD0, root, argument); }
uint32_t service_plot(void* root) { return record_call(0xD8, root, 0); }
uint32_t service_kill(void* root) { return record_call(0xE8, root, 0); }

// Always returns 0. The value is shown signed in the activity line, so 0xFFFFFFFF appears as -1.
uint32_t record_key_event(const char* service, uint32_t id, uint32_t value) {
    if (!active->recording) return 0;
    active->keys.push_back({service, id, value});
    active->activity.push_back(std::string(service) + " " + hex(id) + " " + std::to_string(static_cast<int32_t>(value)));
    return 0;
}
uint32_t service_trigger_key_event(uint32_t id, uint32_t value) { return record_key_event("trigger_key_event", id, value); }
uint32_t service_send_key_event(uint32_t id, uint32_t value) { return record_key_event("send_key_event", id, value); }
// The value is written back even when recording is off; only the bookkeeping depends on
// `recording`.
void service_lookup_var(unsigned char* variable) {
    const uint32_t token = read_at<uint32_t>(variable, 0);
    if (active->recording) {
        active->lookups.push_back("var " + std::to_string(token));
        active->activity.push_back(active->lookups.back());
    }
    write_at(variable, var_value, active->var(token));
}
// Returns 1 on success and 0 for an unknown expression, which leaves `*result` untouched. The
// integer and text result pointers are ignored.
int32_t service_execute_calculator_code(const char* expression, double* result, int32_t*, const char**) {
    if (active->recording) {
        active->lookups.push_back(std::string("expr ") + expression);
        active->activity.push_back(active->lookups.back());
        active->expressions_asked.insert(expression);
    }
    if (active->expressions_silent) return 1;
    const auto found = active->expressions.find(expression);
    if (found == active->expressions.end()) {
        active->error(std::string("unknown calculator-code expression \"") + expression + "\"");
        return 0;
    }
    *result = found->second;
    return 1;
}

// Each slot gets its own instantiation so the error names the offset called; slot 3 reports
// "0x18".
template <size_t Slot>
uint64_t service_trap() {
    active->error("a module called service slot " + hex(Slot * sizeof(void*)) + ", which no module may call");
    return 0;
}

// The fold expression fills slots 0 to N-1 with their traps in one expansion.
template <size_t... Slots>
void fill_traps(void** table, std::index_sequence<Slots...>) {
    ((table[Slots] = reinterpret_cast<void*>(&service_trap<Slots>)), ...);
}

// The traps are installed first and the real services overwrite them; reversing this order would
// hide every real service behind a trap.
void fill_services(void** table) {
    fill_traps(table, std::make_index_sequence<slot_count>());
    const auto put = [table](size_t offset, auto* function) {
        table[offset / sizeof(void*)] = reinterpret_cast<void*>(function);
    };
    put(0xB0, &service_query);
    put(0xB8, &service_install);
    put(0xC0, &service_initialize);
    put(0xC8, &service_update);
    put(0xD0, &service_generate);
    put(0xD8, &service_plot);
    put(0xE8, &service_kill);
    put(0x110, &service_trigger_key_event);
    put(0x130, &service_lookup_var);
    put(0x218, &service_execute_calculator_code);
    put(0x268, &service_send_key_event);
}

// Walks the tree in pre-order through each element's null-terminated child array. Past depth 64 or
// 1024 elements, the subtree is skipped with an error, but its siblings are still visited and
// report the same error again.
void collect_elements(host::state& state, unsigned char* element, int depth, gauge_placement& placement) {
    if (!element) return;
    if (depth > 64 || placement.elements.size() >= max_elements) {
        state.error("element tree too deep or too large");
        return;
    }
    element_state seen{};
    seen.record = element;
    seen.kind = read_at<uint32_t>(element, element_kind);
    seen.resource_id = read_at<int32_t>(element, element_resource);
    seen.x = read_at<int32_t>(element, element_x);
    seen.y = read_at<int32_t>(element, element_y);
    if (seen.kind == kind_string) seen.capacity = read_at<uint32_t>(element, string_capacity);
    placement.elements.push_back(seen);
    std::vector<unsigned char> buffer;
    if (seen.kind == kind_string) {
        // Capacity 5 gives 22 bytes: indexes 0 to 5 hold the text and its terminator, and 6 to 21
        // are guards. The first byte is 0 so the text starts empty.
        buffer.assign(seen.capacity + 1 + guard_size, guard_byte);
        buffer[0] = 0;
    }
    placement.text_buffers.push_back(std::move(buffer));
    if (unsigned char* children = pointer_at(element, element_next)) {
        for (size_t i = 0;; ++i) {
            unsigned char* child = pointer_at(children, i * sizeof(void*));
            if (!child) break;
            collect_elements(state, child, depth + 1, placement);
        }
    }
}

}  // namespace

// The root must be the first collected element, since the root pointer's target is what
// `collect_elements` records first.
gauge_placement* host::state::placement_for(const void* root, const char* operation) {
    if (current < 0 || current >= static_cast<int>(placements.size())) {
        error(std::string(operation) + " called outside a gauge routine");
        return nullptr;
    }
    gauge_placement& placement = placements[current];
    if (placement.elements.empty() || placement.elements[0].record != root) {
        error(std::string(operation) + " got a root that is not the gauge's own");
        return nullptr;
    }
    return &placement;
}

void host::state::update_elements(gauge_placement& placement) {
    // Elements run in collection order, so a parent's callback runs before its children's.
    for (size_t i = 0; i < placement.elements.size(); ++i) run_element(placement, i);
}

// Variables are refreshed from `vars` before each callback. A string's text pointer is reset to
// the host's buffer on every run, so the callback always writes into guarded memory. `ran` stays
// false when an element has no callback.
void host::state::run_element(gauge_placement& placement, size_t index) {
    // A null callback stays null, so bypassing never makes an element look as if it had a
    // callback.
    const auto callback_at = [this](const unsigned char* record, size_t offset) -> element_callback* {
        element_callback* callback = function_at<element_callback>(record, offset);
        return callback && callbacks_bypassed ? &callback_that_only_returns : callback;
    };
    element_state& seen = placement.elements[index];
    unsigned char* element = const_cast<unsigned char*>(seen.record);
    seen.ran = false;
    switch (seen.kind) {
    case kind_string: {
        for (size_t v = 0; v < 3; ++v) refresh(element + string_vars + v * var_size);
        std::vector<unsigned char>& buffer = placement.text_buffers[index];
        write_at(element, string_text, reinterpret_cast<char*>(buffer.data()));
        const size_t limit = seen.capacity + 1;
        if (auto* callback = callback_at(element, string_callback)) {
            before_callback();
            seen.result = callback(element);
            seen.ran = true;
            // Text with no terminator within capacity + 1 bytes is an overrun even if the guards
            // survived.
            if (std::memchr(buffer.data(), 0, limit) == nullptr) {
                error("element " + std::to_string(index) + ": text longer than its capacity of " +
                      std::to_string(seen.capacity));
            }
            check_text_guards(placement, index);
            after_callback();
        }
        // Uses strnlen with the same limit so that unterminated text is cut at capacity + 1
        // characters and is never read into the guards.
        seen.text.assign(reinterpret_cast<const char*>(buffer.data()), strnlen(reinterpret_cast<const char*>(buffer.data()), limit));
        seen.text_colour = read_at<uint32_t>(element, string_colour);
        break;
    }
    case kind_icon:
        refresh(element + icon_var);
        if (auto* callback = callback_at(element, icon_callback)) {
            before_callback();
            seen.result = callback(element);
            seen.ran = true;
            after_callback();
        }
        break;
    case kind_moving:
        refresh(element + moving_x_var);
        refresh(element + moving_y_var);
        if (auto* callback = callback_at(element, moving_x_callback)) {
            before_callback();
            seen.x_result = callback(element);
            seen.ran = true;
            after_callback();
        }
        if (auto* callback = callback_at(element, moving_y_callback)) {
            before_callback();
            seen.y_result = callback(element);
            seen.ran = true;
            after_callback();
        }
        break;
    default:
        break;
    }
}

void host::state::before_callback() {
    if (token_zero_poison) poison_token_zero_vars();
}

// The text guards of every placement, not only the element's own: a
// callback of any kind may write through a text pointer it kept.
void host::state::after_callback() {
    if (recording) check_every_text_guard();
}

// Whatever lies in a variable with token 0 must not reach any output.
void host::state::poison_token_zero_vars() {
    // Only variables whose token is 0 are overwritten; variables with a token get their value from
    // `refresh` when their own element runs.
    const auto poison = [this](unsigned char* variable) {
        if (read_at<uint32_t>(variable, 0) == 0) write_at(variable, var_value, *token_zero_poison);
    };
    for (const gauge_placement& placement : placements) {
        for (const element_state& seen : placement.elements) {
            unsigned char* element = const_cast<unsigned char*>(seen.record);
            switch (seen.kind) {
            case kind_string:
                for (size_t v = 0; v < 3; ++v) poison(element + string_vars + v * var_size);
                break;
            case kind_icon:
                poison(element + icon_var);
                break;
            case kind_moving:
                poison(element + moving_x_var);
                poison(element + moving_y_var);
                break;
            default:
                break;
            }
        }
    }
}

// Reports the first changed guard byte once, then refills the guards so the same overrun is not
// reported again at every later check. Non-string elements have empty buffers and are skipped.
void host::state::check_text_guards(gauge_placement& placement, size_t index) {
    std::vector<unsigned char>& buffer = placement.text_buffers[index];
    if (buffer.empty()) return;
    const size_t limit = placement.elements[index].capacity + 1;
    for (size_t g = limit; g < buffer.size(); ++g) {
        if (buffer[g] != guard_byte) {
            error("placement " + std::to_string(&placement - placements.data()) + " element " +
                  std::to_string(index) + ": text buffer overrun");
            std::memset(buffer.data() + limit, guard_byte, guard_size);
            return;
        }
    }
}

void host::state::check_every_text_guard() {
    for (gauge_placement& placement : placements)
        for (size_t i = 0; i < placement.text_buffers.size(); ++i) check_text_guards(placement, i);
}

// ------------------------------------------------------------------ host

host::host() : state_(new state) {
    // The services table lives inside the state, so its address stays fixed for the host's
    // lifetime once it is written into a module.
    active = state_;
    fill_services(state_->services);
}

host::~host() {
    if (loaded()) unload();
    // `active` is cleared only if it still points here, so destroying one host leaves another
    // host's state in place.
    if (active == state_) active = nullptr;
    delete state_;
}

void host::set_var(uint32_t token, double value) { state_->vars[token] = value; }
void host::set_expression(const std::string& expression, double value) { state_->expressions[expression] = value; }
void host::set_expressions_silent(bool silent) { state_->expressions_silent = silent; }
void host::set_callbacks_bypassed(bool bypassed) { state_->callbacks_bypassed = bypassed; }
void host::set_recording(bool recording) { state_->recording = recording; }
void host::set_unset_var_value(double value) { state_->unset_var_value = value; }
void host::set_token_zero_poison(std::optional<double> value) { state_->token_zero_poison = value; }

// With RTLD_NOW, unresolved symbols make the load fail at once instead of at the first call. Only
// one module may be loaded at a time.
bool host::load(const std::string& name) {
    if (loaded()) {
        state_->error("load: a module is already loaded");
        return false;
    }
    active = state_;
#if defined(_WIN32)
    state_->library_path = program_folder() + "\\" + name + ".dll";
    HMODULE library = LoadLibraryA(state_->library_path.c_str());
    const auto symbol = [library](const char* symbol_name) {
        return reinterpret_cast<unsigned char*>(GetProcAddress(library, symbol_name));
    };
#else
    state_->library_path = program_folder() + "/" + name + ".so";
    void* library = dlopen(state_->library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto symbol = [library](const char* symbol_name) {
        return static_cast<unsigned char*>(dlsym(library, symbol_name));
    };
#endif
    if (!library) {
        state_->error("cannot load " + state_->library_path);
        return false;
    }
    state_->library = reinterpret_cast<void*>(library);
    state_->linkage = symbol("Linkage");
    state_->import_table = symbol("ImportTable");
    if (!state_->linkage || !state_->import_table) {
        state_->error(state_->library_path + " does not export Linkage and ImportTable");
        unload();
        return false;
    }
    // The services address is written before `init` runs, so the module can call services from its
    // init routine.
    write_at<void*>(state_->import_table, import_entry_pointer, state_->services);
    if (auto* init = function_at<void_routine>(state_->linkage, linkage_init)) {
        state_->before_callback();
        init();
        state_->after_callback();
    }
    return true;
}

// Runs deinit, drops the placements (their records lie in module memory), then closes the library.
// A second open with RTLD_NOLOAD succeeds only if the module is still resident, and that extra
// handle is closed again so it holds no reference.
void host::unload() {
    if (!state_->library) return;
    active = state_;
    if (state_->linkage) {
        if (auto* deinit = function_at<void_routine>(state_->linkage, linkage_deinit)) {
            state_->before_callback();
            deinit();
            state_->after_callback();
        }
    }
    state_->placements.clear();
    state_->current = -1;
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(state_->library));
    if (GetModuleHandleA(state_->library_path.c_str())) state_->error("module still loaded after unload");
#else
    dlclose(state_->library);
    if (void* still = dlopen(state_->library_path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        state_->error("module still loaded after unload");
        dlclose(still);
    }
#endif
    state_->library = nullptr;
    state_->linkage = nullptr;
    state_->import_table = nullptr;
}

bool host::loaded() const { return state_->library != nullptr; }
const unsigned char* host::linkage() const { return state_->linkage; }
const unsigned char* host::import_table() const { return state_->import_table; }

std::vector<std::string> host::gauge_names() const {
    std::vector<std::string> names;
    if (!state_->linkage) return names;
    // Stops at the first null header or after 64 entries; a null name is listed as "".
    for (size_t i = 0; i < max_gauges; ++i) {
        const unsigned char* header = pointer_at(state_->linkage, linkage_gauges + i * sizeof(void*));
        if (!header) break;
        const char* name = reinterpret_cast<const char*>(pointer_at(header, header_name));
        names.emplace_back(name ? name : "");
    }
    return names;
}

// Returns the first header whose name matches exactly, or nullptr when nothing is loaded or
// nothing matches.
const unsigned char* host::gauge_header(const std::string& name) const {
    if (!state_->linkage) return nullptr;
    for (size_t i = 0; i < max_gauges; ++i) {
        const unsigned char* header = pointer_at(state_->linkage, linkage_gauges + i * sizeof(void*));
        if (!header) break;
        const char* gauge_name = reinterpret_cast<const char*>(pointer_at(header, header_name));
        if (gauge_name && name == gauge_name) return header;
    }
    return nullptr;
}

int host::place(const std::string& gauge_name) {
    active = state_;
    const unsigned char* header = gauge_header(gauge_name);
    if (!header) {
        state_->error("no gauge named \"" + gauge_name + "\"");
        return -1;
    }
    gauge_placement placement{header, {}, {}};
    // `elements_list` points to a variable that holds the root, so two reads are needed; a null at
    // either step gives a placement with no elements.
    const unsigned char* root_variable = pointer_at(header, header_elements_list);
    collect_elements(*state_, root_variable ? pointer_at(root_variable, 0) : nullptr, 0, placement);
    state_->placements.push_back(std::move(placement));
    const int id = static_cast<int>(state_->placements.size()) - 1;
    // The install sequence runs routines 0, 1 (with the placement id as its argument) and 2, then
    // the gauge callback with service id 2. Placement ids are indexes and are never reused until
    // `unload`.
    call_gauge_routine(id, 0);
    call_gauge_routine(id, 1, static_cast<uint64_t>(id));
    call_gauge_routine(id, 2);
    call_gauge_callback(id, 2);
    return id;
}

// Routine 1 takes a uintptr argument, routine 4 a uint32 (so the argument is truncated), and the
// rest take none. A null routine yields 0. `at` throws for an unknown placement.
uint32_t host::call_gauge_routine(int placement, int routine, uint64_t argument) {
    active = state_;
    const unsigned char* header = state_->placements.at(placement).header;
    const size_t offset = header_routines + static_cast<size_t>(routine) * sizeof(void*);
    state_->current = placement;
    uint32_t result = 0;
    state_->before_callback();
    switch (routine) {
    case 1:
        if (auto* install = function_at<install_routine>(header, offset)) result = install(argument);
        break;
    case 4:
        if (auto* generate = function_at<generate_routine>(header, offset)) {
            result = generate(static_cast<uint32_t>(argument));
        }
        break;
    default:
        if (auto* plain = function_at<result_routine>(header, offset)) result = plain();
        break;
    }
    state_->after_callback();
    return result;
}

void host::call_gauge_callback(int placement, int32_t service_id) {
    active = state_;
    const unsigned char* header = state_->placements.at(placement).header;
    state_->current = placement;
    if (auto* callback = function_at<gauge_callback_routine>(header, header_callback)) {
        state_->before_callback();
        callback(const_cast<unsigned char*>(header), service_id);
        state_->after_callback();
    }
}

// Each pass sends the gauge callback service id 6 and then runs routine 3, whose
// element_list_update call runs the element callbacks. The gauge callback is skipped while
// callbacks are bypassed.
void host::update(int placement, int times) {
    for (int i = 0; i < times; ++i) {
        if (!state_->callbacks_bypassed) call_gauge_callback(placement, 6);
        call_gauge_routine(placement, 3);
    }
}

void host::draw(int placement) { call_gauge_routine(placement, 5); }

// Scans records until kind 0, looking only at kind-2 click areas. The first box containing the
// point decides the result: if that area lacks any of `flags`, the result is -1 and later areas
// are not tried.
int64_t host::mouse(int placement, int32_t x, int32_t y, uint32_t flags) {
    active = state_;
    const unsigned char* table = pointer_at(state_->placements.at(placement).header, header_mouse_table);
    if (!table) return -1;
    state_->current = placement;
    for (size_t i = 0; i < max_mouse_records; ++i) {
        const unsigned char* area = table + i * mouse_rect_size;
        const uint32_t kind = read_at<uint32_t>(area, 0);
        if (kind == 0) break;
        if (kind != 2) continue;
        const int32_t bx = read_at<int32_t>(area, mouse_box);
        const int32_t by = read_at<int32_t>(area, mouse_box + 4);
        const int32_t bw = read_at<int32_t>(area, mouse_box + 8);
        const int32_t bh = read_at<int32_t>(area, mouse_box + 12);
        // The sums are done in 64 bits so a large x + width cannot overflow. With x 10 and width
        // 20, x runs from 10 to 29 inclusive, and 30 is outside.
        const bool inside = int64_t{x} >= bx && int64_t{x} < int64_t{bx} + bw && int64_t{y} >= by &&
                            int64_t{y} < int64_t{by} + bh;
        if (!inside) continue;
        if ((read_at<uint32_t>(area, mouse_flags) & flags) != flags) return -1;
        auto* callback = function_at<mouse_routine>(area, mouse_callback);
        if (!callback) return -1;
        // The callback gets the point relative to the box's corner. Its uint32 result always fits
        // the int64 return, so it can never be confused with -1.
        int32_t point[2] = {x - bx, y - by};
        state_->before_callback();
        const uint32_t result = callback(point, flags);
        state_->after_callback();
        return result;
    }
    return -1;
}

int host::placement_count() const { return static_cast<int>(state_->placements.size()); }

const std::vector<element_state>& host::elements(int placement) const {
    // `at` throws for a placement or element index that does not exist.
    return state_->placements.at(placement).elements;
}
const element_state& host::element(int placement, size_t index) const {
    return state_->placements.at(placement).elements.at(index);
}

const std::vector<key_event>& host::key_events() const { return state_->keys; }
// Clears only the key events; the same events stay in `activity` until `clear_activity` is called.
void host::clear_key_events() { state_->keys.clear(); }
const std::vector<element_list_call>& host::element_list_calls() const { return state_->calls; }
const std::vector<std::string>& host::lookups() const { return state_->lookups; }
void host::clear_lookups() { state_->lookups.clear(); }
const std::vector<std::string>& host::activity() const { return state_->activity; }
void host::clear_activity() { state_->activity.clear(); }
const std::set<uint32_t>& host::tokens_read() const { return state_->tokens_read; }
const std::set<std::string>& host::expressions_asked() const { return state_->expressions_asked; }
const std::vector<std::string>& host::errors() const { return state_->errors; }
void host::clear_errors() { state_->errors.clear(); }

}  // namespace panel_host
