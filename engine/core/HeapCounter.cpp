/*
 * Routes the global operator new through malloc and adds one to an atomic counter per request;
 * with address sanitizing on, the operators are left out and the counter stays 0.
 */
#include "engine/core/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SNUGROW_COUNT_HEAP 0
#else
#define SNUGROW_COUNT_HEAP 1
#endif

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

namespace engine {

uint64_t HeapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

bool HeapAllocationsCounted() {
    return SNUGROW_COUNT_HEAP != 0;
}

}  // namespace engine

#if SNUGROW_COUNT_HEAP
namespace {
void* Allocate(std::size_t size) {
    // Relaxed order is enough, as no other data depends on the count.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
