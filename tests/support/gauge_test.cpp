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

void GaugeTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path base = fs::temp_directory_path() / "panel-gauge-tests";
    fs::create_directories(base);
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
    fs::path dir = base / name;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    fs::current_path(dir);
    folder = dir.string();
}

void GaugeTest::TearDown() {
    if (host.loaded()) host.unload();
    std::string faults;
    for (const std::string& e : host.errors()) faults += "\n  " + e;
    EXPECT_TRUE(host.errors().empty()) << "host saw faults:" << faults;
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

int GaugeTest::load_and_place(const std::string& module, const std::string& gauge) {
    EXPECT_TRUE(host.load(module)) << "cannot load " << module;
    const int placement = host.place(gauge);
    EXPECT_GE(placement, 0) << "cannot place " << gauge;
    return placement;
}

void expect_golden_scenario(const std::string& folder, const std::string& name) {
    const std::string base = std::string(GAUGE_SOURCE_DIR) + "/" + folder + "/" + name;
    std::istringstream script(read_file(base + ".scn"));
    ASSERT_FALSE(script.str().empty()) << "no scenario " << base << ".scn";
    std::ostringstream transcript;
    const int status = panel_host::run_scenario(script, transcript);
    const char* update = std::getenv("GAUGE_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(base + ".out", std::ios::binary) << transcript.str();
        return;
    }
    EXPECT_EQ(transcript.str(), read_file(base + ".out")) << "scenario " << base << ".scn";
    EXPECT_EQ(status, 0) << "scenario " << base << ".scn reported a fault";
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

namespace {

bitmap_info info_from_header(const unsigned char* info_header) {
    bitmap_info info{};
    std::memcpy(&info.width, info_header + 4, 4);
    std::memcpy(&info.height, info_header + 8, 4);
    std::memcpy(&info.bits_per_pixel, info_header + 14, 2);
    return info;
}

}  // namespace

std::optional<bitmap_info> module_bitmap(const std::string& module, int resource_id) {
#if defined(_WIN32)
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dll(path, length);
    dll = dll.substr(0, dll.find_last_of("\\/") + 1) + module + ".dll";
    HMODULE library = LoadLibraryExA(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!library) return std::nullopt;
    std::optional<bitmap_info> info;
    if (HRSRC found = FindResourceA(library, MAKEINTRESOURCEA(resource_id), MAKEINTRESOURCEA(2))) {
        const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(library, found)));
        if (data && SizeofResource(library, found) >= 40) info = info_from_header(data);
    }
    FreeLibrary(library);
    return info;
#else
    const std::string bytes = read_file(std::string(GAUGE_ART_DIR) + "/" + module + "/" +
                                        std::to_string(resource_id) + ".bmp");
    if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    return info_from_header(reinterpret_cast<const unsigned char*>(bytes.data()) + 14);
#endif
}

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
const unsigned char* pointer_at(const unsigned char* record, size_t offset) {
    const unsigned char* value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

}  // namespace gauge_test
