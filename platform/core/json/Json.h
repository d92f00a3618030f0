#pragma once
// JSON text: a reader that accepts standard JSON and our relaxed form, and a writer of both.
//
// The relaxed ("minimal") form, which the game writes for its own data files:
//  - member names and string values stand without quotes when they are a plain word: they start
//    with a letter, '_' or '$' and go on with letters, digits, '_', '$', '.', or '-', and are not
//    one of true, false, null, NaN, Infinity (the last two, which other readers take for numbers,
//    are refused unquoted);
//  - every other string is quoted exactly as standard JSON quotes it.
// The reader also takes `//` and `/* */` comments, trailing commas, and unquoted words as above.
// It rejects anything else with an error that names the source, the line and the column
// (columns count characters), and also a name given twice in one object.

#include "platform/core/json/Value.h"

#include <string>
#include <string_view>

namespace platform::json {

enum class OutputType {
    Json,    // standard JSON, every name and string quoted
    Minimal, // the relaxed form above
};

struct WriteOptions {
    OutputType output = OutputType::Minimal;
    bool pretty = false; // newlines and two-space indentation
};

// Parses a whole text; anything but white space and comments after the value is an error.
// Throws platform::Error(source, "line L, column C: cause"). Nesting deeper than kMaxDepth is refused.
Value parse(std::string_view text, std::string_view source);
inline constexpr int kMaxDepth = 256;

std::string write(const Value& value, WriteOptions options = {});

// True when `text` may stand unquoted in the relaxed form.
bool isPlainWord(std::string_view text);

} // namespace platform::json
