// main_display's readouts through their real callbacks: texts, colours,
// results, the unit and jet toggles, the update order, and hostile values.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/velmora/display/main_display_fixture.h"
#include "velmora/colour_rules.h"

namespace {

using namespace velmora_test;

// The three values the colour rules return; every colour check in this file compares against one
// of them.
constexpr uint32_t green = 0x00FF00, yellow = 0x00FFFF, red = 0x0000FF;

// One row of the readout table: the input to write, the exact text, colour and result expected
// after one update, and optionally a flight-log column to check.
struct readout_case {
    const char* name;
    size_t child;
    uint32_t token;           // the variable set, or 0 with an expression
    const char* expression;   // the expression set, or nullptr
    // Written as is to the variable `token` or to `expression`, whichever the case names.
    double value;
    // The expected text exactly, five characters wide: padding and truncation are part of what is
    // checked.
    const char* text;
    uint32_t colour;
    // Compared with exact double equality, so the factor must match the module's own constant bit
    // for bit: Rud uses 57.29579143313326 while Elev and Ailrn use 57.29578, and the two give
    // different results.
    double result;
    size_t column = 0;             // the flight-log column of the value it stores
    const char* stored = nullptr;  // that column's text, or nullptr: not checked
};

// One update per case; each case sets only its own input.  Degree factors
// differ at two decimals only from about 1000 rad: the log, which has no
// capacity, shows the stored value whole.
const readout_case readout_cases[] = {
    {"Gal bounded at 1000 gallons", gal, 386, nullptr, 1234.5, "1234.", green, 1234.5},
    {"Rud", rud, 786, nullptr, 0.1, "  5.7", green, 0.1 * 57.29579143313326},
    {"Rud stored", rud, 786, nullptr, 1000, "57295", green, 1000 * 57.29579143313326, rudder_column, "57295.79"},
    {"Elev", elev, 782, nullptr, 0.1, "  5.7", green, 0.1 * 57.29578},
    {"Ailrn", ailrn, 784, nullptr, 0.1, "  5.7", green, 0.1 * 57.29578},
    {"Elev stored", elev, 782, nullptr, 1000, "57295", green, 1000 * 57.29578, elevator_column, "57295.78"},
    {"Ailrn stored", ailrn, 784, nullptr, -1000, "#####", green, -1000 * 57.29578, aileron_column, "-57295.78"},
    {"TrmR below -10 degrees", trmr, 787, nullptr, -0.2, "-11.4", green, -0.2 * 57.29579143313326},
    {"TrmE", trme, 783, nullptr, 0.1, " 5.73", green, 0.1 * 57.29579143313326},
    {"TrmE stored", trme, 783, nullptr, 1000, "57295", green, 1000 * 57.29579143313326, elevator_trim_column,
     "57295.79"},
    {"TrmA", trma, 785, nullptr, 0.1, " 5.73", green, 0.1 * 57.29579143313326},
    {"Gph", gph, 421, nullptr, 60, "10.00", green, 60 * 0.1666667},
    {"Beta returns radians", beta, 790, nullptr, -0.05, " -2.9", green, -0.05},
    {"Beta stored", beta, 790, nullptr, -1000, "#####", green, -1000, beta_column, "-57295.79"},
    {"Bank beyond -100", bank, 79, nullptr, -120.5, "-120.", green, -120.5},
    {"Hdg truncates", hdg, 84, nullptr, 359.9, "  359", green, 359.9},
    {"Mach", mach, 0, mach_expression, 0.7853, "0.785", green, 0.7853, mach_column, "0.785"},
    {"Ktas green", ktas, 0, true_knots_expression, 250.4, "250.4", green, 250.4},
    {"Ktas red", ktas, 0, true_knots_expression, 612.3, "612.3", red, 612.3, tas_column, "612.3"},
    {"Ias yellow", ias, 0, indicated_knots_expression, 300.1, "300.1", yellow, 300.1, ias_column, "300.1"},
    {"G's green", gs, 351, nullptr, 1000, " 1.59", green, 1000 * 0.0015889},
    {"G's yellow", gs, 351, nullptr, 3000, " 4.77", yellow, 3000 * 0.0015889},
    {"G's red", gs, 351, nullptr, -6000, "-9.53", red, -6000 * 0.0015889},
    {"G's stored", gs, 351, nullptr, 12345678, "19616", red, 12345678 * 0.0015889, g_force_column, "19616.05"},
    {"Fpm", fpm, 65, nullptr, 1000, "768.9", green, 1000 * 0.76894453125},
    {"Fpm bounded at 1000 fpm", fpm, 65, nullptr, 2000, "1537.", green, 2000 * 0.76894453125},
    {"Fpm stored", fpm, 65, nullptr, 1e7, "#####", green, 1e7 * 0.76894453125, climb_column, "7689445"},
    {"Pitch negated", pitch, 77, nullptr, 5.0, " -5.0", green, -5.0, pitch_column, "-5.00"},
    {"AoA returns radians", aoa, 789, nullptr, 0.1, "  5.7", green, 0.1},
    {"AoA stored", aoa, 789, nullptr, 1000, "57295", green, 1000, aoa_column, "57295.79"},
    {"Cg%", cg, 795, nullptr, 0.253, " 25.3", green, 0.253 * 100},
    {"Throt truncates", throt1, 558, nullptr, 0.29, "  28%", green, 0.29 * 100},
    {"Throt full", throt2, 568, nullptr, 1.0, " 100%", green, 100.0},
    {"Mix negative", mix1, 393, nullptr, -0.25, " -25%", green, -25.0},
    {"Mix engine 2", mix2, 432, nullptr, 0.5, "  50%", green, 50.0},
    {"Mpsi", mpsi1, 391, nullptr, 2000, " 28.3", green, 2000 * 0.014139},
    {"Mpsi engine 2", mpsi2, 430, nullptr, 2000, " 28.3", green, 2000 * 0.014139},
    {"Rpm", rpm1, 390, nullptr, 2399.9, " 2399", green, 2399.9},
    {"Rpm engine 2", rpm2, 429, nullptr, 2399.9, " 2399", green, 2399.9},
    {"HP without fallback", hp1, 402, nullptr, 550, "  1.0", green, 550 * 0.0018182, hp_column, "    1"},
    {"HP engine 2 without fallback", hp2, 441, nullptr, 550, "  1.0", green, 550 * 0.0018182},
    {"Thrst", thrst1, 702, nullptr, 1234.56, "1234.", green, 1234.56, thrust_column, " 1234"},
    {"Thrst engine 2", thrst2, 710, nullptr, 12.34, " 12.3", green, 12.34},
    {"PrpB engine 1 returns radians", prpb1, 703, nullptr, 0.5, " 28.6", green, 0.5},
    {"PrpB engine 1 in its own degrees", prpb1, 703, nullptr, 2, "114.5", green, 2},  // 57.29578 shows 114.6
    {"PrpB engine 2 returns degrees", prpb2, 711, nullptr, 0.5, " 28.6", green, 0.5 * 57.2519},
    {"PrpR", prpr1, 700, nullptr, 2400.7, " 2400", green, 2400.7},
    {"PrpR engine 2", prpr2, 708, nullptr, 2400.7, " 2400", green, 2400.7},
    {"Torq", torq1, 404, nullptr, 500, "500.0", green, 500, torque_column, "  500"},
    {"Torq engine 2", torq2, 443, nullptr, 500, "500.0", green, 500},
    {"CN1", cn1_1, 626, nullptr, 85.12, " 85.1", green, 85.12},
    {"CN1 engine 2", cn1_2, 645, nullptr, 85.12, " 85.1", green, 85.12},
    {"CN2", cn2_1, 627, nullptr, 90.46, " 90.5", green, 90.46},
    {"CN2 engine 2", cn2_2, 646, nullptr, 90.46, " 90.5", green, 90.46},
    {"LbT", lbt1, 633, nullptr, 1500.9, " 1500", green, 1500.9},
    {"LbT engine 2", lbt2, 652, nullptr, 1500.9, " 1500", green, 1500.9},
    {"N1E1", n1e1, 624, nullptr, 97.04, " 97.0", green, 97.04},
    {"N2E1", n2e1, 625, nullptr, 98.37, " 98.4", green, 98.37},
    {"ROT propeller", rot, 417, nullptr, 519.7, "  60F", red, 519.7 - 459.7},
    {"CHT", cht, 415, nullptr, 519.7, "  60F", green, 519.7 - 459.7},
    {"Oil T", oil_t, 416, nullptr, 519.7, "  60F", green, 519.7 - 459.7},
    {"Oil P truncates", oil_p, 418, nullptr, 7200, "   49", green, 7200 * 0.006944444},
    {"Oil P", oil_p, 418, nullptr, 7201, "   50", green, 7201 * 0.006944444},
    {"Hyd", hyd, 732, nullptr, 7201, "   50", green, 7201 * 0.006944444},
    {"Bat", bat, 753, nullptr, 24.5, " 24.5", green, 24.5},
    {"EPR", epr, 630, nullptr, 1.2345, " 1.23", green, 1.2345},
    {"EGT returns Rankine", egt, 567, nullptr, 1392, " 500C", green, 1392},
    {"EGT below zero", egt, 567, nullptr, 400, " -51C", green, 400},
    {"inHg", inhg, 342, nullptr, 16256, " 30.0", green, 16256 * 0.001845624375},
    {"OaT returns Celsius", oat, 341, nullptr, 15, "59.0F", green, 15},
    {"OaT below zero", oat, 341, nullptr, -20, "-4.0F", green, -20},
    {"OaT bounded at 100F", oat, 341, nullptr, 40, "104.0", green, 40},
};

// All cases share one fixture, so inputs from earlier cases stay set; this works only because each
// case writes just its own input.
TEST_F(MainDisplayTest, ReadoutTable) {
    // Increased by 9 before each recording, so recorded cases run at ticks 9, 18, 27 and so on,
    // and no two recordings share a tick.
    double sample_tick = 0;
    for (const readout_case& c : readout_cases) {
        SCOPED_TRACE(c.name);
        if (c.expression)
            host.set_expression(c.expression, c.value);
        else
            host.set_var(c.token, c.value);
        // A single update, so each expectation reflects that update and not a later one.
        update();
        EXPECT_EQ(text(c.child), c.text);
        EXPECT_EQ(colour(c.child), c.colour);
        EXPECT_EQ(result(c.child), c.result);
        // Only cases with a `stored` text turn recording on, for one update at the next tick, and
        // read back the first data row.
        if (c.stored) {
            const std::vector<std::string> row = record_row_at(sample_tick += 9);
            // Asserted rather than expected, so `row[c.column]` is never read past the end; index
            // 0 is the empty entry `log_row` adds, so column k sits at index k.
            ASSERT_GT(row.size(), c.column);
            EXPECT_EQ(row[c.column], c.stored);
        }
    }
}

// x 180 then / 3.141592 overflows where one factor of 57.2958 would not:
// the log shows the infinity's short spelling, not a 309-digit number.
TEST_F(MainDisplayTest, AoAAndBetaMultiplyBeforeTheyDivide) {
    // At 2e306, times 180 gives 3.6e308, above the largest double, and so infinity; times 57.2958
    // gives about 1.15e308, which fits.
    host.set_var(789, 2e306);
    host.set_var(790, -2e306);
    update();
    // Recording at tick 9 writes the row that holds both values.
    const std::vector<std::string> row = record_row_at(9);
    // `beta_column` (8) is one past `aoa_column` (7), so this one check covers both indexes.
    ASSERT_GT(row.size(), size_t{beta_column});
    // The length bound rejects a full decimal spelling of a huge finite value.
    EXPECT_LT(row[aoa_column].size(), 10u) << row[aoa_column];
    EXPECT_LT(row[beta_column].size(), 10u) << row[beta_column];
}

// Readouts without a colour rule never write the text colour, so a colour
// that the host left there stays; the six rules overwrite it.
TEST_F(MainDisplayTest, OnlyColourRulesWriteTheTextColour) {
    // Differs from green, yellow and red, so a colour rule can never write this same value back.
    constexpr uint32_t host_colour = 0x123456;
    // The six readouts with a colour rule: altitude, both airspeeds, G load, angle of attack and
    // ROT.
    const std::vector<size_t> ruled = {ft, ktas, ias, gs, aoa, rot};
    // Only elements of kind 2 get the preset colour, and only they are checked below.
    for (const panel_host::element_state& e : host.elements(placement))
        if (e.kind == 2) set_text_colour(e.record, host_colour);
    update();
    // Starts at 1 because index 0 is the root, not a readout.
    for (size_t i = 1; i < host.elements(placement).size(); ++i) {
        if (host.element(placement, i).kind != 2) continue;
        const bool has_rule = std::find(ruled.begin(), ruled.end(), i) != ruled.end();
        // The colour must have changed exactly when the child has a rule, and must stay the host's
        // value otherwise.
        EXPECT_EQ(colour(i) != host_colour, has_rule) << "child " << i;
    }
}

// Altitude is token 73 in metres, shown as feet (times 3.28084, truncated); the colour comes from
// height above a ground value taken from token 2.
TEST_F(MainDisplayTest, AltitudeIsColouredByHeightAboveTheGround) {
    struct altitude_case {
        double metres, ground_units;  // tokens 73 and 2
        const char* text;
        uint32_t colour;
    };
    // Thresholds: green from 3000 feet above the ground, yellow from 500, red below that. For
    // example, 100 m is 328 feet, red over ground 0, but 584 feet above ground at -256.3, so
    // yellow.
    const altitude_case cases[] = {
        {1000, 0, " 3280", green},
        {500, 0, " 1640", yellow},
        {500, 100000, " 1640", red},        // below the ground value of 1281.6 feet
        {1781.0 / 3.28084, 100000, " 1781", red},  // 0.6 feet short of ground + 500
        {1781.6 / 3.28084, 100000, " 1781", yellow},  // 0.02 feet past ground + 500 (1781.578125)
        {100, -20000, "  328", yellow},     // ground -256.3 feet
        {100, 0, "  328", red},
        {-0.9 / 3.28084, 0, "    0", red},  // -0.9 feet shows 0, not -1
        {40000, 0, "#####", green},         // 131233 feet: never cut to other digits
        // Not a number: no digit (the spelling is the C runtime's), and green
        // since it compares false with both thresholds.
        {std::numeric_limits<double>::quiet_NaN(), 0, nullptr, green},
        {-std::numeric_limits<double>::quiet_NaN(), 100000, nullptr, green},
    };
    // Cases run in order in one fixture; each sets both tokens, so nothing carries over.
    for (const altitude_case& c : cases) {
        // The trace shows the metres value, and NaN for the two NaN cases.
        SCOPED_TRACE(c.metres);
        host.set_var(73, c.metres);
        host.set_var(2, c.ground_units);
        update();
        if (c.text) {
            EXPECT_EQ(text(ft), c.text);
        } else {
            // For NaN, the text may hold neither a digit nor '#', whatever spelling the runtime
            // gives, but it must still fill all five places.
            EXPECT_EQ(text(ft).find_first_of("0123456789#"), std::string::npos) << text(ft);
            EXPECT_EQ(text(ft).size(), 5u) << text(ft);
        }
        EXPECT_EQ(colour(ft), c.colour);
        // The result is NaN exactly when the input is: both NaN signs carry through, and no finite
        // input turns into NaN.
        EXPECT_EQ(std::isnan(result(ft)), std::isnan(c.metres));
        if (c.text) {
            // Exact equality, so the module must multiply metres by the same 3.28084 with no other
            // rounding.
            EXPECT_EQ(result(ft), c.metres * 3.28084);
        }
    }
}

// Checks that each limit is inclusive and that NaN always falls to green, since it fails every
// comparison.
TEST(ColourRules, ExactBoundaries) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // G load is symmetric in sign: up to 3 green, up to 8 yellow, beyond that red.
    EXPECT_EQ(g_load_colour(8), yellow);
    EXPECT_EQ(g_load_colour(-8), yellow);
    EXPECT_EQ(g_load_colour(8.01), red);
    EXPECT_EQ(g_load_colour(-8.01), red);
    EXPECT_EQ(g_load_colour(3), green);
    EXPECT_EQ(g_load_colour(-3), green);
    EXPECT_EQ(g_load_colour(3.01), yellow);
    EXPECT_EQ(g_load_colour(-3.01), yellow);
    EXPECT_EQ(g_load_colour(nan), green);

