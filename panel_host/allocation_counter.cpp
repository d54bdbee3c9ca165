#include "panel_host/allocation_counter.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

constexpr size_t max_callers = 4096;
std::atomic<bool> counting{false};
std::atomic<size_t> noted{0};
const void* callers[max_callers];

// No allocation here: the addresses are classified after counting stops.
void note(const void* caller) {
    if (!counting.load(std::memory_order_relaxed)) return;
    const size_t slot = noted.fetch_add(1);
    if (slot < max_callers) callers[slot] = caller;
}

void* allocate_or_throw(size_t size, const void* caller) {
    note(caller);
    if (void* block = __libc_malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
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
    noted = 0;
    counting = true;
}

size_t stop_counting_allocations(const void* symbol_in_module) {
    counting = false;
    Dl_info module{};
    if (!dladdr(symbol_in_module, &module)) return 0;
    const size_t total = noted < max_callers ? noted.load() : max_callers;
    size_t from_module = noted > max_callers ? noted - max_callers : 0;  // unknown callers count against
    for (size_t i = 0; i < total; ++i) {
        Dl_info caller{};
        if (dladdr(callers[i], &caller) && caller.dli_fbase == module.dli_fbase) ++from_module;
    }
    return from_module;
}

}  // namespace panel_host
