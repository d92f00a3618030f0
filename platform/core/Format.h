#pragma once
// A checked formatter for text patterns that come from data files (string tables). Patterns use
// printf conversions: %d %i %s %f %x %c %% with flags (-, 0, +, space, #), width and precision
// (%02d, %.1f, %5s). A pattern whose conversions do not fit its arguments in number and type is
// refused with an error naming the pattern; it is never handed to printf.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using FormatArg = std::variant<std::int64_t, double, std::string>;

class CheckedFormat {
public:
    // Throws platform::Error("", "pattern '...': cause") when the pattern does not fit.
    static std::string format(std::string_view pattern, const std::vector<FormatArg>& args);

    // The same check without formatting: empty when the pattern fits, else the cause.
    static std::string check(std::string_view pattern, const std::vector<FormatArg>& args);

    template <class... A> static std::string of(std::string_view pattern, const A&... args) {
        return format(pattern, {toArg(args)...});
    }

private:
    template <class T> static FormatArg toArg(const T& v) {
        if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(v);
        else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
        else return std::string(v);
    }
};

} // namespace platform
