// Counts the program's heap allocations made through operator new, so the frame report and the
// benchmarks can tell how many a frame costs. Linking this file in replaces the global
// operator new of the program; sanitizer builds keep their own and count nothing.
#pragma once

#include <cstdint>

namespace engine {

/// Allocations made through operator new by this process so far (0 when not counted).
uint64_t HeapAllocations();
/// False in builds whose allocator is not ours to replace (sanitizers).
bool HeapAllocationsCounted();

}  // namespace engine
