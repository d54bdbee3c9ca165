// Writes the generated seeds of the aircraft-data fuzzer:
//   loader_seeds <seed folder> <long seed folder>
// a data file shaped like a real aircraft's (some 7 KB, dozens of records,
// a 13-point lift table) with its aircraft.cfg, and for the long run the
// same kind of records past the loader's 200,000-byte buffer, with the
// 0x404 table across the cut and an older 0x1545 table before it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "data_file.h"

namespace connection_test {
namespace {

constexpr char aircraft_cfg[] =
    "[fltsim.0]\r\n"
    "title=Tarnwick 7 Trainer\r\n"
    "sim=tarnwick7\r\n"
    "model=\r\n"
    "panel=\r\n"
    "\r\n"
    "[airplane_geometry]\r\n"
    "wing_area=174.0\r\n"
    "wing_span=36.1\r\n"
    "wing_root_chord=4.9\r\n"
    "\r\n"
    "[WEIGHT_AND_BALANCE]\r\n"
    "max_gross_weight=2550\r\n"
    "empty_weight=1642.5\r\n"
    "; pilot, passenger, rear seats, baggage\r\n"
    "station_load.0=\"170.0, -1.0, -1.2, 0.0\"\r\n"
    "station_load.1=\"170.0, -1.0, 1.2, 0.0\"\r\n"
    "station_load.2 = 120.0, -4.5, 0.0, 0.0\r\n"
    "station_load.3=\"\"35.0, -8.0, 0.0, 0.0\r\n"
    "\r\n"
    "[turboprop_engine]\r\n"
    "power_scalar=1.05\r\n"
    "maximum_torque=1150\r\n";

// A lift curve in radians: stall near 16 degrees either way, flat beyond.
const std::vector<std::pair<double, double>> lift_curve = {
    {-3.1416, 0.0}, {-1.5708, 0.0}, {-0.35, -0.85}, {-0.28, -1.1}, {-0.2, -0.9}, {-0.1, -0.4}, {0.0, 0.25},
    {0.1, 0.82},    {0.2, 1.38},    {0.28, 1.52},   {0.35, 1.2},   {1.5708, 0.0}, {3.1416, 0.0},
};

// Numbers that look like a model's: a fixed pseudo-random run.
class number_source {
public:
    double next(double low, double high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<double>(state_ >> 8) / 16777216.0;
    }

private:
    uint32_t state_ = 0x5EED1234u;
};

std::string doubles(number_source& numbers, int count, double low, double high) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += f64_bytes(numbers.next(low, high));
    return bytes;
}

std::string curve(number_source& numbers, int32_t id, int count) {
    std::vector<std::pair<double, double>> points;
    double x = -1.0;
    for (int i = 0; i < count; ++i) {
        x += numbers.next(0.05, 0.4);
        points.emplace_back(x, numbers.next(-2.0, 2.0));
    }
    return aero_table(id, points);
}

// The records of a data file other than its lift tables: blocks of numbers,
// single values and tables of other ids.
std::vector<std::string> other_records() {
    number_source numbers;
    std::vector<std::string> records;
    for (int32_t id = 0x3E8; id < 0x3E8 + 16; ++id) {
        records.push_back(aero_record(id, doubles(numbers, 6 + static_cast<int>(numbers.next(0, 40)), -500, 500)));
    }
    for (int32_t id : {0x3F2, 0x3F3, 0x3F7, 0x400, 0x401, 0x402}) {
        records.push_back(aero_record(id, s32_bytes(static_cast<int32_t>(numbers.next(0, 9)))));
        records.push_back(aero_record(id + 0x100, f64_bytes(numbers.next(-1, 1))));
    }
    for (int32_t id : {0x405, 0x406, 0x40A, 0x40D, 0x433, 0x436, 0x43C, 0x440, 0x1546, 0x1548, 0x154A, 0x1550}) {
        records.push_back(curve(numbers, id, 4 + static_cast<int>(numbers.next(0, 20))));
    }
    records.push_back(aero_record(0x3FF, std::string("tarnwick7 flight model\0\0", 24)));
    return records;
}

std::string shaped_data_file() {
    const std::vector<std::string> records = other_records();
    std::string file;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i == records.size() / 2) file += aero_table(0x404, lift_curve);
        file += records[i];
    }
    return file + aero_table(0x1545, {{-0.2, -0.9}, {0.0, 0.25}, {0.2, 1.38}});
}

// Records repeated to past 200,000 bytes: the 0x404 table starts 100 bytes
// before the cut, so only a walk that reads past the buffer would find it.
std::string data_file_past_the_buffer() {
    constexpr size_t buffer_size = 200000, table_start = buffer_size - 100, file_size = 210000;
    const std::vector<std::string> records = other_records();
    std::string file = aero_table(0x1545, lift_curve);
    size_t next = 0;
    const auto next_record = [&] { return records[next++ % records.size()]; };
    // A filler record of at least its 8-byte header closes the gap to the table.
    while (file.size() + records[next % records.size()].size() + 8 <= table_start) file += next_record();
    file += aero_record(0x3F0, std::string(table_start - file.size() - 8, '\0'));
    file += aero_table(0x404, lift_curve);
    while (file.size() < file_size) file += next_record();
    return file;
}

}  // namespace
}  // namespace connection_test

int main(int argc, char** argv) {
    using namespace connection_test;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <seed folder> <long seed folder>\n", argv[0]);
        return 2;
    }
    const std::string cfg = std::string(fuzz_aircraft_cfg_marker) + aircraft_cfg;
    write_file(std::string(argv[1]) + "/shaped_like_a_data_file", shaped_data_file() + cfg);
    write_file(std::string(argv[2]) + "/past_the_buffer", data_file_past_the_buffer() + cfg);
    return 0;
}
