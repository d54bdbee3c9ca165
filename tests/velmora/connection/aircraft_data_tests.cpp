// The aircraft-data loader and the Lift readout, through the module: the
// aircraft path arrives by SimConnect, a flight start runs the loader.
#include <filesystem>
#include <string>

#include "connection_fixture.h"

namespace connection_test {
namespace {

// aircraft.cfg exercising what the loader relies on: names in other case,
// quoted and unquoted station loads, a station that does not parse, a
// missing station, the last station and one past it, a missing section.
constexpr char aircraft_cfg[] =
    "; test aircraft\n"
    "[FLTSIM.0]\n"
    "title = Test Plane\n"
    "sim = TestPlane\n"
    "\n"
    "[airplane_geometry]\n"
    "Wing_Area = 174.0 // square feet\n"
    "\n"
    "[WEIGHT_AND_BALANCE]\n"
    "empty_weight = 1500.5\n"
    "station_load.0 = \"170, -1.0, 0.0, 0.0\"\n"
    "station_load.1 = \"\"80.25, 2.0, 0.0, 0.0\n"
    "station_load.2 = none, 1.0, 0.0, 0.0\n"
    "Station_Load.4=10\n"
    "station_load.31 = 4, 0.0, 0.0, 0.0\n"
    "station_load.32 = 1000, 0.0, 0.0, 0.0\n";

constexpr char cfg_lines[] =
    "SIM = TestPlane\n"
    "wing_area = 174.000000\n"
    "empty_weight = 1500.500000\n"
    "static_weight = 1764.750000\n"
    "tp_power_scalar = 1.000000\n"
    "maximum_torque = 1000.000000\n";

// Lines of a found lift table: Cl at 10 degrees lies between the points at
// 0 and 0.2 of test_lift_table.
constexpr char test_value_lines[] =
    "alpha = 0.174533, Cl = 1.421730\n"
    "rho = 0.002371\n"
    "lift = 8860.219286\n";

// A 0x404 table that only a search through payloads would find.
const std::string decoy_table = aero_table(0x404, {{-1.0, 9.0}, {1.0, 9.0}});

std::string test_lift_table(int32_t id) {
    return aero_table(id, {{-0.1, -0.5}, {0.0, 0.2}, {0.2, 1.6}, {0.4, 1.2}});
}

// The data file path as the simulator reports it: a folder and a name,
// joined by a backslash.  On Linux the backslash is part of the file names.
constexpr char data_path[] = "aircraft\\plane.air";

class AircraftDataTest : public ConnectionTest {
protected:
    void SetUp() override {
        ConnectionTest::SetUp();
#if defined(_WIN32)
        std::filesystem::create_directory("aircraft");
#endif
        write_file("aircraft\\aircraft.cfg", aircraft_cfg);
    }

    // Reports `path` as the loaded aircraft and starts a flight; returns
    // the loader's lines.
    std::string fly(const std::string& path) {
        simconnect_standin_queue_system_state(8, path.c_str());
        deliver();
        simconnect_standin_queue_event(1, 0);
        const std::string lines = deliver();
        const std::string end = "EVENT_SIM_START\n";
        EXPECT_TRUE(lines.size() >= end.size() && lines.substr(lines.size() - end.size()) == end) << lines;
        return lines.substr(0, lines.size() - std::min(lines.size(), end.size()));
    }

