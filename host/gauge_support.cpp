// Host calls, numbers and readout text shared by every module.
#include "gauge.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/wsprintf.h"

constinit import_entry ImportTable[2] = {
    {panel_services_entry_id, nullptr},
    {0, nullptr},
};

void empty_module_routine() {}

void empty_gauge_callback(void*, int32_t) {}

// ---------------------------------------------------------------- host calls

namespace {

enum service_offset : size_t {
    offset_element_list_query = 0xB0,
    offset_element_list_install = 0xB8,
    offset_element_list_initialize = 0xC0,
    offset_element_list_update = 0xC8,
    offset_element_list_generate = 0xD0,
    offset_element_list_plot = 0xD8,
    offset_element_list_kill = 0xE8,
    offset_trigger_key_event = 0x110,
    offset_lookup_var = 0x130,
    offset_execute_calculator_code = 0x218,
    offset_send_key_event = 0x268,
};

using element_list_operation = uint32_t(element_header* root);
using element_list_operation_with = uint32_t(element_header* root, uintptr_t argument);
using element_list_generate_operation = uint32_t(element_header* root, uint32_t argument);
using key_event_operation = uint32_t(uint32_t event_id, uint32_t value);
using lookup_var_operation = void(MODULE_VAR* variable);
using calculator_operation = int32_t(const char* expression, double* result, int32_t* integer_result,
                                     const char** text_result);

// The operation at `offset` of the table the host wrote into ImportTable,
// read afresh on every call.
template <typename Operation>
Operation* service(size_t offset) {
    const auto* table = static_cast<const unsigned char*>(ImportTable[0].pointer);
    Operation* operation;
    std::memcpy(&operation, table + offset, sizeof operation);
    return operation;
}

}  // namespace

uint32_t element_list_query(element_header* root) {
    return service<element_list_operation>(offset_element_list_query)(root);
}
uint32_t element_list_install(element_header* root, uintptr_t argument) {
    return service<element_list_operation_with>(offset_element_list_install)(root, argument);
}
uint32_t element_list_initialize(element_header* root) {
    return service<element_list_operation>(offset_element_list_initialize)(root);
}
uint32_t element_list_update(element_header* root) {
    return service<element_list_operation>(offset_element_list_update)(root);
}
uint32_t element_list_generate(element_header* root, uint32_t argument) {
    return service<element_list_generate_operation>(offset_element_list_generate)(root, argument);
}
uint32_t element_list_plot(element_header* root) {
    return service<element_list_operation>(offset_element_list_plot)(root);
}
uint32_t element_list_kill(element_header* root) {
    return service<element_list_operation>(offset_element_list_kill)(root);
}
void trigger_key_event(uint32_t event_id, uint32_t value) {
    service<key_event_operation>(offset_trigger_key_event)(event_id, value);
}
void lookup_var(MODULE_VAR* variable) {
    service<lookup_var_operation>(offset_lookup_var)(variable);
}
void execute_calculator_code(const char* expression, double* result) {
    service<calculator_operation>(offset_execute_calculator_code)(expression, result, nullptr, nullptr);
}
void send_key_event(uint32_t event_id, uint32_t value) {
    service<key_event_operation>(offset_send_key_event)(event_id, value);
}

// ---------------------------------------------------------------- readings

double keep_number(double& last_number, double reading) {
    if (__builtin_isfinite(reading)) last_number = reading;
    return last_number;
}

double read_var(MODULE_VAR* variable) {
    double last_number = variable->value;
    lookup_var(variable);
    const double given = variable->value;
    variable->value = keep_number(last_number, given);
    return given;
}

double read_number(MODULE_VAR* variable) {
    read_var(variable);
    return variable->value;
}

void evaluate_into(const char* expression, double& stored) {
    double result = stored;
    execute_calculator_code(expression, &result);
    keep_number(stored, result);
}

double calculator_value(const char* expression) {
    double result = 0.0;
    execute_calculator_code(expression, &result);
    return result;
}

// ---------------------------------------------------------------- numbers

