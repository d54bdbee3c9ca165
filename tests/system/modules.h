// The eight modules and their gauges, for the checks that run over all of them.
#pragma once

#include <string>
#include <vector>

#include "tests/support/gauge_test.h"

namespace gauge_test {

struct gauge_expectation {
    const char* name;
    uint32_t width;
    bool has_mouse_table;
};

struct module_expectation {
    const char* module;
    std::vector<gauge_expectation> gauges;
};

inline const std::vector<module_expectation> modules = {
    {"velmora", {{"main_display", 364, true}, {"fsx_accel", 77, true}, {"bus_volts", 77, true}}},
    {"tavrin", {{"autopilot", 600, true}}},
    {"oskel", {{"climb", 100, true}}},
    {"pirrow", {{"runway", 100, true}}},
    {"quenby", {{"nav", 100, true}}},
    {"lodrin", {{"Trim", 100, false}}},
    {"sarvik", {{"wheelbox", 26, true}}},
    {"mellitt", {{"switch", 43, true}}},
};

inline bool module_built(const std::string& module) {
#if defined(_WIN32)
    const std::string file = module + ".dll";
#else
    const std::string file = module + ".so";
#endif
    // Tests run in a temporary folder; the modules lie beside the program.
    return file_exists(std::string(GAUGE_BINARY_DIR) + "/bin/" + file);
}

// Centres of a gauge's click areas, read from its mouse table as the host does.
inline std::vector<std::pair<int32_t, int32_t>> click_points(const unsigned char* header) {
    std::vector<std::pair<int32_t, int32_t>> points;
    const unsigned char* table = pointer_at(header, 0x84);
    for (size_t i = 0; table && u32_at(table, i * 0x34) != 0 && i < 64; ++i) {
        const unsigned char* area = table + i * 0x34;
        if (u32_at(area, 0) != 2) continue;
        points.emplace_back(s32_at(area, 0x04) + s32_at(area, 0x0C) / 2, s32_at(area, 0x08) + s32_at(area, 0x10) / 2);
    }
    return points;
}

}  // namespace gauge_test
