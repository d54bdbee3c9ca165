// The flight log: a click on the record area opens "data_recorder_log.txt";
// while it is open the Roll readout writes one tab-separated row each sample
// period; a second click closes it.  The Roll and Turn readouts show rates
// sampled on the host's tick counter.
//
// A write that fails ends the recording.  Where each row ends in the file is
// noted; after a failure the file is cut back to the end of the last whole
// row that had reached it, so it keeps every whole row and no part of a
// torn one.  Every 32nd row is followed by a flush, which bounds the notes.
#include "velmora/flight_log.h"

#include <cstdio>
#include <iterator>

#if defined(_WIN32)
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "host/autopilot.h"
#include "velmora/main_display.h"
#include "velmora/rate_sampling.h"
#include "velmora/sim_connection.h"

namespace {

constexpr char flight_log_name[] = "data_recorder_log.txt";

// Both headers name 17 columns; the values after them have no names.
constexpr char jet_header[] =
    "index\tTAS\tIAS\tmach\talt\tpitch\tAoA\tBeta\tclimb\tgforc\troll\thp\tthrst\tcn1\tcn2\tjetlb\ttorque\n";
constexpr char propeller_header[] =
    "index\tTAS\tIAS\tmach\talt\tpitch\tAoA\tBeta\tclimb\tgforc\troll\thp\tthrst\taileron\televator\trudder\ttorque\n";

// A row: the columns both sets share, then the set's own.
// A "%s" column is a stored value as a whole number (whole_column).
constexpr char shared_columns[] = "%5d\t%5.1f\t%5.1f\t%5.3f\t%s\t%5.2f\t%5.2f\t%5.2f\t%s\t%5.2f\t%5d\t%s\t%s\t";
constexpr char jet_columns[] = "%6.2f\t%6.2f\t%s\t%s\t%s\n";
constexpr char propeller_columns[] = "%6.2f\t%6.2f\t%6.2f\t%6.2f\t%s\t%s\n";

// About as many rows as the runtime's own buffer writes out at a time.
constexpr int32_t rows_per_flush = 32;

constinit FILE* flight_log = nullptr;
// Where the file ended after the last flush that succeeded, then where each
// row written since ends; -1 where the stream could not tell.
constinit int64_t row_ends[rows_per_flush + 1] = {};
constinit int32_t row_end_count = 0;
constinit int32_t recording_flag = 0;
constinit int32_t logging_flag = 0;
constinit int32_t sample_index = 0;

constinit MODULE_VAR tick_record = {.token = tick18_token};
constinit rate_sampler roll_sampler = {};
constinit rate_sampler turn_sampler = {};
constinit rate_smoothing turn_smoothing = {};

// The counter wraps: differences of its values wrap with it.
int32_t current_tick() { return wrap_to_int32(read_number(&tick_record)); }

// A stored value in a "%5d" column.
struct whole_column {
    char text[format_buffer_size];
};

whole_column whole(double value) {
    whole_column column;
    format_whole(column.text, sizeof column.text, "%5d", value);
    return column;
}

// Values of readouts that stand after the Roll readout in main_display's
// tree are the previous update's.
void write_row(int32_t roll_rate) {
    std::fprintf(flight_log, shared_columns, sample_index, true_airspeed, indicated_airspeed, mach_number,
                 whole(altitude_feet).text, pitch_angle, aoa_degrees, beta_degrees, whole(vertical_speed_fpm).text,
                 g_force, roll_rate, whole(engine1_hp).text, whole(engine1_thrust).text);
    if (jet_mode != 0)
        std::fprintf(flight_log, jet_columns, engine1_cn1, engine1_cn2, whole(engine1_lbt).text,
                     whole(engine1_torque).text, whole(turbine_itt).text);
    else
        std::fprintf(flight_log, propeller_columns, aileron_degrees, elevator_degrees, rudder_degrees,
                     elevator_trim_degrees, whole(engine1_torque).text, whole(stall_warning).text);
}

// Where the stream stands in its file (what it holds counted as written,
// in the file's own line ends); -1 if it cannot tell.
#if defined(_WIN32)
int64_t stream_position(FILE* stream) { return _ftelli64(stream); }
int duplicate_descriptor(FILE* stream) { return _dup(_fileno(stream)); }
int64_t file_size(int descriptor) { return _filelengthi64(descriptor); }
void cut_file(int descriptor, int64_t size) { _chsize_s(descriptor, size); }
void close_descriptor(int descriptor) { _close(descriptor); }
#else
int64_t stream_position(FILE* stream) { return ftello(stream); }
int duplicate_descriptor(FILE* stream) { return dup(fileno(stream)); }
int64_t file_size(int descriptor) {
    struct stat status;
    return fstat(descriptor, &status) == 0 ? int64_t{status.st_size} : -1;
}
void cut_file(int descriptor, int64_t size) { (void)ftruncate(descriptor, size); }
void close_descriptor(int descriptor) { close(descriptor); }
#endif

void note_row_end(int64_t end) {
    if (row_end_count < static_cast<int32_t>(std::size(row_ends))) row_ends[row_end_count++] = end;
}

// The end of the last whole row that reached a file of `size` bytes: the
// furthest end noted that the size reaches; -1 if none does (or the size is
// not known), so a cut never goes below 0 nor past the file's end.
int64_t last_whole_row_end(int64_t size) {
    int64_t end = -1;
    for (int32_t i = 0; i < row_end_count; ++i) {
        if (row_ends[i] <= size && row_ends[i] > end) end = row_ends[i];
    }
    return end;
}

// Closes the stream and cuts its file back to the last whole row.  The size
// is taken before the close, which may still write what the stream holds
// after a gap; a cut that fails changes nothing.
void close_with_whole_rows(FILE* stream) {
    const int descriptor = duplicate_descriptor(stream);
    const int64_t end = descriptor < 0 ? -1 : last_whole_row_end(file_size(descriptor));
    std::fclose(stream);
    if (descriptor < 0) return;
    if (end >= 0) cut_file(descriptor, end);
    close_descriptor(descriptor);
}

// Writes the buffer out; false if that or any print since the last flush
// failed.
bool flight_log_flushed() {
    if (std::fflush(flight_log) != 0 || std::ferror(flight_log)) return false;
    row_end_count = 0;
    note_row_end(stream_position(flight_log));
    return true;
}

// Checked after each row.
bool row_written() {
    if (std::ferror(flight_log)) return false;
    note_row_end(stream_position(flight_log));
    return row_end_count <= rows_per_flush || flight_log_flushed();
}

// Closes the flight log and goes Idle.  After a failed write the file keeps
// every whole row that reached it, and the debug log says so.
void end_recording(bool written) {
    if (written)
        written = std::fclose(flight_log) == 0;
    else
        close_with_whole_rows(flight_log);
    flight_log = nullptr;
    recording_flag = 0;
    logging_flag = 0;
    if (!written) debug_log("Flight log write failed\n");
}

}  // namespace

