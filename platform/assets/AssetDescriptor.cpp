/*
 * Makes a type's mangled name readable for messages, falling back to the raw name when demangling
 * fails.
 */
#include "platform/assets/AssetDescriptor.h"

#include <cstdlib>
#include <cxxabi.h>

namespace platform::assets {

std::string typeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace platform::assets
