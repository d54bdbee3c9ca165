// libFuzzer target over the recorder's SimConnect dispatch routine: each
// input is a run of records (a 16-bit size, then that many bytes, repeated)
// delivered through the stand-in's pump between a module start and stop, in
// a scratch folder of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/simconnect/simconnect_standin.h"
#include "tests/support/fuzz_scratch.h"
#include "velmora/sim_connection.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    enter_fuzz_scratch_folder(argc, argv, "velmora-dispatch-fuzz");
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
