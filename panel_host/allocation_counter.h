// Counts heap allocations that a module's own code makes (Linux only).
//
// Linking this into a program replaces malloc, calloc, realloc and operator
// new for the whole process; while counting, each allocation notes its call
// stack (backtrace, into static storage), and the count keeps those whose
// innermost frame outside the C and C++ runtime libraries lies in the
// module: a C-library routine that allocates for the module (strdup)
// counts, a host service that the module calls does not.  The C library's
// allocations for a stream do not count: the FILE of fopen and the buffer of
// its first write (the recording toggle's file open is allowed).  Those
// frames are learned by watching one fopen.
#pragma once

#include <cstddef>

namespace panel_host {

void start_counting_allocations();
// Stops counting; returns how many allocations came from code in the same
// loaded object as `symbol_in_module` (an address inside the module).
size_t stop_counting_allocations(const void* symbol_in_module);

}  // namespace panel_host
