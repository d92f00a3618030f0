#pragma once
// Turns the file name of an asset into the file it is read from.

#include "platform/core/Files.h"

#include <string_view>

namespace platform::assets {

// How a loader finds its files. Implementations are pure path computations (no file is touched),
// so one resolver may serve the frame thread and the loader thread at once.
class FileHandleResolver {
public:
    virtual ~FileHandleResolver() = default;
    // The file of `fileName`; throws platform::Error naming it when the name is refused.
    virtual FileHandle resolve(std::string_view fileName) const = 0;
};

} // namespace platform::assets
