// The recorder: rate sampling and smoothing, the flight log's bytes, the
// age of the values in a row, and starting and stopping.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>

#include <csignal>
#endif

#include "tests/velmora/display/main_display_fixture.h"
#include "velmora/rate_sampling.h"

namespace {

using namespace velmora_test;

// ---------------------------------------------------------------- sampling

struct sample_case {
    const char* name;
    rate_sampler before;
    int32_t tick;
    double angle;
    int32_t rate_factor;
    bool sampled;
    rate_sampler after;
};

constexpr int32_t roll_k = roll_rate_factor, turn_k = turn_rate_factor;

const sample_case sample_cases[] = {
    {"8 ticks take no sample", {100, 10, 7}, 108, 50, turn_k, false, {100, 10, 7}},
    {"9 ticks take one", {100, 10, 7}, 109, 15, turn_k, true, {109, 15, 10}},
    {"a negative difference takes none", {100, 10, 7}, 50, 50, turn_k, false, {100, 10, 7}},
    {"first sample after load", {0, 0, 0}, 900, 30.7, roll_k, true, {900, 30, 0}},  // -0.6 truncates to 0
    {"roll wraps from 170 to -170", {0, 170, 0}, 9, -170, roll_k, true, {9, -170, -40}},
    {"roll wraps from -170 to 170", {0, -170, 0}, 9, 170, roll_k, true, {9, 170, 40}},
    {"heading wraps from 350 to 10", {0, 350, 0}, 9, 10, turn_k, true, {9, 10, 40}},
    {"heading wraps from 10 to 350", {0, 10, 0}, 9, 350, turn_k, true, {9, 350, -40}},
    {"exactly 180 stays", {0, 0, 0}, 9, 180, turn_k, true, {9, 180, 360}},
    {"exactly -180 stays", {0, 90, 0}, 9, -90, turn_k, true, {9, -90, -360}},
    {"turn of 1 degree over 10 ticks", {0, 0, 0}, 10, 1, turn_k, true, {10, 1, 1}},
    {"turn of -1 degree over 10 ticks", {0, 0, 0}, 10, -1, turn_k, true, {10, -1, -1}},
    {"roll of 1 degree over 10 ticks", {0, 0, 0}, 10, 1, roll_k, true, {10, 1, -1}},
    {"angles truncate toward zero", {0, 0, 0}, 9, -30.9, turn_k, true, {9, -30, -60}},
    {"the tick counter wraps", {INT32_MAX - 3, 0, 0}, INT32_MIN + 5, 1, turn_k, true, {INT32_MIN + 5, 1, 2}},
    // An angle that is not a number counts as the last number read, 0 before any.
    {"NaN before any number counts as 0", {0, 20, 0}, 9, std::numeric_limits<double>::quiet_NaN(), turn_k, true,
     {9, 0, -40}},
    {"NaN counts as the last number read", {0, 20, 0, 25.5}, 9, std::numeric_limits<double>::quiet_NaN(), turn_k,
     true, {9, 25, 10}},
    {"a huge angle saturates the rate", {0, 0, 0}, 9, 1e300, turn_k, true, {9, INT32_MAX, INT32_MAX}},
    {"a huge negative angle saturates", {0, 0, 0}, 9, -1e300, turn_k, true, {9, INT32_MIN, INT32_MIN}},
};

TEST(RateSampling, SamplingStep) {
    for (const sample_case& c : sample_cases) {
        SCOPED_TRACE(c.name);
        rate_sampler sampler = c.before;
        EXPECT_EQ(take_sample(sampler, c.tick, c.angle, c.rate_factor), c.sampled);
        EXPECT_EQ(sampler.last_tick, c.after.last_tick);
        EXPECT_EQ(sampler.previous_angle, c.after.previous_angle);
        EXPECT_EQ(sampler.held_rate, c.after.held_rate);
    }
}

TEST(RateSampling, SmoothingFromRest) {
    rate_smoothing state{};
    EXPECT_EQ(smooth(state, 10), 0.09999999776482582);
    for (int step = 2; step < 100; ++step) smooth(state, 10);
    EXPECT_EQ(smooth(state, 10), 6.339676504626688);
}

class TurnReadoutTest : public MainDisplayTest {
protected:
    // Updates with the tick counter at `tick`, checking the Turn text after
    // each count of these updates.
    void expect_turn_texts(double tick, std::initializer_list<std::pair<int, const char*>> shown) {
        int done = 0;
        for (const auto& [count, want] : shown) {
            for (; done < count; ++done) update_at(tick);
            EXPECT_EQ(text(turn), want) << "update " << count << " at tick " << tick;
        }
    }
};

TEST_F(TurnReadoutTest, SmoothsOneSampleOverManyUpdatesAndDecays) {
    host.set_var(84, 5);  // 5 degrees in 9 ticks: 10 degrees a second
    expect_turn_texts(9, {{1, "  0.1"}, {2, "  0.2"}, {18, "  1.7"}, {100, "  6.3"}});
    EXPECT_EQ(result(turn), 5.0);
    // The next sample finds the same heading: the held rate drops to 0.
    expect_turn_texts(18, {{1, "  6.3"}, {2, "  6.2"}, {18, "  5.3"}, {100, "  2.3"}, {500, "  0.0"}});
}

TEST_F(TurnReadoutTest, TextsOfSixCharactersAreBounded) {
    host.set_var(84, 181);  // 179 degrees to the left in 9 ticks: -358 a second
    expect_turn_texts(9, {{32, "-98.5"}, {33, "-101."}, {400, "-351."}});
    host.set_var(84, 1e300);  // the rate saturates
    expect_turn_texts(18, {{1, "#####"}});
}

TEST_F(MainDisplayTest, SampleIndexPast99999IsFilled) {
    host.set_recording(false);  // the host keeps no log of so many updates
    for (int32_t sample = 1; sample <= 99999; ++sample) update_at(9.0 * sample);
    EXPECT_EQ(text(sample_index), "99999");
    update_at(9.0 * 100000);
    EXPECT_EQ(text(sample_index), "#####");
}

TEST_F(MainDisplayTest, RollReadoutShowsTheHeldRateAndCountsSamples) {
    host.set_var(80, 30.9);
    update_at(8);
    EXPECT_EQ(text(roll), "    0");
    EXPECT_EQ(text(sample_index), "    0");
    update_at(9);
    EXPECT_EQ(text(roll), "  -60");  // right wing down reads negative
    EXPECT_EQ(result(roll), 30.9);
    EXPECT_EQ(text(sample_index), "    1");
    EXPECT_EQ(result(sample_index), 9.0);
    update_at(17);
    EXPECT_EQ(text(roll), "  -60");
    EXPECT_EQ(text(sample_index), "    1");
    // A roll that is not a finite number samples the last number read,
    // 30.9: the roll is steady, not back at 0 nor at an end of the range.
    const struct {
        double roll, tick;
        const char* index;
    } steady[] = {{std::numeric_limits<double>::quiet_NaN(), 18, "    2"},
                  {std::numeric_limits<double>::infinity(), 27, "    3"},
                  {-std::numeric_limits<double>::infinity(), 36, "    4"}};
    for (const auto& sample : steady) {
        SCOPED_TRACE(sample.roll);
        host.set_var(80, sample.roll);
        update_at(sample.tick);
        EXPECT_EQ(text(roll), "    0");
        EXPECT_EQ(text(sample_index), sample.index);
    }
}

// ---------------------------------------------------------------- the log

std::string flight_log() { return gauge_test::read_file(flight_log_name); }

std::string golden(const std::string& name) {
    return with_platform_line_ends(
        gauge_test::read_file(std::string(GAUGE_SOURCE_DIR) + "/tests/velmora/display/golden/" + name));
}

class FlightLogTest : public MainDisplayTest {
protected:
    void set_flight_values() {
        host.set_expression(true_knots_expression, 250.43);
        host.set_expression(indicated_knots_expression, 231.37);
        host.set_expression(mach_expression, 0.4123);
        host.set_expression(itt_expression, 1650.7);
        const std::pair<uint32_t, double> values[] = {
            {73, 1000},     {77, -2.3456}, {789, 0.05},  {790, -0.02},   {65, 1300},   {351, 1500},
            {402, 55000},   {702, 1234.56}, {784, 0.01}, {782, -0.03},   {786, 0.02},  {783, 0.005},
            {404, 345.6},   {67, 0},       {626, 85.123}, {627, 90.456}, {633, 1500.9}, {80, 30.7},
        };
        for (const auto& [token, value] : values) host.set_var(token, value);
    }
};

// A whole recording through main_display's tree: propeller rows, a switch
// to the jet set and to mph mid-recording, and the closing line.
TEST_F(FlightLogTest, GoldenRecording) {
    set_flight_values();
    update_at(3);
    click(record_area);
    update_at(9);  // row 0

    host.set_expression(true_knots_expression, 260.77);
    host.set_expression(mach_expression, 0.4321);
    host.set_var(77, -3.1234);
    host.set_var(786, 0.03);
    host.set_var(404, 410.2);
    host.set_var(67, 1.2);
    host.set_var(80, 25.2);
    update_at(12);
    update_at(18);  // row 1

    click(jet_area);
    host.set_var(80, -170);
    update_at(27);  // row 2: the ITT is the previous update's, taken before jet mode

    click(knots_area);
    host.set_expression(true_mph_expression, 300.12);
    host.set_expression(indicated_mph_expression, 280.58);
    host.set_var(80, 170);
    update_at(36);  // row 3
    click(record_area);

    EXPECT_EQ(flight_log(), golden("flight_log.txt"));
}

// Readouts before the Roll readout give this update's value, those after it
// the previous update's.
TEST_F(FlightLogTest, RowsCarryNewAndOneUpdateOldValues) {
    set_flight_values();
    host.set_expression(mach_expression, 0.5);
    host.set_var(786, 0.0);
    update_at(3);
    click(record_area);
    host.set_expression(mach_expression, 0.9);  // Mach stands after Roll
    host.set_var(786, 0.1);                     // Rud stands before it
    update_at(9);
    click(record_area);

    const std::vector<std::string> row = log_row(flight_log(), 0);
    ASSERT_GT(row.size(), size_t{rudder_column});
    EXPECT_EQ(row[mach_column], "0.500");
    EXPECT_EQ(row[rudder_column], "  5.73");  // 0.1 rad of rudder
}

// A whole-number column whose stored value is not a finite number shows no
// digit, right-aligned in its five places: never 0, never a saturated
// 2147483647 that reads as a real value.
TEST_F(FlightLogTest, WholeNumberColumnsShowNoDigitForANonNumber) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    double tick = 0;
    for (const double not_finite : {nan, inf, -inf}) {
        SCOPED_TRACE(not_finite);
        set_flight_values();
        for (const uint32_t token : {73u, 65u, 702u, 67u}) host.set_var(token, not_finite);
        update_at(tick + 3);
        const std::vector<std::string> row = record_row_at(tick + 12);
        tick += 100;
        ASSERT_GT(row.size(), size_t{stall_column});
        for (const size_t column : {altitude_column, climb_column, thrust_column, stall_column}) {
            EXPECT_EQ(row[column].size(), 5u) << column;
            EXPECT_EQ(row[column].find_first_of("0123456789#"), std::string::npos) << row[column];
        }
        EXPECT_EQ(row[hp_column], "  100");  // 55000 x 0.0018182
    }
}

