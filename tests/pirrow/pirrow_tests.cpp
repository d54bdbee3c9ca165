// The runway roll meter: records, the take-off and landing rolls update by
// update, the reset click and the bounds of its texts.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/gauge_test.h"
#include "tests/support/readout_checks.h"

namespace {

using namespace gauge_test;

enum : uint32_t { on_ground_token = 60, airspeed_token = 61, takeoff_start_token = 323 };
enum : size_t { face_index, lamp_index, time_index, distance_index, speed_index };
enum : uint32_t { green = 0x00FF00, yellow = 0x00FFFF, red = 0x0000FF, click = 0x20000000 };
enum : int32_t { running_lamp = 0, armed_lamp = 1, stopped_lamp = 2 };

const std::vector<std::string> airspeed_only = {"var 61"};
const std::vector<std::string> then_start = {"var 61", "var 323"};
const std::vector<std::string> then_ground = {"var 61", "var 60"};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One update: the simulator's values, an optional click before it, and what
// the gauge shows after it.
struct roll_row {
    double on_ground, takeoff_start, knots;
    bool reset;
    int32_t lamp;
    const char* time;
    const char* distance;
    const char* speed;
    uint32_t colour;
    std::vector<std::string> lookups;   // variables the update refreshed
};

class RunwayTest : public readout_checks::PlacedGaugeTest {
protected:
    RunwayTest() : PlacedGaugeTest("pirrow", "runway") {}

    void set_inputs(double on_ground, double takeoff_start, double knots) {
        host.set_var(on_ground_token, on_ground);
        host.set_var(takeoff_start_token, takeoff_start);
        host.set_var(airspeed_token, knots);
    }

    void reset() { EXPECT_EQ(host.mouse(gauge, 30, 25, click), 1); }

    const std::string& text(size_t index) const { return host.element(gauge, index).text; }

    void expect_shown(const char* time, const char* distance, const char* speed, uint32_t colour) {
        EXPECT_EQ(text(time_index), time);
        EXPECT_EQ(text(distance_index), distance);
        EXPECT_EQ(text(speed_index), speed);
        for (size_t index : {time_index, distance_index, speed_index})
            EXPECT_EQ(host.element(gauge, index).text_colour, colour) << "element " << index;
    }

    // The time readout returns the airspeed it used: the last number read.
    void run(const std::vector<roll_row>& rows) {
        double airspeed_used = 0.0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const roll_row& row = rows[i];
            SCOPED_TRACE("row " + std::to_string(i + 1));
            set_inputs(row.on_ground, row.takeoff_start, row.knots);
            if (row.reset) reset();
            host.clear_lookups();
            host.update(gauge);
            EXPECT_EQ(host.element(gauge, lamp_index).result, row.lamp);
            expect_shown(row.time, row.distance, row.speed, row.colour);
            EXPECT_EQ(host.lookups(), row.lookups);
            if (std::isfinite(row.knots)) airspeed_used = row.knots;
            EXPECT_EQ(host.element(gauge, time_index).result, airspeed_used);
        }
    }
};

TEST_F(RunwayTest, RecordsAreTheRunwayGauge) {
    const unsigned char* header = host.gauge_header("runway");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"runway"});
    readout_checks::expect_small_gauge_header(header, "runway");

    // A chain: face, lamp, time, distance, speed, each the only child of the one before.
    const auto& elements = host.elements(gauge);
    ASSERT_EQ(elements.size(), 5u);
    for (size_t i = 0; i + 1 < elements.size(); ++i)
        EXPECT_EQ(readout_checks::children_of(elements[i].record),
                  std::vector<const unsigned char*>{elements[i + 1].record});
    EXPECT_EQ(pointer_at(elements[speed_index].record, 0x30), nullptr);

    readout_checks::expect_face(elements[face_index].record, header);
    const unsigned char* lamp = elements[lamp_index].record;
    readout_checks::expect_element_base(lamp, header);
    EXPECT_EQ(u32_at(lamp, 0x00), 4u);
    EXPECT_EQ(s32_at(lamp, 0x04), 4352);
    EXPECT_EQ(s32_at(lamp, 0x08), 56);
    EXPECT_EQ(s32_at(lamp, 0x0C), 15);
    EXPECT_EQ(u32_at(lamp, 0x40), 0x3u);
    EXPECT_EQ(u32_at(lamp, 0x4C), 0u);
    EXPECT_EQ(u32_at(lamp, 0x74), 3u);
    EXPECT_EQ(u32_at(lamp, 0x88), 4u);
    EXPECT_NE(pointer_at(lamp, 0xA4), nullptr);
    readout_checks::expect_readout(elements[time_index].record, header, {4, 20, 44, 5, 1});
    readout_checks::expect_readout(elements[distance_index].record, header, {4, 4, 44, 5, 0});
    readout_checks::expect_readout(elements[speed_index].record, header, {4, 36, 44, 5, 0});

    // Parent, the face-wide reset area, end-parent, end.
    const unsigned char* table = pointer_at(header, 0x84);
    ASSERT_NE(table, nullptr);
    const uint32_t kinds[] = {1, 2, 3, 0};
    for (size_t i = 0; i < 4; ++i) {
        const unsigned char* area = table + i * 0x34;
        SCOPED_TRACE("mouse record " + std::to_string(i));
        EXPECT_EQ(u32_at(area, 0x00), kinds[i]);
        EXPECT_EQ(u32_at(area, 0x18), 0u);
        EXPECT_EQ(u32_at(area, 0x20), 0u);
        const bool is_area = kinds[i] == 2;
        EXPECT_EQ(s32_at(area, 0x14), is_area ? 5 : -1);
        EXPECT_EQ(u32_at(area, 0x1C), is_area ? click : 0u);
        EXPECT_EQ(pointer_at(area, 0x24) != nullptr, is_area);
        const int32_t box[] = {s32_at(area, 0x04), s32_at(area, 0x08), s32_at(area, 0x0C), s32_at(area, 0x10)};
        const int32_t expected_box[] = {is_area ? 2 : 0, is_area ? 2 : 0, is_area ? 72 : 0, is_area ? 50 : 0};
        EXPECT_EQ(std::vector<int32_t>(box, box + 4), std::vector<int32_t>(expected_box, expected_box + 4));
    }
}

