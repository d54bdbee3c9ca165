// A loaded velmora module with main_display placed, every expression the
// gauge evaluates known to the host, and short names for what a test reads
// of one child of the tree (children count from 1, the root is 0).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/gauge_test.h"

namespace velmora_test {

inline constexpr char mach_expression[] = "(A:AIRSPEED MACH:1, machs)";
inline constexpr char true_knots_expression[] = "(A:AIRSPEED TRUE:1, knots)";
inline constexpr char true_mph_expression[] = "(A:AIRSPEED TRUE:1, mph)";
inline constexpr char indicated_knots_expression[] = "(A:AIRSPEED INDICATED:1, knots)";
inline constexpr char indicated_mph_expression[] = "(A:AIRSPEED INDICATED:1, mph)";
inline constexpr char itt_expression[] = "(A:TURB ENG1 ITT:1, rankine)";

inline constexpr const char* all_expressions[] = {mach_expression,           true_knots_expression,
                                                  true_mph_expression,       indicated_knots_expression,
                                                  indicated_mph_expression,  itt_expression};

// Children of main_display by their place in the tree.
enum child : size_t {
    stall_light = 1, gal = 2, rud = 3, elev = 4, ailrn = 5, trmr = 6, trme = 7, trma = 8, gph = 9, lift = 10,
    beta = 11, bank = 12, ft = 13, ktas = 14, ias = 15, hdg = 16, turn = 17, roll = 18, mach = 19, gs = 20,
    fpm = 21, pitch = 22, throt1 = 23, mix1 = 24, mpsi1 = 25, rpm1 = 26, hp1 = 27, thrst1 = 28, prpb1 = 29,
    prpr1 = 30, torq1 = 31, cn1_1 = 32, cn2_1 = 33, lbt1 = 34, n1e1 = 35, n2e1 = 36, throt2 = 37, mix2 = 38,
    mpsi2 = 39, rpm2 = 40, hp2 = 41, thrst2 = 42, prpb2 = 43, prpr2 = 44, torq2 = 45, cn1_2 = 46, cn2_2 = 47,
    lbt2 = 48, sample_index = 49, inhg = 50, oat = 51, aoa = 52, oil_t = 53, oil_p = 54, rot = 55, cht = 56,
    hyd = 57, bat = 58, cg = 59, epr = 60, egt = 61, recording_icon = 62, logging_icon = 63, speed_unit = 64,
};

// Points inside the three click areas.
inline constexpr int32_t record_area[] = {52, 5};
inline constexpr int32_t knots_area[] = {122, 57};
inline constexpr int32_t jet_area[] = {336, 148};

inline constexpr char flight_log_name[] = "data_recorder_log.txt";
inline constexpr uint32_t tick_token = 1;

// Columns of a flight-log row, counted from 1; from 14 on, the propeller set.
enum log_column : size_t {
    tas_column = 2, ias_column, mach_column, altitude_column, pitch_column, aoa_column, beta_column,
    climb_column, g_force_column, roll_column, hp_column, thrust_column, aileron_column, elevator_column,
    rudder_column, elevator_trim_column, torque_column, stall_column,
};

// The columns of the flight log's row `row` (0 is the first after the
// header), column k at index k; empty when the log has no such row.
inline std::vector<std::string> log_row(const std::string& log, size_t row) {
    size_t start = 0;
    for (size_t line = 0; line < row + 2; ++line) {
        start = log.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const size_t end = log.find('\n', start);
    if (end == std::string::npos) return {};
    std::string text = log.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::vector<std::string> columns{""};
    for (size_t from = 0;;) {
        const size_t tab = text.find('\t', from);
        columns.push_back(text.substr(from, tab - from));
        if (tab == std::string::npos) return columns;
        from = tab + 1;
    }
}

// Writes a string element's text colour as the host may: module code
// must leave it alone unless a colour rule chooses another.
inline void set_text_colour(const unsigned char* string_record, uint32_t colour) {
    std::memcpy(const_cast<unsigned char*>(string_record) + 0x10C, &colour, sizeof colour);
}

class MainDisplayTest : public gauge_test::GaugeTest {
protected:
    void SetUp() override {
        GaugeTest::SetUp();
        for (const char* expression : all_expressions) host.set_expression(expression, 0.0);
        placement = load_and_place("velmora", "main_display");
    }

    void update(int times = 1) { host.update(placement, times); }
    // Runs one update with the tick counter at `tick`.
    void update_at(double tick) {
        host.set_var(tick_token, tick);
        update();
    }
    void click(const int32_t (&point)[2]) {
        EXPECT_EQ(host.mouse(placement, point[0], point[1], 0x20000000), 1);
    }
    // A recording of one update at `tick` (a sample tick): that row's columns.
    std::vector<std::string> record_row_at(double tick) {
        click(record_area);
        update_at(tick);
        click(record_area);
        return log_row(gauge_test::read_file(flight_log_name), 0);
    }

    const std::string& text(size_t index) const { return host.element(placement, index).text; }
    uint32_t colour(size_t index) const { return host.element(placement, index).text_colour; }
    double result(size_t index) const { return host.element(placement, index).result; }

    int placement = -1;
};

// The file as the platform's text-mode stream writes `text`.
inline std::string with_platform_line_ends(const std::string& text) {
#if defined(_WIN32)
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
#else
    return text;
#endif
}

}  // namespace velmora_test