    std::string fly_with_data(const std::string& bytes) {
        write_file(data_path, bytes);
        return fly(data_path);
    }
};

TEST_F(AircraftDataTest, LoadsWingAreaAndTheFirstLiftTableRecord) {
    start();
    // A 0x404 table hidden in a payload, then a 0x1545 table before the 0x404
    // one; CR LF and Ctrl-Z first, which a text-mode read would change or stop at.
    const std::string data = aero_record(0x10, "\r\n\x1a" "decoy" + decoy_table) +
                             test_lift_table(0x1545) + aero_record(0x20, "") + test_lift_table(0x404);
    EXPECT_EQ(fly_with_data(data),
              cfg_lines + std::to_string(data.size()) + " bytes read\n" + test_value_lines);
}

TEST_F(AircraftDataTest, FallsBackToTheOlderLiftTable) {
    start();
    const std::string data = aero_record(0x10, "x") + test_lift_table(0x1545);
    EXPECT_EQ(fly_with_data(data), cfg_lines + std::to_string(data.size()) +
                                       " bytes read\n404 not found\n1545 found\n" + test_value_lines);
}

TEST_F(AircraftDataTest, ConfigFileMissingGivesDefaultsAndKeepsValues) {
    start();
    fly_with_data(test_lift_table(0x404));
    std::filesystem::remove("aircraft\\aircraft.cfg");
    // wing_area, empty_weight and the stations keep what the last load read.
    EXPECT_EQ(fly(data_path), "SIM = \nstatic_weight = 1500.500000\ntp_power_scalar = 1.000000\n"
                              "maximum_torque = 1000.000000\n76 bytes read\n" +
                                  std::string(test_value_lines));
}

TEST_F(AircraftDataTest, TextsThatDoNotParseKeepEarlierValues) {
    start();
    write_file(data_path, test_lift_table(0x404));
    const struct {
        const char* name;
        const char* cfg;
        const char* lines;
    } loads[] = {
        {"numbers",
         "[airplane_geometry]\nwing_area = 174\n[turboprop_engine]\npower_scalar = 2\nmaximum_torque = 1500\n",
         "wing_area = 174.000000\nstatic_weight = 0.000000\ntp_power_scalar = 2.000000\n"
         "maximum_torque = 3000.000000\n"},
        // The kept torque is scaled once more.
        {"texts",
         "[airplane_geometry]\nwing_area = large\n[turboprop_engine]\npower_scalar = 2\nmaximum_torque = lots\n",
         "wing_area = 174.000000\nstatic_weight = 0.000000\ntp_power_scalar = 2.000000\n"
         "maximum_torque = 6000.000000\n"},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.name);
        write_file("aircraft\\aircraft.cfg", load.cfg);
        EXPECT_EQ(fly(data_path), "SIM = \n" + std::string(load.lines) + "76 bytes read\n" + test_value_lines);
    }
}

TEST_F(AircraftDataTest, TableWithoutWingAreaIsReadyWithNoLift) {
    start();
    write_file("aircraft\\aircraft.cfg", "[fltsim.0]\nsim = NoWing\n");
    EXPECT_EQ(fly_with_data(test_lift_table(0x404)),
              "SIM = NoWing\nstatic_weight = 0.000000\ntp_power_scalar = 1.000000\nmaximum_torque = 1000.000000\n"
              "76 bytes read\nalpha = 0.174533, Cl = 1.421730\nrho = 0.002371\nlift = 0.000000\n");
}

TEST_F(AircraftDataTest, AircraftCfgPathComesFromTheLastBackslash) {
    start();
#if defined(_WIN32)
    std::filesystem::create_directory("aircraft\\x");
#endif
    write_file("aircraft\\aircraft.cfg", "[fltsim.0]\nsim=first\n");
    write_file("aircraft\\x\\aircraft.cfg", "[fltsim.0]\nsim=second\n");
    const std::string longest_directory = std::string(246, 'd') + "\\plane.air";
    const std::string too_long_directory = std::string(247, 'd') + "\\plane.air";
    const struct {
        std::string path;
        const char* sim;
    } cases[] = {
        {"aircraft\\plane.air", "SIM = first\n"},
        {"no-backslash.air", "SIM = first\n"},    // the last path stays
        {"\\leading-only.air", "SIM = first\n"},  // the first character is never examined
        {"aircraft\\x\\plane.air", "SIM = second\n"},
        {"", "SIM = second\n"},
        {too_long_directory, "SIM = second\n"},   // no room for "\aircraft.cfg"
        {longest_directory, "SIM = \n"},          // built: 246 characters and "\aircraft.cfg"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string lines = fly(c.path);
        EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), c.sim);
    }

    // A longer sim text is logged up to 259 characters.
    const std::string long_sim = std::string(250, 's') + "0123456789";
    write_file("aircraft\\aircraft.cfg", "[fltsim.0]\nsim=" + long_sim + "\n");
    const std::string lines = fly("aircraft\\plane.air");
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), "SIM = " + long_sim.substr(0, 259) + "\n");
}

struct malformed_case {
    const char* name;
    std::string bytes;
    std::string lines;
};

constexpr char no_table[] = "404 not found\nNO AIRFOIL DATA\n";

std::string bytes_read(size_t count) {
    return std::to_string(count) + " bytes read\n";
}

// A filler record that brings the file to `size` bytes.
std::string filler(size_t size) {
    return aero_record(0x30, std::string(size - 8, '\0'));
}

