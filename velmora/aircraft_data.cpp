// The aircraft-data loader and the lift computation.
#include "aircraft_data.h"

void load_aircraft_data() {}

double lift_readout(string_element* element) {
    const double alpha = element->source_vars[0].value;
    show_text(element, "%5.1f", 0.0);
    return alpha;
}
