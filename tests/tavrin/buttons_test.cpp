// The push buttons, the ON-lamp click and the target adjusters, each pressed
// through its click area.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/tavrin/tavrin_test.h"

namespace tavrin_test {
namespace {

using Buttons = Tavrin;

using events = std::vector<sent_event>;
using reads = std::vector<std::string>;

struct toggle_button {
    point at;
    uint32_t token;
    uint32_t on_event, off_event;
};

// A toggle sends the off event for any non-zero state and drops hold mode;
// REV's off also drops approach hold, unread.
TEST_F(Buttons, PlainToggles) {
    const toggle_button buttons[] = {
        {on_button, master, master_on, master_off},
        {hdg_button, heading_hold, heading_on, heading_off},
        {nav_button, nav1_hold, nav1_on, nav1_off},
        {apr_button, approach_hold, approach_on, approach_off},
        {rev_button, back_course_hold, back_course_on, back_course_off},
        {lvl_button, wing_leveler, leveler_on, leveler_off},
    };
    const std::pair<double, bool> values[] = {{0.0, false}, {1.0, true}, {2.0, true}, {-1.0, true}, {0.7, false}};
    start();
    for (const toggle_button& button : buttons) {
        for (const auto& [value, on] : values) {
            SCOPED_TRACE("token " + std::to_string(button.token) + " = " + std::to_string(value));
            host.set_var(button.token, value);
            press(hld_button);  // hold mode on
            forget();
            EXPECT_EQ(press(button.at), 1);
            events expected = {{on ? button.off_event : button.on_event, 0}};
            if (on && button.token == back_course_hold) expected.push_back({approach_off, 0});
            EXPECT_EQ(sent(), expected);
            EXPECT_EQ(host.lookups(), reads{"var " + std::to_string(button.token)});
            redraw();
            EXPECT_FALSE(lit(hld_lamp));
            EXPECT_EQ(lit(lamp(&button - buttons)), on);  // buttons and lamps share their order
            host.set_var(button.token, 0.0);
        }
    }
}

// FD, YD and TRN read nothing; FD sends its one event, YD and TRN flip the
// panel's own modes; none of them touches hold mode.
TEST_F(Buttons, DirectorYawDamperAndTurn) {
    start();
    host.set_var(flight_director, 1.0);
    press(hld_button);
    forget();
    EXPECT_EQ(press(fd_button), 1);
    EXPECT_EQ(press(yd_button), 1);  // HLD had switched it off
    EXPECT_EQ(press(trn_button), 1);
    EXPECT_EQ(sent(), (events{{director_toggle, 0}}));
    EXPECT_TRUE(host.lookups().empty());
    redraw();
    EXPECT_TRUE(lit(hld_lamp));
    EXPECT_TRUE(lit(yd_lamp));
    EXPECT_TRUE(lit(trn_lamp));
}

struct alt_case {
    double altitude_hold_value, attitude_hold_value, leveler_value;
    events expected;
    reads looked_up;
};

// ALT toggles altitude hold; attitude hold reading exactly 1 gives way, and
// a wing leveler reading exactly 1 goes on again after it.
TEST_F(Buttons, AltitudeHold) {
    const reads with_leveler = {"var 108", "var 110", "var 104"}, without_leveler = {"var 108", "var 110"};
    const alt_case cases[] = {
        {0.0, 1.0, 1.0, {{altitude_hold_on, 0}, {attitude_off, 0}, {leveler_on, 0}}, with_leveler},
        {1.0, 1.0, 0.0, {{altitude_hold_off, 0}, {attitude_off, 0}}, with_leveler},
        {0.0, 1.0, 2.0, {{altitude_hold_on, 0}, {attitude_off, 0}}, with_leveler},
        {0.7, 0.0, 1.0, {{altitude_hold_on, 0}}, without_leveler},
        {2.0, 2.0, 1.0, {{altitude_hold_off, 0}}, without_leveler},
    };
    start();
    press(hld_button);  // hold mode on: ALT drops it
    for (const alt_case& c : cases) {
        SCOPED_TRACE(c.altitude_hold_value);
        host.set_var(altitude_hold, c.altitude_hold_value);
        host.set_var(attitude_hold, c.attitude_hold_value);
        host.set_var(wing_leveler, c.leveler_value);
        forget();
        EXPECT_EQ(press(alt_button), 1);
        EXPECT_EQ(sent(), c.expected);
        EXPECT_EQ(host.lookups(), c.looked_up);
        // The lamps show what ALT read, before its events take effect.
        redraw();
        EXPECT_FALSE(lit(hld_lamp));
        EXPECT_EQ(lit(alt_lamp), std::trunc(c.altitude_hold_value) != 0);
        EXPECT_EQ(lit(att_lamp), std::trunc(c.attitude_hold_value) != 0);
        if (c.looked_up == with_leveler) {
            EXPECT_EQ(lit(lvl_lamp), std::trunc(c.leveler_value) != 0);
        }
    }
}

struct engage_case {
    double heading, nav1, approach, back_course, leveler;
    events restored;
};

// Engaging attitude hold re-sends the lateral modes that read exactly 1,
// and switches the wing leveler off when it read 0.
TEST_F(Buttons, AttitudeHoldEngage) {
    const events engage = {{event_10238, 0}, {event_10419, 0}, {attitude_on, 0}};
    const engage_case cases[] = {
        {1, 0, 0, 0, 1, {{heading_on, 0}}},
        {0, 0, 0, 0, 0, {{leveler_off, 0}}},
        {1, 1, 1, 1, 1, {{heading_on, 0}, {nav1_on, 0}, {approach_on, 0}, {back_course_on, 0}}},
        {2, 0.7, 1, 2, 2, {{approach_on, 0}}},
        {0, 1, 0, 1, 0.7, {{nav1_on, 0}, {back_course_on, 0}, {leveler_off, 0}}},
    };
    start();
    press(hld_button);  // hold mode on: ATT drops it
    host.set_var(altitude_hold, 1.0);  // read, never tested, but stored
    for (const engage_case& c : cases) {
        SCOPED_TRACE(c.heading);
        host.set_var(heading_hold, c.heading);
        host.set_var(nav1_hold, c.nav1);
        host.set_var(approach_hold, c.approach);
        host.set_var(back_course_hold, c.back_course);
        host.set_var(wing_leveler, c.leveler);
        host.set_var(attitude_hold, 0.7);
        forget();
        EXPECT_EQ(press(att_button), 1);
        events expected = engage;
        expected.insert(expected.end(), c.restored.begin(), c.restored.end());
        EXPECT_EQ(sent(), expected);
        EXPECT_EQ(host.lookups(),
                  (reads{"var 110", "var 106", "var 105", "var 112", "var 113", "var 104", "var 108"}));
        redraw();
        EXPECT_FALSE(lit(hld_lamp));
        EXPECT_TRUE(lit(alt_lamp));
    }
}

// Disengaging goes by the snapshot of the last update (or button read), not
// by a fresh read of altitude hold and the wing leveler.
TEST_F(Buttons, AttitudeHoldDisengageUsesTheSnapshot) {
    struct disengage_case {
        double snapshot_altitude_hold, snapshot_leveler, attitude;
        events expected;
    };
    const disengage_case cases[] = {
        {0, 0, 1, {{attitude_off, 0}, {altitude_hold_off, 0}}},
        {1, 1, 1, {{attitude_off, 0}, {leveler_on, 0}}},
        {0, 1, 1, {{attitude_off, 0}, {altitude_hold_off, 0}, {leveler_on, 0}}},
        {0.7, 2, 2, {{attitude_off, 0}, {altitude_hold_off, 0}}},
        {1, 1, -1, {{attitude_off, 0}, {leveler_on, 0}}},
        {2, 0, 1, {{attitude_off, 0}}},  // altitude hold is dropped only when it is 0, not when it is not 1
    };
    start();
    for (const disengage_case& c : cases) {
        press(hld_button);  // hold mode on: disengaging drops it as engaging does
        host.set_var(altitude_hold, c.snapshot_altitude_hold);
        host.set_var(wing_leveler, c.snapshot_leveler);
        update();
        ASSERT_TRUE(lit(hld_lamp));
        host.set_var(altitude_hold, 1.0 - c.snapshot_altitude_hold);  // unseen until the next update
        host.set_var(wing_leveler, 1.0 - c.snapshot_leveler);
        host.set_var(attitude_hold, c.attitude);
        forget();
        EXPECT_EQ(press(att_button), 1);
        EXPECT_EQ(sent(), c.expected);
        EXPECT_EQ(host.lookups(), reads{"var 110"});
        redraw();
        EXPECT_TRUE(lit(att_lamp));  // the attitude hold it read
        EXPECT_FALSE(lit(hld_lamp));
    }

    // A button's read stands in the snapshot as well: LVL read the wing
    // leveler on, so ATT switches it on again with no update between.
    host.set_var(altitude_hold, 1.0);
    host.set_var(wing_leveler, 0.0);
    update();
    host.set_var(wing_leveler, 1.0);
    press(lvl_button);
    host.set_var(wing_leveler, 0.0);
    host.set_var(attitude_hold, 1.0);
    forget();
    press(att_button);
    EXPECT_EQ(sent(), (events{{attitude_off, 0}, {leveler_on, 0}}));
}

// HLD disengages what reads exactly 1, row by row; when engaging it holds
// the current altitude wings level.
TEST_F(Buttons, HoldAtARealAltitude) {
    start();
    host.set_var(master, 1.0);
    host.set_var(heading_hold, 1.0);
    host.set_var(altitude_hold, 1.0);
    host.set_var(nav1_hold, 2.0);        // on, but not exactly 1
    host.set_var(flight_director, 0.7);  // off
    host.set_var(back_course_hold, 1.0); // neither read nor changed
    host.set_var(altitude, 5280.9);
    EXPECT_EQ(press(hld_button), 1);
    EXPECT_EQ(sent(), (events{{master_off, 0}, {heading_off, 0}, {altitude_hold_off, 0}, {master_on, 0},
                              {altitude_target_set, 5280}, {altitude_hold_on, 0}, {leveler_on, 0}}));
    EXPECT_EQ(host.lookups(), (reads{"var 103", "var 106", "var 105", "var 112", "var 104", "var 108", "var 110",
                                     "expr " + gps_expression, "var 792", "var 74"}));
    redraw();
    EXPECT_TRUE(lit(hld_lamp));
    EXPECT_FALSE(lit(yd_lamp));
    // The modes HLD read stand in the snapshot.
    for (const lamp read_on : {on_lamp, hdg_lamp, nav_lamp, alt_lamp}) EXPECT_TRUE(lit(read_on)) << read_on;

    // The simulator now holds: master, wing leveler and altitude hold on.
    host.set_var(heading_hold, 0.0);
    host.set_var(wing_leveler, 1.0);
    press(yd_button);  // on again: the disengaging press stops it too
    forget();
    press(hld_button);
    EXPECT_EQ(sent(), (events{{master_off, 0}, {leveler_off, 0}, {altitude_hold_off, 0}}));
    redraw();
    EXPECT_FALSE(lit(hld_lamp));
    EXPECT_FALSE(lit(yd_lamp));

    forget();
    press(alt_up_area);
    EXPECT_EQ(sent(), (events{{altitude_target_set, 5380}}));

    // An altitude that is not a finite number counts as the last number
    // read: the hold is at 5280 ft, not at 0 nor at two billion feet.
    for (const double not_finite : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(not_finite);
        host.set_var(altitude, not_finite);
        forget();
        press(hld_button);
        const events engaged = sent();
        EXPECT_NE(std::find(engaged.begin(), engaged.end(), sent_event{altitude_target_set, 5280}), engaged.end());
        press(hld_button);  // off again for the next row
    }
}

// The GPS row toggles only for exactly 1, and a host that writes nothing
// leaves 0; the flight director is toggled off only when it reads 1.
TEST_F(Buttons, HoldTogglesGpsAndDirectorOnlyWhenExactlyOne) {
    start();
    const std::pair<double, events> gps_cases[] = {
        {1.0, {{gps_toggle, 0}}}, {1.9, {{gps_toggle, 0}}}, {2.0, {}}, {0.7, {}}};
    for (const auto& [value, expected] : gps_cases) {
        host.set_expression(gps_expression, value);
        forget();
        press(hld_button);  // alternately engages and disengages
        events gps_only;
        for (const sent_event& e : sent()) {
            if (e.first == gps_toggle) gps_only.push_back(e);
        }
        EXPECT_EQ(gps_only, expected) << value;
    }
    host.set_expressions_silent(true);  // hold mode is 0 again: this press engages
    host.set_var(flight_director, 1.0);
    forget();
    press(hld_button);
    EXPECT_EQ(sent(), (events{{director_toggle, 0}, {master_on, 0}, {altitude_target_set, 0}, {altitude_hold_on, 0},
                              {leveler_on, 0}}));
}

// Below sea level the target follows the altitude; a step down from it
// clamps at 0, a step up adds 100.
TEST_F(Buttons, HoldBelowSeaLevelThenAdjust) {
    host.set_var(altitude, -20.6);
    for (const auto& [area, target] : {std::pair{alt_down_area, 0}, std::pair{alt_up_area, 80}}) {
        start();
        press(hld_button);
        EXPECT_EQ(sent().at(1), (sent_event{altitude_target_set, as_value(-20)}));
        forget();
        EXPECT_EQ(press(area), 0);
        EXPECT_EQ(sent(), (events{{altitude_target_set, as_value(target)}}));
        host.unload();
    }
}

// The TRN mode outlives HLD, which does not touch it.
TEST_F(Buttons, HoldLeavesTurnMode) {
    start();
    press(trn_button);
    press(hld_button);
    forget();
    update();
    EXPECT_EQ(sent(), (events{{turn_right, 0}}));
}

TEST_F(Buttons, OnLampClick) {
    const std::pair<double, events> cases[] = {
        {0.0, {{event_100aa, 0}}}, {0.7, {{event_100aa, 0}}}, {1.0, {}}, {2.0, {}}};
    start();
    press(hld_button);
    for (const auto& [value, expected] : cases) {
        host.set_var(master, value);
        forget();
        EXPECT_EQ(press(on_lamp_area), 1);
        EXPECT_EQ(sent(), expected) << value;
        EXPECT_EQ(host.lookups(), reads{"var 103"});
        redraw();
        EXPECT_EQ(lit(on_lamp), value >= 1.0);
        EXPECT_TRUE(lit(hld_lamp));
    }
}

struct step_case {
    bool up_half;
    uint32_t flags;
    int32_t step;
};

// Each half steps its own way on a click and tests only the one wheel bit
// that turns it around.
const step_case step_cases[] = {
    {true, click, 100},          {true, wheel_up, 100},
    {true, wheel_down, -100},    {true, wheel_up | wheel_down, -100},
    {false, click, -100},        {false, wheel_up, 100},
    {false, wheel_down, -100},   {false, wheel_up | wheel_down, 100},
};

std::string describe(const step_case& c) {
    return std::string(c.up_half ? "up half" : "down half") + ", flags " + std::to_string(c.flags);
}

// The altitude adjusters step the panel's own target and look nothing up.
TEST_F(Buttons, AltitudeAdjusterSteps) {
    host.set_var(altitude, 1000.0);
    host.set_var(altitude_target, 7000.0);  // the simulator's own: not the base
    start();
    press(hld_button);
    int32_t target = 1000;
    for (const step_case& c : step_cases) {
        SCOPED_TRACE(describe(c));
        forget();
        EXPECT_EQ(press(c.up_half ? alt_up_area : alt_down_area, c.flags), 0);
        target += c.step;
        EXPECT_EQ(sent(), (events{{altitude_target_set, as_value(target)}}));
        EXPECT_TRUE(host.lookups().empty());
    }
    redraw();
    EXPECT_TRUE(lit(hld_lamp));  // the adjusters leave hold mode
}

// The vertical-speed adjusters step from the simulator's target as read,
// which the VS line shows at once.
TEST_F(Buttons, VerticalSpeedAdjusterSteps) {
    start();
    update();
    press(hld_button);  // hold mode on: the adjusters leave it
    host.set_var(vertical_speed_target, -250.8);
    for (const step_case& c : step_cases) {
        SCOPED_TRACE(describe(c));
        forget();
        EXPECT_EQ(press(c.up_half ? vs_up_area : vs_down_area, c.flags), 0);
        EXPECT_EQ(sent(), (events{{vs_target_set, as_value(-250 + c.step)}}));
        EXPECT_EQ(host.lookups(), reads{"var 120"});
    }
    redraw();
    EXPECT_EQ(line(vs_line_index), "VS  00000 -0250");
    EXPECT_EQ(host.element(panel, vs_line_index).result, -250.8);
    EXPECT_TRUE(lit(hld_lamp));
}

struct limit_case {
    const char* name;
    bool hold_first;            // HLD engages at hold_altitude first
    double hold_altitude;
    std::vector<bool> presses;  // true: up half
    std::vector<int64_t> targets;
};

// The altitude target never goes below 0 on a step down and saturates at
// the 32-bit limits, so no overflow slips past the clamp.
TEST_F(Buttons, AltitudeTargetLimits) {
    const limit_case cases[] = {
        {"before any HLD", false, 0.0, {true, false, false, false}, {100, 0, 0, 0}},
        {"from 30", true, 30.5, {false, true}, {0, 100}},
        {"from 30 up", true, 30.5, {true}, {130}},
        {"top", true, 1e12, {true, false, true}, {INT32_MAX, INT32_MAX - 100, INT32_MAX}},
        {"bottom down", true, -1e12, {false}, {0}},
        {"bottom up", true, -1e12, {true, true}, {int64_t{INT32_MIN} + 100, int64_t{INT32_MIN} + 200}},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.name);
        host.set_var(altitude, c.hold_altitude);
        start();
        if (c.hold_first) press(hld_button);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            forget();
            press(c.presses[i] ? alt_up_area : alt_down_area);
            EXPECT_EQ(sent(), (events{{altitude_target_set, as_value(c.targets[i])}})) << "press " << i;
        }
        host.unload();
    }
}

