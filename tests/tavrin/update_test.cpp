// The gauge callback: start-up once per load, and on every update the
// snapshot, the simulator's yaw damper, the trim yaw damper and turn mode.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/tavrin/tavrin_test.h"

namespace tavrin_test {
namespace {

class Update : public Tavrin {
protected:
    // What `times` updates send while `token` reads `value`.
    std::vector<sent_event> updates_reading(uint32_t token, double value, int times = 1) {
        host.set_var(token, value);
        forget();
        update(times);
        return sent();
    }
};

constexpr double degrees_per_radian = 57.29577951;

struct startup_case {
    double master, yaw_damper;
    std::vector<sent_event> events;
};

// The master and the simulator's yaw damper are switched off only when they
// read exactly 1; the rest goes out whatever the modes read.
TEST_F(Update, StartUpSequence) {
    const std::vector<sent_event> always = {{event_10238, 0}, {leveler_off, 0}, {event_1023b, 0}};
    const startup_case cases[] = {
        {0.0, 0.0, always},
        {1.0, 1.0, {{master_off, 0}, {event_10238, 0}, {leveler_off, 0}, {event_1023b, 0}, {yaw_damper_off, 0}}},
        {1.9, 0.0, {{master_off, 0}, {event_10238, 0}, {leveler_off, 0}, {event_1023b, 0}}},
        {0.0, 1.0, {{event_10238, 0}, {leveler_off, 0}, {event_1023b, 0}, {yaw_damper_off, 0}}},
        {2.0, 2.0, always},
        {0.7, -1.0, always},
    };
    host.set_var(flight_director, 1.0);
    for (const startup_case& c : cases) {
        SCOPED_TRACE("master " + std::to_string(c.master) + ", yaw damper " + std::to_string(c.yaw_damper));
        host.set_var(master, c.master);
        host.set_var(yaw_damper, c.yaw_damper);
        forget();
        panel = load_and_place("tavrin", "autopilot");  // a fresh load: start-up runs
        EXPECT_EQ(sent(), c.events);
        EXPECT_EQ(host.lookups(), (std::vector<std::string>{"var 103", "var 792", "var 114"}));
        redraw();
        EXPECT_EQ(lit(on_lamp), std::trunc(c.master) != 0.0);
        EXPECT_TRUE(lit(fd_lamp));
        EXPECT_TRUE(lit(yd_lamp));
        EXPECT_FALSE(lit(hdg_lamp));
        host.unload();
    }
}

// A later install, of a second instance or the same gauge, runs nothing;
// ids other than 2 and 6 do nothing at all.
TEST_F(Update, StartUpRunsOncePerLoadAndOtherServicesDoNothing) {
    start();
    press(trn_button);
    press(yd_button);
    host.set_var(master, 1.0);
    host.set_var(yaw_damper, 1.0);
    const int second = host.place("autopilot");
    host.call_gauge_callback(panel, 2);
    for (const int32_t service : {0, 1, 3, 4, 5, 7, 8, 100, -1, -6}) host.call_gauge_callback(second, service);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(host.lookups().empty());
    redraw();
    EXPECT_TRUE(lit(trn_lamp));   // start-up would have cleared it
    EXPECT_FALSE(lit(yd_lamp));   // and switched the damper back on
}

TEST_F(Update, SnapshotReadsInOrder) {
    start();
    update();
    const std::vector<std::string> snapshot = {"var 103", "var 65",  "var 74",  "var 120", "var 109", "var 105",
                                               "var 106", "var 107", "var 84",  "var 112", "var 113", "var 104",
                                               "var 108", "var 110", "var 792", "var 114", "var 787"};
    std::vector<std::string> damper_on = snapshot;
    damper_on.push_back("var 69");
    EXPECT_EQ(host.lookups(), damper_on);
    press(yd_button);
    forget();
    update();
    EXPECT_EQ(host.lookups(), snapshot);  // damper off: the ball is not read
}

// Every update switches the simulator's yaw damper off while it reads
// non-zero.
TEST_F(Update, SimulatorYawDamperKeptOff) {
    const std::pair<double, size_t> cases[] = {{0.0, 0}, {1.0, 2}, {2.0, 2}, {-1.0, 2}, {0.7, 0}, {-0.7, 0}};
    start();
    for (const auto& [value, count] : cases) {
        EXPECT_EQ(updates_reading(yaw_damper, value, 2), std::vector<sent_event>(count, {yaw_damper_off, 0})) << value;
    }
}

// While on, the damper steps the trim by the ball position negated and
// truncated toward zero.
TEST_F(Update, TrimYawDamperOn) {
    const double huge = 1e12;
    const std::pair<double, std::vector<sent_event>> cases[] = {
        {3.7, {{trim_increase, as_value(-3)}}},
        // Not a number: the last number read, 3.7.
        {std::numeric_limits<double>::quiet_NaN(), {{trim_increase, as_value(-3)}}},
        {-2.5, {{trim_decrease, 2}}},
        {0.9, {}},
        {-0.9, {}},
        {huge, {{trim_increase, as_value(INT32_MIN)}}},
        {-huge, {{trim_decrease, as_value(INT32_MAX)}}},
    };
    start();
    host.set_var(rudder_trim, 1.0);  // not used while the damper is on
    for (const auto& [ball, events] : cases) {
        EXPECT_EQ(updates_reading(ball_position, ball), events) << ball;
    }
}

// The rudder-trim value whose product with the degree factor is exactly
// `degrees`.
double radians_for_exactly(double degrees) {
    double radians = degrees / degrees_per_radian;
    for (int tries = 0; tries < 8 && radians * degrees_per_radian != degrees; ++tries) {
        radians = std::nextafter(radians, radians * degrees_per_radian < degrees ? 1.0 : -1.0);
    }
    return radians;
}

// While off, the damper walks the trim back into the band of +-0.1 degree
// with the last step it took (0 right after start-up).
TEST_F(Update, TrimCentringWhileOff) {
    const double at_bound = radians_for_exactly(0.1);
    ASSERT_EQ(at_bound * degrees_per_radian, 0.1);
    ASSERT_EQ(-at_bound * degrees_per_radian, -0.1);
    const double just_out = std::nextafter(at_bound, 1.0);

    start();
    press(yd_button);  // off before it ever stepped
    const std::pair<double, std::vector<sent_event>> right_after_start[] = {
        {0.5 / degrees_per_radian, {{trim_decrease, 0}}},
        // Not a finite number: the last number read, 0.5 degree, still out of the band.
        {std::numeric_limits<double>::quiet_NaN(), {{trim_decrease, 0}}},
        {-std::numeric_limits<double>::infinity(), {{trim_decrease, 0}}},
        {just_out, {{trim_decrease, 0}}},
        {at_bound, {}},
        {0.0, {}},
        {-at_bound, {}},
        {-just_out, {{trim_increase, 0}}},
    };
    for (const auto& [trim, events] : right_after_start) {
        EXPECT_EQ(updates_reading(rudder_trim, trim), events) << trim;
    }

    press(yd_button);  // on: one step of -3
    host.set_var(ball_position, 3.7);
    update();
    press(yd_button);
    host.set_var(ball_position, -8.0);  // not read while off
    for (const auto& [trim, event] : {std::pair{0.5, trim_decrease}, std::pair{-0.5, trim_increase}}) {
        EXPECT_EQ(updates_reading(rudder_trim, trim / degrees_per_radian, 2),
                  (std::vector<sent_event>{{event, as_value(-3)}, {event, as_value(-3)}}));
    }

    press(yd_button);  // on: a step of 0 sends nothing but is kept
    host.set_var(ball_position, 0.9);
    EXPECT_EQ(updates_reading(rudder_trim, 0.0), std::vector<sent_event>{});
    press(yd_button);
    EXPECT_EQ(updates_reading(rudder_trim, 0.5 / degrees_per_radian), (std::vector<sent_event>{{trim_decrease, 0}}));
}

struct turn_case {
    double bug, heading;
    std::vector<sent_event> events;
};

// In turn mode, a bug from 0 to 89 degrees right of the heading sends the
// right event and 1 to 89 left the left event, on every update.
TEST_F(Update, TurnMode) {
    const double huge = 1e12;
    const std::vector<sent_event> right = {{turn_right, 0}}, left = {{turn_left, 0}}, none = {};
    const turn_case cases[] = {
        {10, 350, right}, {350, 10, left},   {190, 10, none},   {0, 180, none},  {180, 0, none},
        {89, 0, right},   {90, 0, none},     {0, 89, left},     {0, 90, none},   {0, 0, right},
        {45.9, 45.2, right}, {359, 0, left}, {0, 359, right},   {270, 0, none},  {0, 271, right},
        {-huge, huge, none}, {huge, -huge, none}, {huge, huge, right},
        // Each is truncated before the subtraction: 0 - 1 and 90 - 0.
        {0.9, 1.2, left},    {90.5, 0.9, none},
    };
    start();
    host.set_var(ball_position, 0.0);
    update();
    forget();
    update();
    EXPECT_TRUE(sent().empty()) << "turn mode is off after start-up";
    press(trn_button);
    for (const turn_case& c : cases) {
        SCOPED_TRACE("bug " + std::to_string(c.bug) + ", heading " + std::to_string(c.heading));
        host.set_var(heading_bug, c.bug);
        host.set_var(heading, c.heading);
        forget();
        update();
        EXPECT_EQ(sent(), c.events);
    }
}

// All instances share one state: each update of each runs the whole work,
// the simulator's yaw damper first, then the trim step, then the turn.
TEST_F(Update, TwoInstancesRunTheUpdateTwice) {
    start();
    const int second = host.place("autopilot");
    press(trn_button);
    host.set_var(ball_position, -2.5);
    host.set_var(yaw_damper, 1.0);
    forget();
    host.update(panel);
    host.update(second);
    EXPECT_EQ(sent(), (std::vector<sent_event>{{yaw_damper_off, 0}, {trim_decrease, 2}, {turn_right, 0},
                                               {yaw_damper_off, 0}, {trim_decrease, 2}, {turn_right, 0}}));
}

}  // namespace
}  // namespace tavrin_test
