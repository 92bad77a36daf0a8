// Bytes the process holds on its heap now, from the allocator in use (the sanitizer's own one in
// a sanitizer build), for a memory figure that page caching and arenas do not blur.
#pragma once

#include <cstdint>

namespace monkey {

int64_t HeapBytes();

}  // namespace monkey
