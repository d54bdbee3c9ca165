// The module's export: its start and stop routines and its three gauges.
#include "velmora/gauges.h"
#include "velmora/sim_connection.h"

MODULE_LINKAGE(3) = {
    .id = module_linkage_id,
    .init = module_init,
    .deinit = module_deinit,
    .version = module_linkage_version,
    .gauges = {&main_display_gauge, &fsx_accel_gauge, &bus_volts_gauge, nullptr},
};
