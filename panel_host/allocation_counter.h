// Counts heap allocations that a module's own code makes (Linux only).
//
// Linking this into a program replaces malloc, calloc, realloc and operator
// new for the whole process; while counting, each allocation notes its
// caller's address, and the count keeps those whose caller lies in the
// module.  Allocations that the C library makes on the module's behalf
// (a stream buffer inside fopen) have their caller in the library and do not
// count.
#pragma once

#include <cstddef>

namespace panel_host {

void start_counting_allocations();
// Stops counting; returns how many allocations came from code in the same
// loaded object as `symbol_in_module` (an address inside the module).
size_t stop_counting_allocations(const void* symbol_in_module);

}  // namespace panel_host