// The counter is taken modulo 2^32, so sampling goes on wherever the host's
// double stands: past 2^31 and across its wrap at 2^32.  A tick that is not
// a number counts as the last one read and takes no sample.
TEST_F(FlightLogTest, OneRowPerSamplePeriodWhereverTheCounterStands) {
    constexpr double two_to_31 = 2147483648.0, two_to_32 = 4294967296.0;
    const struct {
        double first_tick;
        int samples;
    } stretches[] = {
        {two_to_31 - 9 * 300, 666},  // passes 2^31
        {two_to_32 - 3000, 666},     // wraps to 0 after 334 samples
        {1099511627776.0 + 1e5, 50},  // 2^40 on: only the low 32 bits count
    };
    click(record_area);
    int rows = 0;
    for (const auto& stretch : stretches) {
        for (int k = 0; k < stretch.samples; ++k) {
            double tick = stretch.first_tick + 9.0 * k;
            if (stretch.first_tick < two_to_32 && tick >= two_to_32) tick -= two_to_32;
            update_at(tick);
            update_at(std::numeric_limits<double>::quiet_NaN());
            ++rows;
            char index[16];
            std::snprintf(index, sizeof index, "%5d", rows);
            ASSERT_EQ(text(sample_index), index) << "tick " << std::to_string(tick);
        }
    }
    click(record_area);
    const std::string log = flight_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 + rows + 1);
}

