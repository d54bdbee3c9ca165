// Records, constants and host calls shared by every gauge module.
//
// Every record the host reads is declared here with the host's byte layout:
// 64-bit pointers, fields packed to 4 bytes.  The static_asserts pin every
// offset the host relies on, so a layout slip does not compile.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define GAUGE_EXPORT extern "C" __declspec(dllexport)
#else
#define GAUGE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#pragma pack(push, 4)

struct element_header;
struct string_element;
struct icon_element;
struct moving_image_element;
struct gauge_header;

// ---------------------------------------------------------------- routines

using module_routine = void();
using query_routine = uint32_t();
using install_routine = uint32_t(uintptr_t argument);
using initialize_routine = uint32_t();
using update_routine = uint32_t();
using generate_routine = uint32_t(uint32_t argument);
using draw_routine = uint32_t();
using kill_routine = uint32_t();
using gauge_callback = void(void* gauge, int32_t service_id);
using string_callback = double(string_element* element);
using icon_callback = double(icon_element* element);
using moving_image_callback = double(moving_image_element* element);
using mouse_callback = uint32_t(void* point, uint32_t flags);

// ---------------------------------------------------------------- constants

enum : uint32_t {
    module_linkage_id = 0x13,
    module_linkage_version = 0x900,
    gauge_header_version = 0x320,
    panel_services_entry_id = 0x0F,
};

enum element_kind : uint32_t {
    element_static_image = 0,
    element_string = 2,
    element_icon = 4,
    element_moving_image = 5,
};

enum image_flag : uint32_t {
    image_transparent = 0x1,
    image_erase = 0x2,
    image_bright = 0x4,
    image_no_blend = 0x10,
};

enum mouse_kind : uint32_t {
    mouse_end_of_list = 0,
    mouse_parent = 1,
    mouse_child = 2,
    mouse_end_parent = 3,
    mouse_user = 4,
};

enum cursor : int32_t {
    cursor_none = -1,
    cursor_up_arrow = 1,
    cursor_down_arrow = 2,
    cursor_hand = 5,
};

enum mouse_flag : uint32_t {
    mouse_left_single = 0x20000000,
    mouse_wheel_up = 0x4000,
    mouse_wheel_down = 0x2000,
    mouse_stepper = mouse_left_single | mouse_wheel_up | mouse_wheel_down,
};

enum gauge_service : int32_t {
    gauge_install_service = 2,
    gauge_update_service = 6,
};

// Windows COLORREF values, 0x00BBGGRR.
enum colour : uint32_t {
    colour_black = 0x000000,
    colour_red = 0x0000FF,
    colour_yellow = 0x00FFFF,
    colour_green = 0x00FF00,
    colour_highlight = 0x5C5C5C,
};

enum : uint32_t {
    icon_field_value = 3,        // the u32 at 0x74 of every icon
    string_charset = 1,
    string_draw_flags = 0x25,    // centred on one line
    font_weight_normal = 400,
    font_weight_heavy = 900,
};

// ---------------------------------------------------------------- records

struct MODULE_VAR {
    uint32_t token;
    uint8_t host_reserved[12];
    double value;
    uint8_t host_tail[8];
};

struct pixel_point {
    int32_t x;
    int32_t y;
};

struct failure_record {
    uint32_t key;
    uint32_t action;
};

struct element_header {
    uint32_t kind;
    int32_t resource_id;
    pixel_point position;
    uint8_t host_reserved[16];
    gauge_header* gauge;
    void* host_pointer;
    element_header** next_elements;
    failure_record* failure;
    uint32_t image_flags;
    uint32_t reserved_44;
    uint32_t reserved_48;
};

struct static_image_element {
    element_header header;
    uint8_t reserved[0x94 - 0x4C];
};

struct string_element {
    element_header header;
    MODULE_VAR source_vars[3];
    uint8_t reserved_ac[0xE4 - 0xAC];
    char* text;
    uint8_t reserved_ec[0xF4 - 0xEC];
    uint32_t width;
    uint32_t height;
    uint8_t reserved_fc[0x10C - 0xFC];
    uint32_t text_colour;
    uint32_t background_colour;
    uint32_t highlight_colour;
    uint8_t reserved_118[0x150 - 0x118];
    char font_name[32];
    uint32_t font_weight;
    uint32_t charset;
    uint32_t draw_flags;
    uint32_t capacity;
    uint8_t reserved_180[0x194 - 0x180];
    string_callback* callback;
    uint8_t reserved_19c[0x1A4 - 0x19C];
};

