// The climb controller driven through the stand-in host: records as the host
// reads them, engage and disengage, the airspeed loop, steppers, readouts.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/gauge_test.h"

namespace {

using gauge_test::pointer_at;
using gauge_test::s32_at;
using gauge_test::u32_at;
using panel_host::key_event;

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The host evaluates these by their text. SetUp gives them 100 mph and false before placing, so
// engage and the loop start from known readings.
constexpr char ias_expression[] = "(A:AIRSPEED INDICATED, mph)";
constexpr char gps_expression[] = "(A:GPS DRIVES NAV1:1, bool)";

// The stepper areas' flags 0x20006000 are click | wheel_up | wheel_down, while the engage and
// disengage areas take only click.
constexpr uint32_t click = 0x20000000;
constexpr uint32_t wheel_up = 0x4000;
constexpr uint32_t wheel_down = 0x2000;

// Colours are in COLORREF order, with red in the low byte.
constexpr uint32_t red = 0x0000FF;
constexpr uint32_t green = 0x00FF00;

// This event carries the vertical-speed target. It is also the fourth event of engage_sequence,
// which sends the climb rate with it.
constexpr uint32_t vertical_speed_target_set = 0x101F4;

// Element indices, depth first.
enum readout : size_t { vs_readout = 1, ias_readout, target_readout, rate_readout };

struct point {
    int32_t x, y;
};
// The points sit on area edges. The target halves cover x 3–25 and 27–49, so target_left is a left
// edge and target_right a bottom-right corner; rate_left is the left half's last column and
// rate_right the right half's bottom row.
constexpr point engage_box{10, 8};
constexpr point disengage_box{45, 30};
constexpr point target_left{3, 40};
constexpr point target_right{49, 48};
constexpr point rate_left{25, 56};
constexpr point rate_right{27, 64};

// This builds the entry that the host records for a trigger_key_event call, with value 0 unless
// one is given.
key_event key(uint32_t id, uint32_t value = 0) { return {"trigger_key_event", id, value}; }

// What engage sends after dropping modes, with the default climb rate.
const std::vector<key_event> engage_sequence = {
    key(0x10100), key(0x1024C, 99000), key(0x10110), key(0x101F4, 1000), key(0x10111),
};

// The mode states engage reads, in its order, with the event each drops.
struct mode_row {
    // Token 0 marks the row whose state is the GPS expression, which set_modes writes through
    // set_expression instead of set_var.
    uint32_t token;  // 0: the GPS expression
    uint32_t event;
};
// The table order is the order engage reads the states and sends the drop events, as
// EngageDropsExactlyTheModesThatReadOne checks.
constexpr mode_row mode_rows[] = {
    {103, 0x100FF}, {106, 0x10117}, {105, 0x1011B}, {112, 0x10116}, {104, 0x10119},
    {108, 0x10118}, {110, 0x10114}, {0, 0x10347},   {792, 0x102F0}, {114, 0x10216},
};

class ClimbTest : public gauge_test::GaugeTest {
protected:
    // The base SetUp must run first so that the host is ready before the expressions are set and
    // the gauge is placed.
    void SetUp() override {
        GaugeTest::SetUp();
        host.set_expression(ias_expression, 100.0);
        host.set_expression(gps_expression, 0.0);
        gauge = load_and_place("oskel", "climb");
    }

    // The host's result is 1 for engage and disengage, 0 for a stepper area, and -1 where no area
    // takes the event.
    int64_t act(point at, uint32_t flags = click) { return host.mouse(gauge, at.x, at.y, flags); }

    // This gives all ten mode states the same value at once.
    void set_modes(double state) {
        for (const mode_row& row : mode_rows) {
            if (row.token) host.set_var(row.token, state);
            else host.set_expression(gps_expression, state);
        }
    }

    // Engages with no mode on and forgets what that sent.
    void engage() {
        // Clearing the events and lookups that engage produced leaves only what the test itself
        // provokes.
        act(engage_box);
        host.clear_key_events();
        host.clear_lookups();
    }

    // The values of the vertical-speed targets sent so far, as signed numbers.
    std::vector<int32_t> vs_targets() const {
        std::vector<int32_t> values;
        for (const key_event& event : host.key_events()) {
            // Any other event sent while holding fails here.
            EXPECT_EQ(event.id, vertical_speed_target_set);
            // The host keeps values as uint32_t; the cast turns 0xFFFFF060 back into -4000.
            values.push_back(static_cast<int32_t>(event.value));
        }
        return values;
    }

