// Reads and key events of one callback, interleaved in the order of its
// steps: a mode read after an event sees what the event changed.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/tavrin/tavrin_test.h"

namespace tavrin_test {
namespace {

using Order = Tavrin;

// Builds the activity entry that a simulator variable lookup leaves, the same "var N" form that
// host.lookups() lists.
std::string reads(uint32_t token) {
    return "var " + std::to_string(token);
}

// Builds the activity entry for a key event: the id in uppercase hex after "0x", then the value as
// a signed decimal. For example, sends(altitude_target_set, 5280) gives "trigger_key_event 0x1024C
// 5280".
std::string sends(uint32_t id, int32_t value = 0) {
    char text[64];
    std::snprintf(text, sizeof text, "trigger_key_event 0x%X %d", static_cast<unsigned>(id), static_cast<int>(value));
    return text;
}

// Each case sets `values` before the load and resets them to 0 afterwards, so no case sees
// another's readings.
struct order_case {
    const char* name;
    std::vector<std::pair<uint32_t, double>> values;
    std::optional<point> pressed;  // none: the start-up of a fresh load
    std::vector<std::string> activity;
};

TEST_F(Order, ReadsAndEventsInterleaveInStepOrder) {
    // The GPS expression read shows in the activity as "expr " followed by the expression text.
    const std::string gps = "expr " + gps_expression;
    const order_case cases[] = {
        {"start-up: the director is read after the three fixed events",
         {{master, 1.0}, {yaw_damper, 1.0}},
         std::nullopt,
         {reads(master), sends(master_off), sends(event_10238), sends(leveler_off), sends(event_1023b),
          reads(flight_director), reads(yaw_damper), sends(yaw_damper_off)}},
        {"HLD: each row sends before the next row is read",
         {{master, 1.0}, {nav1_hold, 1.0}, {wing_leveler, 1.0}, {attitude_hold, 1.0}, {flight_director, 1.0},
          {altitude, 5280.9}},
         hld_button,
         {reads(master), sends(master_off), reads(heading_hold), reads(nav1_hold), sends(nav1_off),
          reads(approach_hold), reads(wing_leveler), sends(leveler_off), reads(altitude_hold),
          reads(attitude_hold), sends(attitude_off), gps, sends(gps_toggle), reads(flight_director),
          sends(director_toggle), sends(master_on), reads(altitude), sends(altitude_target_set, 5280),
          sends(altitude_hold_on), sends(leveler_on)}},
        {"ALT: the wing leveler is read before attitude hold goes off",
         {{attitude_hold, 1.0}, {wing_leveler, 1.0}},
         alt_button,
         {reads(altitude_hold), sends(altitude_hold_on), reads(attitude_hold), reads(wing_leveler),
          sends(attitude_off), sends(leveler_on)}},
        {"ATT engage: every mode is read before the first event",
         {{heading_hold, 1.0}},
         att_button,
         {reads(attitude_hold), reads(heading_hold), reads(nav1_hold), reads(approach_hold),
          reads(back_course_hold), reads(wing_leveler), reads(altitude_hold), sends(event_10238),
          sends(event_10419), sends(attitude_on), sends(heading_on), sends(leveler_off)}},
    };
    // Overrides the fixture's 0 for every case, so the HLD case's expression read is followed by
    // gps_toggle.
    host.set_expression(gps_expression, 1.0);
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [token, value] : c.values) host.set_var(token, value);
        // Clears the earlier activity so that, without a press, the list holds only what this
        // load's start-up did.
        forget();
        panel = load_and_place("tavrin", "autopilot");
        // With a press, the start-up activity is cleared too, and only the click's reads and
        // events are compared.
        if (c.pressed) {
            forget();
            press(*c.pressed);
        }
        EXPECT_EQ(host.activity(), c.activity);
        // Unloading makes the next load_and_place a fresh load, so start-up runs again in the next
        // case.
        host.unload();
        for (const auto& [token, value] : c.values) host.set_var(token, 0.0);
    }
}

}  // namespace
}  // namespace tavrin_test