struct icon_element {
    element_header header;
    MODULE_VAR source_var;
    uint8_t reserved_6c[0x74 - 0x6C];
    uint32_t icon_field;
    uint8_t reserved_78[0x88 - 0x78];
    uint32_t image_count;
    uint8_t reserved_8c[0xA4 - 0x8C];
    icon_callback* callback;
    uint8_t reserved_ac[0xB0 - 0xAC];
};

struct moving_image_element {
    element_header header;
    MODULE_VAR x_var;
    uint8_t x_range[32];
    MODULE_VAR y_var;
    uint8_t y_range_head[16];
    double y_range_top;
    uint8_t y_range_tail[8];
    uint8_t reserved_cc[0x144 - 0xCC];
    moving_image_callback* x_callback;
    moving_image_callback* y_callback;
    uint8_t reserved_154[0x168 - 0x154];
};

struct mouse_rect {
    uint32_t kind;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t flags;
    uint32_t event_id;
    union {
        mouse_callback* callback;
        const char* tooltip;
    };
    uint8_t reserved_2c[8];
};

struct gauge_header {
    uint32_t version;
    const char* name;
    element_header** elements_list;
    query_routine* query;
    install_routine* install;
    initialize_routine* initialize;
    update_routine* update;
    generate_routine* generate;
    draw_routine* draw;
    kill_routine* kill;
    uint8_t reserved_4c[0x54 - 0x4C];
    uint32_t width;
    uint32_t height;
    uint8_t reserved_5c[0x84 - 0x5C];
    mouse_rect* mouse_table;
    gauge_callback* callback;
    uint8_t reserved_94[0x160 - 0x94];
};

struct import_entry {
    uint32_t id;
    void* pointer;
};

// The exported `Linkage`; `GaugeCount` gauge headers, then a NULL.
template <size_t GaugeCount>
struct module_linkage {
    uint32_t id;
    module_routine* init;
    module_routine* deinit;
    uint32_t flags;
    uint32_t status;
    uint32_t version;
    gauge_header* gauges[GaugeCount + 1];
};

#pragma pack(pop)

