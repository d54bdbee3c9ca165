// The twelve lamps and the two text lines.
#include <cmath>
#include <limits>
#include <string>

#include "tests/tavrin/tavrin_test.h"

namespace tavrin_test {
namespace {

using Display = Tavrin;

// Each simulator mode lights its own lamp for a state (the value truncated
// toward zero) other than 0, and no other lamp; the YD lamp shows the
// panel's own trim yaw damper, lit from start-up on.
TEST_F(Display, LampsOfTheSimulatorModes) {
    const std::pair<uint32_t, lamp> modes[] = {
        {master, on_lamp},         {heading_hold, hdg_lamp},  {nav1_hold, nav_lamp},
        {approach_hold, apr_lamp}, {back_course_hold, rev_lamp}, {wing_leveler, lvl_lamp},
        {flight_director, fd_lamp}, {altitude_hold, alt_lamp}, {attitude_hold, att_lamp},
    };
    const std::pair<double, bool> states[] = {{0.0, false}, {1.0, true}, {2.0, true}, {-1.0, true}, {0.7, false}};
    start();
    for (const auto& [token, lit_lamp] : modes) {
        for (const auto& [value, expect_lit] : states) {
            SCOPED_TRACE("token " + std::to_string(token) + " = " + std::to_string(value));
            host.set_var(token, value);
            update();
            for (size_t which = 0; which < lamp_count; ++which) {
                const bool expected = which == lit_lamp ? expect_lit : which == yd_lamp;
                EXPECT_EQ(lamp_result(static_cast<lamp>(which)), expected ? 0.0 : 1.0) << "lamp " << which;
            }
        }
        host.set_var(token, 0.0);
    }
}

// The panel's own modes light at once on their button, no update needed;
// the lamps look nothing up.
TEST_F(Display, LampsOfThePanelsOwnModes) {
    start();
    redraw();
    EXPECT_TRUE(lit(yd_lamp));
    EXPECT_FALSE(lit(trn_lamp));
    EXPECT_FALSE(lit(hld_lamp));
    press(yd_button);
    press(trn_button);
    press(hld_button);
    forget();
    redraw();
    EXPECT_FALSE(lit(yd_lamp));
    EXPECT_TRUE(lit(trn_lamp));
    EXPECT_TRUE(lit(hld_lamp));
    EXPECT_TRUE(host.lookups().empty());
    EXPECT_TRUE(sent().empty());
}

TEST_F(Display, LinesBeforeTheFirstUpdate) {
    start();
    redraw();
    EXPECT_EQ(line(alt_line_index), "ALT 00000 00000");
    EXPECT_EQ(line(vs_line_index), "VS  00000 00000");
}

struct line_case {
    double altitude, altitude_target, vertical_speed_token, vertical_speed_target;
    const char* alt_text;
    const char* vs_text;
};

// Numbers truncate toward zero into five places; a number that needs more
// fills its field with '#', so both lines stay 15 characters wide.
TEST_F(Display, LinesShowTheSnapshot) {
    constexpr double huge = 1e12;
    const line_case cases[] = {
        {2500.9, 3000.0, 1000.0, 500.0, "ALT 02500 03000", "VS  00768 00500"},
        {-20.6, 99999.0, -845.3, -9999.9, "ALT -0020 99999", "VS  -0649 -9999"},
        // Exactly 769.0 with the full factor; 0.76894 or 0.7689445 fall short and show 00768.
        {0.0, 0.0, 1000.0721362175628, 0.0, "ALT 00000 00000", "VS  00769 00000"},
        {100000.0, 0.0, 999.93, -10000.0, "ALT ##### 00000", "VS  00768 #####"},
        {-10000.0, 123456.0, -1300.5, 100000.0, "ALT ##### #####", "VS  -1000 #####"},
        {huge, -huge, huge, -huge, "ALT ##### #####", "VS  ##### #####"},
        {-0.9, -0.9, -1e300, 0.9, "ALT 00000 00000", "VS  ##### 00000"},
    };
    start();
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.alt_text);
        host.set_var(altitude, c.altitude);
        host.set_var(altitude_target, c.altitude_target);
        host.set_var(vertical_speed, c.vertical_speed_token);
        host.set_var(vertical_speed_target, c.vertical_speed_target);
        update();
        EXPECT_EQ(line(alt_line_index), c.alt_text);
        EXPECT_EQ(line(vs_line_index), c.vs_text);
    }

    // A value that is not a finite number shows no digit in its field, and
    // the line keeps its width.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double not_finite : {nan, -nan, inf, -inf}) {
        SCOPED_TRACE(not_finite);
        host.set_var(altitude, not_finite);
        host.set_var(altitude_target, 3000.0);
        host.set_var(vertical_speed, not_finite);
        host.set_var(vertical_speed_target, 500.0);
        update();
        for (const auto& [index, label, target] :
             {std::tuple{alt_line_index, "ALT ", " 03000"}, std::tuple{vs_line_index, "VS  ", " 00500"}}) {
            const std::string text = line(index);
            ASSERT_EQ(text.size(), 15u);
            EXPECT_EQ(text.substr(0, 4), label);
            EXPECT_EQ(text.substr(4, 5).find_first_of("0123456789#"), std::string::npos) << text;
            EXPECT_EQ(text.substr(9), target);
        }
    }
    EXPECT_TRUE(sent().empty());
}

// Each line returns the simulator's target as read, not truncated.
TEST_F(Display, LinesReturnTheTargets) {
    start();
    host.set_var(altitude_target, 3000.7);
    host.set_var(vertical_speed_target, -250.8);
    update();
    EXPECT_EQ(host.element(panel, alt_line_index).result, 3000.7);
    EXPECT_EQ(host.element(panel, vs_line_index).result, -250.8);
    host.set_var(altitude_target, -1e300);
    update();
    EXPECT_EQ(host.element(panel, alt_line_index).result, -1e300);
    EXPECT_EQ(line(alt_line_index), "ALT 00000 #####");
}

}  // namespace
}  // namespace tavrin_test