TEST_F(RunwayTest, BitmapsAreTheFaceAndThreeLamps) {
    const auto face = module_bitmap("pirrow", 4096);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->width, 74);
    EXPECT_EQ(face->height, 52);
    EXPECT_EQ(face->bits_per_pixel, 8);
    for (int id : {4352, 4353, 4354}) {
        const auto lamp = module_bitmap("pirrow", id);
        ASSERT_TRUE(lamp) << id;
        EXPECT_EQ(lamp->width, 11);
        EXPECT_EQ(lamp->height, 6);
        EXPECT_EQ(lamp->bits_per_pixel, 8);
    }
    EXPECT_FALSE(module_bitmap("pirrow", 4355));   // the fourth image is never shown
}

TEST_F(RunwayTest, AtLoadItIsStoppedInRed) {
    set_inputs(1, 0, 42.5);
    host.update(gauge);
    EXPECT_EQ(host.element(gauge, lamp_index).result, stopped_lamp);
    expect_shown("  0.0", "    0", "    0", red);
    EXPECT_EQ(host.element(gauge, time_index).result, 42.5);
    EXPECT_EQ(host.element(gauge, distance_index).result, 0.0);
    EXPECT_EQ(host.element(gauge, speed_index).result, 0.0);
    EXPECT_EQ(host.lookups(), airspeed_only);
}

// 100 knots roll 100 x 1.68781 / 18 = 9.3767 feet in each update.
TEST_F(RunwayTest, TakeOffRunsFromTheStartSignalToLiftOff) {
    run({
        {1, 1, 0, true, armed_lamp, "  0.0", "    0", "    0", yellow, then_start},
        {1, 1, 100, false, armed_lamp, "  0.0", "    0", "    0", yellow, then_start},
        // The start update is integrated; the lamp lags one update.
        {1, 0, 100, false, armed_lamp, "  0.1", "    9", "    0", green, then_start},
        {1, 0, 100, false, running_lamp, "  0.1", "   18", "    0", green, then_ground},
        // An airspeed that is not a finite number counts as the last one
        // read: the roll goes on, and an infinity never reaches the distance.
        {1, 0, nan, false, running_lamp, "  0.2", "   28", "    0", green, then_ground},
        {1, 0, inf, false, running_lamp, "  0.2", "   37", "    0", green, then_ground},
        {1, 0, -inf, false, running_lamp, "  0.3", "   46", "    0", green, then_ground},
        // Lift-off stores this update's speed and is not integrated.
        {0, 0, 120, false, running_lamp, "  0.3", "   46", "  120", red, then_ground},
        {0, 0, 130, false, stopped_lamp, "  0.3", "   46", "  120", red, airspeed_only},
        {1, 0, 0, false, stopped_lamp, "  0.3", "   46", "  120", red, airspeed_only},
        // A click zeroes the lift-off speed with the rest.
        {1, 1, 0, true, armed_lamp, "  0.0", "    0", "    0", yellow, then_start},
    });
}

// 110 knots roll 10.314 feet in an update, 90 knots 8.439.
TEST_F(RunwayTest, LandingRunsFromTouchDownUntilBelowOneKnot) {
    run({
        {0, 1, 130, true, armed_lamp, "  0.0", "    0", "    0", yellow, then_ground},
        {0.9, 1, 125, false, armed_lamp, "  0.0", "    0", "    0", yellow, then_ground},
        // Touch-down stores this update's speed and is integrated.
        {1, 1, 110, false, armed_lamp, "  0.1", "   10", "  110", green, then_ground},
        {1, 1, 90, false, running_lamp, "  0.1", "   18", "  110", green, airspeed_only},
        {1, 1, 0.5, false, running_lamp, "  0.1", "   18", "  110", red, airspeed_only},
        {1, 1, 0.5, false, stopped_lamp, "  0.1", "   18", "  110", red, airspeed_only},
        // A touch-down below 1 knot starts the roll; it stops on the next update.
        {0, 1, 0.5, true, armed_lamp, "  0.0", "    0", "    0", yellow, then_ground},
        {1, 1, 0.5, false, armed_lamp, "  0.1", "    0", "    0", green, then_ground},
        {1, 1, 0.5, false, running_lamp, "  0.1", "    0", "    0", red, airspeed_only},
    });
}