static_assert(sizeof(MODULE_VAR) == 0x20 && offsetof(MODULE_VAR, value) == 0x10);
static_assert(sizeof(failure_record) == 8);
static_assert(sizeof(element_header) == 0x4C);
static_assert(offsetof(element_header, resource_id) == 0x04);
static_assert(offsetof(element_header, position) == 0x08);
static_assert(offsetof(element_header, gauge) == 0x20);
static_assert(offsetof(element_header, host_pointer) == 0x28);
static_assert(offsetof(element_header, next_elements) == 0x30);
static_assert(offsetof(element_header, failure) == 0x38);
static_assert(offsetof(element_header, image_flags) == 0x40);
static_assert(offsetof(element_header, reserved_44) == 0x44);
static_assert(offsetof(element_header, reserved_48) == 0x48);
static_assert(sizeof(static_image_element) == 0x94);
static_assert(sizeof(string_element) == 0x1A4);
static_assert(offsetof(string_element, source_vars) == 0x4C);
static_assert(offsetof(string_element, source_vars) + sizeof(MODULE_VAR) + offsetof(MODULE_VAR, value) == 0x7C);
static_assert(offsetof(string_element, text) == 0xE4);
static_assert(offsetof(string_element, width) == 0xF4);
static_assert(offsetof(string_element, height) == 0xF8);
static_assert(offsetof(string_element, text_colour) == 0x10C);
static_assert(offsetof(string_element, background_colour) == 0x110);
static_assert(offsetof(string_element, highlight_colour) == 0x114);
static_assert(offsetof(string_element, font_name) == 0x150);
static_assert(offsetof(string_element, font_weight) == 0x170);
static_assert(offsetof(string_element, charset) == 0x174);
static_assert(offsetof(string_element, draw_flags) == 0x178);
static_assert(offsetof(string_element, capacity) == 0x17C);
static_assert(offsetof(string_element, callback) == 0x194);
static_assert(sizeof(icon_element) == 0xB0);
static_assert(offsetof(icon_element, source_var) == 0x4C);
static_assert(offsetof(icon_element, icon_field) == 0x74);
static_assert(offsetof(icon_element, image_count) == 0x88);
static_assert(offsetof(icon_element, callback) == 0xA4);
static_assert(sizeof(moving_image_element) == 0x168);
static_assert(offsetof(moving_image_element, x_var) == 0x4C);
static_assert(offsetof(moving_image_element, x_range) == 0x6C);
static_assert(offsetof(moving_image_element, y_var) == 0x8C);
static_assert(offsetof(moving_image_element, y_range_head) == 0xAC);
static_assert(offsetof(moving_image_element, y_range_top) == 0xBC);
static_assert(offsetof(moving_image_element, x_callback) == 0x144);
static_assert(offsetof(moving_image_element, y_callback) == 0x14C);
static_assert(sizeof(mouse_rect) == 0x34);
static_assert(offsetof(mouse_rect, x) == 0x04 && offsetof(mouse_rect, y) == 0x08);
static_assert(offsetof(mouse_rect, width) == 0x0C && offsetof(mouse_rect, height) == 0x10);
static_assert(offsetof(mouse_rect, cursor) == 0x14);
static_assert(offsetof(mouse_rect, help_id) == 0x18);
static_assert(offsetof(mouse_rect, flags) == 0x1C);
static_assert(offsetof(mouse_rect, event_id) == 0x20);
static_assert(offsetof(mouse_rect, callback) == 0x24 && offsetof(mouse_rect, tooltip) == 0x24);
static_assert(offsetof(mouse_rect, reserved_2c) == 0x2C);
static_assert(sizeof(gauge_header) == 0x160);
static_assert(offsetof(gauge_header, name) == 0x04);
static_assert(offsetof(gauge_header, elements_list) == 0x0C);
static_assert(offsetof(gauge_header, query) == 0x14);
static_assert(offsetof(gauge_header, install) == 0x1C);
static_assert(offsetof(gauge_header, initialize) == 0x24);
static_assert(offsetof(gauge_header, update) == 0x2C);
static_assert(offsetof(gauge_header, generate) == 0x34);
static_assert(offsetof(gauge_header, draw) == 0x3C);
static_assert(offsetof(gauge_header, kill) == 0x44);
static_assert(offsetof(gauge_header, width) == 0x54);
static_assert(offsetof(gauge_header, height) == 0x58);
static_assert(offsetof(gauge_header, mouse_table) == 0x84);
static_assert(offsetof(gauge_header, callback) == 0x8C);
static_assert(sizeof(import_entry) == 12 && offsetof(import_entry, pointer) == 4);
static_assert(offsetof(module_linkage<1>, init) == 0x04);
static_assert(offsetof(module_linkage<1>, deinit) == 0x0C);
static_assert(offsetof(module_linkage<1>, flags) == 0x14);
static_assert(offsetof(module_linkage<1>, status) == 0x18);
static_assert(offsetof(module_linkage<1>, version) == 0x1C);
static_assert(offsetof(module_linkage<1>, gauges) == 0x20);
static_assert(sizeof(module_linkage<3>) == 0x20 + 4 * 8);

// ---------------------------------------------------------------- exports

// Entry 0 receives the host's panel-services table; entry 1 ends the array.
GAUGE_EXPORT import_entry ImportTable[2];

// Declares the exported `Linkage` of a module with `count` gauges and begins
// its definition:  MODULE_LINKAGE(1) = {...};
#define MODULE_LINKAGE(count)                                                  \
    GAUGE_EXPORT module_linkage<count> Linkage;                               \
    constinit module_linkage<count> Linkage

// The module-level routine of every module that has no module-level work.
void empty_module_routine();

// A gauge callback that ignores every service id.
void empty_gauge_callback(void* gauge, int32_t service_id);

// ---------------------------------------------------------------- host calls
// Each call reads the table pointer from ImportTable at the moment of the
// call; results of the host are not used by any module.

uint32_t element_list_query(element_header* root);
uint32_t element_list_install(element_header* root, uintptr_t argument);
uint32_t element_list_initialize(element_header* root);
uint32_t element_list_update(element_header* root);
uint32_t element_list_generate(element_header* root, uint32_t argument);
uint32_t element_list_plot(element_header* root);
uint32_t element_list_kill(element_header* root);
void trigger_key_event(uint32_t event_id, uint32_t value);
void lookup_var(MODULE_VAR* variable);
void execute_calculator_code(const char* expression, double* result);
void send_key_event(uint32_t event_id, uint32_t value);

// Readings.  A reading that is not a finite number (NaN, +inf, -inf) counts
// as not refreshed: what persists or is sent uses the last finite number read
// (the load value before any), since an infinity in a sum or a filter never
// washes out; only what is shown shows what the host gave.  "Number" below
// means a finite number.

