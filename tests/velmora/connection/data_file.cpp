#include "data_file.h"

#include <cstring>
#include <fstream>

namespace connection_test {

std::string s32_bytes(int32_t value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::string f64_bytes(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

std::string aero_record(int32_t id, const std::string& payload) {
    return aero_record(id, static_cast<int32_t>(payload.size()), payload);
}

// The stated length may differ from the payload's real size, which makes records whose length does
// not match their bytes.
std::string aero_record(int32_t id, int32_t length, const std::string& payload) {
    return s32_bytes(id) + s32_bytes(length) + payload;
}

std::string aero_table(int32_t id, const std::vector<std::pair<double, double>>& points) {
    std::string payload = s32_bytes(static_cast<int32_t>(points.size()));
    for (const auto& [x, y] : points) payload += f64_bytes(x) + f64_bytes(y);
    return aero_record(id, payload);
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace connection_test
