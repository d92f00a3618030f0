#pragma once
// A callback with one argument of any type and no result. A play chain passes its
// `PlayChain::Operation`; a caller with nothing to pass passes an empty value.
// `SimpleCallback::NONE` does nothing: code with no callback to give passes it.

#include <any>
#include <functional>
#include <utility>

namespace zoltra::types {

class SimpleCallback {
public:
    using Function = std::function<void(const std::any&)>;

    static const SimpleCallback NONE;

    SimpleCallback() = default;
    explicit SimpleCallback(Function function) : function_(std::move(function)) {}

    void run(const std::any& value = {}) const {
        if (function_) function_(value);
    }
    // True for a callback that does nothing, `NONE` among them.
    bool empty() const { return !function_; }

private:
    Function function_;
};

inline const SimpleCallback SimpleCallback::NONE{};

} // namespace zoltra::types