    // The first vertical-speed target after engaging at this airspeed.
    int32_t first_command_at(double airspeed) {
        host.set_expression(ias_expression, airspeed);
        engage();
        // The 250th update after engage is the first on which the loop sends a target.
        host.update(gauge, 250);
        const std::vector<int32_t> targets = vs_targets();
        // INT32_MIN stands out in a failure message whenever the update sent no target or more
        // than one.
        return targets.size() == 1 ? targets[0] : INT32_MIN;
    }

    std::string text(size_t index) const { return host.element(gauge, index).text; }
    std::vector<uint32_t> colours() const {
        std::vector<uint32_t> seen;
        for (size_t i = vs_readout; i <= rate_readout; ++i) seen.push_back(host.element(gauge, i).text_colour);
        return seen;
    }

    // This holds -1 until SetUp places the gauge.
    int gauge = -1;
};

// ---------------------------------------------------------------- records

TEST_F(ClimbTest, RecordsAreLaidOutAsTheHostReadsThem) {
    const unsigned char* linkage = host.linkage();
    // The linkage is checked field by field at the offsets the host reads, and offsets 0x04 and
    // 0x0C must hold the same pointer.
    EXPECT_EQ(u32_at(linkage, 0x00), 0x13u);
    EXPECT_NE(pointer_at(linkage, 0x04), nullptr);
    EXPECT_EQ(pointer_at(linkage, 0x04), pointer_at(linkage, 0x0C));
    EXPECT_EQ(u32_at(linkage, 0x1C), 0x900u);
    EXPECT_EQ(pointer_at(linkage, 0x28), nullptr);

    const unsigned char* header = host.gauge_header("climb");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(u32_at(header, 0x00), 0x320u);
    EXPECT_EQ(u32_at(header, 0x54), 100u);
    EXPECT_EQ(u32_at(header, 0x58), 0u);
    EXPECT_NE(pointer_at(header, 0x8C), nullptr);

    // A chain: face, then the four readouts, each the only child of the one before.
    host.update(gauge);
    const auto& elements = host.elements(gauge);
    ASSERT_EQ(elements.size(), 5u);
    const unsigned char* face = elements[0].record;
    EXPECT_EQ(elements[0].kind, 0u);
    EXPECT_EQ(elements[0].resource_id, 4096);
    EXPECT_EQ(u32_at(face, 0x40), 0x1u);
    const unsigned char* failures = pointer_at(face, 0x38);
    ASSERT_NE(failures, nullptr);
    EXPECT_EQ(u32_at(failures, 0), 8u);
    EXPECT_EQ(u32_at(failures, 4), 0u);
    EXPECT_EQ(u32_at(failures, 8), 0u);
    EXPECT_EQ(u32_at(failures, 12), 0u);
    // Each record points back to the header at 0x20. At 0x30 it holds a child list whose first
    // pointer is the next element and whose pointer at offset 8 is null, ending the list.
    for (size_t i = 0; i < elements.size(); ++i) {
        const unsigned char* children = pointer_at(elements[i].record, 0x30);
        EXPECT_EQ(pointer_at(elements[i].record, 0x20), header) << i;
        if (i + 1 < elements.size()) {
            ASSERT_NE(children, nullptr) << i;
            EXPECT_EQ(pointer_at(children, 0), elements[i + 1].record) << i;
            EXPECT_EQ(pointer_at(children, 8), nullptr) << i;
        } else {
            EXPECT_EQ(children, nullptr);
        }
    }
    // The readouts are 16 pixels apart from y 4, one pixel below the tops of the mouse areas at 3,
    // 19, 35 and 51.
    const int32_t readout_y[] = {4, 20, 36, 52};
    for (size_t i = vs_readout; i <= rate_readout; ++i) {
        const unsigned char* record = elements[i].record;
        EXPECT_EQ(elements[i].kind, 2u);
        EXPECT_EQ(elements[i].resource_id, -1);
        EXPECT_EQ(elements[i].x, 4);
        EXPECT_EQ(elements[i].y, readout_y[i - 1]);
        EXPECT_EQ(pointer_at(record, 0x38), nullptr);
        EXPECT_EQ(u32_at(record, 0x40), 0x6u);
        // All four readouts share these fields except 0x4C, which holds 1 only on the
        // vertical-speed readout.
        EXPECT_EQ(u32_at(record, 0x4C), i == vs_readout ? 1u : 0u);
        EXPECT_EQ(u32_at(record, 0x6C), 0u);
        EXPECT_EQ(u32_at(record, 0x8C), 0u);
        EXPECT_EQ(u32_at(record, 0xF4), 44u);
        EXPECT_EQ(u32_at(record, 0xF8), 11u);
        EXPECT_EQ(u32_at(record, 0x110), 0u);
        EXPECT_EQ(u32_at(record, 0x114), 0x5C5C5Cu);
        EXPECT_STREQ(reinterpret_cast<const char*>(record + 0x150), "Courier New");
        EXPECT_EQ(u32_at(record, 0x170), 400u);
        EXPECT_EQ(u32_at(record, 0x174), 1u);
        EXPECT_EQ(u32_at(record, 0x178), 0x25u);
        // A capacity of 5 is why wider numbers show as "#####" in later tests.
        EXPECT_EQ(elements[i].capacity, 5u);
    }

    struct mouse_row {
        uint32_t kind;
        int32_t x, y, width, height, cursor;
        uint32_t flags;
    };
    // The kind-2 rows are the six areas: engage, disengage, then the left and right halves of the
    // target and rate steppers. Each half is 23 wide, so x 26 belongs to neither half. Left halves
    // have cursor 2 and right halves cursor 1.
    const mouse_row mouse_rows[] = {
        {1, 0, 0, 0, 0, -1, 0},
        {2, 3, 3, 46, 14, 5, 0x20000000},
        {2, 3, 19, 46, 14, 5, 0x20000000},
        {2, 3, 35, 23, 14, 2, 0x20006000},
        {2, 27, 35, 23, 14, 1, 0x20006000},
        {2, 3, 51, 23, 14, 2, 0x20006000},
        {2, 27, 51, 23, 14, 1, 0x20006000},
        {3, 0, 0, 0, 0, -1, 0},
        {0, 0, 0, 0, 0, -1, 0},
    };
    const unsigned char* table = pointer_at(header, 0x84);
    ASSERT_NE(table, nullptr);
    for (size_t i = 0; i < std::size(mouse_rows); ++i) {
        const unsigned char* area = table + i * 0x34;
        const mouse_row& row = mouse_rows[i];
        EXPECT_EQ(u32_at(area, 0x00), row.kind) << i;
        EXPECT_EQ(s32_at(area, 0x04), row.x) << i;
        EXPECT_EQ(s32_at(area, 0x08), row.y) << i;
        EXPECT_EQ(s32_at(area, 0x0C), row.width) << i;
        EXPECT_EQ(s32_at(area, 0x10), row.height) << i;
        EXPECT_EQ(s32_at(area, 0x14), row.cursor) << i;
        EXPECT_EQ(u32_at(area, 0x18), 0u) << i;
        EXPECT_EQ(u32_at(area, 0x1C), row.flags) << i;
        // Only the area rows carry a pointer at 0x24.
        EXPECT_EQ(pointer_at(area, 0x24) != nullptr, row.kind == 2) << i;
    }

    const auto face_bitmap = gauge_test::module_bitmap("oskel", 4096);
    ASSERT_TRUE(face_bitmap.has_value());
    EXPECT_EQ(face_bitmap->width, 74);
    EXPECT_EQ(face_bitmap->height, 68);
    EXPECT_EQ(face_bitmap->bits_per_pixel, 24);
}

// ---------------------------------------------------------------- engage

TEST_F(ClimbTest, EngageDropsExactlyTheModesThatReadOne) {
    struct state_case {
        double state;
        bool dropped;
        bool host_silent = false;  // the calculator code writes nothing
    };
    // A state that is not a finite number, or an expression the host leaves
    // out, counts as the last number read: here 1.999 for the GPS expression.
    const state_case cases[] = {
        {0.0, false}, {0.5, false}, {1.0, true},       {1.999, true},  {0.0, true, true}, {nan_value, true},
        {2.0, false}, {-1.0, false}, {nan_value, false}, {1e300, false}, {-infinity, false}, {1.0, true},
        {infinity, true},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.state);
        set_modes(c.state);
        // Silence mutes only expressions, so the variables must read 1 for all ten modes to drop.
        if (c.host_silent) {
            for (const mode_row& row : mode_rows) {
                if (row.token) host.set_var(row.token, 1.0);
            }
        }
        host.set_expressions_silent(c.host_silent);
        host.clear_key_events();
        host.clear_lookups();
        EXPECT_EQ(act(engage_box), 1);
        host.set_expressions_silent(false);

        std::vector<key_event> expected;
        // All ten modes are dropped or none is. The drop events come in table order, before the
        // engage sequence.
        if (c.dropped) {
            for (const mode_row& row : mode_rows) expected.push_back(key(row.event));
        }
        expected.insert(expected.end(), engage_sequence.begin(), engage_sequence.end());
        EXPECT_EQ(host.key_events(), expected);
    }

