// The `Trim` gauge: the elevator, aileron and rudder trim angles in degrees.
// It has no click areas.
#include "host/records.h"

namespace {

enum trim_token : uint32_t {
    elevator_trim_token = 783,
    aileron_trim_token = 785,
    rudder_trim_token = 787,
};

enum : int32_t { face_bitmap = 4096 };

// The angles need seven characters: 56 pixels wide.
constexpr readout_size trim_readout_size{56, 7};

// 180 / 3.141592, the factor these angles have always been shown with; not 180 / pi.
constexpr scaled_readout_definition trim_degrees{.factor = 57.29579143313326, .format = "%7.3f"};

constexpr string_callback* trim_readout = scaled_readout<trim_degrees>;

extern gauge_header trim_gauge;

constinit string_element elevator_trim_readout =
    readout_element(&trim_gauge, nullptr, {3, 4}, elevator_trim_token, trim_readout, trim_readout_size);
constinit string_element aileron_trim_readout =
    readout_element(&trim_gauge, nullptr, {3, 20}, aileron_trim_token, trim_readout, trim_readout_size);
constinit string_element rudder_trim_readout =
    readout_element(&trim_gauge, nullptr, {3, 36}, rudder_trim_token, trim_readout, trim_readout_size);

constinit element_header* trim_readouts[] = {&elevator_trim_readout.header, &aileron_trim_readout.header,
                                             &rudder_trim_readout.header, nullptr};

constinit rooted_face trim_tree = {&trim_tree.face.header, static_image(&trim_gauge, trim_readouts, face_bitmap)};

constinit gauge_header trim_gauge = gauge_record<&trim_tree.root>("Trim", 100, nullptr);

}  // namespace

MODULE_LINKAGE(1) = one_gauge_linkage(&trim_gauge);
