// Module life across loads and placements: state shared by every placement
// of a gauge, a module unloaded in the middle of its work, and a fresh load
// starting from the load values again.
#include <filesystem>

#include "platform/simconnect/simconnect_standin.h"
#include "tests/system/modules.h"

namespace {

using namespace gauge_test;

class PlacedTwice : public GaugeTest, public ::testing::WithParamInterface<module_expectation> {};

// Two placements walk the same records and, fed the same values, show the same.
TEST_P(PlacedTwice, BothPlacementsShareRecordsAndState) {
    const module_expectation& expected = GetParam();
    if (!module_built(expected.module)) GTEST_SKIP() << expected.module << " is not built here";
    ASSERT_TRUE(host.load(expected.module));
    host.set_expressions_silent(true);
    for (uint32_t token = 1; token < 1000; ++token) host.set_var(token, 1.5);
    for (const gauge_expectation& gauge : expected.gauges) {
        SCOPED_TRACE(gauge.name);
        const int first = host.place(gauge.name);
        const int second = host.place(gauge.name);
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        host.update(first);
        host.update(second);
        const auto& a = host.elements(first);
        const auto& b = host.elements(second);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].record, b[i].record);
            EXPECT_EQ(a[i].text, b[i].text) << "element " << i;
        }
    }
    host.clear_key_events();
}

INSTANTIATE_TEST_SUITE_P(EveryModule, PlacedTwice, ::testing::ValuesIn(modules),
                         [](const auto& info) { return std::string(info.param.module); });

class Lifecycle : public GaugeTest {};

// A click on one placement of the autopilot shows on the other: turn mode is
// module state, not the placement's.
TEST_F(Lifecycle, AutopilotStateIsSharedBetweenPlacements) {
    if (!module_built("tavrin")) GTEST_SKIP();
    ASSERT_TRUE(host.load("tavrin"));
    host.set_expressions_silent(true);
    const int first = host.place("autopilot");
    const int second = host.place("autopilot");
    const size_t trn_lamp = 9;  // the chain's TRN lamp
    host.update(second);
    EXPECT_EQ(host.element(second, trn_lamp).result, 1.0) << "unlit at load";
    EXPECT_EQ(host.mouse(first, 265, 560, 0x20000000), 1) << "the TRN button";
    host.update(second);
    EXPECT_EQ(host.element(second, trn_lamp).result, 0.0) << "lit on the other placement";
    host.clear_key_events();
}

// Unloaded while the climb controller holds its climb, the module comes
// back idle with its load values: no loop, default targets.
TEST_F(Lifecycle, ClimbControllerUnloadedWhileHoldingComesBackIdle) {
    if (!module_built("oskel")) GTEST_SKIP();
    ASSERT_TRUE(host.load("oskel"));
    host.set_expressions_silent(true);
    int climb = host.place("climb");
    EXPECT_EQ(host.mouse(climb, 20, 8, 0x20000000), 1) << "engage";
    host.update(climb, 300);
    EXPECT_FALSE(host.key_events().empty());
    host.unload();
    EXPECT_TRUE(host.errors().empty());

    ASSERT_TRUE(host.load("oskel"));
    climb = host.place("climb");
    host.clear_key_events();
    host.update(climb, 300);
    EXPECT_TRUE(host.key_events().empty()) << "no loop after a fresh load";
    EXPECT_EQ(host.element(climb, 3).text, "  100") << "target airspeed back at its default";
}

// The recorder in a working folder where nothing can be written (removed
// from under it) and with no simulator to connect to: it starts, shows,
// takes clicks to record and stops without a fault and without a file.
TEST_F(Lifecycle, RecorderRunsWhereNothingCanBeWritten) {
    if (!module_built("velmora")) GTEST_SKIP();
#if defined(_WIN32)
    GTEST_SKIP() << "Windows keeps a program's working folder from being removed";
#else
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    std::filesystem::remove(std::filesystem::current_path());
    simconnect_standin_reset();
    simconnect_standin_set_open_result(simconnect_e_fail);
    ASSERT_TRUE(host.load("velmora"));
    host.set_expressions_silent(true);
    const int display = host.place("main_display");
    const size_t recording_icon = 62, logging_icon = 63;
    for (int click = 0; click < 3; ++click) {
        EXPECT_EQ(host.mouse(display, 55, 8, 0x20000000), 1) << "the record area";
        host.set_var(1, 20.0 * click);
        host.update(display, 3);
        EXPECT_EQ(host.element(display, recording_icon).result, 1.0) << "not recording";
        EXPECT_EQ(host.element(display, logging_icon).result, 1.0) << "not logging";
    }
    host.unload();
    EXPECT_EQ(simconnect_standin_call_count(), 1u) << "only the failed open; no dispatch, no close";
    std::filesystem::current_path(folder);
#endif
}

// Lifecycle faults as scenarios, each with its transcript beside it.
class LifecycleScenario : public GaugeTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(LifecycleScenario, TranscriptAsExpected) {
    const auto& [module, scenario] = GetParam();
    if (!module_built(module)) GTEST_SKIP() << module << " is not built here";
    expect_golden_scenario("tests/system/scenarios", scenario);
}

INSTANTIATE_TEST_SUITE_P(Faults, LifecycleScenario,
                         ::testing::Values(std::pair{"tavrin", "tavrin_placed_twice"},
                                           std::pair{"tavrin", "tavrin_install_twice"},
                                           std::pair{"oskel", "oskel_unload_holding"},
                                           std::pair{"velmora", "velmora_unload_recording"},
                                           std::pair{"velmora", "velmora_nothing_opened"}),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
