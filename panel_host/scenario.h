// Scenario scripts for the stand-in host: one command a line, a transcript
// of what the gauges showed and sent.  The README documents the commands.
#pragma once

#include <iosfwd>

namespace panel_host {

// Runs the script read from `script`, writing the transcript to `transcript`.
// Returns 0 when every command ran and the host saw no fault, 1 otherwise.
int run_scenario(std::istream& script, std::ostream& transcript);

}  // namespace panel_host
