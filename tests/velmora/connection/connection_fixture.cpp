#include "connection_fixture.h"

#include <cstdlib>

namespace connection_test {

// The calls a successful open produces, in order; tests compare calls() against this list whole.
const std::vector<std::string> connected_calls = {
    R"(Open(&handle, "velmora", NULL, 0, NULL, 0))",
    "CallDispatch(handle, routine, NULL)",
    R"(SubscribeToSystemEvent(handle, 1, "SimStart"))",
    R"(SubscribeToSystemEvent(handle, 2, "SimStop"))",
    R"(SubscribeToSystemEvent(handle, 3, "Pause"))",
    R"(SubscribeToSystemEvent(handle, 7, "AircraftLoaded"))",
    R"(RequestSystemState(handle, 8, "AircraftLoaded"))",
};

void ConnectionTest::SetUp() {
    GaugeTest::SetUp();
    simconnect_standin_reset();
}

void ConnectionTest::TearDown() {
    GaugeTest::TearDown();
    // Resetting after GaugeTest's teardown means nothing the unloaded module queued or recorded
    // reaches the next test.
    simconnect_standin_reset();
}

void ConnectionTest::start() {
    simconnect_standin_queue_open();
    ASSERT_TRUE(host.load("velmora"));
    // Marking the log's size here keeps the load-time lines out of the first deliver().
    log_seen_ = debug_log().size();
}

std::string ConnectionTest::deliver() {
    simconnect_standin_pump();
    const std::string log = debug_log();
    // If the log became shorter than the mark, the whole log counts as new.
    const std::string news = log.size() >= log_seen_ ? log.substr(log_seen_) : log;
    log_seen_ = log.size();
    return mask_record_address(news);
}

std::string ConnectionTest::debug_log() const {
    return text_lines(gauge_test::read_file("velmora.txt"));
}

std::vector<std::string> ConnectionTest::calls() const {
    std::vector<std::string> all;
    for (uint32_t i = 0; i < simconnect_standin_call_count(); ++i) all.emplace_back(simconnect_standin_call(i));
    return all;
}

std::string text_lines(const std::string& text) {
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped: "a\r\nb\r" becomes "a\nb\r".
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    }
    return lines;
}

std::string mask_record_address(const std::string& lines) {
    static const std::string marker = "pData=";
    const size_t start = lines.find(marker);
    if (start == std::string::npos) return lines;
    const size_t begin = start + marker.size();
    const size_t end = lines.find(' ', begin);
    if (end == std::string::npos) return lines;
    // glibc prints 0x..., msvcrt zero-padded digits: both read as hex.
    const uint64_t address = std::strtoull(lines.substr(begin, end - begin).c_str(), nullptr, 16);
    if (address != reinterpret_cast<uintptr_t>(simconnect_standin_last_record())) return lines;
    return lines.substr(0, begin) + "@" + lines.substr(end);
}

}  // namespace connection_test