    // Each state is read fresh, in table order, just before it is tested.
    const std::vector<std::string> reads = {
        "var 103", "var 106", "var 105", "var 112", "var 104", "var 108",
        "var 110", std::string("expr ") + gps_expression, "var 792", "var 114",
    };
    // Lookups are cleared in each case, so this is the last case's reads: ten, in table order.
    EXPECT_EQ(host.lookups(), reads);
}

TEST_F(ClimbTest, EngageDropsEachModeOnItsOwn) {
    // A single mode on yields its own drop event first and exactly one event more than
    // engage_sequence.
    for (const mode_row& on : mode_rows) {
        set_modes(0.0);
        if (on.token) host.set_var(on.token, 1.0);
        else host.set_expression(gps_expression, 1.0);
        host.clear_key_events();
        act(engage_box);
        ASSERT_FALSE(host.key_events().empty());
        EXPECT_EQ(host.key_events().front(), key(on.event));
        EXPECT_EQ(host.key_events().size(), engage_sequence.size() + 1);
    }
}

TEST_F(ClimbTest, ZeroClimbRateCommandsLevelFlight) {
    // Ten left clicks lower the climb rate from 1000 in steps of 100 to 0.
    for (int i = 0; i < 10; ++i) act(rate_left);
    host.set_expression(ias_expression, 180.0);  // far above the target
    host.clear_key_events();
    act(engage_box);
    // Index 3 of the engage events is the target event, which here carries rate 0.
    EXPECT_EQ(host.key_events()[3], key(0x101F4, 0));
    host.clear_key_events();
    // Updates 250, 251 and 252 each send a target. With a limit of 4 × 0, each is 0 however fast
    // the aircraft is.
    host.update(gauge, 252);
    EXPECT_EQ(vs_targets(), (std::vector<int32_t>{0, 0, 0}));
}

