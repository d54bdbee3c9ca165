// libFuzzer target over the recorder's SimConnect dispatch routine: each
// input is a run of records (a 16-bit size, then that many bytes, repeated)
// delivered through the stand-in's pump between a module start and stop, in
// a scratch folder of its own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/simconnect/simconnect_standin.h"
#include "velmora/sim_connection.h"

namespace {

char scratch_folder[] = "/tmp/velmora-dispatch-fuzz-XXXXXX";

void remove_scratch_folder() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(scratch_folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!mkdtemp(scratch_folder) || chdir(scratch_folder) != 0) std::abort();
    // libFuzzer ends the run with exit(), which runs this.
    std::atexit(remove_scratch_folder);
    // An input may name any file as the aircraft's data file, standard input
    // among them: let that read end at once.
    if (!std::freopen("/dev/null", "r", stdin)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    simconnect_standin_reset();
    simconnect_standin_queue_open();
    module_init();
    while (size >= 2) {
        size_t record_size = input[0] | (size_t{input[1]} << 8);
        input += 2;
        size -= 2;
        if (record_size > size) record_size = size;
        simconnect_standin_queue_raw(input, static_cast<uint32_t>(record_size));
        input += record_size;
        size -= record_size;
    }
    simconnect_standin_pump();
    module_deinit();
    return 0;
}