    // Airspeed: up to 300 green, up to 500 yellow, above that red.
    EXPECT_EQ(airspeed_colour(500), yellow);
    EXPECT_EQ(airspeed_colour(500.1), red);
    EXPECT_EQ(airspeed_colour(300), green);
    EXPECT_EQ(airspeed_colour(300.1), yellow);
    EXPECT_EQ(airspeed_colour(nan), green);

    // Arguments are height then ground, both in feet; a NaN on either side gives green.
    EXPECT_EQ(ground_proximity_colour(1500, 1000), yellow);   // exactly 500 above
    EXPECT_EQ(ground_proximity_colour(1499.9, 1000), red);
    EXPECT_EQ(ground_proximity_colour(4000, 1000), green);    // exactly 3000 above
    EXPECT_EQ(ground_proximity_colour(3999.9, 1000), yellow);
    EXPECT_EQ(ground_proximity_colour(900, 1000), red);       // below the ground
    EXPECT_EQ(ground_proximity_colour(nan, 1000), green);
    EXPECT_EQ(ground_proximity_colour(1000, nan), green);

    // Any nonzero stall value is red, negative ones too.
    EXPECT_EQ(stall_colour(0), green);
    EXPECT_EQ(stall_colour(1), red);
    EXPECT_EQ(stall_colour(-1), red);
}

