/*
 * Checks and renders printf-style patterns against typed arguments. Both public functions run the
 * same walk over the pattern: `check` passes no output string and gets only the verdict, while
 * `format` also collects the text and turns a misfit into an Error. For each conversion the walk
 * parses it, tests the next argument's type and only then renders it, so snprintf gets no
 * conversion that failed a test. No state is kept between calls.
 */
#include "platform/core/Format.h"

#include "platform/core/Error.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>

namespace platform {
namespace {

// One conversion of a pattern: `spec` is its printf text from '%' to the type letter.
struct Conversion {
    std::size_t end = 0; // index just past the type letter
    char type = 0;
    std::string spec;
    bool leftAlign = false;
    int width = 0;
    // -1 tells a missing precision from ".0", which renderText takes as a cut to no characters at
    // all.
    int precision = -1;
};

constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kTypes = "dixXsfFeEgGc";
// Widths and precisions beyond two digits are never wanted in a game text, and they would let a
// data file ask for huge outputs.
constexpr std::size_t kMaxDigits = 2;

// Reads digits from `i` on and leaves `i` at the first other character. No digit at all gives 0,
// so "%d" has width 0 and "%.f" precision 0; "%123d" has three digits and is refused.
std::optional<int> readNumber(std::string_view pattern, std::size_t& i) {
    const std::size_t start = i;
    int value = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') value = value * 10 + (pattern[i++] - '0');
    if (i - start > kMaxDigits) return std::nullopt;
    return value;
}

// Parses the conversion at pattern[at] == '%'; a malformed one sets `cause`.
std::optional<Conversion> parseConversion(std::string_view pattern, std::size_t at, std::string& cause) {
    Conversion c;
    std::size_t i = at + 1;
    // A '0' before the width is taken here as a flag and does not count towards the digit limit:
    // "%012d" has width 12. Only '-' is noted apart, for renderText; for numbers the flags work
    // through `spec`.
    for (; i < pattern.size() && kFlags.find(pattern[i]) != std::string_view::npos; ++i)
        if (pattern[i] == '-') c.leftAlign = true;
    const auto width = readNumber(pattern, i);
    if (!width) {
        cause = "width too large";
        return std::nullopt;
    }
    c.width = *width;
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        const auto precision = readNumber(pattern, i);
        if (!precision) {
            cause = "precision too large";
            return std::nullopt;
        }
        c.precision = *precision;
    }
    if (i >= pattern.size()) {
        cause = "conversion without its type at the end";
        return std::nullopt;
    }
    if (kTypes.find(pattern[i]) == std::string_view::npos) {
        cause = std::string("unknown conversion '%") + pattern[i] + "'";
        return std::nullopt;
    }
    c.type = pattern[i];
    c.end = i + 1;
    c.spec = std::string(pattern.substr(at, c.end - at));
    return c;
}

bool isIntegerType(char type) { return type == 'd' || type == 'i' || type == 'x' || type == 'X' || type == 'c'; }

// The kinds must match exactly: a whole number given to %f is refused, because printf reading an
// int64 as a double is undefined.
bool fits(const Conversion& c, const FormatArg& arg) {
    if (c.type == 's') return std::holds_alternative<std::string>(arg);
    if (isIntegerType(c.type)) return std::holds_alternative<std::int64_t>(arg);
    return std::holds_alternative<double>(arg);
}

const char* argName(const FormatArg& arg) {
    if (std::holds_alternative<std::int64_t>(arg)) return "a whole number";
    if (std::holds_alternative<double>(arg)) return "a number";
    return "a text";
}

std::string renderText(const Conversion& c, const std::string& text) {
    // The cut comes before the padding: "%-5.2s" with "abc" first gives "ab", then three spaces
    // after it.
    std::string body = c.precision >= 0 ? text.substr(0, static_cast<std::size_t>(c.precision)) : text;
    if (body.size() < static_cast<std::size_t>(c.width)) {
        const std::string pad(static_cast<std::size_t>(c.width) - body.size(), ' ');
        body = c.leftAlign ? body + pad : pad + body;
    }
    return body;
}

// Only conversions that passed the checks reach printf, with an argument of the matching type.
std::string render(const Conversion& c, const FormatArg& arg) {
    if (c.type == 's') return renderText(c, std::get<std::string>(arg));
    char buffer[160];
    int n = 0;
    if (c.type == 'c') {
        n = std::snprintf(buffer, sizeof buffer, c.spec.c_str(), static_cast<int>(std::get<std::int64_t>(arg)));
    } else if (isIntegerType(c.type)) {
        // The argument is 64 bits wide, so "ll" goes in before the type letter: "%05d" becomes
        // "%05lld".
        const std::string spec = c.spec.substr(0, c.spec.size() - 1) + "ll" + c.type;
        n = std::snprintf(buffer, sizeof buffer, spec.c_str(), static_cast<long long>(std::get<std::int64_t>(arg)));
    } else {
        n = std::snprintf(buffer, sizeof buffer, c.spec.c_str(), std::get<double>(arg));
    }
    if (n < 0) throw Error("", "pattern conversion '" + c.spec + "' failed");
    // snprintf answers the length the full text would have, which can exceed the buffer; the bound
    // stays within the 159 characters that fit beside the final NUL.
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

// Walks the pattern, rendering into `out` when it is given. Returns the cause of a misfit, or empty.
std::string walk(std::string_view pattern, const std::vector<FormatArg>& args, std::string* out) {
    // Index of the next unused argument; "%%" uses none.
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            if (out) out->push_back(pattern[i]);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            if (out) out->push_back('%');
            ++i;
            continue;
        }
        std::string cause;
        const auto c = parseConversion(pattern, i, cause);
        // On a misfit `out` still holds what was rendered before it, which is why `format` throws
        // instead of returning it.
        if (!c) return cause;
        if (next >= args.size()) return fmt::format("more conversions than the {} argument(s) given", args.size());
        if (!fits(*c, args[next]))
            return fmt::format("'{}' does not fit argument {}, {}", c->spec, next + 1, argName(args[next]));
        if (out) *out += render(*c, args[next]);
        ++next;
        // The loop's own ++i then lands just past the type letter.
        i = c->end - 1;
    }
    // Arguments left over are a misfit too, so a pattern that drops a value is reported.
    if (next < args.size()) return fmt::format("{} argument(s) given but only {} conversion(s)", args.size(), next);
    return {};
}

} // namespace

std::string CheckedFormat::check(std::string_view pattern, const std::vector<FormatArg>& args) {
    return walk(pattern, args, nullptr);
}

std::string CheckedFormat::format(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    const std::string cause = walk(pattern, args, &out);
    if (!cause.empty()) throw Error("", "pattern '" + std::string(pattern) + "': " + cause);
    return out;
}

} // namespace platform