void close_flight_log() {
    if (flight_log) end_recording(flight_log_flushed());
}

uint32_t toggle_recording(void*, uint32_t) {
    if (recording_flag != 0) {
        std::fputs("End recording\n", flight_log);
        end_recording(flight_log_flushed());
        return 1;
    }
    flight_log = std::fopen(flight_log_name, "w");
    if (!flight_log) {
        recording_flag = 0;
        logging_flag = 0;
        sample_index = 0;
        return 1;
    }
    row_end_count = 0;
    note_row_end(0);  // "w" emptied the file
    recording_flag = 1;
    logging_flag = 1;
    std::fputs("Recording Enabled\n", flight_log);
    std::fputs(jet_mode != 0 ? jet_header : propeller_header, flight_log);
    // Written out at once: a log that takes no writes ends at the click that
    // starts it.
    if (!flight_log_flushed()) end_recording(false);
    return 1;
}

double recording_icon(icon_element*) { return recording_flag != 0 ? 0.0 : 1.0; }
double logging_icon(icon_element*) { return logging_flag != 0 ? 0.0 : 1.0; }

double sample_roll_rate_and_log(string_element* element) {
    const double roll_angle = element->source_vars[0].value;
    if (take_sample(roll_sampler, current_tick(), roll_angle, roll_rate_factor)) {
        if (logging_flag != 0) {
            write_row(roll_sampler.held_rate);
            if (!row_written()) end_recording(false);
        }
        sample_index = saturate_to_int32(int64_t{sample_index} + 1);
    }
    show_text(element, "%5d", roll_sampler.held_rate);
    return roll_angle;
}

double turn_rate_readout(string_element* element) {
    const double heading = element->source_vars[0].value;
    take_sample(turn_sampler, current_tick(), heading, turn_rate_factor);
    show_text(element, "%5.1f", smooth_turn_rate(turn_sampler.held_rate));
    return heading;
}

double sample_index_readout(string_element* element) {
    show_text(element, "%5d", sample_index);
    return element->source_vars[0].value;
}

double smooth_turn_rate(double turn_rate) { return smooth(turn_smoothing, turn_rate); }