// Token 67 is the stall input; the AoA colour must follow it in the same update rather than lag
// one update behind.
TEST_F(MainDisplayTest, StallLightTruncatesAndColoursAoAInTheSameUpdate) {
    host.set_var(789, 0.1);
    // 0.9 truncates to 0, so AoA stays green, and the stall light's result is -1.
    host.set_var(67, 0.9);
    update();
    EXPECT_EQ(result(stall_light), -1.0);
    EXPECT_EQ(colour(aoa), green);

    // At 1.0 the stall light's result becomes 0 and AoA turns red.
    host.set_var(67, 1.0);
    update();
    EXPECT_EQ(result(stall_light), 0.0);
    EXPECT_EQ(colour(aoa), red);

    // Going back to 0 restores green, so red is not latched.
    host.set_var(67, 0.0);
    update();
    EXPECT_EQ(colour(aoa), green);
}

// All four speed expressions are set up front; only the unit currently selected may show.
TEST_F(MainDisplayTest, KnotsToggleSwitchesExpressionsAndLabel) {
    host.set_expression(true_knots_expression, 320.5);
    host.set_expression(indicated_knots_expression, 290.5);
    host.set_expression(true_mph_expression, 368.8);
    host.set_expression(indicated_mph_expression, 334.3);
    update();
    EXPECT_EQ(text(ktas), "320.5");
    // 320.5 knots lies between 300 and 500: yellow.
    EXPECT_EQ(colour(ktas), yellow);
    EXPECT_EQ(text(ias), "290.5");
    EXPECT_EQ(result(speed_unit), 0.0);

    // Each click on the knots area flips the unit, and speed_unit's result follows it as 0 or 1.
    click(knots_area);
    update();
    EXPECT_EQ(text(ktas), "368.8");
    EXPECT_EQ(result(ktas), 368.8);
    EXPECT_EQ(text(ias), "334.3");
    // In mph the IAS colour is again yellow, for 334.3.
    EXPECT_EQ(colour(ias), yellow);
    EXPECT_EQ(result(speed_unit), 1.0);

    click(knots_area);
    update();
    EXPECT_EQ(text(ktas), "320.5");
    EXPECT_EQ(result(speed_unit), 0.0);
}

