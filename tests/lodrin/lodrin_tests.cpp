// The trim readout: records and the three trim angles in degrees.
#include <limits>
#include <string>
#include <vector>

#include "tests/support/gauge_test.h"
#include "tests/support/readout_checks.h"

namespace {

using namespace gauge_test;

// These are the host tokens of the three trim variables. The record check and the readout cases
// both bind to them.
enum : uint32_t { elevator_trim_token = 783, aileron_trim_token = 785, rudder_trim_token = 787 };
// The readouts sit at element indices 1 to 3, in the order elevator, aileron, rudder.
enum : size_t { elevator_index = 1, aileron_index, rudder_index };

// The double of 180 / 3.141592; 180 / pi would be 57.29577951308232.
constexpr double degrees_per_radian = 57.29579143313326;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class TrimTest : public readout_checks::PlacedGaugeTest {
protected:
    // This places the "Trim" gauge of the "lodrin" module, which the two record and readout checks
    // then inspect.
    TrimTest() : PlacedGaugeTest("lodrin", "Trim") {}
};

TEST_F(TrimTest, RecordsAreTheTrimGauge) {
    // There are three readouts, 16 pixels apart vertically from y 4, each bound to its own trim
    // token.
    readout_checks::expect_three_readout_gauge(host, gauge, "lodrin", "Trim", 8, {
        {3, 4, 56, 7, elevator_trim_token},
        {3, 20, 56, 7, aileron_trim_token},
        {3, 36, 56, 7, rudder_trim_token},
    });
}

TEST_F(TrimTest, ReadoutsShowDegreesWithinSevenCharacters) {
    // The input is in radians. For example, 0.5 × 57.29579 = 28.6479 is shown as " 28.648". -2.0
    // gives -114.5916, which keeps its whole digits and is cut to "-114.59". 1e300 and -1e7 have
    // too many whole digits for seven characters, so the field fills with '#'.
    readout_checks::expect_readout_cases(host, gauge, {
        {elevator_index, elevator_trim_token, 0.0, "  0.000", 0.0},
        {elevator_index, elevator_trim_token, 0.5, " 28.648", 0.5 * degrees_per_radian},
        {elevator_index, elevator_trim_token, -0.2, "-11.459", -0.2 * degrees_per_radian},
        {aileron_index, aileron_trim_token, -2.0, "-114.59", -2.0 * degrees_per_radian},
        {aileron_index, aileron_trim_token, 1000.0, "57295.7", 1000.0 * degrees_per_radian},
        {aileron_index, aileron_trim_token, nan, nullptr, 0},
        {rudder_index, rudder_trim_token, 0.1, "  5.730", 0.1 * degrees_per_radian},
        {rudder_index, rudder_trim_token, 1e300, "#######", 1e300 * degrees_per_radian},
        {rudder_index, rudder_trim_token, -1e7, "#######", -1e7 * degrees_per_radian},
    });
}

// No mouse table at all.
TEST_F(TrimTest, ReactsToNoClick) {
    // A null pointer at header offset 0x84 means the gauge has no mouse table.
    EXPECT_EQ(pointer_at(host.gauge_header("Trim"), 0x84), nullptr);
    // A left click at a point inside the gauge returns -1 because no area takes it.
    EXPECT_EQ(host.mouse(gauge, 30, 25, 0x20000000), -1);
    EXPECT_TRUE(host.key_events().empty());
}

}  // namespace
