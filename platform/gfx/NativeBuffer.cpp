#include "platform/gfx/NativeBuffer.h"

#include <jemalloc/jemalloc.h>

#include <new>

namespace platform::gfx::detail {

// Cache-line aligned: vertex data is streamed to the driver as one block.
const int ALIGNMENT_FLAGS = MALLOCX_ALIGN(64);

void* nativeAllocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    void* p = mallocx(bytes, ALIGNMENT_FLAGS);
    if (!p) throw std::bad_alloc();
    return p;
}

void nativeFree(void* p, std::size_t bytes) noexcept {
    if (p) sdallocx(p, bytes == 0 ? 1 : bytes, ALIGNMENT_FLAGS);
}

} // namespace platform::gfx::detail