TEST_F(FlightLogTest, IconsFollowTheRecording) {
    update();
    EXPECT_EQ(result(recording_icon), 1.0);
    EXPECT_EQ(result(logging_icon), 1.0);
    click(record_area);
    update();
    EXPECT_EQ(result(recording_icon), 0.0);
    EXPECT_EQ(result(logging_icon), 0.0);
    click(record_area);
    update();
    EXPECT_EQ(result(recording_icon), 1.0);
    EXPECT_EQ(result(logging_icon), 1.0);
}

TEST_F(FlightLogTest, AFailedOpenWritesNothingAndResetsTheIndex) {
    update_at(9);
    update_at(18);
    EXPECT_EQ(text(sample_index), "    2");
    std::filesystem::create_directory(flight_log_name);
    click(record_area);
    update_at(18);
    EXPECT_EQ(text(sample_index), "    0");
    EXPECT_EQ(result(recording_icon), 1.0);
    EXPECT_EQ(result(logging_icon), 1.0);
    EXPECT_TRUE(std::filesystem::is_directory(flight_log_name));
    EXPECT_TRUE(std::filesystem::is_empty(flight_log_name));

    std::filesystem::remove(flight_log_name);
    click(record_area);  // the next click tries again
    update_at(18);
    EXPECT_EQ(result(recording_icon), 0.0);
    click(record_area);
    EXPECT_EQ(flight_log().rfind(with_platform_line_ends("Recording Enabled\n"), 0), 0u);
}

