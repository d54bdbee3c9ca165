// The scenario runner behind `panelhost` and the golden transcript tests.
#include "panel_host/scenario.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "panel_host/panel_host.h"
#include "platform/simconnect/simconnect_standin.h"

namespace panel_host {

namespace {

// Shortest text that reads back as the same double.
std::string number(double value) {
    // NaN and the infinities are named first so their text does not depend on the C library. Whole
    // numbers below 1e15 print with no fraction (42.0 gives "42"). Any other value goes to the
    // loop, which raises the %g precision until strtod reads the text back as the same double: 0.1
    // stops at precision 1 with "0.1", and 1e20 prints "1e+20". If no precision up to 17 matches,
    // the 17-digit form is kept.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[40];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// Uppercase hex with a 0x prefix; key ids print in this form in the transcript (65792 gives
// "0x10100").
std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Six uppercase hex digits, zero-padded and with no prefix; a value above 0xFFFFFF prints more
// than six digits.
std::string colour(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", value);
    return text;
}

// The whole word must parse, so "1.5x" is rejected; `value` is written even when the word is
// rejected.
bool parse_double(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return *end == '\0';
}

// Base 0 accepts decimal, "0x" hex and leading-zero octal, so "0x10" reads as 16 and "010" reads
// as 8.
bool parse_int(const std::string& word, long long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(word.c_str(), &end, 0);
    return *end == '\0';
}

// ---------------------------------------------------------------- SimConnect
// Commands that script the SimConnect stand-in (what the module's open
// returns, records to deliver, delivery, the calls the module made) and
// show velmora's debug log.

// Text of a command from its `skip`-th word on, as written.
std::string rest_of_line(const std::string& line, const std::vector<std::string>& words, size_t skip) {
    // Skips past the first `skip` words by searching for each one after the end of the previous
    // one, then drops the blanks that follow. Spacing inside the remainder is kept:
    // "simconnect-state 3  Sim  Start" with skip 2 gives "Sim  Start". When nothing follows, the
    // result is an empty string.
    size_t at = 0;
    for (size_t i = 0; i < skip; ++i) at = line.find(words[i], at) + words[i].size();
    const size_t start = line.find_first_not_of(" \t", at);
    return start == std::string::npos ? std::string() : line.substr(start);
}

// Runs one SimConnect command; false when `words` is none of them.
bool simconnect_command(const std::string& line, const std::vector<std::string>& words, std::ostream& out,
                        uint32_t& calls_shown) {
    const std::string& verb = words[0];
    long long a = 0, b = 0, c = 0;
    // This `number` is a parser that shadows the formatter of the same name: it is true only when
    // word i exists and parses as an integer.
    const auto number = [&](size_t i, long long& value) { return words.size() > i && parse_int(words[i], value); };
    // Each branch checks the exact word count, so extra or missing words fall through to false and
    // the runner reports a malformed command.
    if (verb == "simconnect-open-result" && words.size() == 2 && number(1, a)) {
        simconnect_standin_set_open_result(static_cast<int32_t>(a));
    } else if (verb == "simconnect-open" && words.size() == 1) {
        simconnect_standin_queue_open();
    } else if (verb == "simconnect-exception" && words.size() == 4 && number(1, a) && number(2, b) && number(3, c)) {
        simconnect_standin_queue_exception(static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c));
    } else if (verb == "simconnect-event" && (words.size() == 2 || words.size() == 3) && number(1, a) &&
               (words.size() == 2 || number(2, b))) {
        // With only two words, b stays 0 as the event's second value.
        simconnect_standin_queue_event(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
    } else if (verb == "simconnect-filename" && words.size() >= 2 && number(1, a)) {
        simconnect_standin_queue_event_filename(static_cast<uint32_t>(a), rest_of_line(line, words, 2).c_str());
    } else if (verb == "simconnect-state" && words.size() >= 2 && number(1, a)) {
        simconnect_standin_queue_system_state(static_cast<uint32_t>(a), rest_of_line(line, words, 2).c_str());
    } else if (verb == "simconnect-pump" && words.size() == 1) {
        out << "  delivered " << simconnect_standin_pump() << "\n";
    } else if (verb == "debug-log" && words.size() == 1) {
        // Lines only: Windows writes the log in text mode, with "\r\n" ends.
        std::ifstream log("velmora.txt");
        // A missing log is reported, and the read loop then reads nothing.
        if (!log) out << "  no debug log\n";
        for (std::string text; std::getline(log, text);) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            out << "  | " << text << "\n";
        }
    } else if (verb == "simconnect-calls" && words.size() == 1) {
        // `calls_shown` belongs to the runner and persists between commands, so each
        // simconnect-calls prints only the calls made since the previous one.
        for (; calls_shown < simconnect_standin_call_count(); ++calls_shown) {
            out << "  call " << simconnect_standin_call(calls_shown) << "\n";
        }
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- runner

struct runner {
    std::ostream& out;
    // A single host serves the whole script; placement -1 means no gauge is selected.
    std::unique_ptr<host> gauges = std::make_unique<host>();
    int placement = -1;
    // These counters hold how many key events, host errors and SimConnect calls are already
    // printed, so each item is reported once.
    size_t keys_shown = 0;
    size_t errors_shown = 0;
    uint32_t simconnect_calls_shown = 0;
    // Once set, this stays set, and it makes run_scenario return 1.
    bool failed = false;

    // Records the fault in the transcript but does not stop the script; later commands still run.
    void fail(const std::string& message) {
        out << "  error: " << message << "\n";
        failed = true;
    }

    // Prints only the elements whose callback ran in the latest update. Each bracketed index is
    // the element's depth-first position, where index 0 is the root.
    void show_elements() {
        const auto& elements = gauges->elements(placement);
        for (size_t i = 0; i < elements.size(); ++i) {
            const element_state& e = elements[i];
            if (!e.ran) continue;
            out << "  [" << i << "] ";
            switch (e.kind) {
            case 2:
                out << "text \"" << e.text << "\" colour " << colour(e.text_colour) << " -> " << number(e.result);
                break;
            case 4:
                out << "icon " << number(e.result);
                break;
            case 5:
                out << "moving x " << number(e.x_result) << " y " << number(e.y_result);
                break;
            default:
                out << "kind " << e.kind;
            }
            out << "\n";
        }
    }

    // Key events and host faults since the last command.
    void show_news() {
        const auto& keys = gauges->key_events();
        for (; keys_shown < keys.size(); ++keys_shown) {
            const key_event& k = keys[keys_shown];
            // The value prints as signed, so 0xFFFFFFFF shows as -1.
            out << "  key " << k.service << " " << hex(k.id) << " " << static_cast<int32_t>(k.value) << "\n";
        }
        const auto& errors = gauges->errors();
        // Every host fault goes through fail, so any fault the host records makes the run fail.
        for (; errors_shown < errors.size(); ++errors_shown) fail("host: " + errors[errors_shown]);
    }

    bool need_gauge() {
        if (placement >= 0) return true;
        fail("no gauge placed");
        return false;
    }

    // Parses the coordinates as 64-bit integers and narrows them to 32 bits for the host. A
    // negative result means no click area took the event.
    void mouse(const std::vector<std::string>& words, uint32_t flags) {
        long long x = 0, y = 0;
        if (words.size() != 3 || !parse_int(words[1], x) || !parse_int(words[2], y)) {
            fail("usage: " + words[0] + " <x> <y>");
            return;
        }
        if (!need_gauge()) return;
        const int64_t result = gauges->mouse(placement, static_cast<int32_t>(x), static_cast<int32_t>(y), flags);
        if (result < 0) out << "  no area\n";
        else out << "  -> " << result << "\n";
    }

    void command(const std::string& line) {
        std::istringstream words_in(line);
        std::vector<std::string> words;
        for (std::string word; words_in >> word;) words.push_back(word);
        // Blank lines and lines whose first word starts with '#' leave no trace in the transcript,
        // not even the echoed line.
        if (words.empty() || words[0][0] == '#') return;
        out << "> " << line << "\n";
        const std::string& verb = words[0];
        long long integer = 0;
        double value = 0;
        if (verb == "load" && words.size() == 2) {
            if (!gauges->load(words[1])) fail("cannot load " + words[1]);
            // The placement is cleared even when loading fails, so gauge commands fail until the
            // next place.
            placement = -1;
        } else if (verb == "unload" && words.size() == 1) {
            gauges->unload();
            placement = -1;
        } else if (verb == "place" && words.size() == 2) {
            // A failed place stores -1, so the next gauge command reports "no gauge placed".
            placement = gauges->place(words[1]);
            if (placement >= 0) out << "  placement " << placement << "\n";
        } else if (verb == "use" && words.size() == 2 && parse_int(words[1], integer)) {
            if (integer >= 0 && integer < gauges->placement_count()) {
                placement = static_cast<int>(integer);
            } else {
                fail("no placement " + words[1]);
            }
        } else if (verb == "var" && words.size() == 3 && parse_int(words[1], integer) &&
                   parse_double(words[2], value)) {
            // The token is cast to uint32_t, so a negative number wraps around.
            gauges->set_var(static_cast<uint32_t>(integer), value);
        } else if (verb == "expr" && words.size() >= 3 && parse_double(words[1], value)) {
            // The expression is the raw text from the third word on, found after the value word,
            // so its inner spaces survive: "expr 1 (A:X, bool)" sets "(A:X, bool)".
            const size_t start = line.find(words[2], line.find(words[1]) + words[1].size());
            gauges->set_expression(line.substr(start), value);
        } else if (verb == "expr-silent" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
            gauges->set_expressions_silent(words[1] == "on");
        } else if ((verb == "update" || verb == "update-quiet") && words.size() <= 2) {
            // update-quiet: the same updates without the element lines.
            integer = 1;
            // The count defaults to 1; "update 5" runs five updates but prints only the state
            // after the last one.
            if (words.size() == 2 && !parse_int(words[1], integer)) {
                fail("usage: " + verb + " [count]");
            } else if (need_gauge()) {
                gauges->update(placement, static_cast<int>(integer));
                if (verb == "update") show_elements();
            }
        } else if (verb == "click") {
            mouse(words, 0x20000000);
        } else if (verb == "wheel-up") {
            mouse(words, 0x4000);
        } else if (verb == "wheel-down") {
            mouse(words, 0x2000);
        } else if (verb == "callback" && words.size() == 2 && parse_int(words[1], integer)) {
            if (need_gauge()) gauges->call_gauge_callback(placement, static_cast<int32_t>(integer));
        } else if (verb == "folder" && words.size() == 2) {
            // A folder where a module expects to create a file makes its open fail.
            std::error_code failed;
            // The error_code overload reports failure instead of throwing. It also returns false
            // when the folder already exists, which counts as a failure here.
            if (!std::filesystem::create_directory(words[1], failed)) fail("cannot make folder " + words[1]);
        } else if (verb == "file" && words.size() == 2) {
            std::ifstream file(words[1], std::ios::binary);
            if (!file) {
                out << "  no file " << words[1] << "\n";
            } else {
                std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
                // Windows writes text files with "\r\n" ends; the size counts each end as one byte.
                for (size_t end = content.find("\r\n"); end != std::string::npos; end = content.find("\r\n", end))
                    content.erase(end, 1);
                out << "  file " << words[1] << ", " << content.size() << " bytes\n";
                std::istringstream lines(content);
                for (std::string text; std::getline(lines, text);) {
                    // Strips a '\r' that the pair removal above left at the end of a line.
                    if (!text.empty() && text.back() == '\r') text.pop_back();
                    out << "  | " << text << "\n";
                }
            }
        } else if (simconnect_command(line, words, out, simconnect_calls_shown)) {
        } else {
            fail("unknown or malformed command");
        }
        // Runs after every command, failed or not, so keys and faults appear under the command
        // that caused them.
        show_news();
    }
};

}  // namespace

int run_scenario(std::istream& script, std::ostream& transcript) {
    simconnect_standin_reset();
    runner run{transcript};
    for (std::string line; std::getline(script, line);) {
        // Scripts with CRLF line ends run the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        run.command(line);
    }
    // The host is destroyed before returning, and show_news does not run again, so faults recorded
    // during teardown do not reach the transcript.
    run.gauges.reset();
    return run.failed ? 1 : 0;
}

}  // namespace panel_host