// Token 417 is the propeller ROT in Rankine; 519.7 - 459.7 gives 60 F, shown red by its rule.
TEST_F(MainDisplayTest, JetToggleTurnsRotIntoTheTurbineItt) {
    host.set_var(417, 519.7);
    host.set_expression(itt_expression, 1500);
    update();
    EXPECT_EQ(text(rot), "  60F");
    EXPECT_EQ(colour(rot), red);

    click(jet_area);
    update();
    // 1500 is read from the ITT expression; yellow comes from the ITT colour.
    EXPECT_EQ(text(rot), "1500.");  // six characters bounded by five
    EXPECT_EQ(colour(rot), yellow);
    EXPECT_EQ(result(rot), 1500.0);

    // Set while jet mode is on but just before it is switched off, so no update reads 900.
    host.set_expression(itt_expression, 900);  // not read while jet mode is off
    click(jet_area);
    update();
    EXPECT_EQ(text(rot), "  60F");
    EXPECT_EQ(colour(rot), red);

    // The next jet row carries the ITT kept from when jet mode was last on.
    click(jet_area);
    // In the jet column set, column 18 holds the ITT; in the propeller set, the enum names it
    // stall_column.
    constexpr size_t itt_column = 18;
    // Recording runs one update in jet mode at tick 9; the row must show 1500, not 900.
    const std::vector<std::string> row = record_row_at(9);
    ASSERT_GT(row.size(), itt_column);
    EXPECT_EQ(row[itt_column], " 1500");
}

