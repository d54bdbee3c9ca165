// Every gauge of every module under hostile simulator values: each variable
// and each calculator-code value in turn set to a value no simulator should
// send, over a background of 0.0 and of 1.0 (so the modes that a 1 arms see
// them too), with updates, clicks and wheel turns of every flag combination
// on every area in between.  The host checks every text against its capacity
// and every guard byte after every callback; afterwards no record byte but
// those the host writes and the text colours has changed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "tests/system/modules.h"
#include "tests/system/records.h"

namespace {

using namespace gauge_test;

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

const double hostile_values[] = {
    nan_value,
    -nan_value,
    infinity,
    -infinity,
    1e300,
    -1e300,
    2147483648.0,
    -2147483648.0,
    9223372036854775808.0,
    -9223372036854775808.0,
    -0.0,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::denorm_min(),
};

enum : uint32_t { click = 0x20000000, wheel_up = 0x4000, wheel_down = 0x2000 };

// Every event an area can take: the host passes one to an area only if the
// area takes every bit of it.  (A real host sends no event without a bit.)
const uint32_t mouse_events[] = {click,
                                 wheel_up,
                                 wheel_down,
                                 click | wheel_up,
                                 click | wheel_down,
                                 wheel_up | wheel_down,
                                 click | wheel_up | wheel_down};

const double backgrounds[] = {0.0, 1.0};

struct placed_gauge {
    int placement;
    std::vector<std::pair<int32_t, int32_t>> points;
};

class Hostile : public GaugeTest, public ::testing::WithParamInterface<module_expectation> {
protected:
    // Loads the module with every unset token reading `background`.
    void load_over(double background) {
        host.set_unset_var_value(background);
        ASSERT_TRUE(host.load(GetParam().module));
    }

    std::vector<placed_gauge> place_all() {
        std::vector<placed_gauge> gauges;
        for (const gauge_expectation& gauge : GetParam().gauges) {
            const int placement = host.place(gauge.name);
            EXPECT_GE(placement, 0) << gauge.name;
            gauges.push_back({placement, click_points(host.gauge_header(gauge.name))});
        }
        return gauges;
    }

    // Updates, every event on every area, updates.
    void exercise(const std::vector<placed_gauge>& gauges) {
        for (const placed_gauge& gauge : gauges) {
            host.update(gauge.placement, 2);
            for (const auto& [x, y] : gauge.points)
                for (const uint32_t flags : mouse_events) host.mouse(gauge.placement, x, y, flags);
            host.update(gauge.placement);
        }
        host.clear_key_events();
        host.clear_lookups();
        host.clear_activity();
    }

    // The tokens and expressions the module reads over `background`, with
    // clicks in between so that the modes they arm read theirs too.
    void learn_inputs(double background) {
        load_over(background);
        const auto gauges = place_all();
        host.set_expressions_silent(true);
        exercise(gauges);
        exercise(gauges);
        host.set_expressions_silent(false);
        for (const std::string& expression : host.expressions_asked()) host.set_expression(expression, background);
        exercise(gauges);
        exercise(gauges);
        host.unload();
    }

    void sweep_over(double background, const std::set<uint32_t>& tokens, const std::set<std::string>& expressions) {
        SCOPED_TRACE("background " + std::to_string(background));
        const auto set_all = [&](double value) {
            for (const uint32_t token : tokens) host.set_var(token, value);
            for (const std::string& expression : expressions) host.set_expression(expression, value);
        };
        set_all(background);
        load_over(background);
        const std::vector<record_span> records = module_records(host.linkage());
        const auto stored = snapshot(records);
        const auto gauges = place_all();

        for (const double value : hostile_values) {
            for (const uint32_t token : tokens) {
                host.set_var(token, value);
                exercise(gauges);
                host.set_var(token, background);
            }
            for (const std::string& expression : expressions) {
                host.set_expression(expression, value);
                exercise(gauges);
                host.set_expression(expression, background);
            }
            set_all(value);  // everything hostile at once
            exercise(gauges);
            set_all(background);
            ASSERT_TRUE(host.errors().empty()) << host.errors().front();
        }
        host.set_expressions_silent(true);  // a host that writes nothing for calculator code
        exercise(gauges);
        host.set_expressions_silent(false);

        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(changed_bytes(records[i], stored[i]), std::vector<size_t>{}) << records[i].what << " changed";
        }
        host.unload();
    }
};

