// Aero-table lookup, the built-in density table and the lift formula.
#include <gtest/gtest.h>

#include <string>

#include "connection_fixture.h"
#include "velmora/aero_table.h"

namespace connection_test {
namespace {

const unsigned char* bytes_of(const std::string& record) {
    return reinterpret_cast<const unsigned char*>(record.data());
}

struct lookup_case {
    const char* name;
    double x;
    double y;
};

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
        EXPECT_EQ(interpolate_aero_table(c.x, bytes_of(table)), c.y);
    }
}

TEST(AeroTable, DegenerateTablesNeverDivideByZero) {
    const std::string single = aero_table(0x404, {{1.0, 7.5}});
    EXPECT_EQ(interpolate_aero_table(-3.0, bytes_of(single)), 7.5);
    EXPECT_EQ(interpolate_aero_table(9.0, bytes_of(single)), 7.5);
    const std::string equal_at_end = aero_table(0x404, {{0.0, 0.0}, {1.0, 2.0}, {1.0, 5.0}});
    EXPECT_EQ(interpolate_aero_table(3.0, bytes_of(equal_at_end)), 2.0);
    const std::string equal_at_start = aero_table(0x404, {{1.0, 4.0}, {1.0, 6.0}, {2.0, 8.0}});
    EXPECT_EQ(interpolate_aero_table(0.0, bytes_of(equal_at_start)), 4.0);
}

TEST(AeroTable, DensityTable) {
    const lookup_case cases[] = {
        {"sea level", 0.0, 0.002378},
        {"100 ft", 100.0, 0.00237142},
        {"a breakpoint", 5000.0, 0.002049},
        {"between breakpoints", 2500.0, 0.0022135},
        {"the last inner breakpoint", 60000.0, 0.00019},
        {"between the last two", 130000.0, 0.000095},
        {"the last breakpoint", 200000.0, 0.0},
        {"above the table", 340000.0, -0.00019},
        {"below the table", -1000.0, 0.0024438},
    };
    for (const lookup_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(air_density_at(c.x), c.y);
    }
}

TEST(AeroTable, LiftForce) {
    const std::string unit_cl = aero_table(0x404, {{-1.0, 1.0}, {1.0, 1.0}});
    const std::string curve = aero_table(0x404, {{-0.1, -0.5}, {0.0, 0.2}, {0.2, 1.6}, {0.4, 1.2}});
    const struct {
        const char* name;
        double speed_mph, altitude, alpha;
        const std::string& table;
        double wing_area, lift;
    } cases[] = {
        {"100 knots as mph", 115.0779, 0.0, 0.0, unit_cl, 174.0, 5893.561266020614},
        {"100 mph", 100.0, 0.0, 0.0, unit_cl, 174.0, 4450.347733333333},
        {"10 knots, Cl 0.2", 11.50779, 0.0, 0.0, curve, 174.0, 11.78712253204123},
        {"10 mph, Cl 0.2", 10.0, 0.0, 0.0, curve, 174.0, 8.900695466666667},
        {"no wing area", 100.0, 0.0, 0.0, unit_cl, 0.0, 0.0},
        {"at 200,000 ft", 100.0, 200000.0, 0.0, unit_cl, 174.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lift_force(c.speed_mph, c.altitude, c.alpha, bytes_of(c.table), c.wing_area), c.lift);
    }
}

TEST(AeroTable, WalkComparesRecordStartsOnly) {
    const std::string table = aero_table(0x404, {{0.0, 1.0}});
    const std::string data = aero_record(0x10, table) + aero_record(0x1545, "") + table;
    const auto* bytes = bytes_of(data);
    const int32_t size = static_cast<int32_t>(data.size());
    EXPECT_EQ(find_aero_record(bytes, size, 0x404), bytes + 8 + table.size() + 8);
    EXPECT_EQ(find_aero_record(bytes, size, 0x1545), bytes + 8 + table.size());
    EXPECT_EQ(find_aero_table(bytes, size, 0x1545), nullptr) << "a record without points is no table";
    EXPECT_EQ(find_aero_record(bytes, size - 1, 0x404), nullptr) << "the last record no longer fits";
}

}  // namespace
}  // namespace connection_test