// Counts exact matches of `entry` in the host's lookup log, which `clear_lookups` empties.
size_t count_lookups(const panel_host::host& host, const std::string& entry) {
    return static_cast<size_t>(std::count(host.lookups().begin(), host.lookups().end(), entry));
}

// Each expression of the chosen unit and mode must be evaluated exactly once per update, and the
// others not at all.
TEST_F(MainDisplayTest, EachExpressionIsEvaluatedOncePerUpdate) {
    const auto expect_once = [&](const char* expression) {
        EXPECT_EQ(count_lookups(host, std::string("expr ") + expression), 1u) << expression;
    };
    host.clear_lookups();
    update();
    expect_once(mach_expression);
    expect_once(true_knots_expression);
    expect_once(indicated_knots_expression);
    // ITT is not read while jet mode is off.
    EXPECT_EQ(count_lookups(host, std::string("expr ") + itt_expression), 0u);

    // After both toggles, mph replaces knots and ITT is read; Mach is read in every mode.
    click(knots_area);
    click(jet_area);
    host.clear_lookups();
    update();
    expect_once(mach_expression);
    expect_once(true_mph_expression);
    expect_once(indicated_mph_expression);
    expect_once(itt_expression);
    EXPECT_EQ(count_lookups(host, std::string("expr ") + true_knots_expression), 0u);
}

