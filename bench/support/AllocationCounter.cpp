/*
 * Passes on the engine's heap count; benchmarks subtract two readings.
 */
#include "bench/support/AllocationCounter.h"

#include "engine/core/HeapCounter.h"

uint64_t bench::AllocationCount() {
    return engine::HeapAllocations();
}