// Whether this C runtime writes a formatted line through to the file at its
// line end, as Wine's does; elsewhere the line waits in the stream's buffer.
bool runtime_writes_lines_through() {
    constexpr char probe_name[] = "line_probe.txt";
    FILE* probe = std::fopen(probe_name, "w");
    std::fprintf(probe, "%d\n", 1);
    const bool through = std::filesystem::file_size(probe_name) != 0;
    std::fclose(probe);
    return through;
}

TEST_F(FlightLogTest, StopThenStartWritesAFreshFile) {
    host.set_var(77, -1.0);
    click(record_area);  // the opening lines are written out at once
    const auto opened_size = std::filesystem::file_size(flight_log_name);
    update_at(9);
    // Rows are not flushed one by one: the first row still waits in the
    // stream's buffer.
    if (!runtime_writes_lines_through()) {
        EXPECT_EQ(std::filesystem::file_size(flight_log_name), opened_size);
    }
    click(record_area);
    click(jet_area);
    click(record_area);
    update_at(18);
    click(record_area);
    const std::string jet_header =
        "index\tTAS\tIAS\tmach\talt\tpitch\tAoA\tBeta\tclimb\tgforc\troll\thp\tthrst\tcn1\tcn2\tjetlb\ttorque\n";
    const std::string row = "    1\t  0.0\t  0.0\t0.000\t    0\t 1.00\t 0.00\t 0.00\t    0\t 0.00\t    0\t    0\t    0\t"
                            "  0.00\t  0.00\t    0\t    0\t    0\n";
    EXPECT_EQ(flight_log(), with_platform_line_ends("Recording Enabled\n" + jet_header + row + "End recording\n"));
}

TEST_F(FlightLogTest, UnloadingWhileRecordingKeepsEveryRow) {
    click(record_area);
    for (int sample = 1; sample <= 50; ++sample) update_at(9 * sample);
    host.unload();
    const std::string log = flight_log();
    size_t lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 2u + 50u);
    EXPECT_EQ(log.find("End recording"), std::string::npos);
    EXPECT_NE(log.find(with_platform_line_ends("   49\t")), std::string::npos);
}

// ---------------------------------------------------------------- writes that fail

const std::string write_failed_line = with_platform_line_ends("Flight log write failed\n");

size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string debug_log() { return gauge_test::read_file("velmora.txt"); }

#if defined(_WIN32)
// Under Wine the limit is set on the whole process from outside (ulimit -f,
// SIGXFSZ ignored), by the test that runs this program with
// FLIGHT_LOG_SIZE_LIMIT naming it in bytes; without it there is none.
class file_size_limit {
public:
    explicit file_size_limit(size_t bytes) {
        const char* set_outside = std::getenv("FLIGHT_LOG_SIZE_LIMIT");
        active_ = set_outside && std::strtoull(set_outside, nullptr, 10) == bytes;
    }
    bool active() const { return active_; }

private:
    bool active_ = false;
};
#else
// While it lives, no file of this process grows past `bytes`: a write past
// the limit fails (SIGXFSZ ignored) rather than ending the process.
class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~file_size_limit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;
    bool active() const { return true; }

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = SIG_DFL;
};
#endif

