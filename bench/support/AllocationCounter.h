// Counts heap allocations made through operator new, so benchmarks can report them.
#pragma once

#include <cstdint>

namespace bench {

/// Allocations made by this process so far.
uint64_t AllocationCount();

}  // namespace bench
