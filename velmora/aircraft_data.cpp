// The aircraft-data loader and the Lift readout.
//
// On each flight start the loader reads the wing area (and, for the debug
// log, weights and engine values) from the aircraft's aircraft.cfg, reads
// the aircraft's flight-model data file and finds its lift table.  Until a
// load has found a table the readout shows no lift.
#include "aircraft_data.h"

#include <cstdio>
#include <cstring>

#include "aero_table.h"
#include "main_display.h"
#include "platform/profile/profile.h"
#include "sim_connection.h"

namespace {

enum : size_t {
    aero_data_capacity = 200000,
    value_buffer_size = 256,
    sim_buffer_size = 260,
    station_count = 32,
};

constexpr char aircraft_cfg_name[] = "\\aircraft.cfg";
constexpr double test_alpha = 0.17453288888888888;          // 10 degrees in radians
constexpr double test_altitude = 100.0;                      // feet
constexpr double test_speed = 173.79999999999998;            // feet per second

constinit char aircraft_cfg_path[aircraft_path_size] = {};
constinit double wing_area = 0.0;
constinit double empty_weight = 0.0;
constinit double static_weight = 0.0;
constinit double station_weights[station_count] = {};
constinit double tp_power_scalar = 0.0;
constinit double maximum_torque = 0.0;
constinit unsigned char aero_data[aero_data_capacity] = {};
constinit int32_t aero_data_size = 0;
constinit const unsigned char* lift_table = nullptr;
constinit int32_t aero_ready = 0;

// The aircraft path's directory followed by "\aircraft.cfg".  A path
// without a backslash past its first character, or whose directory leaves
// no room for the name, leaves the last path as it was.
void build_aircraft_cfg_path() {
    size_t directory_length = std::strlen(aircraft_path);
    while (directory_length > 1 && aircraft_path[directory_length - 1] != '\\') --directory_length;
    if (directory_length <= 1) return;
    --directory_length;  // drop the backslash itself
    if (directory_length + sizeof aircraft_cfg_name > aircraft_path_size) return;
    std::memcpy(aircraft_cfg_path, aircraft_path, directory_length);
    std::memcpy(aircraft_cfg_path + directory_length, aircraft_cfg_name, sizeof aircraft_cfg_name);
}

// True when the key yields text.
bool read_cfg(const char* section, const char* key, const char* default_text, char* value, uint32_t size) {
    return GetPrivateProfileStringA(section, key, default_text, value, size, aircraft_cfg_path) > 0;
}

// Sets `target` to the number the text starts with; text without one
// leaves it unchanged.
void parse_number(const char* text, double* target) {
    double number;
    if (std::sscanf(text, "%lf", &number) == 1) *target = number;
}

// Double quotes that open a value become blanks, so that the number parse
// skips them.
void strip_leading_quotes(char* text) {
    for (; *text == '"'; ++text) *text = ' ';
}

void read_aircraft_cfg() {
    char sim[sim_buffer_size];
    read_cfg("fltsim.0", "sim", "", sim, sizeof sim);
    debug_log("SIM = %s\n", sim);

    char value[value_buffer_size];
    if (read_cfg("airplane_geometry", "wing_area", "", value, sizeof value)) {
        parse_number(value, &wing_area);
        debug_log("wing_area = %f\n", wing_area);
    }
    if (read_cfg("WEIGHT_AND_BALANCE", "empty_weight", "", value, sizeof value)) {
        parse_number(value, &empty_weight);
        debug_log("empty_weight = %f\n", empty_weight);
    }

    static_weight = empty_weight;
    for (size_t station = 0; station < station_count; ++station) {
        char key[value_buffer_size];
        std::snprintf(key, sizeof key, "station_load.%d ", static_cast<int32_t>(station));
        if (read_cfg("WEIGHT_AND_BALANCE", key, "", value, sizeof value)) {
            strip_leading_quotes(value);
            parse_number(value, &station_weights[station]);
            static_weight = static_weight + station_weights[station];
        }
    }
    debug_log("static_weight = %f\n", static_weight);

    if (read_cfg("turboprop_engine", "power_scalar", "1.0", value, sizeof value)) {
        parse_number(value, &tp_power_scalar);
        debug_log("tp_power_scalar = %f\n", tp_power_scalar);
    }
    if (read_cfg("turboprop_engine", "maximum_torque", "1000", value, sizeof value)) {
        parse_number(value, &maximum_torque);
        maximum_torque = maximum_torque * tp_power_scalar;
        debug_log("maximum_torque = %f\n", maximum_torque);
    }
}

// Reads the flight-model data file into aero_data, up to its capacity: a
// longer file is cut there.  False if the file does not open.
bool read_aero_data() {
    FILE* file = std::fopen(aircraft_path, "rb");
    if (!file) {
        debug_log("Can't open %s\n", aircraft_path);
        return false;
    }
    aero_data_size = 0;
    int c;
    while (aero_data_size < static_cast<int32_t>(aero_data_capacity) && (c = std::getc(file)) != EOF) {
        aero_data[aero_data_size++] = static_cast<unsigned char>(c);
    }
    std::fclose(file);
    debug_log("%d bytes read\n", aero_data_size);
    return true;
}

// The lift table: record 0x404, else the older 0x1545.
bool find_lift_table() {
    lift_table = find_aero_table(aero_data, aero_data_size, lift_table_id);
    if (lift_table) return true;
    debug_log("404 not found\n");
    lift_table = find_aero_table(aero_data, aero_data_size, older_lift_table_id);
    if (!lift_table) {
        debug_log("NO AIRFOIL DATA\n");
        return false;
    }
    debug_log("1545 found\n");
    return true;
}

void log_test_values() {
    const double cl = interpolate_aero_table(test_alpha, lift_table);
    debug_log("alpha = %f, Cl = %f\n", test_alpha, cl);
    const double rho = air_density_at(test_altitude);
    debug_log("rho = %f\n", rho);
    debug_log("lift = %f\n", rho * 0.5 * cl * test_speed * test_speed * wing_area);
}

double compute_lift(double speed_mph, double altitude, double alpha) {
    if (!aero_ready) return 0.0;
    return lift_force(speed_mph, altitude, alpha, lift_table, wing_area);
}

}  // namespace

void load_aircraft_data() {
    build_aircraft_cfg_path();
    read_aircraft_cfg();
    aero_ready = 0;
    if (!read_aero_data() || !find_lift_table()) return;
    log_test_values();
    aero_ready = 1;
}

double lift_readout(string_element* element) {
    const double alpha = element->source_vars[0].value;
    show_text(element, "%5.1f", compute_lift(lift_speed_mph(true_airspeed, knots_mode), altitude_feet, alpha));
    return alpha;
}