TEST_F(AircraftDataTest, MalformedDataFilesEndTheLoadWithoutATable) {
    start();
    const std::string table = test_lift_table(0x404);
    const std::string points = table.substr(12);
    const std::string over_capacity = filler(199'990) + table + std::string(10, '\0');
    const malformed_case cases[] = {
        {"empty", "", bytes_read(0) + no_table},
        {"cut inside the lift record", table.substr(0, 40), bytes_read(40) + no_table},
        {"header cut short", aero_record(0x10, "abc") + std::string("\x04\x04\0\0", 4), bytes_read(15) + no_table},
        {"length -8 would stand still", aero_record(0x10, -8, "") + table, bytes_read(84) + no_table},
        // The next record starts 8 + length bytes on, inside this header.
        {"length -4 steps 4 bytes", aero_record(0x10, -4, s32_bytes(0)) + table, bytes_read(88) + test_value_lines},
        {"length -7 steps 1 byte, onto a length of -1",
         aero_record(0x10, -7, "") + aero_record(0xFF, 0, "") + table, bytes_read(92) + test_value_lines},
        {"length -1", aero_record(0x404, -1, s32_bytes(4) + points), bytes_read(76) + no_table},
        {"huge length", aero_record(0x10, 0x7FFFFFFF, "x") + table, bytes_read(85) + no_table},
        {"count 0", aero_record(0x404, s32_bytes(0) + points), bytes_read(76) + no_table},
        {"negative count", aero_record(0x404, s32_bytes(-1) + points), bytes_read(76) + no_table},
        {"count past the length", aero_record(0x404, s32_bytes(5) + points), bytes_read(76) + no_table},
        {"no room for a count", aero_record(0x404, "ab"), bytes_read(10) + no_table},
        {"bad 0x404 before a good 0x1545", aero_record(0x404, s32_bytes(9) + points) + test_lift_table(0x1545),
         bytes_read(152) + "404 not found\n1545 found\n" + test_value_lines},
        {"over 200,000 bytes", filler(200'000) + table, bytes_read(200'000) + no_table},
        {"table straddling the 200,000-byte end", over_capacity, bytes_read(200'000) + no_table},
        {"table ending at the 200,000-byte end", filler(200'000 - table.size()) + table,
         bytes_read(200'000) + test_value_lines},
    };
    for (const malformed_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fly_with_data(c.bytes), cfg_lines + c.lines);
    }
    EXPECT_EQ(fly("aircraft\\missing.air"), cfg_lines + std::string("Can't open aircraft\\missing.air\n"));
}

#if !defined(_WIN32)
TEST_F(AircraftDataTest, EndlessStreamIsCutAtTheBuffer) {
    start();
    EXPECT_EQ(fly("/dev/zero"), "SIM = \nstatic_weight = 0.000000\ntp_power_scalar = 1.000000\n"
                                "maximum_torque = 1000.000000\n" +
                                    bytes_read(200'000) + no_table);
}
#endif

// The Lift readout (child 10 of main_display) with every expression the
// gauge evaluates served.
class LiftReadoutTest : public AircraftDataTest {
protected:
    void SetUp() override {
        AircraftDataTest::SetUp();
        for (const char* expression :
             {"(A:AIRSPEED MACH:1, machs)", "(A:AIRSPEED INDICATED:1, knots)", "(A:AIRSPEED INDICATED:1, mph)",
              "(A:TURB ENG1 ITT:1, rankine)"}) {
            host.set_expression(expression, 0.0);
        }
        host.set_expression("(A:AIRSPEED TRUE:1, knots)", 10.0);
        host.set_expression("(A:AIRSPEED TRUE:1, mph)", 10.0);
        host.set_var(789, 0.0);  // angle of attack: Cl 0.2
    }

    // Two updates: the readout uses the speed and altitude stored by the
    // previous one.
    const panel_host::element_state& lift_after_updates() {
        host.update(placement, 2);
        return host.element(placement, lift_element);
    }

    static constexpr size_t lift_element = 10;
    int placement = -1;
};

TEST_F(LiftReadoutTest, ShowsLiftOnlyAfterALoadFoundATable) {
    start();
    placement = host.place("main_display");
    ASSERT_GE(placement, 0);
    host.set_var(789, 0.25);
    EXPECT_EQ(lift_after_updates().text, "  0.0");
    EXPECT_EQ(lift_after_updates().result, 0.25);

    fly_with_data(test_lift_table(0x404));
    host.set_var(789, 0.0);
    EXPECT_EQ(lift_after_updates().text, " 11.8");  // 10 knots
    host.set_expression("(A:AIRSPEED TRUE:1, knots)", 800.0);
    EXPECT_EQ(lift_after_updates().text, "75437");  // a lift above 9999.9 lb keeps its whole number
    host.set_expression("(A:AIRSPEED TRUE:1, knots)", 10.0);
    ASSERT_EQ(host.mouse(placement, 125, 60, 0x20000000), 1);
    EXPECT_EQ(lift_after_updates().text, "  8.9");  // 10 mph
    host.set_var(73, 1524.0);                        // 5000 ft
    EXPECT_EQ(lift_after_updates().text, "  7.7");

    fly_with_data(aero_record(0x10, "no table"));
    EXPECT_EQ(lift_after_updates().text, "  0.0");
    fly_with_data(test_lift_table(0x404));
    EXPECT_EQ(lift_after_updates().text, "  7.7");
    fly("aircraft\\missing.air");
    EXPECT_EQ(lift_after_updates().text, "  0.0");
}

// Built with the debug log switched off: no file, and the connection and
// the loader work as with the log on.
TEST_F(LiftReadoutTest, QuietBuildWritesNoLogAndLoadsAllTheSame) {
    write_file(data_path, test_lift_table(0x404));
    simconnect_standin_queue_open();
    simconnect_standin_queue_system_state(8, data_path);
    simconnect_standin_queue_event(1, 0);
    ASSERT_TRUE(host.load("velmora_quiet"));
    EXPECT_EQ(simconnect_standin_queued(), 0u);
    EXPECT_EQ(calls(), connected_calls);
    placement = host.place("main_display");
    ASSERT_GE(placement, 0);
    EXPECT_EQ(lift_after_updates().text, " 11.8");
    host.unload();
    EXPECT_FALSE(gauge_test::file_exists("velmora.txt"));
    EXPECT_FALSE(gauge_test::file_exists("velmora_quiet.txt"));
}

}  // namespace
}  // namespace connection_test