class FlightLogFailureTest : public FlightLogTest {
protected:
    void expect_idle() {
        EXPECT_EQ(result(recording_icon), 1.0);
        EXPECT_EQ(result(logging_icon), 1.0);
    }
    // A recording whose five rows still wait in the stream's buffer; the
    // file holds what the click wrote out.
    std::string record_five_buffered_rows(double first_tick = 0) {
        click(record_area);
        for (int sample = 1; sample <= 5; ++sample) update_at(first_tick + 9 * sample);
        return flight_log();
    }

    // Row `index` of a propeller recording with the pitch at 1 degree and
    // no other value set.
    static std::string pitched_propeller_row(int32_t index) {
        char number[8];
        std::snprintf(number, sizeof number, "%5d", index);
        return number + std::string("\t  0.0\t  0.0\t0.000\t    0\t 1.00\t 0.00\t 0.00\t    0\t 0.00\t    0\t"
                                    "    0\t    0\t  0.00\t  0.00\t  0.00\t  0.00\t    0\t    0\n");
    }

    // A click on the record area while no file may grow past `bytes`, whose
    // write fails there, then an update at `tick`: the recording is over.
    void click_with_a_failing_write(size_t bytes, double tick) {
        {
            const file_size_limit limit(bytes);
            click(record_area);
        }
        update_at(tick);
        expect_idle();
    }

    // After the opening lines, `log` holds only whole rows, numbered on, and
    // so many that the next would not have fitted into `limit` bytes: no
    // whole row was cut away with the torn one.
    static void expect_whole_rows_up_to_the_limit(const std::string& log, size_t limit) {
        ASSERT_FALSE(log.empty());
        ASSERT_EQ(log.back(), '\n');
        EXPECT_EQ(count_of(log, with_platform_line_ends("\n")), count_of(log, "\n")) << "a line without its line end";
        EXPECT_EQ(log.find("End recording"), std::string::npos);
        const size_t rows = count_of(log, "\n") - 2;
        const int32_t first_index = rows > 0 ? std::stoi(log_row(log, 0).at(1)) : 0;
        size_t longest_row = 90;  // no row is shorter: fixed-width columns and their tabs
        for (size_t row = 0; row < rows; ++row) {
            const std::vector<std::string> columns = log_row(log, row);
            ASSERT_EQ(columns.size(), 1u + 19) << "row " << row << " is not whole";
            ASSERT_EQ(std::stoi(columns[1]), first_index + static_cast<int32_t>(row));
            size_t length = with_platform_line_ends("\n").size() - 1;  // the CR log_row drops
            for (size_t column = 1; column < columns.size(); ++column) length += columns[column].size() + 1;
            longest_row = std::max(longest_row, length);
        }
        EXPECT_LE(log.size(), limit);
        EXPECT_GT(log.size() + longest_row, limit) << "a whole row was cut away";
    }
};

// The file reaches the limit in the middle of the rows: the recording ends
// at that row, the file keeps every whole row that reached it and no part of
// the torn one, and nothing more is written.
TEST_F(FlightLogFailureTest, FileSizeLimitEndsTheRecordingWithWholeRows) {
    set_flight_values();
    click(record_area);
    int32_t sample = 0;
    {
        const file_size_limit limit(64 * 1024);
        if (!limit.active()) GTEST_SKIP() << "runs under a file-size limit set on the test program";
        while (result(recording_icon) == 0.0 && sample < 2000) update_at(9 * ++sample);
        ASSERT_LT(sample, 2000) << "the limit was never noticed";
        expect_idle();
        update_at(9 * ++sample);
        expect_idle();
    }
    const std::string log = flight_log();
    EXPECT_GT(log.size(), 32u * 1024) << "rows written before the failure are kept";
    expect_whole_rows_up_to_the_limit(log, 64 * 1024);
    EXPECT_EQ(count_of(debug_log(), write_failed_line), 1u);

    update_at(9 * ++sample);
    EXPECT_EQ(flight_log(), log) << "nothing is written after the failure";
    click(record_area);  // the next click starts a new recording
    update_at(9 * ++sample);
    EXPECT_EQ(result(recording_icon), 0.0);
    click(record_area);
    const std::string next = flight_log();
    EXPECT_EQ(next.rfind(with_platform_line_ends("Recording Enabled\n"), 0), 0u);
    EXPECT_EQ(count_of(next, "\n"), 4u);
    EXPECT_EQ(count_of(debug_log(), write_failed_line), 1u);
}