// Keeps `reading` in `last_number` when it is a number; returns the last number.
double keep_number(double& last_number, double reading);

// Refreshes a stand-alone variable record and returns what the host gave.
// The record itself keeps the last number, for read_number.
double read_var(MODULE_VAR* variable);

// Refreshes a stand-alone variable record and returns the last number it gave.
double read_number(MODULE_VAR* variable);

// Evaluates an expression into `stored`: a host that writes nothing, or a
// result that is not a finite number, leaves the last number there.
void evaluate_into(const char* expression, double& stored);

// Evaluates an expression into a local; a host that writes nothing leaves 0.0.
double calculator_value(const char* expression);

// ---------------------------------------------------------------- gauge routines
// Every gauge has its own seven routines, each passing the root element held
// by that gauge's `elements_list` variable to the host's operation of the
// same role.

template <element_header** Root> uint32_t forward_query() { return element_list_query(*Root); }
template <element_header** Root> uint32_t forward_install(uintptr_t argument) { return element_list_install(*Root, argument); }
template <element_header** Root> uint32_t forward_initialize() { return element_list_initialize(*Root); }
template <element_header** Root> uint32_t forward_update() { return element_list_update(*Root); }
template <element_header** Root> uint32_t forward_generate(uint32_t argument) { return element_list_generate(*Root, argument); }
template <element_header** Root> uint32_t forward_draw() { return element_list_plot(*Root); }
template <element_header** Root> uint32_t forward_kill() { return element_list_kill(*Root); }

// Expands to the seven routine fields of a gauge_header, in header order.
#define GAUGE_ROUTINES(root_variable)                                          \
    .query = forward_query<&root_variable>,                                    \
    .install = forward_install<&root_variable>,                                \
    .initialize = forward_initialize<&root_variable>,                          \
    .update = forward_update<&root_variable>,                                  \
    .generate = forward_generate<&root_variable>,                              \
    .draw = forward_draw<&root_variable>,                                      \
    .kill = forward_kill<&root_variable>

// ---------------------------------------------------------------- numbers

// Truncates toward zero; NaN gives 0 and values beyond the 32-bit range
// saturate at its ends; defined for every double.  A reading that is not a
// finite number never reaches a whole number shown or sent through it: what
// is sent uses the last finite number read, and format_whole spells what is
// shown.  A value computed from finite readings can still overflow: a climb
// filter fed readings near 1e308 turns NaN and shows 0.
int32_t truncate_to_int32(double value);

// A counter value modulo 2^32 as a 32-bit integer (two's complement), so that
// differences of counter values wrap wherever the counter stands.  Values
// that are not finite give 0.
int32_t wrap_to_int32(double value);

// Clamps a 64-bit integer into the 32-bit range.
int32_t saturate_to_int32(int64_t value);

// A stepper's direction for the event flags it received: the direction of
// the area's own side (+1 up, -1 down) unless the flags hold the one wheel
// bit that turns it the other way (wheel down on an up area, wheel up on a
// down area).  So the wheel steps the same way over either half and a plain
// click steps by the half's own direction.
int32_t stepper_direction(uint32_t flags, int32_t area_direction);

// ---------------------------------------------------------------- text

enum : size_t { format_buffer_size = 32 };

// Writes into `out` (at least capacity + 1 bytes) what a field of `capacity`
// characters shows of `rendered`: the text itself when it fits; cut after
// `capacity` characters when everything dropped is the decimal point,
// fraction digits or unit letters after them, so the whole-number part stays
// whole ("68588.9" in five shows "68588", "104.0F" shows "104.0"); otherwise
// `capacity` '#' characters ("-22863.0" in five), so that a field never shows
// a number that reads as another value.
void fit_text(char* out, const char* rendered, size_t capacity);

// The readout text: formats into the 32-byte format buffer, fits the text to
// the element's character capacity and copies it into the element's text.
void show_text(string_element* element, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Renders `value`, truncated toward zero, through `format`, which holds one
// integer conversion ("%5d", "%4dF", "%05d").  A value that is not a finite
// number is printed as the C runtime spells it, right-aligned in the
// conversion's width, never as a made-up 0 or a saturated 2147483647.
// Returns what snprintf returns.
int format_whole(char* out, size_t size, const char* format, double value);

// The readout text of a whole number: format_whole, then as show_text.
void show_whole(string_element* element, const char* format, double value);
