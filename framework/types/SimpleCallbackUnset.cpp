#include "framework/types/SimpleCallbackUnset.h"

#include "platform/core/Log.h"

namespace zoltra::types {

SimpleCallbackUnset::SimpleCallbackUnset(std::string className, std::string callbackName)
    // The function carries its own copies, so a sliced copy of this callback still says who it is.
    : SimpleCallback([log = platform::Logger(className), callbackName](const std::any&) {
          log.error("{} was run but never set", callbackName);
      }),
      className_(std::move(className)), callbackName_(std::move(callbackName)) {}

} // namespace zoltra::types
