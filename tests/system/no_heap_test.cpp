// After load, the modules' own code allocates nothing on the heap: updates,
// clicks and wheel turns of every gauge run on static data and the stack.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "panel_host/allocation_counter.h"
#include "tests/system/modules.h"

namespace {

using namespace gauge_test;

void* volatile kept_block;

void a_function_of_this_program() {}

// The counter sees an allocation made by code of the object it is asked about.
TEST(AllocationCounter, CountsCallersInTheGivenObject) {
    panel_host::start_counting_allocations();
    kept_block = std::malloc(24);
    const size_t counted = panel_host::stop_counting_allocations(reinterpret_cast<const void*>(&a_function_of_this_program));
    std::free(kept_block);
    EXPECT_EQ(counted, 1u);
}

// The program plays the module: a C-library routine that allocates on its
// behalf counts; the stream of a file it opens and writes does not.
TEST(AllocationCounter, CountsLibraryAllocationsForTheObjectButNotItsStreams) {
    panel_host::start_counting_allocations();
    kept_block = strdup("module text");
    size_t counted = panel_host::stop_counting_allocations(reinterpret_cast<const void*>(&a_function_of_this_program));
    std::free(kept_block);
    EXPECT_EQ(counted, 1u) << "strdup";

    const std::string path = ::testing::TempDir() + "allocation-counter-stream.txt";
    panel_host::start_counting_allocations();
    FILE* stream = std::fopen(path.c_str(), "w");
    ASSERT_NE(stream, nullptr);
    std::fprintf(stream, "%d\n", 42);
    counted = panel_host::stop_counting_allocations(reinterpret_cast<const void*>(&a_function_of_this_program));
    std::fclose(stream);
    std::remove(path.c_str());
    EXPECT_EQ(counted, 0u) << "fopen and the first write";
}

class NoHeap : public GaugeTest, public ::testing::WithParamInterface<module_expectation> {};

TEST_P(NoHeap, UpdatesAndClicksAllocateNothing) {
    const module_expectation& expected = GetParam();
    if (!module_built(expected.module)) GTEST_SKIP() << expected.module << " is not built here";
    ASSERT_TRUE(host.load(expected.module));
    host.set_expressions_silent(true);
    const void* module_symbol = host.linkage();
    for (const gauge_expectation& gauge : expected.gauges) {
        SCOPED_TRACE(gauge.name);
        const int placement = host.place(gauge.name);
        ASSERT_GE(placement, 0);
        const auto points = click_points(host.gauge_header(gauge.name));
        // Values that make texts long, colours change and modes engage.
        for (uint32_t token = 1; token < 1000; ++token) host.set_var(token, 1.0);
        host.update(placement, 2);  // the host's own bookkeeping settles first

        panel_host::start_counting_allocations();
        for (const double value : {1.0, 0.0, -12345.678, 99999.5, 3.0}) {
            for (uint32_t token = 1; token < 1000; ++token) host.set_var(token, value);
            host.update(placement, 20);
            for (const auto& [x, y] : points)
                for (const uint32_t flags : {0x20000000u, 0x4000u, 0x2000u}) host.mouse(placement, x, y, flags);
            host.update(placement, 20);
        }
        EXPECT_EQ(panel_host::stop_counting_allocations(module_symbol), 0u);
        host.clear_key_events();
        host.clear_lookups();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, NoHeap, ::testing::ValuesIn(modules),
                         [](const auto& info) { return std::string(info.param.module); });

}  // namespace
