// fsx_accel and bus_volts: two columns of six readouts each, shown as the
// host delivers them but for fsx_accel's angle of attack, in degrees.
#include <array>

#include "host/records.h"
#include "velmora/gauges.h"
#include "velmora/readout.h"

namespace {

// Each id names the face image that static_image sets under a column.
enum : int32_t { bus_volts_bitmap = 4608, fsx_accel_bitmap = 5632 };
// Both gauges are built with this one width.
enum : uint32_t { column_gauge_width = 77 };

// The only readout that changes its value: it shows 57.29579143313326 times what the host
// delivers, so 0.1 shows as about 5.73.
constexpr readout aoa_degrees_readout{.factor = 57.29579143313326, .result = returns_converted};

// One callback serves every readout shown as delivered, so all eleven plain readouts of the two
// columns share this pointer.
constexpr string_callback* plain = shows<plain_readout>;

// Each column's readouts stand at x = 4.
constexpr string_element column_readout(gauge_header* gauge, int32_t y, uint32_t token, string_callback* callback) {
    return readout_element(gauge, nullptr, {4, y}, token, callback);
}

// Rows stand 13 apart, from y = 4 to y = 69, each bound to one host token; only the last, token
// 952, goes through the degree readout.
constinit string_element fsx_accel_readouts[6] = {
    column_readout(&fsx_accel_gauge, 4, 1011, plain),   // H2O
    column_readout(&fsx_accel_gauge, 17, 1014, plain),  // NOX
    column_readout(&fsx_accel_gauge, 30, 1006, plain),  // Deto
    column_readout(&fsx_accel_gauge, 43, 1007, plain),  // Healt
    column_readout(&fsx_accel_gauge, 56, 1009, plain),  // Fail
    column_readout(&fsx_accel_gauge, 69, 952, shows<aoa_degrees_readout>),  // AoA
};

constinit string_element bus_volts_readouts[6] = {
    column_readout(&bus_volts_gauge, 4, 752, plain),   // Batt
    column_readout(&bus_volts_gauge, 17, 753, plain),  // Main
    column_readout(&bus_volts_gauge, 30, 755, plain),  // Av
    column_readout(&bus_volts_gauge, 43, 757, plain),  // Hot
    column_readout(&bus_volts_gauge, 56, 759, plain),  // Bbus
    column_readout(&bus_volts_gauge, 69, 761, plain),  // Gen
};

// Seven slots for six readouts: value-initialisation leaves a null after the sixth header, the
// same trailing null that main_display's child array keeps.
constexpr std::array<element_header*, 7> column_of(string_element (&readouts)[6]) {
    std::array<element_header*, 7> children{};
    for (size_t i = 0; i < 6; ++i) children[i] = &readouts[i].header;
    return children;
}

// Built at compile time from the readouts' addresses, so the readout arrays must be defined above
// these.
constinit std::array<element_header*, 7> fsx_accel_children = column_of(fsx_accel_readouts);
constinit std::array<element_header*, 7> bus_volts_children = column_of(bus_volts_readouts);

// Each face is the root of its gauge's element tree and takes its column as children.
constinit static_image_element fsx_accel_face =
    static_image(&fsx_accel_gauge, fsx_accel_children.data(), fsx_accel_bitmap);
constinit static_image_element bus_volts_face =
    static_image(&bus_volts_gauge, bus_volts_children.data(), bus_volts_bitmap);

// gauge_record takes the address of this pointer as a template argument, so the pointer needs
// static storage of its own.
constinit element_header* fsx_accel_root = &fsx_accel_face.header;
constinit element_header* bus_volts_root = &bus_volts_face.header;

// Neither gauge has a click area.
constexpr std::array<mouse_rect, 3> no_click_areas() {
    // An empty parent group closed at once, then the end-of-list marker.
    return {mouse_group(mouse_parent), mouse_group(mouse_end_parent), mouse_group(mouse_end_of_list)};
}

// Each gauge gets its own copy of the list.
constinit std::array<mouse_rect, 3> fsx_accel_mouse = no_click_areas();
constinit std::array<mouse_rect, 3> bus_volts_mouse = no_click_areas();

}  // namespace

// Defined outside the anonymous namespace because gauges.h declares them for the linkage table;
// every readout and face above points back to them.
constinit gauge_header fsx_accel_gauge =
    gauge_record<&fsx_accel_root>("fsx_accel", column_gauge_width, fsx_accel_mouse.data());
constinit gauge_header bus_volts_gauge =
    gauge_record<&bus_volts_root>("bus_volts", column_gauge_width, bus_volts_mouse.data());
