// fsx_accel and bus_volts: two columns of six readouts each, shown as the
// host delivers them but for fsx_accel's angle of attack, in degrees.
#include <array>

#include "velmora/gauges.h"
#include "velmora/readout.h"
#include "velmora/records.h"

namespace {

enum : int32_t { bus_volts_bitmap = 4608, fsx_accel_bitmap = 5632 };

constexpr readout aoa_degrees_readout{.convert = scaled<57.29579143313326>, .result = returns_converted};

constexpr string_callback* plain = shows<plain_readout>;

constinit string_element fsx_accel_readouts[6] = {
    readout_element(&fsx_accel_gauge, 4, 4, 1011, plain),   // H2O
    readout_element(&fsx_accel_gauge, 4, 17, 1014, plain),  // NOX
    readout_element(&fsx_accel_gauge, 4, 30, 1006, plain),  // Deto
    readout_element(&fsx_accel_gauge, 4, 43, 1007, plain),  // Healt
    readout_element(&fsx_accel_gauge, 4, 56, 1009, plain),  // Fail
    readout_element(&fsx_accel_gauge, 4, 69, 952, shows<aoa_degrees_readout>),  // AoA
};

constinit string_element bus_volts_readouts[6] = {
    readout_element(&bus_volts_gauge, 4, 4, 752, plain),   // Batt
    readout_element(&bus_volts_gauge, 4, 17, 753, plain),  // Main
    readout_element(&bus_volts_gauge, 4, 30, 755, plain),  // Av
    readout_element(&bus_volts_gauge, 4, 43, 757, plain),  // Hot
    readout_element(&bus_volts_gauge, 4, 56, 759, plain),  // Bbus
    readout_element(&bus_volts_gauge, 4, 69, 761, plain),  // Gen
};

constexpr std::array<element_header*, 7> column_of(string_element (&readouts)[6]) {
    std::array<element_header*, 7> children{};
    for (size_t i = 0; i < 6; ++i) children[i] = &readouts[i].header;
    return children;
}

constinit std::array<element_header*, 7> fsx_accel_children = column_of(fsx_accel_readouts);
constinit std::array<element_header*, 7> bus_volts_children = column_of(bus_volts_readouts);

constinit static_image_element fsx_accel_face = face(&fsx_accel_gauge, fsx_accel_bitmap, fsx_accel_children.data());
constinit static_image_element bus_volts_face = face(&bus_volts_gauge, bus_volts_bitmap, bus_volts_children.data());

constinit element_header* fsx_accel_root = &fsx_accel_face.header;
constinit element_header* bus_volts_root = &bus_volts_face.header;

// Neither gauge has a click area.
constexpr std::array<mouse_rect, 3> no_click_areas() {
    return {mouse_group(mouse_parent), mouse_group(mouse_end_parent), mouse_group(mouse_end_of_list)};
}

constinit std::array<mouse_rect, 3> fsx_accel_mouse = no_click_areas();
constinit std::array<mouse_rect, 3> bus_volts_mouse = no_click_areas();

template <element_header** Root>
constexpr gauge_header column_gauge(const char* name, mouse_rect* mouse_table) {
    return {
        .version = gauge_header_version,
        .name = name,
        .elements_list = Root,
        GAUGE_ROUTINES(*Root),
        .width = 77,
        .mouse_table = mouse_table,
    };
}

}  // namespace

constinit gauge_header fsx_accel_gauge = column_gauge<&fsx_accel_root>("fsx_accel", fsx_accel_mouse.data());
constinit gauge_header bus_volts_gauge = column_gauge<&bus_volts_root>("bus_volts", bus_volts_mouse.data());
