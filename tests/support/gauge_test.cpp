/*
 * Implements the per-test fixture, the golden scenario runner, file helpers, bitmap readers and
 * the raw record readers. SetUp gives each test an empty folder named after the test and makes it
 * the current folder. TearDown unloads the module, fails the test on any fault the host recorded,
 * and removes the folder. Bitmaps come as a DIB, either from the module's resources on Windows or
 * from a .bmp file with its 14-byte file header stripped, and module_bitmap and module_pixels both
 * parse that one layout.
 */
#include "tests/support/gauge_test.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "panel_host/scenario.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace gauge_test {

namespace fs = std::filesystem;

// Slashes from parameterised names are also replaced: "EveryModule/Hostile" with
// "NothingBreaksOnAnyValueInAnyMode/quenby" gives
// "EveryModule_Hostile.NothingBreaksOnAnyValueInAnyMode_quenby".
void GaugeTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path base = fs::temp_directory_path() / "panel-gauge-tests";
    fs::create_directories(base);
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
    fs::path dir = base / name;
    std::error_code ignored;
    // Anything left from an earlier run of the same test is removed, so each test starts with an
    // empty folder.
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    // The modules write their fixed-name files into the current folder, so they land here.
    fs::current_path(dir);
    folder = dir.string();
}

void GaugeTest::TearDown() {
    // Unloading before reading the errors also catches faults raised while unloading.
    if (host.loaded()) host.unload();
    std::string faults;
    for (const std::string& e : host.errors()) faults += "\n  " + e;
    EXPECT_TRUE(host.errors().empty()) << "host saw faults:" << faults;
    // The folder is left before it is removed, since it is still the current one.
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

int GaugeTest::load_and_place(const std::string& module, const std::string& gauge) {
    // EXPECT rather than ASSERT, so the test goes on and may receive a negative placement.
    EXPECT_TRUE(host.load(module)) << "cannot load " << module;
    const int placement = host.place(gauge);
    EXPECT_GE(placement, 0) << "cannot place " << gauge;
    return placement;
}

void expect_golden_scenario(const std::string& folder, const std::string& name) {
    const std::string base = std::string(GAUGE_SOURCE_DIR) + "/" + folder + "/" + name;
    std::istringstream script(read_file(base + ".scn"));
    // read_file gives an empty string for a missing file, so a missing script fails here.
    ASSERT_FALSE(script.str().empty()) << "no scenario " << base << ".scn";
    std::ostringstream transcript;
    const int status = panel_host::run_scenario(script, transcript);
    const char* update = std::getenv("GAUGE_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing; the file is rewritten and nothing is compared,
    // not even the status.
    if (update && std::string(update) == "1") {
        std::ofstream(base + ".out", std::ios::binary) << transcript.str();
        return;
    }
    EXPECT_EQ(transcript.str(), read_file(base + ".out")) << "scenario " << base << ".scn";
    EXPECT_EQ(status, 0) << "scenario " << base << ".scn reported a fault";
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A stream that failed to open yields no characters, which makes the result empty.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& path) {
    std::error_code ignored;
    // With the error_code overload, an unreadable path gives false instead of throwing.
    return fs::exists(path, ignored);
}

namespace {

// The bitmap's DIB (header, palette, pixels): from the module's resources on
// Windows, from the generator's output elsewhere.  Empty if there is none.
std::string module_dib(const std::string& module, int resource_id) {
#if defined(_WIN32)
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dll(path, length);
    // The module is looked for beside the test executable: everything after the last slash or
    // backslash is replaced by "<module>.dll".
    dll = dll.substr(0, dll.find_last_of("\\/") + 1) + module + ".dll";
    // Loaded as a data file, so only its resources are mapped and none of its code runs.
    HMODULE library = LoadLibraryExA(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!library) return {};
    std::string dib;
    // Resource type 2 is RT_BITMAP, whose data is a DIB without the file header.
    if (HRSRC found = FindResourceA(library, MAKEINTRESOURCEA(resource_id), MAKEINTRESOURCEA(2))) {
        const char* data = static_cast<const char*>(LockResource(LoadResource(library, found)));
        if (data) dib.assign(data, SizeofResource(library, found));
    }
    FreeLibrary(library);
    return dib;
#else
    const std::string file = read_file(std::string(GAUGE_ART_DIR) + "/" + module + "/" +
                                       std::to_string(resource_id) + ".bmp");
    // The 14-byte file header starting with "BM" is stripped, so both platforms return the same
    // DIB layout.
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') return {};
    return file.substr(14);
#endif
}

// Size of a BITMAPINFOHEADER, the smallest header these readers accept.
enum : size_t { info_header_size = 40 };

uint16_t u16_at(const unsigned char* record, size_t offset) {
    uint16_t value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

}  // namespace

std::optional<bitmap_info> module_bitmap(const std::string& module, int resource_id) {
    const std::string dib = module_dib(module, resource_id);
    if (dib.size() < info_header_size) return std::nullopt;
    const auto* header = reinterpret_cast<const unsigned char*>(dib.data());
    // Width, height and bit count sit at offsets 4, 8 and 14 of the info header; height keeps its
    // sign.
    return bitmap_info{s32_at(header, 4), s32_at(header, 8), u16_at(header, 14)};
}

bitmap_pixels module_pixels(const std::string& module, int resource_id) {
    const std::string dib = module_dib(module, resource_id);
    if (dib.size() < info_header_size) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(dib.data());
    const uint32_t header_size = u32_at(bytes, 0), compression = u32_at(bytes, 16);
    const int32_t width = s32_at(bytes, 4), height = s32_at(bytes, 8);
    const uint16_t bits = u16_at(bytes, 14);
    // Compression 0 means uncompressed, and a height of 0 or below, which includes top-down
    // bitmaps, is refused.
    if (header_size < info_header_size || compression != 0 || width <= 0 || height <= 0) return {};
    if (bits != 8 && bits != 24) return {};

    // An 8-bit bitmap indexes a palette of blue, green, red, 0 entries.
    const uint32_t colours_used = u32_at(bytes, 32);
    // For 8 bits, a colour count of 0 means a full palette of 256 entries.
    const size_t palette_size = bits == 8 ? (colours_used == 0 ? 256 : colours_used) : 0;
    // Rows are padded to 4 bytes: width 26 at 8 bits gives (26 + 3) & ~3 = 28 bytes, and width 6
    // at 24 bits gives (18 + 3) & ~3 = 20.
    const size_t row_bytes = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t{3};
    // The palette follows the header by its stated size, so headers longer than 40 bytes work.
    const size_t pixels_at = header_size + 4 * palette_size;
    // Checks the whole pixel area against the data size before any row is read.
    if (dib.size() < pixels_at + row_bytes * static_cast<size_t>(height)) return {};

    bitmap_pixels picture{width, height, {}};
    picture.pixels.reserve(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so picture row 0 is read from the last stored row.
        const unsigned char* row = bytes + pixels_at + row_bytes * static_cast<size_t>(height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 24) {
                // Pixels are stored in blue, green, red order and reordered into r, g, b.
                picture.pixels.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
                continue;
            }
            const size_t index = row[x];
            // One index beyond the palette makes the whole picture empty.
            if (index >= palette_size) return {};
            const unsigned char* entry = bytes + header_size + 4 * index;
            picture.pixels.push_back({entry[2], entry[1], entry[0]});
        }
    }
    return picture;
}

// memcpy reads fields at any alignment, in the host's byte order.
uint32_t u32_at(const unsigned char* record, size_t offset) {
    uint32_t value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}
int32_t s32_at(const unsigned char* record, size_t offset) {
    int32_t value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}
double f64_at(const unsigned char* record, size_t offset) {
    double value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}
// Reads as many bytes as a pointer has on the host.
const unsigned char* pointer_at(const unsigned char* record, size_t offset) {
    const unsigned char* value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

}  // namespace gauge_test
