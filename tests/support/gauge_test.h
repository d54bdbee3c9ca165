// Test support shared by every module's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "panel_host/panel_host.h"

namespace gauge_test {

// Each test runs in a fresh temporary folder (the modules write files with
// fixed names into the current folder) with a fresh host; the module is
// unloaded at the end and the host must have seen no fault.
class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads `module` and places `gauge`; fails the test if either fails.
    int load_and_place(const std::string& module, const std::string& gauge);

    panel_host::host host;
    std::string folder;  // the test's temporary folder, the current folder
};

// Runs the scenario script `<folder>/<name>.scn` (folder relative to the
// source tree) in the current folder and compares its transcript with
// `<name>.out` beside it.  With GAUGE_UPDATE_GOLDEN=1 in the environment the
// expected file is written instead.
void expect_golden_scenario(const std::string& folder, const std::string& name);

// Whole file as bytes; empty if it cannot be read.
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);

// Size and depth of one bitmap resource of a module: from the module's
// resources on Windows, from the generator's output elsewhere.
struct bitmap_info {
    int32_t width;
    int32_t height;
    uint16_t bits_per_pixel;
};
std::optional<bitmap_info> module_bitmap(const std::string& module, int resource_id);

// The pixels of one bitmap resource, found as module_bitmap finds it.
struct pixel {
    uint8_t r, g, b;
    bool operator==(const pixel&) const = default;
};
struct bitmap_pixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<pixel> pixels;  // row 0 is the top row
    pixel at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Empty (0 x 0) when the module has no such bitmap or it is not an
// uncompressed bottom-up bitmap of 8 bits with a palette or 24 bits.
bitmap_pixels module_pixels(const std::string& module, int resource_id);

// Raw reads of a record, as the host reads it.
uint32_t u32_at(const unsigned char* record, size_t offset);
int32_t s32_at(const unsigned char* record, size_t offset);
double f64_at(const unsigned char* record, size_t offset);
const unsigned char* pointer_at(const unsigned char* record, size_t offset);

}  // namespace gauge_test
