// Aero-table lookup, the built-in density table and the lift formula.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "connection_fixture.h"
#include "velmora/aero_table.h"

namespace connection_test {
namespace {

// The pointer is valid only while `record` lives; every caller keeps the table string in a local
// for the whole lookup.
const unsigned char* bytes_of(const std::string& record) {
    return reinterpret_cast<const unsigned char*>(record.data());
}

// One input and its expected output, named for SCOPED_TRACE.
struct lookup_case {
    const char* name;
    double x;
    double y;
};

// Points (0,0), (1,2), (3,3): at x=2 the result is 2 + (2-1)·(3-2)/(3-1) = 2.5; past the end the
// last segment's slope 0.5 gives 3 + 2·0.5 = 4; below the start the first segment's slope 2 gives
// -2.
TEST(AeroTable, LookupInterpolatesAndExtrapolatesAtBothEnds) {
    const std::string table = aero_table(0x404, {{0.0, 0.0}, {1.0, 2.0}, {3.0, 3.0}});
    const lookup_case cases[] = {
        {"between breakpoints", 0.5, 1.0},
        {"between the last two", 2.0, 2.5},
        {"on the first breakpoint", 0.0, 0.0},
        {"on an inner breakpoint", 1.0, 2.0},
        {"on the last breakpoint", 3.0, 3.0},
        {"past the end", 5.0, 4.0},
        {"below the start", -1.0, -2.0},
    };
    for (const lookup_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Doubles are compared exactly, so each expected value must be the bit-exact result.
        EXPECT_EQ(interpolate_aero_table(c.x, bytes_of(table)), c.y);
    }
}

// Where two neighbouring points share an x, the result is the first of the pair's y: (1,2),(1,5)
// at x=3 yields 2.0, and a single point yields its y everywhere.
TEST(AeroTable, DegenerateTablesNeverDivideByZero) {
    const std::string single = aero_table(0x404, {{1.0, 7.5}});
    EXPECT_EQ(interpolate_aero_table(-3.0, bytes_of(single)), 7.5);
    EXPECT_EQ(interpolate_aero_table(9.0, bytes_of(single)), 7.5);
    const std::string equal_at_end = aero_table(0x404, {{0.0, 0.0}, {1.0, 2.0}, {1.0, 5.0}});
    EXPECT_EQ(interpolate_aero_table(3.0, bytes_of(equal_at_end)), 2.0);
    const std::string equal_at_start = aero_table(0x404, {{1.0, 4.0}, {1.0, 6.0}, {2.0, 8.0}});
    EXPECT_EQ(interpolate_aero_table(0.0, bytes_of(equal_at_start)), 4.0);
}

TEST(AeroTable, DensityAtEachBreakpointIsItsOwnValue) {
    const std::pair<double, double> breakpoints[] = {
        {0, 0.002378},      {5000, 0.002049},  {10000, 0.001756}, {15000, 0.001496}, {20000, 0.001267},
        {25000, 0.001065},  {30000, 0.000889}, {35000, 0.000736}, {40000, 0.000582}, {45000, 0.000459},
        {50000, 0.000361},  {55000, 0.00026},  {60000, 0.00019},  {200000, 0},
    };
    // Altitudes are in feet; a breakpoint returns its table value exactly.
    for (const auto& [altitude, density] : breakpoints) {
        SCOPED_TRACE(altitude);
        EXPECT_EQ(air_density_at(altitude), density);
    }
}

// Slope between 0 and 5000 ft is -0.0000000658 per ft: 100 ft gives 0.002378 - 0.00000658 =
// 0.00237142, and -1000 ft gives 0.0024438. At 340000 ft the last segment's slope carries the
// density to -0.00019.
TEST(AeroTable, DensityBetweenAndBeyondBreakpoints) {
    const lookup_case cases[] = {
        {"100 ft", 100.0, 0.00237142},
        {"between breakpoints", 2500.0, 0.0022135},
        {"between the last two", 130000.0, 0.000095},
        {"above the table", 340000.0, -0.00019},
        {"below the table", -1000.0, 0.0024438},
    };
    for (const lookup_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(air_density_at(c.x), c.y);
    }
}

// The stored true airspeed and knots mode as the Lift readout passes them.
TEST(AeroTable, LiftForce) {
    const std::string unit_cl = aero_table(0x404, {{-1.0, 1.0}, {1.0, 1.0}});
    const std::string curve = aero_table(0x404, {{-0.1, -0.5}, {0.0, 0.2}, {0.2, 1.6}, {0.4, 1.2}});
    // Lift is 0.5·rho·v²·area·Cl with v in ft/s: 100 mph = 146.67 ft/s, so
    // 0.5·0.002378·21511.1·174·1 = 4450.35. Knots mode 1 first turns 100 knots into 115.08 mph;
    // modes 0 and 2 keep the stored speed.
    const struct {
        const char* name;
        double true_airspeed;
        int32_t knots_mode;
        double altitude, alpha;
        const std::string& table;
        double wing_area, lift;
    } cases[] = {
        {"100 knots", 100.0, 1, 0.0, 0.0, unit_cl, 174.0, 5893.561266020614},
        {"100 mph", 100.0, 0, 0.0, 0.0, unit_cl, 174.0, 4450.347733333333},
        {"knots mode 2 takes the speed as stored", 100.0, 2, 0.0, 0.0, unit_cl, 174.0, 4450.347733333333},
        {"10 knots, Cl 0.2", 10.0, 1, 0.0, 0.0, curve, 174.0, 11.78712253204123},
        {"10 mph, Cl 0.2", 10.0, 0, 0.0, 0.0, curve, 174.0, 8.900695466666667},
        {"no wing area", 100.0, 0, 0.0, 0.0, unit_cl, 0.0, 0.0},
        {"at 200,000 ft", 100.0, 0, 200000.0, 0.0, unit_cl, 174.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double speed_mph = lift_speed_mph(c.true_airspeed, c.knots_mode);
        EXPECT_EQ(lift_force(speed_mph, c.altitude, c.alpha, bytes_of(c.table), c.wing_area), c.lift);
    }
}

TEST(AeroTable, WalkComparesRecordStartsOnly) {
    const std::string table = aero_table(0x404, {{0.0, 1.0}});
    // Records carry an 8-byte header; the first record's payload holds a complete 0x404 table that
    // the walk must step over.
    const std::string data = aero_record(0x10, table) + aero_record(0x1545, "") + table;
    const auto* bytes = bytes_of(data);
    const int32_t size = static_cast<int32_t>(data.size());
    EXPECT_EQ(find_aero_record(bytes, size, 0x404), bytes + 8 + table.size() + 8);
    EXPECT_EQ(find_aero_record(bytes, size, 0x1545), bytes + 8 + table.size());
    EXPECT_EQ(find_aero_table(bytes, size, 0x1545), nullptr) << "a record without points is no table";
    // With one byte fewer, the final table's record extends past the size, so it is not returned.
    EXPECT_EQ(find_aero_record(bytes, size - 1, 0x404), nullptr) << "the last record no longer fits";
}

}  // namespace
}  // namespace connection_test
