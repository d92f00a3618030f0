#pragma once
// A callback that somebody forgot to set: running it writes a log line that names the type and
// the callback, so the omission shows up instead of passing silently.

#include "framework/types/SimpleCallback.h"

#include <string>

namespace zoltra::types {

class SimpleCallbackUnset : public SimpleCallback {
public:
    // `className` tags the log line; `callbackName` names the callback in it.
    SimpleCallbackUnset(std::string className, std::string callbackName);

    const std::string& getClassName() const { return className_; }
    const std::string& getCallbackName() const { return callbackName_; }

private:
    std::string className_;
    std::string callbackName_;
};

} // namespace zoltra::types
