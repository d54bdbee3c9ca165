// The module's three gauges, in the order Linkage lists them.
#pragma once

#include "host/gauge.h"

extern gauge_header main_display_gauge;
extern gauge_header fsx_accel_gauge;
extern gauge_header bus_volts_gauge;
