// Builders of flight-model data files, as the aircraft-data loader reads
// them: little-endian records of id, length and payload.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace connection_test {

// Bytes of a little-endian value.
std::string s32_bytes(int32_t value);
std::string f64_bytes(double value);

// A data-file record: id, length, payload.  `length` defaults to the
// payload's size.
std::string aero_record(int32_t id, const std::string& payload);
std::string aero_record(int32_t id, int32_t length, const std::string& payload);
// An aero table record: id, length 4 + 16 x count, count, points.
std::string aero_table(int32_t id, const std::vector<std::pair<double, double>>& points);

void write_file(const std::string& path, const std::string& bytes);

// An input of the aircraft-data fuzzer: the data file's bytes, then this
// marker and the aircraft.cfg's text; without the marker there is no
// aircraft.cfg.
constexpr char fuzz_aircraft_cfg_marker[] = "\n=== aircraft.cfg ===\n";

}  // namespace connection_test