// ---------------------------------------------------------------- loop

TEST_F(ClimbTest, LoopWaitsTwoHundredFiftyUpdatesThenCommandsEveryUpdate) {
    host.set_expression(ias_expression, 110.0);
    engage();
    // After 249 updates nothing has been sent yet.
    host.update(gauge, 249);
    EXPECT_TRUE(host.key_events().empty());
    // Only the measurements run meanwhile.
    ASSERT_EQ(host.lookups().size(), 2u * 249);
    EXPECT_EQ(host.lookups()[0], "var 65");
    EXPECT_EQ(host.lookups()[1], std::string("expr ") + ias_expression);

    // A steady 10 mph above the target: the error sum adds 100 ft/min for
    // every 100 updates of it.
    host.update(gauge, 1 + 199);
    // The targets start at the 250th update. With 10 mph over, the first is 1000; the first rise
    // to 1100 comes by index 50 and the next, to 1200, by index 150.
    const std::vector<int32_t> targets = vs_targets();
    ASSERT_EQ(targets.size(), 200u);
    EXPECT_EQ(targets[0], 1000);
    EXPECT_EQ(targets[48], 1000);
    EXPECT_EQ(targets[50], 1100);
    EXPECT_EQ(targets[148], 1100);
    EXPECT_EQ(targets[150], 1200);

    // Engaging again starts the wait and the error sum afresh.
    engage();
    // After engaging again, 250 updates send a single target of 1000, so both the wait and the sum
    // restarted.
    host.update(gauge, 250);
    EXPECT_EQ(vs_targets(), std::vector<int32_t>{1000});
}

