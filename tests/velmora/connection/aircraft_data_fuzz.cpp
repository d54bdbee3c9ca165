// libFuzzer target over the aircraft-data loader as the module runs it: the
// input becomes the aircraft's flight-model data file and, after the marker,
// its aircraft.cfg, in a scratch folder; the simulator's AircraftLoaded
// notice names the data file by a path with backslashes, and a flight start
// runs the load: path building, the aircraft.cfg reads, the bounded read,
// the record walk, the table checks and the test values.
//
// The module keeps the bytes in its own 200,000-byte buffer: a read past the
// bytes read but inside that buffer goes unnoticed, and the sanitizer's guard
// lies right behind the bytes read only for a file of 200,000 bytes or more,
// as in the long run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/simconnect/simconnect_standin.h"
#include "tests/support/fuzz_scratch.h"
#include "tests/velmora/connection/data_file.h"
#include "velmora/sim_connection.h"

namespace {

// On Linux the backslashes are part of the file names in the scratch folder.
constexpr char data_file_path[] = "C:\\Hangar\\Tarnwick\\tarnwick7.air";
constexpr char aircraft_cfg_path[] = "C:\\Hangar\\Tarnwick\\aircraft.cfg";

enum : uint32_t { event_sim_start = 1, event_aircraft_loaded = 7 };

}  // namespace

// Each load opens aircraft.cfg some forty times: with the default quarantine
// every stream buffer lands on fresh pages, which costs most of the run.  The
// module allocates nothing itself, so a small quarantine loses nothing there.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=1";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    enter_fuzz_scratch_folder(argc, argv, "velmora-aircraft-data-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    using connection_test::fuzz_aircraft_cfg_marker;
    const char* bytes = reinterpret_cast<const char*>(input);
    const size_t marker_length = sizeof fuzz_aircraft_cfg_marker - 1;
    const void* marker = memmem(bytes, size, fuzz_aircraft_cfg_marker, marker_length);
    const size_t data_size = marker ? static_cast<size_t>(static_cast<const char*>(marker) - bytes) : size;
    connection_test::write_file(data_file_path, std::string(bytes, data_size));
    if (marker) {
        const size_t cfg_start = data_size + marker_length;
        connection_test::write_file(aircraft_cfg_path, std::string(bytes + cfg_start, size - cfg_start));
    } else {
        std::remove(aircraft_cfg_path);
    }

    simconnect_standin_reset();
    simconnect_standin_queue_open();
    module_init();
    simconnect_standin_queue_event_filename(event_aircraft_loaded, data_file_path);
    simconnect_standin_queue_event(event_sim_start, 0);
    simconnect_standin_pump();
    module_deinit();
    return 0;
}
