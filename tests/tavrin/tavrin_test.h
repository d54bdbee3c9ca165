// The autopilot panel as the host sees it: numbers written out as the
// simulator knows them (not taken from the module), the element indexes of
// the chain and the click points of the panel's areas.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gauge_test.h"

namespace tavrin_test {

enum token : uint32_t {
    vertical_speed = 65,
    ball_position = 69,
    altitude = 74,
    heading = 84,
    master = 103,
    wing_leveler = 104,
    nav1_hold = 105,
    heading_hold = 106,
    heading_bug = 107,
    altitude_hold = 108,
    altitude_target = 109,
    attitude_hold = 110,
    approach_hold = 112,
    back_course_hold = 113,
    yaw_damper = 114,
    vertical_speed_target = 120,
    rudder_trim = 787,
    flight_director = 792,
};

enum event : uint32_t {
    master_off = 0x100FF,
    master_on = 0x10100,
    attitude_on = 0x1010C,
    approach_on = 0x1010E,
    heading_on = 0x1010F,
    altitude_hold_on = 0x10110,
    leveler_on = 0x10111,
    back_course_on = 0x10112,
    nav1_on = 0x10113,
    attitude_off = 0x10114,
    approach_off = 0x10116,
    heading_off = 0x10117,
    altitude_hold_off = 0x10118,
    leveler_off = 0x10119,
    back_course_off = 0x1011A,
    nav1_off = 0x1011B,
    vs_target_set = 0x101F4,
    yaw_damper_off = 0x10216,
    altitude_target_set = 0x1024C,
    trim_decrease = 0x102E6,
    trim_increase = 0x102E7,
    director_toggle = 0x102F0,
    gps_toggle = 0x10347,
    turn_right = 0x10157,
    turn_left = 0x10158,
    event_100aa = 0x100AA,
    event_10238 = 0x10238,
    event_1023b = 0x1023B,
    event_10419 = 0x10419,
};

inline const std::string gps_expression = "(A:GPS DRIVES NAV1:1, bool)";

// Element indexes in depth-first order.
constexpr size_t face_index = 0, first_lamp_index = 1, alt_line_index = 13, vs_line_index = 14, bezel_index = 15;

// The twelve lamps in chain order.
enum lamp : size_t { on_lamp, hdg_lamp, nav_lamp, apr_lamp, rev_lamp, lvl_lamp,
                     fd_lamp, yd_lamp, trn_lamp, alt_lamp, att_lamp, hld_lamp, lamp_count };

struct point {
    int32_t x, y;
};

// A point inside each click area.
constexpr point on_button{110, 20}, hdg_button{180, 20}, nav_button{250, 20}, apr_button{320, 20},
    rev_button{390, 20}, lvl_button{460, 20}, fd_button{110, 550}, yd_button{180, 550}, trn_button{250, 550},
    alt_button{320, 550}, att_button{390, 550}, hld_button{460, 550}, on_lamp_area{100, 180},
    alt_down_area{380, 260}, alt_up_area{450, 260}, vs_down_area{380, 320}, vs_up_area{450, 320};

enum : uint32_t { click = 0x20000000, wheel_up = 0x4000, wheel_down = 0x2000 };

// A key event as (id, value).
using sent_event = std::pair<uint32_t, uint32_t>;

// The value of a key event that carries a signed number.
constexpr uint32_t as_value(int64_t number) {
    return static_cast<uint32_t>(number);
}

class Tavrin : public gauge_test::GaugeTest {
protected:
    // GPS does not drive NAV1 unless a test says so.
    void SetUp() override {
        GaugeTest::SetUp();
        host.set_expression(gps_expression, 0.0);
    }

    // Places the panel (its start-up runs) and forgets what start-up did.
    void start() {
        panel = load_and_place("tavrin", "autopilot");
        forget();
    }

    void forget() {
        host.clear_key_events();
        host.clear_lookups();
        host.clear_activity();
    }

    void update(int times = 1) { host.update(panel, times); }

    // Runs the element callbacks alone, without the gauge callback's snapshot.
    void redraw() { host.call_gauge_routine(panel, 3); }

    // A click (or wheel turn) at a point; returns the callback's result.
    int64_t press(point at, uint32_t flags = click) { return host.mouse(panel, at.x, at.y, flags); }

    // The key events sent so far; every one through trigger_key_event.
    std::vector<sent_event> sent() const {
        std::vector<sent_event> events;
        for (const panel_host::key_event& e : host.key_events()) {
            EXPECT_EQ(e.service, "trigger_key_event");
            events.emplace_back(e.id, e.value);
        }
        return events;
    }

    // What the latest element run showed.
    double lamp_result(lamp which) const { return host.element(panel, first_lamp_index + which).result; }
    bool lit(lamp which) const { return lamp_result(which) == 0.0; }
    std::string line(size_t index) const { return host.element(panel, index).text; }

    int panel = -1;
};

}  // namespace tavrin_test