TEST_F(ClimbTest, CorrectionRoundsHalfUpAndTruncatesTowardZero) {
    struct rounding_case {
        double airspeed;  // target 100 mph
        int32_t command;
    };
    // Commands come in steps of 100 ft/min. The cases pin where each step falls around the 100 mph
    // target: 100.5 already gives 100, while 98.8 still gives 0 and 98.4 gives -100.
    const rounding_case cases[] = {
        {100.5, 100}, {100.4, 0}, {98.8, 0}, {98.4, -100}, {100.0, 0}, {112.2, 1200}, {88.0, -1100},
    };
    for (const rounding_case& c : cases) {
        SCOPED_TRACE(c.airspeed);
        EXPECT_EQ(first_command_at(c.airspeed), c.command);
    }
}

TEST_F(ClimbTest, CommandStaysWithinFourTimesTheClimbRate) {
    struct clamp_case {
        double airspeed;
        int32_t command;
    };
    // At the default rate of 1000 the limit is ±4000, and even 1e300 stops there.
    const clamp_case cases[] = {
        {200.0, 4000}, {0.0, -4000}, {1e300, 4000}, {-1e300, -4000},
    };
    for (const clamp_case& c : cases) {
        SCOPED_TRACE(c.airspeed);
        EXPECT_EQ(first_command_at(c.airspeed), c.command);
    }

    // The limit is taken at engage from the climb rate then set.
    for (int i = 0; i < 5; ++i) act(rate_left);
    EXPECT_EQ(first_command_at(200.0), 2000);
    EXPECT_EQ(first_command_at(0.0), -2000);
}

// While holding at 101 mph, one update on which the airspeed is missing or
// not a finite number counts as the last number: the loop sends 100
// throughout and the smoothed airspeed carries on growing from where it was.
// (An infinity summed into the loop would hold it at one end for good.)
TEST_F(ClimbTest, AirspeedMissingOrNotANumberKeepsTheLastNumber) {
    struct gap_case {
        const char* name;
        bool host_silent;
        double airspeed;
    };
    const gap_case cases[] = {
        {"host silent", true, 0.0},
        {"not a number", false, nan_value},
        {"negative not a number", false, -nan_value},
        {"infinite", false, infinity},
        {"negative infinite", false, -infinity},
    };
    for (const gap_case& c : cases) {
        SCOPED_TRACE(c.name);
        host.set_expression(ias_expression, 101.0);
        engage();
        host.update(gauge, 250);
        // The shown airspeed is the smoothed value, still rising toward 101.
        const int shown_before = std::stoi(text(ias_readout));
        EXPECT_GT(shown_before, 0);

        host.set_expression(ias_expression, c.airspeed);
        host.set_expressions_silent(c.host_silent);
        host.update(gauge);
        host.set_expressions_silent(false);
        // The shown value keeps rising, because the gap update feeds the filter 101 again.
        EXPECT_GE(std::stoi(text(ias_readout)), shown_before);
        // The returned raw result is the last number read, 101.
        EXPECT_EQ(host.element(gauge, ias_readout).result, 101.0);

        host.set_expression(ias_expression, 101.0);
        host.update(gauge, 2);
        // The four targets are from the 250th update, the gap update and two more, each from a 1
        // mph error.
        EXPECT_EQ(vs_targets(), (std::vector<int32_t>{100, 100, 100, 100}));
        EXPECT_EQ(host.element(gauge, ias_readout).text_colour, green);
    }
}

TEST_F(ClimbTest, TargetAirspeedChangeActsOnTheNextUpdate) {
    // At 105 mph the first target is 500. Two right clicks raise the target airspeed to 102, and
    // the very next update sends 300.
    host.set_expression(ias_expression, 105.0);
    engage();
    host.update(gauge, 250);
    act(target_right);
    act(target_right);
    host.update(gauge);
    // error sum 5 + 3, error 3: 3.508 rounds to 3.
    EXPECT_EQ(vs_targets(), (std::vector<int32_t>{500, 300}));
}

// The limit stays the one taken at engage (4 x 1000) after the climb rate
// drops to 500 mid-climb; nothing is sent for the new rate either.
TEST_F(ClimbTest, ClimbRateChangeActsAtTheNextEngageOnly) {
    host.set_expression(ias_expression, 200.0);
    engage();
    for (int i = 0; i < 5; ++i) act(rate_left);
    EXPECT_TRUE(host.key_events().empty());
    // Updates 250 to 260 send 11 targets, all at the old limit of 4000.
    host.update(gauge, 260);
    EXPECT_EQ(vs_targets(), std::vector<int32_t>(11, 4000));
}

