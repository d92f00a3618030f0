#include "platform/gfx/TextureMemory.h"

#include <jemalloc/jemalloc.h>
#include <malloc.h>

#define TESSARIA_STRINGIFY_(x) #x
#define TESSARIA_STRINGIFY(x) TESSARIA_STRINGIFY_(x)

namespace platform::gfx {

void returnFreedMemory() {
    // jemalloc serves the process when it is linked in; the C library's own heap may still hold
    // what was allocated before it, or everything where jemalloc does not replace it.
    mallctl("arena." TESSARIA_STRINGIFY(MALLCTL_ARENAS_ALL) ".purge", nullptr, nullptr, nullptr, 0);
    malloc_trim(0);
}

} // namespace platform::gfx