TEST_P(Hostile, NothingBreaksOnAnyValueInAnyMode) {
    if (!module_built(GetParam().module)) GTEST_SKIP() << GetParam().module << " is not built here";
    for (const double background : backgrounds) learn_inputs(background);
    const std::set<uint32_t> tokens = host.tokens_read();
    const std::set<std::string> expressions = host.expressions_asked();
    EXPECT_FALSE(tokens.empty() && expressions.empty()) << "the module reads nothing";
    for (const double background : backgrounds) sweep_over(background, tokens, expressions);
}

// With every input not a finite number from load on, a text shows a digit
// only where its value does not come from an input (a setting, a counter, a
// value kept from before): such a text reads the same with every input at 1.5.
TEST_P(Hostile, NoDigitShowsForAnInputThatIsNotAFiniteNumber) {
    if (!module_built(GetParam().module)) GTEST_SKIP() << GetParam().module << " is not built here";
    for (const double background : backgrounds) learn_inputs(background);
    const std::set<uint32_t> tokens = host.tokens_read();
    const std::set<std::string> expressions = host.expressions_asked();
    const auto texts_with_every_input = [&](double value) {
        for (const uint32_t token : tokens) host.set_var(token, value);
        for (const std::string& expression : expressions) host.set_expression(expression, value);
        load_over(value);
        std::vector<std::string> texts;
        for (const placed_gauge& gauge : place_all()) {
            exercise({gauge});
            for (const panel_host::element_state& e : host.elements(gauge.placement)) {
                if (e.kind == 2) texts.push_back(e.text);
            }
        }
        host.unload();
        return texts;
    };
    const std::vector<std::string> numbers = texts_with_every_input(1.5);
    for (const double not_finite : {nan_value, -nan_value, infinity, -infinity}) {
        SCOPED_TRACE(not_finite);
        const std::vector<std::string> texts = texts_with_every_input(not_finite);
        ASSERT_EQ(texts.size(), numbers.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].find_first_of("0123456789") == std::string::npos) continue;
            EXPECT_EQ(texts[i], numbers[i]) << "text " << i << " shows digits for a value that is not finite";
        }
    }
}

// What a module shows, sends and reads, fed the same values, with the host
// writing `poison` into every variable whose token is 0 before each call.
std::vector<std::string> run_with_token_zero_poison(panel_host::host& host, const module_expectation& module,
                                                    std::optional<double> poison) {
    std::vector<std::string> seen;
    host.set_token_zero_poison(poison);
    host.set_expressions_silent(true);
    EXPECT_TRUE(host.load(module.module));
    for (const gauge_expectation& gauge : module.gauges) {
        const int placement = host.place(gauge.name);
        const auto show = [&] {
            host.update(placement);
            for (const panel_host::element_state& e : host.elements(placement)) {
                char line[128];
                std::snprintf(line, sizeof line, "%s %06X %a %a %a", e.text.c_str(), e.text_colour, e.result,
                              e.x_result, e.y_result);
                seen.emplace_back(line);
            }
        };
        for (const double value : {1.0, 0.0, 2.5, -7.25, 12345.5}) {
            host.set_unset_var_value(value);
            show();
            for (const auto& [x, y] : click_points(host.gauge_header(gauge.name))) {
                for (const uint32_t flags : {uint32_t{click}, uint32_t{wheel_up}, uint32_t{wheel_down}}) {
                    seen.push_back(std::to_string(host.mouse(placement, x, y, flags)));
                    show();
                }
            }
        }
    }
    host.unload();
    seen.insert(seen.end(), host.activity().begin(), host.activity().end());
    host.clear_activity();
    host.clear_key_events();
    host.clear_lookups();
    host.set_token_zero_poison(std::nullopt);
    return seen;
}

