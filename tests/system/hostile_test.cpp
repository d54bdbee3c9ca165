// Every gauge of every module under hostile simulator values: each variable
// and each calculator-code value in turn set to a value no simulator should
// send, with updates, clicks and wheel turns on every area in between.  The
// host checks every text against its capacity and its guard bytes.
#include <cmath>
#include <limits>

#include "tests/system/modules.h"

namespace {

using namespace gauge_test;

const double hostile_values[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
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

const uint32_t mouse_events[] = {0x20000000, 0x4000, 0x2000};

class Hostile : public GaugeTest, public ::testing::WithParamInterface<module_expectation> {
protected:
    void exercise(int placement, const std::vector<std::pair<int32_t, int32_t>>& points) {
        host.update(placement, 2);
        for (const auto& [x, y] : points)
            for (const uint32_t flags : mouse_events) host.mouse(placement, x, y, flags);
        host.update(placement);
        host.clear_key_events();
        host.clear_lookups();
    }
};

TEST_P(Hostile, NothingBreaksOnAnyValue) {
    const module_expectation& expected = GetParam();
    if (!module_built(expected.module)) GTEST_SKIP() << expected.module << " is not built here";
    ASSERT_TRUE(host.load(expected.module));
    for (const gauge_expectation& gauge : expected.gauges) {
        SCOPED_TRACE(gauge.name);
        const int placement = host.place(gauge.name);
        ASSERT_GE(placement, 0);
        const auto points = click_points(host.gauge_header(gauge.name));

        // First learn which tokens and expressions the gauge reads.
        host.set_expressions_silent(true);
        exercise(placement, points);
        exercise(placement, points);
        host.set_expressions_silent(false);
        const std::set<uint32_t> tokens = host.tokens_read();
        const std::set<std::string> expressions = host.expressions_asked();
        EXPECT_FALSE(tokens.empty() && expressions.empty()) << "the gauge reads nothing";
        for (const std::string& expression : expressions) host.set_expression(expression, 0.0);

        for (const double value : hostile_values) {
            for (const uint32_t token : tokens) {
                host.set_var(token, value);
                exercise(placement, points);
                host.set_var(token, 0.0);
            }
            for (const std::string& expression : expressions) {
                host.set_expression(expression, value);
                exercise(placement, points);
                host.set_expression(expression, 0.0);
            }
            // Everything hostile at once.
            for (const uint32_t token : tokens) host.set_var(token, value);
            for (const std::string& expression : expressions) host.set_expression(expression, value);
            exercise(placement, points);
            for (const uint32_t token : tokens) host.set_var(token, 0.0);
            for (const std::string& expression : expressions) host.set_expression(expression, 0.0);
            ASSERT_TRUE(host.errors().empty()) << host.errors().front();
        }
        // A host that writes nothing for calculator code.
        host.set_expressions_silent(true);
        exercise(placement, points);
        host.set_expressions_silent(false);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, Hostile, ::testing::ValuesIn(modules),
                         [](const auto& info) { return std::string(info.param.module); });

}  // namespace