// With expressions that write no result, the four expression-driven readouts still show formatted
// zeros, ROT included in jet mode.
TEST_F(MainDisplayTest, AHostThatWritesNothingShowsZero) {
    host.set_expressions_silent(true);
    click(jet_area);
    update();
    EXPECT_EQ(text(mach), "0.000");
    EXPECT_EQ(text(ktas), "  0.0");
    EXPECT_EQ(text(ias), "  0.0");
    EXPECT_EQ(text(rot), "  0.0");
}

// When the power variable (402) gives less than 0.001 horsepower, including negatives, HP becomes
// prop rpm × torque / 5252, using rpm and torque stored by the previous update.
TEST_F(MainDisplayTest, HorsepowerFallsBackOnThePreviousUpdatesPropellerValues) {
    host.set_var(700, 2000);  // engine 1 prop rpm
    host.set_var(404, 500);   // engine 1 torque
    host.set_var(708, 1000);  // engine 2 prop rpm
    host.set_var(443, 300);   // engine 2 torque
    // A fresh placement has no stored values, so the fallback gives 0.
    update();  // the rpm and torque readouts stand after HP: nothing stored yet
    EXPECT_EQ(text(hp1), "  0.0");
    EXPECT_EQ(text(hp2), "  0.0");

    // 2000 × 500 / 5252 ≈ 190.4; 1000 × 300 / 5252 ≈ 57.1.
    update();
    EXPECT_EQ(text(hp1), "190.4");
    EXPECT_EQ(result(hp1), 2000.0 * 500 / 5252);
    EXPECT_EQ(text(hp2), " 57.1");
    EXPECT_EQ(result(hp2), 1000.0 * 300 / 5252);

    host.set_var(402, -5);  // a negative power value takes the fallback too
    host.set_var(700, 2100);
    // The fallback still uses the stored rpm of 2000; the next update picks up 2100.
    update();
    EXPECT_EQ(result(hp1), 2000.0 * 500 / 5252);
    update();
    EXPECT_EQ(result(hp1), 2100.0 * 500 / 5252);

    // 0.5 × 0.0018182 ≈ 0.00091, below 0.001.
    host.set_var(402, 0.5);  // 0.00091 horsepower: below 0.001, the fallback
    update();
    EXPECT_EQ(result(hp1), 2100.0 * 500 / 5252);
    host.set_var(402, 1);    // 0.0018 horsepower: shown as it is
    update();
    // 1 × 0.0018182 passes the limit and is shown, truncated to "  0.0".
    EXPECT_EQ(result(hp1), 0.0018182);
    EXPECT_EQ(text(hp1), "  0.0");
}

