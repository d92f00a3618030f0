#include "platform/gfx/TextureMemory.h"

#include <jemalloc/jemalloc.h>

#define TESSARIA_STRINGIFY_(x) #x
#define TESSARIA_STRINGIFY(x) TESSARIA_STRINGIFY_(x)

namespace platform::gfx {

void returnFreedMemory() {
    // jemalloc serves the whole process, the driver included: its arenas keep freed pages until
    // they decay, unless told to purge them now.
    mallctl("arena." TESSARIA_STRINGIFY(MALLCTL_ARENAS_ALL) ".purge", nullptr, nullptr, nullptr, 0);
}

} // namespace platform::gfx