TEST_F(RunwayTest, ResetDuringARollZeroesAndRearms) {
    run({
        {1, 0, 100, true, armed_lamp, "  0.1", "    9", "    0", green, then_start},
        {1, 0, 100, false, running_lamp, "  0.1", "   18", "    0", green, then_ground},
        // On the ground with the start signal still 0: the new roll starts at once.
        {1, 0, 100, true, armed_lamp, "  0.1", "    9", "    0", green, then_start},
        // In the air: landing mode, armed, values zero.
        {0, 0, 100, true, armed_lamp, "  0.0", "    0", "    0", yellow, then_ground},
    });
}

// The ground flag truncated at the click chooses the mode: exactly 1 take-off.
TEST_F(RunwayTest, ClickChoosesTheModeFromTheGroundFlag) {
    const struct {
        double on_ground;
        bool takeoff;
    } cases[] = {
        {1.0, true}, {1.9, true}, {nan, true},  // not a number: the last number, 1.9
        {0.0, false}, {0.9, false}, {2.0, false},
        {-1.0, false}, {nan, false}, {1e300, false}, {-1e300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("on ground " + std::to_string(c.on_ground));
        set_inputs(c.on_ground, 1, 50);
        host.clear_lookups();
        reset();
        EXPECT_EQ(host.lookups(), std::vector<std::string>{"var 60"});
        host.clear_lookups();
        host.update(gauge);
        EXPECT_EQ(host.lookups(), c.takeoff ? then_start : then_ground);
        expect_shown("  0.0", "    0", "    0", yellow);
    }
}

// A landing roll stops when the airspeed truncates to 0, without counting
// that update.
TEST_F(RunwayTest, LandingStopsOnlyBelowOneKnotEitherWay) {
    const struct {
        double knots;
        bool stops;
        const char* distance;  // after one more update at 100 knots
    } cases[] = {{0.99, true, "    9"}, {-0.99, true, "    9"}, {0.0, true, "    9"}, {1.0, false, "   18"},
                 {-1.0, false, "   18"},
                 {nan, false, "   28"}};  // not a number: the last number, 100 on touch-down
    for (const auto& c : cases) {
        SCOPED_TRACE("knots " + std::to_string(c.knots));
        set_inputs(0, 1, 100);
        reset();
        set_inputs(1, 1, 100);
        host.update(gauge);   // touch-down
        host.set_var(airspeed_token, c.knots);
        host.update(gauge);
        EXPECT_EQ(host.element(gauge, time_index).text_colour, c.stops ? red : green);
        host.set_var(airspeed_token, 100);
        host.update(gauge);
        EXPECT_EQ(host.element(gauge, lamp_index).result, c.stops ? stopped_lamp : running_lamp);
        EXPECT_EQ(text(distance_index), c.distance);
    }
}

// A take-off roll never ends on the ground.  Its texts stay within five
// characters: the distance turns to '#' once it needs six digits rather than
// show a number ten times smaller, and the time keeps its whole seconds.
TEST_F(RunwayTest, LongRollKeepsGrowingWithinTheFieldWidth) {
    set_inputs(1, 0, 100);
    reset();
    host.update(gauge, 18);
    expect_shown("  1.0", "  168", "    0", green);
    host.update(gauge, 10664 - 18);
    EXPECT_EQ(text(distance_index), "99993");
    host.update(gauge);
    EXPECT_EQ(text(distance_index), "#####");
    host.update(gauge, 17999 - 10665);
    EXPECT_EQ(text(time_index), "999.9");
    host.update(gauge);
    EXPECT_EQ(text(time_index), "1000.");
    EXPECT_EQ(host.element(gauge, lamp_index).result, running_lamp);
}

// Hostile airspeeds never reach the texts as wrapped or cut numbers.
TEST_F(RunwayTest, HostileSpeedsShowBoundedTexts) {
    // Touch-down at an absurd speed: distance and speed out of range show '#'.
    set_inputs(0, 1, 1e300);
    reset();
    host.set_var(on_ground_token, 1);
    host.update(gauge);
    expect_shown("  0.1", "#####", "#####", green);

    // Touch-down at an airspeed that is not a number: the last number read
    // (50 knots) is stored and rolls on; it is never shown as 0.
    set_inputs(0, 1, 50);
    reset();
    host.update(gauge);
    host.set_var(airspeed_token, nan);
    host.set_var(on_ground_token, 1);
    host.update(gauge);
    expect_shown("  0.1", "    4", "   50", green);
    host.update(gauge);
    expect_shown("  0.1", "    9", "   50", green);
}

}  // namespace
