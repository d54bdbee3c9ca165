// libFuzzer target over the data-file walk and the table lookup: the first
// 8 bytes are the lookup's x, the rest the file as the loader holds it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "velmora/aero_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    double x = 0.17453288888888888;
    if (size >= sizeof x) {
        std::memcpy(&x, input, sizeof x);
        input += sizeof x;
        size -= sizeof x;
    }
    const int32_t data_size = size < 200000 ? static_cast<int32_t>(size) : 200000;
    volatile double sink = air_density_at(x);
    for (int32_t id : {lift_table_id, older_lift_table_id}) {
        if (const unsigned char* table = find_aero_table(input, data_size, id)) {
            sink = lift_force(x, x, x, table, x);
        }
    }
    (void)sink;
    return 0;
}