// ---------------------------------------------------------------- disengage

TEST_F(ClimbTest, DisengageLevelsOffAtTheTruncatedAltitude) {
    struct altitude_case {
        double altitude;
        uint32_t target;
    };
    // 0xFFFFFFEC is -20 as a uint32. The three cases after -20.6 carry -20.6 forward as the last
    // number read, and 1e12 saturates to INT32_MAX.
    const altitude_case cases[] = {
        {5280.9, 5280},
        {-20.6, 0xFFFFFFECu},  // -20
        {nan_value, 0xFFFFFFECu},  // not a finite number: the last number read
        {infinity, 0xFFFFFFECu},
        {-infinity, 0xFFFFFFECu},
        {1e12, 0x7FFFFFFFu},  // a real reading beyond 32 bits saturates
    };
    for (const altitude_case& c : cases) {
        SCOPED_TRACE(c.altitude);
        host.set_var(74, c.altitude);
        host.clear_key_events();
        host.clear_lookups();
        EXPECT_EQ(act(disengage_box), 1);  // idle or not, it levels off
        EXPECT_EQ(host.key_events(), (std::vector<key_event>{key(0x1024C, c.target), key(0x10110)}));
        // Disengage reads only the altitude, var 74.
        EXPECT_EQ(host.lookups(), std::vector<std::string>{"var 74"});
    }
}

TEST_F(ClimbTest, DisengageStopsTheLoopAndKeepsTheLastReadings) {
    // The vertical speed is set to 1000 here, which the readout returns as 768.75 ft/min (1000 ×
    // 0.76875).
    host.set_var(65, 1000.0);
    host.set_expression(ias_expression, 130.0);
    engage();
    host.update(gauge, 260);
    const std::string vs_text = text(vs_readout);
    const std::string ias_text = text(ias_readout);
    act(target_right);
    act(rate_left);
    act(disengage_box);
    host.clear_key_events();
    host.clear_lookups();
    // After disengage, 300 updates send and read nothing, so the readouts keep their last texts
    // and results.
    host.update(gauge, 300);
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_TRUE(host.lookups().empty());
    EXPECT_EQ(text(vs_readout), vs_text);
    EXPECT_EQ(text(ias_readout), ias_text);
    EXPECT_EQ(host.element(gauge, vs_readout).result, 768.75);
    EXPECT_EQ(host.element(gauge, ias_readout).result, 130.0);
    // One right click and one left click moved the settings from 100 and 1000 to 101 and 900.
    EXPECT_EQ(text(target_readout), "  101");  // the settings stay as set
    EXPECT_EQ(text(rate_readout), "  900");
}

// ---------------------------------------------------------------- steppers

TEST_F(ClimbTest, SteppersFollowTheirHalfOnClicksAndTheWheelEverywhere) {
    struct step_case {
        point at;
        uint32_t flags;
        size_t readout;
        const char* shown;
    };
    const step_case cases[] = {
        {target_left, click, target_readout, "   99"},
        {target_right, click, target_readout, "  101"},
        {target_left, wheel_up, target_readout, "  101"},
        {target_left, wheel_down, target_readout, "   99"},
        {target_right, wheel_up, target_readout, "  101"},
        {target_right, wheel_down, target_readout, "   99"},
        {rate_left, click, rate_readout, "  900"},
        {rate_right, click, rate_readout, " 1100"},
        {rate_left, wheel_up, rate_readout, " 1100"},
        {rate_left, wheel_down, rate_readout, "  900"},
        {rate_right, wheel_up, rate_readout, " 1100"},
        {rate_right, wheel_down, rate_readout, "  900"},
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " flags " << c.flags);
        // Service 2 puts both settings back to 100 and 1000 before each case, which is why one
        // step shows 99, 101, 900 or 1100.
        host.call_gauge_callback(gauge, 2);
        EXPECT_EQ(act(c.at, c.flags), 0);
        host.update(gauge);
        EXPECT_EQ(text(c.readout), c.shown);
        // The other stepper's readout stays at its default.
        EXPECT_EQ(text(c.readout == target_readout ? rate_readout : target_readout),
                  c.readout == target_readout ? " 1000" : "  100");
    }
    // Between the halves lies no area; a wheel turn over the engage box is not its event.
    EXPECT_EQ(act({26, 40}), -1);
    // The engage area's flags accept only a click, so a wheel turn there is refused.
    EXPECT_EQ(act(engage_box, wheel_up), -1);
    EXPECT_TRUE(host.key_events().empty());
}