int32_t truncate_to_int32(double value) {
    if (__builtin_isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t wrap_to_int32(double value) {
    if (!__builtin_isfinite(value)) return 0;
    const double wrapped = std::fmod(std::trunc(value), 4294967296.0);  // exact, within +-2^32
    const int64_t whole = static_cast<int64_t>(wrapped);
    return static_cast<int32_t>(static_cast<uint32_t>(whole));
}

int32_t saturate_to_int32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t stepper_direction(uint32_t flags, int32_t area_direction) {
    const uint32_t reversing_wheel = area_direction > 0 ? mouse_wheel_down : mouse_wheel_up;
    return (flags & reversing_wheel) ? -area_direction : area_direction;
}

// ---------------------------------------------------------------- text

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where the whole-number part of a rendered number ends, when all of the
// `length` characters after it are a decimal point, fraction digits and unit
// letters; 0 for any other text (an exponent, a spelling such as "nan" or
// "1.#INF" that carries no whole number, or an end that the format buffer
// cut and so cannot be checked).
size_t whole_number_end(const char* rendered, size_t length) {
    size_t at = 0;
    while (rendered[at] == ' ') ++at;
    if (rendered[at] == '-') ++at;
    const size_t digits_begin = at;
    while (is_digit(rendered[at])) ++at;
    if (at == digits_begin || rendered[at] != '.') return 0;
    const size_t end = at;
    ++at;
    while (is_digit(rendered[at])) ++at;
    while (is_letter(rendered[at])) ++at;
    return rendered[at] == '\0' && at == length ? end : 0;
}

// `length` is the whole rendered length, which may exceed what `rendered`
// holds when the format buffer cut it.
void fit_rendered(char* out, const char* rendered, size_t length, size_t capacity) {
    if (length <= capacity) {
        std::memcpy(out, rendered, length + 1);
        return;
    }
    const size_t whole_end = whole_number_end(rendered, length);
    if (whole_end != 0 && whole_end <= capacity) {
        std::memcpy(out, rendered, capacity);
    } else {
        std::memset(out, '#', capacity);
    }
    out[capacity] = '\0';
}

}  // namespace

void fit_text(char* out, const char* rendered, size_t capacity) {
    fit_rendered(out, rendered, std::strlen(rendered), capacity);
}

namespace {

// Fits a text that the format buffer holds (`length` as snprintf returned it)
// to the element's capacity and copies it into the element's text.
void show_rendered(string_element* element, const char* rendered, int length) {
    char fitted[format_buffer_size];
    const size_t capacity = element->capacity < format_buffer_size - 1 ? element->capacity : format_buffer_size - 1;
    fit_rendered(fitted, rendered, length > 0 ? static_cast<size_t>(length) : 0, capacity);
    wsprintfA(element->text, "%s", fitted);
}

// `format` with its one integer conversion turned into a text conversion of
// the same width ("%4d%%" gives "%4s%%"; of the flags only '-' is kept).
// The formats are the module's own constants, far shorter than `out`.
void text_conversion_of(char (&out)[format_buffer_size], const char* format) {
    size_t length = 0;
    const char* next = format;
    while (*next && length < sizeof out - 4) {
        const char c = *next++;
        out[length++] = c;
        if (c != '%') continue;
        if (*next == '%') {
            out[length++] = *next++;
            continue;
        }
        for (; *next && std::strchr("-+ #0", *next); ++next) {
            if (*next == '-' && length < sizeof out - 3) out[length++] = '-';
        }
        for (; is_digit(*next) && length < sizeof out - 2; ++next) out[length++] = *next;
        out[length++] = 's';
        if (*next) ++next;  // the integer conversion itself
    }
    out[length] = '\0';
}

}  // namespace

void show_text(string_element* element, const char* format, ...) {
    char rendered[format_buffer_size];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(rendered, sizeof rendered, format, arguments);
    va_end(arguments);
    show_rendered(element, rendered, length);
}

int format_whole(char* out, size_t size, const char* format, double value) {
    if (__builtin_isfinite(value)) return std::snprintf(out, size, format, truncate_to_int32(value));
    char spelling[16];
    std::snprintf(spelling, sizeof spelling, "%f", value);
    char text_format[format_buffer_size];
    text_conversion_of(text_format, format);
    return std::snprintf(out, size, text_format, spelling);
}

void show_whole(string_element* element, const char* format, double value) {
    char rendered[format_buffer_size];
    show_rendered(element, rendered, format_whole(rendered, sizeof rendered, format, value));
}
