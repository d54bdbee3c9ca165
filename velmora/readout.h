// The readout pattern shared by every string callback of the module: one
// input per run, one conversion, an optional colour rule, the text through
// the shared text helper, an optional stored value and the result.
#pragma once

#include "host/gauge.h"

enum text_form : uint8_t {
    floating_text,  // the value as the format prints a double
    integer_text,   // the value truncated toward zero to a 32-bit integer
};

enum readout_result : uint8_t { returns_raw, returns_converted };

inline double first_variable(string_element* element) { return element->source_vars[0].value; }
inline double unchanged(double value) { return value; }

struct readout {
    double (*input)(string_element* element) = first_variable;
    double (*convert)(double value) = unchanged;
    double factor = 1.0;  // applied after the conversion; 1.0 leaves every value as it is
    uint32_t (*colour)(double shown) = nullptr;  // none: the record's colour stays
    const char* format = "%5.1f";
    text_form form = floating_text;
    readout_result result = returns_raw;
    double* stored = nullptr;  // overwritten with the shown value on every run
};

double show_readout(string_element* element, const readout& definition);

// The string callback of one readout definition.
template <const readout& Definition>
double shows(string_element* element) {
    return show_readout(element, Definition);
}

// A value shown as it comes, to one decimal.
inline constexpr readout plain_readout{};