TEST_F(ClimbTest, SteppersStopAtZeroAndHaveNoCeiling) {
    // One hundred steps of 1 from 100 reach 0. The click and the wheel-down that follow stay at 0,
    // and the wheel lowers the value even over the right half.
    for (int i = 0; i < 100; ++i) act(target_left);
    host.update(gauge);
    EXPECT_EQ(text(target_readout), "    0");
    act(target_left);
    act(target_right, wheel_down);
    host.update(gauge);
    EXPECT_EQ(text(target_readout), "    0");
    EXPECT_EQ(host.element(gauge, target_readout).result, 0.0);
    act(target_right);
    host.update(gauge);
    EXPECT_EQ(text(target_readout), "    1");

    // Eleven steps of 100 from 1000, alternating wheel-down and click, would pass 0, but the rate
    // stops at 0.
    for (int i = 0; i < 11; ++i) act(rate_left, i % 2 ? click : wheel_down);
    host.update(gauge);
    EXPECT_EQ(text(rate_readout), "    0");

    // Six digits do not fit five characters: the field fills rather than
    // showing a number ten times smaller.
    for (int i = 0; i < 1000; ++i) act(rate_right, wheel_up);
    host.update(gauge);
    EXPECT_EQ(text(rate_readout), "#####");
    EXPECT_EQ(host.element(gauge, rate_readout).result, 100000.0);
}

// ---------------------------------------------------------------- install and services

TEST_F(ClimbTest, InstallWhileHoldingStopsTheLoopAndRestoresTheDefaults) {
    host.set_expression(ias_expression, 120.0);
    engage();
    act(target_right);
    act(rate_left);
    host.update(gauge, 260);
    ASSERT_EQ(vs_targets().size(), 11u);
    host.clear_key_events();

    // Placing a second climb gauge during the hold stops the loop and restores the target and rate
    // of the first gauge's readouts too.
    const int second = host.place("climb");  // installs the shared state again
    EXPECT_TRUE(host.key_events().empty());
    host.update(gauge, 300);
    host.update(second);
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_EQ(text(target_readout), "  100");
    EXPECT_EQ(text(rate_readout), " 1000");
    EXPECT_EQ(colours(), (std::vector<uint32_t>{red, red, red, red}));

    // The restored climb rate is what the next engage sends.
    act(engage_box);
    // Engage again sends exactly the default sequence, including the rate 1000.
    EXPECT_EQ(host.key_events(), engage_sequence);
}

TEST_F(ClimbTest, GaugeCallbackIgnoresOtherServices) {
    host.set_expression(ias_expression, 150.0);
    engage();
    // Only service 2 acts, so 260 calls of each other service neither advance the wait nor read
    // anything.
    for (int32_t service : {0, 1, 3, 4, 5, 7, 8, -1}) {
        for (int i = 0; i < 260; ++i) host.call_gauge_callback(gauge, service);
    }
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_TRUE(host.lookups().empty());
    host.update(gauge);
    // This update is the first count after engage, far short of 250.
    EXPECT_TRUE(host.key_events().empty());  // still waiting: count 1
}

// ---------------------------------------------------------------- readouts

TEST_F(ClimbTest, ColoursFollowIdleWaitingAndHolding) {
    host.update(gauge);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{red, red, red, red}));
    engage();
    host.update(gauge);
    // While waiting, only the two measurement readouts are green.
    EXPECT_EQ(colours(), (std::vector<uint32_t>{green, green, red, red}));
    // After 249 updates the loop is still waiting, and the next update turns all four green.
    host.update(gauge, 248);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{green, green, red, red}));
    host.update(gauge);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{green, green, green, green}));
    engage();  // engaging again waits again
    host.update(gauge);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{green, green, red, red}));
    act(disengage_box);
    host.update(gauge);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{red, red, red, red}));
}