#if !defined(_WIN32)
// A log that takes no byte at all: the start ends at once, each time.
TEST_F(FlightLogFailureTest, LogOnAFullDeviceEndsAtTheClickThatStartsIt) {
    std::filesystem::create_symlink("/dev/full", flight_log_name);
    update_at(9);
    click(record_area);
    update_at(9);
    expect_idle();
    EXPECT_EQ(text(sample_index), "    1") << "only a failed open resets the index";
    EXPECT_EQ(debug_log(), std::string("module_init\n") + write_failed_line);
    click(record_area);
    update_at(9);
    expect_idle();
    EXPECT_EQ(count_of(debug_log(), write_failed_line), 2u);

    std::filesystem::remove(flight_log_name);
    click(record_area);
    update_at(9);
    EXPECT_EQ(result(recording_icon), 0.0);
    EXPECT_EQ(result(logging_icon), 0.0);
}

// The closing click writes out the buffered rows and fails within them:
// the file keeps the opening lines and every whole row that fitted.
TEST_F(FlightLogFailureTest, FailureAtTheClosingClickLeavesNoPartOfARow) {
    size_t failures = 0;
    for (const size_t room : {50, 300}) {
        SCOPED_TRACE(room);
        const std::string written = record_five_buffered_rows(100.0 * failures);
        click_with_a_failing_write(written.size() + room, 100.0 * failures + 54);
        const std::string log = flight_log();
        EXPECT_EQ(log.substr(0, written.size()), written);
        expect_whole_rows_up_to_the_limit(log, written.size() + room);
        EXPECT_EQ(count_of(debug_log(), write_failed_line), ++failures);
    }
}

// A failure that leaves the file ending exactly at a row's end, as most
// failures for a reason other than size do, keeps that row too.
TEST_F(FlightLogFailureTest, FailureAtARowsEndKeepsThatRow) {
    host.set_var(77, -1.0);
    update_at(3);  // the pitch stands after Roll: the first row shows it too
    const std::string written = record_five_buffered_rows();
    const std::string first_rows = pitched_propeller_row(0) + pitched_propeller_row(1);
    click_with_a_failing_write(written.size() + first_rows.size(), 54);
    EXPECT_EQ(flight_log(), written + first_rows);
    EXPECT_EQ(count_of(debug_log(), write_failed_line), 1u);
}

TEST_F(FlightLogFailureTest, FailureAtUnloadLeavesNoPartOfARow) {
    const std::string written = record_five_buffered_rows();
    {
        const file_size_limit limit(written.size() + 50);
        host.unload();
    }
    EXPECT_EQ(flight_log(), written);
    EXPECT_EQ(debug_log(), std::string("module_init\n") + write_failed_line + "module_deinit\n");
}

// A recording whose opening lines cannot be written leaves a file of its
// own, empty, whatever the recording before it wrote.
TEST_F(FlightLogFailureTest, AFailedStartLeavesAnEmptyFileAfterAWholeRecording) {
    click(record_area);
    for (int sample = 1; sample <= 40; ++sample) update_at(9 * sample);
    click(record_area);
    ASSERT_GT(flight_log().size(), 1000u);
    click_with_a_failing_write(60, 400);  // the debug log still takes its line
    EXPECT_EQ(flight_log(), "");
    EXPECT_EQ(count_of(debug_log(), write_failed_line), 1u);
}

// The jet recording before it ends at its opening lines, its closing line
// refused; the propeller header is 10 bytes longer, so that end lies inside
// the failed start's opening lines and must not be where its file is cut.
TEST_F(FlightLogFailureTest, AFailedStartLeavesAnEmptyFileAfterAShorterOpening) {
    click(jet_area);
    click(record_area);
    const size_t jet_opening = flight_log().size();
    click_with_a_failing_write(jet_opening, 9);
    ASSERT_EQ(flight_log().size(), jet_opening);
    click(jet_area);
    click_with_a_failing_write(jet_opening + 5, 18);
    EXPECT_EQ(flight_log(), "");
    EXPECT_EQ(count_of(debug_log(), write_failed_line), 2u);
}
#endif

}  // namespace
