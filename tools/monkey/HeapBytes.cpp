#include "tools/monkey/HeapBytes.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// GCC ships no header for the sanitizer's allocator statistics; its runtime has the function.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace monkey {

int64_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<int64_t>(mallinfo2().uordblks);
#endif
}

}  // namespace monkey