// The vertical-speed target has no limit of its own; only the 32-bit range
// bounds the value sent.
TEST_F(Buttons, VerticalSpeedTargetLimits) {
    const std::pair<double, std::pair<int64_t, int64_t>> cases[] = {
        {-10000.0, {-9900, -10100}},
        {1e12, {INT32_MAX, int64_t{INT32_MAX} - 100}},
        {-1e12, {int64_t{INT32_MIN} + 100, INT32_MIN}},
        {2147483600.0, {INT32_MAX, 2147483500}},
        {1500.0, {1600, 1400}},
        // Not a finite number: the last number read, 1500 from the row before.
        {std::numeric_limits<double>::quiet_NaN(), {1600, 1400}},
        {std::numeric_limits<double>::infinity(), {1600, 1400}},
        {-std::numeric_limits<double>::infinity(), {1600, 1400}},
    };
    start();
    for (const auto& [target, sent_targets] : cases) {
        SCOPED_TRACE(target);
        host.set_var(vertical_speed_target, target);
        forget();
        press(vs_up_area);
        press(vs_down_area);
        EXPECT_EQ(sent(), (events{{vs_target_set, as_value(sent_targets.first)},
                                  {vs_target_set, as_value(sent_targets.second)}}));
    }
}

}  // namespace
}  // namespace tavrin_test
