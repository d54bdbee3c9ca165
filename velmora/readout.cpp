/*
 * Runs one readout definition per call: input, conversion, factor, optional colour, text, optional
 * store, then the raw or shown value as the callback's result.
 */
#include "velmora/readout.h"

double show_readout(string_element* element, const readout& definition) {
    const double raw = definition.input(element);
    const double shown = definition.convert(raw) * definition.factor;
    if (definition.colour) element->text_colour = definition.colour(shown);
    if (definition.form == integer_text)
        show_whole(element, definition.format, shown);
    else
        show_text(element, definition.format, shown);
    if (definition.stored) *definition.stored = shown;
    return definition.result == returns_raw ? raw : shown;
}
