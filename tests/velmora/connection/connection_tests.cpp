// Start, stop and the dispatch routine of the recorder, driven through the
// SimConnect stand-in.
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "connection_fixture.h"

namespace connection_test {
namespace {

using Strings = std::vector<std::string>;

// What the log holds at the moment the connection is closed.
void keep_log_at_close(void* seen) {
    *static_cast<std::string*>(seen) = text_lines(gauge_test::read_file("velmora.txt"));
}

// After start() the transcript is exactly the connected one. Unloading adds a single
// Close(handle), and the log gains module_deinit, which the on-close callback shows was written
// before the connection was closed.
TEST_F(ConnectionTest, StartSubscribesInOrderAndStopClosesLogBeforeConnection) {
    start();
    EXPECT_EQ(calls(), connected_calls);
    EXPECT_EQ(debug_log(), "module_init\nSIMCONNECT_RECV_ID_OPEN\n");

    std::string log_at_close;
    simconnect_standin_on_close(keep_log_at_close, &log_at_close);
    // Builds the bytes of flight-model data files and writes them out. s32_bytes and f64_bytes
    // copy a value's bytes as they lie in memory, so the output is little-endian only on a
    // little-endian host. aero_record puts an id and a length before a payload, and aero_table
    // builds its payload as a count followed by x,y pairs of doubles.
    host.unload();
    Strings expected = connected_calls;
    expected.push_back("Close(handle)");
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(log_at_close, "module_init\nSIMCONNECT_RECV_ID_OPEN\nmodule_deinit\n");
    EXPECT_EQ(debug_log(), log_at_close);
}

TEST_F(ConnectionTest, SecondStartEmptiesTheLog) {
    start();
    // Event 2 is the sim stop, which adds EVENT_SIM_STOP, so the log is not empty when the second
    // start runs; that start leaving only its own two lines shows the log is begun anew rather
    // than appended to.
    simconnect_standin_queue_event(2, 0);
    deliver();
    host.unload();
    simconnect_standin_reset();
    start();
    EXPECT_EQ(debug_log(), "module_init\nSIMCONNECT_RECV_ID_OPEN\n");
}

struct failure_case {
    const char* name;
    int32_t open_result;
    bool log_blocked;
    Strings calls;
    Strings calls_after_stop;
};

TEST_F(ConnectionTest, FailuresAtStartAreSilent) {
    // A refused open leaves only the open call, with no subscription and no Close; a blocked log
    // still connects, subscribes and closes at unload.
    const Strings open_only = {connected_calls[0]};
    Strings closed = connected_calls;
    closed.push_back("Close(handle)");
    const failure_case cases[] = {
        {"E_FAIL", simconnect_e_fail, false, open_only, open_only},
        {"S_FALSE", simconnect_s_false, false, open_only, open_only},
        {"log blocked by a folder", simconnect_s_ok, true, connected_calls, closed},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        simconnect_standin_reset();
        simconnect_standin_set_open_result(c.open_result);
        // Clears a file or folder left by an earlier case, so each case starts with no log.
        std::filesystem::remove_all("velmora.txt");
        if (c.log_blocked) std::filesystem::create_directory("velmora.txt");
        simconnect_standin_queue_open();
        ASSERT_TRUE(host.load("velmora"));
        EXPECT_EQ(calls(), c.calls);
        simconnect_standin_queue_event(1, 0);  // a flight start runs the loader without a log
        simconnect_standin_pump();
        host.unload();
        EXPECT_EQ(calls(), c.calls_after_stop);
        if (c.log_blocked) {
            EXPECT_TRUE(std::filesystem::is_directory("velmora.txt"));
        } else {
            // With no connection the OPEN record is never delivered, so the log holds only
            // module_init and module_deinit, and both the queued open and the queued event stay in
            // the queue.
            EXPECT_EQ(debug_log(), "module_init\nmodule_deinit\n");
            EXPECT_EQ(simconnect_standin_queued(), 2u) << "nothing may be delivered without a connection";
        }
    }
}

// A record of `size` bytes: the header with `record_id`, then `fields`
// from byte 12, zero-filled up to `size`.
std::string record(uint32_t record_id, uint32_t size, const std::string& fields = {}) {
    // The header is three 32-bit words: the size, 4 and the record id. record(4, 24, u32s({0, 3,
    // 1})) gives 12 header bytes and 12 field bytes. resize pads with zeros or cuts whatever lies
    // past size, so a size of 27 after 12 field bytes keeps exactly three text characters.
    std::string bytes = s32_bytes(static_cast<int32_t>(size)) + s32_bytes(4) +
                        s32_bytes(static_cast<int32_t>(record_id)) + fields;
    bytes.resize(size, '\0');
    return bytes;
}

std::string u32s(std::initializer_list<uint32_t> values) {
    std::string bytes;
    // Each value goes through s32_bytes as an int32_t, so 0xFFFFFFFF yields the same bytes as -1.
    for (uint32_t v : values) bytes += s32_bytes(static_cast<int32_t>(v));
    return bytes;
}

struct dispatch_case {
    const char* name;
    std::string bytes;
    std::string lines;
};

// Each case queues its bytes raw and compares the lines the delivery added. Exception fields print
// as signed numbers: 0xFFFFFFFF shows as -1 and 0x80000000 as -2147483648. Event 1 runs the loader
// with an empty path. Event 7 counts only as a file-name record (id 6), and a state reply counts
// only for request 8. Any record too short for its fields falls to the UNKNOWN DATA line with its
// cbData.
TEST_F(ConnectionTest, DispatchWritesOneLineSetPerRecord) {
    start();
    // A zero word, event 7 and a zero word are the fields before the path in a file-name record,
    // so the path starts at byte 24.
    const std::string event_filename_prefix = u32s({0, 7, 0}) + "C:\\Hangar\\Tarnwick\\tarnwick7.air";
    // The short cases sit just below each record's fields. An exception or event needs 24 bytes,
    // and a file-name event of 23 bytes or a state reply of 20 bytes ends before the text at byte
    // 24.
    const dispatch_case cases[] = {
        {"exception 39", record(1, 24, u32s({39, 7, 1})),
         "***** SIMCONNECT_EXCEPTION 39  SendID=7  Index=1  cbData=24\n"},
        {"exception -1", record(1, 28, u32s({0xFFFFFFFF, 0xFFFFFFFF, 0x80000000})),
         "***** SIMCONNECT_EXCEPTION -1  SendID=-1  Index=-2147483648  cbData=28\n"},
        {"pause 1", record(4, 24, u32s({0, 3, 1})), "EVENT_SIM_PAUSE = 1\n"},
        {"pause 0", record(4, 24, u32s({0, 3, 0})), "EVENT_SIM_PAUSE = 0\n"},
        {"pause -1", record(4, 24, u32s({0, 3, 0xFFFFFFFF})), "EVENT_SIM_PAUSE = -1\n"},
        {"sim start without a path", record(4, 24, u32s({0, 1, 0})),
         "SIM = \nstatic_weight = 0.000000\ntp_power_scalar = 1.000000\nmaximum_torque = 1000.000000\n"
         "Can't open \nEVENT_SIM_START\n"},
        {"sim stop", record(4, 24, u32s({0, 2, 0})), "EVENT_SIM_STOP\n"},
        {"aircraft loaded as a plain event", record(4, 24, u32s({0, 7, 0})), ""},
        {"unknown event", record(4, 24, u32s({0, 99, 0})), ""},
        {"aircraft loaded", record(6, 288, event_filename_prefix),
         "New Aircraft Loaded:  C:\\Hangar\\Tarnwick\\tarnwick7.air\n"},
        {"file name of another event", record(6, 288, u32s({0, 1, 0}) + "other.air"),
         "Unknown SIMCONNECT_RECV_EVENT_FILENAME\n"},
        {"state reply", record(15, 284, u32s({8, 0, 0}) + "D:\\plane.air"), "Requested Aircraft Name: D:\\plane.air\n"},
        {"state reply to another request", record(15, 284, u32s({9, 0, 0}) + "ignored.air"), ""},
        {"record id 0", record(0, 12), "UNKNOWN DATA RECEIVED: pData=@ cbData=12\n"},
        {"record id 3", record(3, 16), "UNKNOWN DATA RECEIVED: pData=@ cbData=16\n"},
        {"record id 5", record(5, 12), "UNKNOWN DATA RECEIVED: pData=@ cbData=12\n"},
        {"record id 16", record(16, 40), "UNKNOWN DATA RECEIVED: pData=@ cbData=40\n"},
        {"empty record", std::string(), "UNKNOWN DATA RECEIVED: pData=@ cbData=0\n"},
        {"header cut short", record(2, 12).substr(0, 11), "UNKNOWN DATA RECEIVED: pData=@ cbData=11\n"},
        {"exception without its index", record(1, 20, u32s({1, 2})), "UNKNOWN DATA RECEIVED: pData=@ cbData=20\n"},
        {"event without its data word", record(4, 20, u32s({0, 3})), "UNKNOWN DATA RECEIVED: pData=@ cbData=20\n"},
        {"file-name event ending before its text", record(6, 23, u32s({0, 7})),
         "UNKNOWN DATA RECEIVED: pData=@ cbData=23\n"},
        {"state reply ending before its text", record(15, 20, u32s({8})),
         "UNKNOWN DATA RECEIVED: pData=@ cbData=20\n"},
    };
    for (const dispatch_case& c : cases) {
        SCOPED_TRACE(c.name);
        simconnect_standin_queue_raw(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(deliver(), c.lines);
    }
    EXPECT_EQ(calls(), connected_calls) << "no record but the open record subscribes";
}

// Codes 0 to 38 print with an underscore, the code and a name from this table; code 39, in the
// dispatch test, prints by number alone.
TEST_F(ConnectionTest, ExceptionCodesUpTo38AreNamed) {
    start();
    const char* const names[] = {
        "NONE", "ERROR", "SIZE_MISMATCH", "UNRECOGNIZED_ID", "UNOPENED", "VERSION_MISMATCH", "TOO_MANY_GROUPS",
        "NAME_UNRECOGNIZED", "TOO_MANY_EVENT_NAMES", "EVENT_ID_DUPLICATE", "TOO_MANY_MAPS", "TOO_MANY_OBJECTS",
        "TOO_MANY_REQUESTS", "WEATHER_INVALID_PORT", "WEATHER_INVALID_METAR", "WEATHER_UNABLE_TO_GET_OBSERVATION",
        "WEATHER_UNABLE_TO_CREATE_STATION", "WEATHER_UNABLE_TO_REMOVE_STATION", "INVALID_DATA_TYPE",
        "INVALID_DATA_SIZE", "DATA_ERROR", "INVALID_ARRAY", "CREATE_OBJECT_FAILED", "LOAD_FLIGHTPLAN_FAILED",
        "OPERATION_INVALID_FOR_OJBECT_TYPE", "ILLEGAL_OPERATION", "ALREADY_SUBSCRIBED", "INVALID_ENUM",
        "DEFINITION_ERROR", "DUPLICATE_ID", "DATUM_ID", "OUT_OF_BOUNDS", "ALREADY_CREATED",
        "OBJECT_OUTSIDE_REALITY_BUBBLE", "OBJECT_CONTAINER", "OBJECT_AI", "OBJECT_ATC", "OBJECT_SCHEDULE",
        "BLOCK_TIMEOUT",
    };
    // Pins the table at 39 names, so the loop covers codes 0 to 38 and no more.
    static_assert(std::size(names) == 39);
    for (uint32_t code = 0; code < std::size(names); ++code) {
        SCOPED_TRACE(code);
        // Each code goes in the first word of a 24-byte exception record, with SendID 5 and Index
        // 2.
        const std::string bytes = record(1, 24, u32s({code, 5, 2}));
        simconnect_standin_queue_raw(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(deliver(), "***** SIMCONNECT_EXCEPTION_" + std::to_string(code) + "_" + names[code] +
                                 "  SendID=5  Index=2  cbData=24\n");
    }
}

// The loader's "Can't open" line shows the path it was given.
TEST_F(ConnectionTest, OtherFileNameEventsAndRepliesKeepThePath) {
    start();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"file name of event 1", record(6, 288, u32s({0, 1, 0}) + "other.air")},
        {"reply to request 9", record(15, 284, u32s({9, 0, 0}) + "ignored.air")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A state reply for request 8 sets the path. Then a record that must not change the path
        // is delivered, and then event 1 runs the loader. Finding kept\plane.air in the Can't open
        // line shows that neither the file-name record of event 1 nor the reply to request 9
        // replaced the path.
        simconnect_standin_queue_system_state(8, "kept\\plane.air");
        simconnect_standin_queue_raw(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        simconnect_standin_queue_event(1, 0);
        const std::string lines = deliver();
        EXPECT_NE(lines.find("Can't open kept\\plane.air\n"), std::string::npos) << lines;
    }
}

// The text field is 260 bytes from byte 24. A text with no zero stops at the record's end, so a
// 30-byte record yields exactly abcdef, and a record ending at byte 24 yields an empty name.
TEST_F(ConnectionTest, AircraftPathIsBoundedByFieldAndRecord) {
    start();
    // 259 characters, the longest path that fits in the field with its zero.
    const std::string longest(259, 'p');
    // Fills the whole 260-byte field so that no zero ends it. The 4 bytes of flag after the field
    // bring the record to 24 + 260 + 4 = 288, and the output shows 259 characters and never the
    // flag.
    const std::string field_without_end(260, 'q');
    const dispatch_case cases[] = {
        {"259 characters whole", record(6, 288, u32s({0, 7, 0}) + longest),
         "New Aircraft Loaded:  " + longest + "\n"},
        {"full field without its zero", record(6, 288, u32s({0, 7, 0}) + field_without_end + "flag"),
         "New Aircraft Loaded:  " + field_without_end.substr(1) + "\n"},
        {"state text cut by the record's end", record(15, 30, u32s({8, 0, 0}) + "abcdef"),
         "Requested Aircraft Name: abcdef\n"},
        {"file name cut by the record's end", record(6, 27, u32s({0, 7, 0}) + "xyz"),
         "New Aircraft Loaded:  xyz\n"},
        {"record ending where the text begins", record(15, 24, u32s({8, 0, 0})), "Requested Aircraft Name: \n"},
        {"shorter path replaces a longer one", record(15, 284, u32s({8, 0, 0}) + "a\\b.air"),
         "Requested Aircraft Name: a\\b.air\n"},
    };
    for (const dispatch_case& c : cases) {
        SCOPED_TRACE(c.name);
        simconnect_standin_queue_raw(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(deliver(), c.lines);
    }
    // The loader runs with the latest path.
    simconnect_standin_queue_event(1, 0);
    // The last reply, a\b.air, is shorter than the 259-character paths before it; the loader
    // opening exactly a\b.air shows that no tail of a longer path is left behind.
    const std::string lines = deliver();
    EXPECT_NE(lines.find("Can't open a\\b.air\n"), std::string::npos) << lines;
}

TEST_F(ConnectionTest, StartupScenario) {
    gauge_test::expect_golden_scenario("tests/velmora/connection", "startup");
}

}  // namespace
}  // namespace connection_test