// Values that no readout expects: the texts stay within their capacity and
// the host's guard bytes hold (the fixture fails on any host fault), in both
// units, both column sets and while recording.
TEST_F(MainDisplayTest, HostileValuesStayBounded) {
    // NaN, both infinities, values far out of range, and values just outside or at the limits of a
    // 32-bit signed integer: 2^31, -2^31, 2147483647.5 and -2^31 - 1.
    const double hostile[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              1e300,
                              -1e300,
                              2147483648.0,
                              -2147483648.0,
                              2147483647.5,
                              -2147483649.0};
    // Recording stays on for the whole test, so every log write also sees the hostile values.
    click(record_area);
    // The passes cover knots/propeller, mph/propeller, mph/jet and knots/jet, in that order.
    for (int pass = 0; pass < 4; ++pass) {
        if (pass == 1) click(knots_area);
        if (pass == 2) click(jet_area);
        if (pass == 3) click(knots_area);
        for (double value : hostile) {
            for (const panel_host::element_state& e : host.elements(placement)) {
                // Any nonzero word at either offset of an element record is written to as a
                // variable token, so every variable an element names gets the hostile value.
                for (size_t offset : {size_t{0x4C}, size_t{0x6C}}) {
                    const uint32_t token = gauge_test::u32_at(e.record, offset);
                    if (token != 0) host.set_var(token, value);
                }
            }
            for (const char* expression : all_expressions) host.set_expression(expression, value);
            // Two updates, so values stored by one update (such as HP's fallback inputs) are used
            // by the next with the hostile values.
            update(2);
            for (const panel_host::element_state& e : host.elements(placement))
                if (e.kind == 2) {
                    // Every kind-2 text must stay within five characters, whatever the value.
                    EXPECT_LE(e.text.size(), 5u) << e.text;
                }
        }
    }
    // Turns recording off again, leaving the recording toggle as SetUp found it.
    click(record_area);
}

}  // namespace
