#include "panel_host/allocation_counter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

constexpr size_t max_allocations = 4096;
constexpr int max_frames = 48;

struct allocation_trace {
    int depth;
    void* frames[max_frames];  // frames[0] is the allocator's caller
};

std::atomic<bool> counting{false};
std::atomic<size_t> noted{0};
allocation_trace traces[max_allocations];
thread_local bool tracing = false;  // an allocation inside backtrace() is not traced

// The C library's own frames that allocate for a stream: fopen's FILE and
// the buffer of the stream's first write.  Learned once by watching them.
constexpr size_t max_stream_frames = 16;
void* stream_frames[max_stream_frames];
size_t stream_frame_count = 0;

// No allocation here: the frames are classified after counting stops.
[[gnu::noinline]] void note(const void* caller) {
    if (!counting.load(std::memory_order_relaxed) || tracing) return;
    tracing = true;
    const size_t slot = noted.fetch_add(1);
    if (slot < max_allocations) {
        allocation_trace& trace = traces[slot];
        void* frames[max_frames];
        const int depth = backtrace(frames, max_frames);
        int first = 0;
        while (first < depth && frames[first] != caller) ++first;
        if (first == depth) first = 0;
        trace.depth = depth - first;
        std::memcpy(trace.frames, frames + first, sizeof(void*) * static_cast<size_t>(trace.depth));
    }
    tracing = false;
}

void* allocate_or_throw(size_t size, const void* caller) {
    note(caller);
    if (void* block = __libc_malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

size_t traced_count() { return std::min(noted.load(), max_allocations); }

// Opens and writes a stream while counting, and keeps the C library frames
// that allocated: the same frames allocate when a module opens a file.
void learn_stream_frames() {
    void* warm_up[1];
    backtrace(warm_up, 1);  // loads the unwinder before anything is counted
    noted = 0;
    counting = true;
    FILE* stream = std::fopen("/dev/null", "w");
    if (stream) std::fputs("x", stream);
    counting = false;
    if (stream) std::fclose(stream);
    for (size_t i = 0; i < traced_count() && stream_frame_count < max_stream_frames; ++i) {
        if (traces[i].depth > 0) stream_frames[stream_frame_count++] = traces[i].frames[0];
    }
}

bool allocates_for_a_stream(const allocation_trace& trace) {
    return trace.depth > 0 &&
           std::find(stream_frames, stream_frames + stream_frame_count, trace.frames[0]) !=
               stream_frames + stream_frame_count;
}

// The C and C++ runtime libraries allocate for whoever called them.
bool runtime_library(const char* path) {
    const char* name = path ? std::strrchr(path, '/') : nullptr;
    name = name ? name + 1 : path;
    if (!name) return false;
    for (const char* runtime : {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "ld-linux"})
        if (std::strncmp(name, runtime, std::strlen(runtime)) == 0) return true;
    return false;
}

// The module made the allocation if the innermost frame outside the runtime
// libraries lies in it; one in the host or the SimConnect stand-in means
// that they allocated, as the simulator's side may.
bool made_in(const allocation_trace& trace, const void* module_base) {
    for (int i = 0; i < trace.depth; ++i) {
        Dl_info frame{};
        if (!dladdr(trace.frames[i], &frame)) return false;
        if (frame.dli_fbase == module_base) return true;
        if (!runtime_library(frame.dli_fname)) return false;
    }
    return false;
}

}  // namespace

extern "C" void* malloc(size_t size) {
    note(__builtin_return_address(0));
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    note(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size) {
    note(__builtin_return_address(0));
    return __libc_realloc(block, size);
}
void* operator new(size_t size) { return allocate_or_throw(size, __builtin_return_address(0)); }
void* operator new[](size_t size) { return allocate_or_throw(size, __builtin_return_address(0)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    note(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    note(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }

namespace panel_host {

void start_counting_allocations() {
    static const bool learned = (learn_stream_frames(), true);
    (void)learned;
    noted = 0;
    counting = true;
}

size_t stop_counting_allocations(const void* symbol_in_module) {
    counting = false;
    Dl_info module{};
    if (!dladdr(symbol_in_module, &module)) return 0;
    size_t from_module = noted - traced_count();  // untraced allocations count against
    for (size_t i = 0; i < traced_count(); ++i) {
        if (made_in(traces[i], module.dli_fbase) && !allocates_for_a_stream(traces[i])) ++from_module;
    }
    return from_module;
}

}  // namespace panel_host
