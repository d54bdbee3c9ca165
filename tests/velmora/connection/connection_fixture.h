// Shared pieces of the recorder's connection and aircraft-data tests: a
// fixture that drives the module through the SimConnect stand-in, and the
// builders of flight-model data files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data_file.h"
#include "platform/simconnect/simconnect_standin.h"
#include "tests/support/gauge_test.h"

namespace connection_test {

// A fresh stand-in for each test; the module's debug log read back whole.
class ConnectionTest : public gauge_test::GaugeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads velmora with an open record waiting, so that it subscribes.
    void start();
    // Queues nothing; delivers what is queued; returns the log lines the
    // delivery added, with any record address shown as "@".
    std::string deliver();
    std::string debug_log() const;
    std::vector<std::string> calls() const;

private:
    size_t log_seen_ = 0;
};

// The stand-in's transcript of a start whose open record was delivered.
extern const std::vector<std::string> connected_calls;

// A text file's lines with "\n" ends, as Windows' text mode writes "\r\n".
std::string text_lines(const std::string& text);

// "pData=<address>" turned into "pData=@" when the address is the record
// the stand-in delivered last; left as it is otherwise.
std::string mask_record_address(const std::string& lines);

}  // namespace connection_test