TEST_P(Hostile, VariablesWithTokenZeroAreNeverRead) {
    if (!module_built(GetParam().module)) GTEST_SKIP() << GetParam().module << " is not built here";
    const auto clean = run_with_token_zero_poison(host, GetParam(), std::nullopt);
    for (const double poison : {7777.25, -1e300, nan_value}) {
        EXPECT_EQ(run_with_token_zero_poison(host, GetParam(), poison), clean) << "poison " << poison;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, Hostile, ::testing::ValuesIn(modules),
                         [](const auto& info) { return std::string(info.param.module); });

// ---------------------------------------------------------------- key events
// Every key-event value that comes from a simulator value is what truncation
// toward zero (out of range saturated) and saturating 64-bit arithmetic
// define, for every hostile value and every event an area takes.  A value
// that is not a finite number counts as the last number read: in a freshly
// loaded module, the load value 0.  A finite value beyond 32 bits saturates.

// A value the module computed: toward zero, out of range saturated.
int64_t truncated_result(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT32_MAX;
    if (value <= -2147483649.0) return INT32_MIN;
    return static_cast<int64_t>(std::trunc(value));
}

// A value read from the simulator.
int64_t truncated(double value) { return std::isfinite(value) ? truncated_result(value) : 0; }

int64_t saturated(int64_t value) { return std::clamp<int64_t>(value, INT32_MIN, INT32_MAX); }

panel_host::key_event trigger(uint32_t id, int64_t value) {
    return {"trigger_key_event", id, static_cast<uint32_t>(static_cast<int32_t>(value))};
}

using key_events = std::vector<panel_host::key_event>;

struct key_probe {
    const char* module;
    const char* gauge;
    const char* what;
    std::vector<uint32_t> events;  // the mouse events to try, or {0} when there is no click
    // Runs the probe at a hostile value; the key events it sends from its
    // last step on are compared.
    std::function<void(panel_host::host&, int, double, uint32_t)> act;
    std::function<key_events(double, uint32_t)> expected;
};

const std::vector<uint32_t> button = {click};
const std::vector<uint32_t> stepper(std::begin(mouse_events), std::end(mouse_events));

// The way a stepper moves for the flags on an area of the given side.
bool steps_up(uint32_t flags, bool up_side) { return up_side ? !(flags & wheel_down) : (flags & wheel_up) != 0; }

int64_t stepped(int64_t target, uint32_t flags, bool up_side) {
    return saturated(target + (steps_up(flags, up_side) ? 100 : -100));
}

// The autopilot's own altitude target, held at `altitude`, after one step:
// a step down stops at 0, a step up has no floor.
int64_t altitude_step(double altitude, uint32_t flags, bool up_side) {
    const int64_t target = stepped(truncated(altitude), flags, up_side);
    return steps_up(flags, up_side) ? target : std::max<int64_t>(0, target);
}

enum : uint32_t {
    master_on = 0x10100, altitude_hold_on = 0x10110, leveler_on = 0x10111, vs_target_set = 0x101F4,
    altitude_target_set = 0x1024C, trim_decrease = 0x102E6, trim_increase = 0x102E7, nav_adjust = 0x1009F,
};

// HLD engages holding the altitude it reads: alt_target becomes that altitude.
void press_hld_at(panel_host::host& host, int panel, double altitude) {
    host.set_var(74, altitude);
    host.mouse(panel, 450, 537, click);
    host.clear_key_events();
}

key_events trim_step_events(double ball) {
    const int64_t step = truncated(-ball);
    if (step == 0) return {};
    return {trigger(step > 0 ? trim_decrease : trim_increase, step)};
}

enum adjuster_line { altitude_line, vertical_speed_line };

// The autopilot's adjuster on one side of a line: the altitude adjusters
// step the altitude HLD held at the hostile value, the VS adjusters the
// simulator's target at the hostile value.
key_probe adjuster_probe(const char* what, adjuster_line line, bool up_side) {
    const int32_t x = up_side ? 442 : 371, y = line == altitude_line ? 240 : 300;
    return {"tavrin", "autopilot", what, stepper,
            [=](panel_host::host& host, int panel, double value, uint32_t flags) {
                if (line == altitude_line)
                    press_hld_at(host, panel, value);
                else
                    host.set_var(120, value);
                host.mouse(panel, x, y, flags);
            },
            [=](double value, uint32_t flags) {
                return line == altitude_line
                           ? key_events{trigger(altitude_target_set, altitude_step(value, flags, up_side))}
                           : key_events{trigger(vs_target_set, stepped(truncated(value), flags, up_side))};
            }};
}

// A click after an update with every variable at the hostile value sends one constant event.
key_probe constant_probe(const char* module, const char* gauge, const char* what, int32_t x, int32_t y,
                         panel_host::key_event event) {
    return {module, gauge, what, button,
            [x, y](panel_host::host& host, int placement, double value, uint32_t flags) {
                host.set_unset_var_value(value);
                host.update(placement);
                host.clear_key_events();
                host.mouse(placement, x, y, flags);
            },
            [event](double, uint32_t) { return key_events{event}; }};
}

const key_probe key_probes[] = {
    {"tavrin", "autopilot", "HLD sends the altitude as its target", button,
     [](panel_host::host& host, int panel, double value, uint32_t flags) {
         host.set_var(74, value);
         host.mouse(panel, 450, 537, flags);
     },
     [](double value, uint32_t) {
         return key_events{trigger(master_on, 0), trigger(altitude_target_set, truncated(value)),
                           trigger(altitude_hold_on, 0), trigger(leveler_on, 0)};
     }},
    adjuster_probe("altitude up steps the held altitude", altitude_line, true),
    adjuster_probe("altitude down steps the held altitude", altitude_line, false),
    adjuster_probe("VS up steps the simulator's target", vertical_speed_line, true),
    adjuster_probe("VS down steps the simulator's target", vertical_speed_line, false),
    {"tavrin", "autopilot", "the trim yaw damper steps by the ball", {0},
     [](panel_host::host& host, int panel, double value, uint32_t) {
         host.set_var(69, value);
         host.update(panel);
     },
     [](double value, uint32_t) { return trim_step_events(value); }},
    {"tavrin", "autopilot", "centring carries the damper's last step", {0},
     [](panel_host::host& host, int panel, double value, uint32_t) {
         host.set_var(69, value);
         host.update(panel);
         host.mouse(panel, 170, 537, click);  // YD: the damper off
         host.set_var(787, 1.0);              // rudder trim well right of the band
         host.clear_key_events();
         host.update(panel);
     },
     [](double value, uint32_t) { return key_events{trigger(trim_decrease, truncated(-value))}; }},
    {"oskel", "climb", "disengage sends the altitude as the target", button,
     [](panel_host::host& host, int climb, double value, uint32_t flags) {
         host.set_var(74, value);
         host.mouse(climb, 20, 26, flags);
     },
     [](double value, uint32_t) {
         return key_events{trigger(altitude_target_set, truncated(value)), trigger(altitude_hold_on, 0)};
     }},
    {"oskel", "climb", "the loop's first command is saturated and clamped", {0},
     [](panel_host::host& host, int climb, double value, uint32_t) {
         host.set_expression("(A:AIRSPEED INDICATED, mph)", value);
         host.mouse(climb, 20, 10, click);  // engage at the default climb rate of 1000
         host.clear_key_events();
         host.update(climb, 250);
     },
     [](double value, uint32_t) {
         const double airspeed = std::isfinite(value) ? value : 0.0;
         const double error = airspeed - 100.0;  // the default target airspeed
         const double error_sum = error;      // one error summed by the first command
         const int64_t command = saturated(truncated_result(error_sum * 0.001 + error + 0.5) * 100);
         return key_events{trigger(vs_target_set, std::clamp<int64_t>(command, -4000, 4000))};
     }},
    constant_probe("quenby", "nav", "the left area sends +1000 whatever the simulator says", 10, 25,
                   trigger(nav_adjust, 1000)),
    constant_probe("quenby", "nav", "the right area sends -1000 whatever the simulator says", 60, 25,
                   trigger(nav_adjust, -1000)),
    constant_probe("mellitt", "switch", "the switch sends 0 whatever the simulator says", 10, 10,
                   {"send_key_event", 0x102FC, 0}),
};

class HostileKeyEvents : public GaugeTest, public ::testing::WithParamInterface<key_probe> {};

TEST_P(HostileKeyEvents, ValuesAreTheSaturatedTruncation) {
    const key_probe& probe = GetParam();
    if (!module_built(probe.module)) GTEST_SKIP() << probe.module << " is not built here";
    for (const double value : hostile_values) {
        for (const uint32_t flags : probe.events) {
            char trace[160];
            std::snprintf(trace, sizeof trace, "%s, value %g, flags 0x%X", probe.what, value, flags);
            SCOPED_TRACE(trace);
            const int placement = load_and_place(probe.module, probe.gauge);
            host.set_expression("(A:GPS DRIVES NAV1:1, bool)", 0.0);
            host.set_expression("(A:AIRSPEED INDICATED, mph)", 0.0);
            host.clear_key_events();
            probe.act(host, placement, value, flags);
            EXPECT_EQ(host.key_events(), probe.expected(value, flags));
            host.unload();
            host.clear_key_events();
            host.set_unset_var_value(0.0);
            for (const uint32_t token : host.tokens_read()) host.set_var(token, 0.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModuleThatSendsValues, HostileKeyEvents, ::testing::ValuesIn(key_probes),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace

namespace panel_host {
void PrintTo(const key_event& event, std::ostream* out) {
    *out << event.service << " 0x" << std::hex << event.id << std::dec << " " << static_cast<int32_t>(event.value);
}
}  // namespace panel_host
