// fsx_accel and bus_volts: six readouts each, in tree order, placed with or
// without main_display.
#include <string>
#include <vector>

#include "tests/velmora/display/main_display_fixture.h"

namespace {

// A text colour the host leaves in every readout: with no colour rule, no
// readout of these gauges writes another.
constexpr uint32_t host_colour = 0x123456;

// token is the host variable a readout reads, value is what the test sets it to, text is the
// five-character readout expected and result is the element's expected result.
struct auxiliary_case {
    uint32_t token;
    double value;
    const char* text;
    double result;
};

using AuxiliaryGaugesTest = gauge_test::GaugeTest;

void expect_column(const panel_host::host& host, int placement, const std::vector<auxiliary_case>& cases) {
    // Each placement has one element before its readouts, so readout i is element i + 1 and the
    // column has 1 + cases.size() elements.
    ASSERT_EQ(host.elements(placement).size(), 1 + cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("readout " + std::to_string(i + 1));
        const panel_host::element_state& e = host.element(placement, i + 1);
        EXPECT_TRUE(e.ran);
        EXPECT_EQ(e.text, cases[i].text);
        // Still the host's colour, so the gauge wrote none.
        EXPECT_EQ(e.text_colour, host_colour);
        EXPECT_EQ(e.result, cases[i].result);
    }
}

TEST_F(AuxiliaryGaugesTest, EachReadoutShowsItsOwnToken) {
    // Token 952 shows in degrees: 0.1 x 57.2958 = 5.73 prints as 5.7, while the result keeps the
    // product. 2.27 rounds to 2.3, and 1234.5 fills the five places as 1234.
    const std::vector<auxiliary_case> fsx_accel = {
        {1011, 1.5, "  1.5", 1.5},   {1014, 2.27, "  2.3", 2.27},
        {1006, -3.5, " -3.5", -3.5}, {1007, 1234.5, "1234.", 1234.5},
        {1009, 0, "  0.0", 0},       {952, 0.1, "  5.7", 0.1 * 57.29579143313326},
    };
    const std::vector<auxiliary_case> bus_volts = {
        {752, 24.5, " 24.5", 24.5}, {753, 28.1, " 28.1", 28.1}, {755, 27.9, " 27.9", 27.9},
        {757, 0, "  0.0", 0},       {759, 26.4, " 26.4", 26.4}, {761, 13.7, " 13.7", 13.7},
    };
    for (const auto* column : {&fsx_accel, &bus_volts})
        for (const auxiliary_case& c : *column) host.set_var(c.token, c.value);

    ASSERT_TRUE(host.load("velmora"));
    const int accel = host.place("fsx_accel");
    const int volts = host.place("bus_volts");
    for (const int placement : {accel, volts})
        for (const panel_host::element_state& e : host.elements(placement))
            if (e.kind == 2) velmora_test::set_text_colour(e.record, host_colour);
    host.update(accel);
    host.update(volts);
    expect_column(host, accel, fsx_accel);
    expect_column(host, volts, bus_volts);
}

TEST_F(AuxiliaryGaugesTest, AngleOfAttackInDegrees) {
    ASSERT_TRUE(host.load("velmora"));
    const int accel = host.place("fsx_accel");
    host.set_var(952, -0.05);
    host.update(accel);
    // -0.05 x 57.2958 = -2.865, which rounds to -2.9.
    EXPECT_EQ(host.element(accel, 6).text, " -2.9");
    EXPECT_EQ(host.element(accel, 6).result, -0.05 * 57.29579143313326);
}

TEST_F(AuxiliaryGaugesTest, ClicksDoNothingAndNoRowsAreWritten) {
    ASSERT_TRUE(host.load("velmora"));
    const int accel = host.place("fsx_accel");
    // Twelve updates with token 1 set from 0 to 99 in steps of 9.
    for (uint32_t tick = 0; tick < 100; tick += 9) {
        host.set_var(1, tick);
        host.update(accel);
    }
    // The click returns -1, and the file check after it shows that neither the click nor the
    // updates created the data-recorder log.
    EXPECT_EQ(host.mouse(accel, 10, 10, 0x20000000), -1);
    EXPECT_FALSE(gauge_test::file_exists("data_recorder_log.txt"));
}

}  // namespace