TEST_F(ClimbTest, ReadoutsShowSmoothedMeasurementsAndReturnRawOnes) {
    host.update(gauge);
    EXPECT_EQ(text(vs_readout), "    0");
    EXPECT_EQ(text(ias_readout), "    0");
    EXPECT_EQ(text(target_readout), "  100");
    EXPECT_EQ(text(rate_readout), " 1000");
    EXPECT_EQ(host.element(gauge, target_readout).result, 100.0);
    EXPECT_EQ(host.element(gauge, rate_readout).result, 1000.0);

    host.set_var(65, 1000.0);  // 768.75 ft/min
    host.set_expression(ias_expression, 1234.5);
    engage();
    host.update(gauge);
    // The filter moves 0.004 of the way to the input on each update. Starting from 0: 768.75 ×
    // 0.004 = 3.075 and 1234.5 × 0.004 = 4.938. Next: 3.075 + (768.75 − 3.075) × 0.004 = 6.1377.
    EXPECT_EQ(text(vs_readout), "    3");   // 3.075
    EXPECT_EQ(text(ias_readout), "    4");  // 4.938
    EXPECT_EQ(host.element(gauge, vs_readout).result, 768.75);
    EXPECT_EQ(host.element(gauge, ias_readout).result, 1234.5);
    host.update(gauge);
    EXPECT_EQ(text(vs_readout), "    6");   // 6.1377
    EXPECT_EQ(text(ias_readout), "    9");  // 9.856248
    host.update(gauge, 1998);
    EXPECT_EQ(text(vs_readout), "  768");   // within 0.26 of the input

    // Engaging again starts both filters from rest.
    engage();
    host.update(gauge);
    EXPECT_EQ(text(vs_readout), "    3");
    EXPECT_EQ(text(ias_readout), "    4");

    // A descent of ten million ft/min smooths to -39999 at once: too wide.
    host.set_var(65, -13008130.0);
    host.set_expression(ias_expression, -3.0);
    engage();
    host.update(gauge);
    EXPECT_EQ(text(vs_readout), "#####");
    EXPECT_EQ(text(ias_readout), "    0");  // -0.012 truncates toward zero

    // A vertical speed that is not a number counts as the last one read.
    host.set_var(65, nan_value);
    // The NaN vertical speed keeps -13008130, and 1e300 × 0.004 is far too wide for five
    // characters.
    host.set_expression(ias_expression, 1e300);
    engage();
    host.update(gauge);
    EXPECT_EQ(text(vs_readout), "#####");
    EXPECT_EQ(text(ias_readout), "#####");
    EXPECT_EQ(host.element(gauge, vs_readout).result, -13008130.0 * 0.76875);
}

// ---------------------------------------------------------------- face

TEST(ClimbFace, BoxesSitUnderTheReadoutsWithLabelsBesideThem) {
    const gauge_test::bitmap_pixels face = gauge_test::module_pixels("oskel", 4096);
    const int32_t width = face.width, height = face.height;
    ASSERT_EQ(width, 74);
    ASSERT_EQ(height, 68);
    const gauge_test::pixel white{255, 255, 255}, ground{32, 32, 32};

    // Every pixel is frame, box outline, ground, or a label beside its own box.
    int labelled_pixels[4] = {};
    std::string first_wrong;
    for (int y = 0; y < height && first_wrong.empty(); ++y) {
        for (int x = 0; x < width && first_wrong.empty(); ++x) {
            const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Box b spans rows 3 + 16b to 3 + 16b + 13, with outline columns at x 3 and 48. For
            // every y from 1 to 66, (y - 3) / 16 stays within 0..3, since the division truncates
            // toward zero.
            const int box = (y - 3) / 16, box_top = 3 + 16 * box;
            const bool box_rows = y >= 3 && y <= 64 && y - box_top < 14;
            const bool outline =
                box_rows && (x == 3 || x == 48 || (x > 3 && x < 48 && (y == box_top || y == box_top + 13)));
            const gauge_test::pixel seen = face.at(x, y);
            bool right;
            if (frame || outline) {
                right = seen == white;
            } else if (x < 50) {
                right = seen == ground;
            } else {
                right = seen == ground || (seen == white && box_rows);
                if (seen == white) ++labelled_pixels[box];
            }
            // The loops stop at the first wrong pixel and report its position.
            if (!right) first_wrong = std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(first_wrong, "");
    // Each of the four labels must have more than 20 white pixels.
    for (int count : labelled_pixels) EXPECT_GT(count, 20);
}

}  // namespace
