#pragma once
// Line by line reading of the renderer's text files (atlases, bitmap fonts) and the bakers'
// inputs, with refusals that name the file and the line.

#include "platform/core/Error.h"

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>

namespace platform::gfx {

class DataFileLines {
public:
    DataFileLines(std::string fileName, const std::string& text) : fileName_(std::move(fileName)), in_(text) {}

    // The next line without its line end; false at the end of the text.
    bool next() {
        if (!std::getline(in_, line_)) return false;
        ++lineNumber_;
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        return true;
    }
    const std::string& line() const { return line_; }
    int lineNumber() const { return lineNumber_; }
    const std::string& fileName() const { return fileName_; }

    [[noreturn]] void fail(const std::string& cause) const {
        throw Error(fileName_, "line " + std::to_string(lineNumber_) + ": " + cause);
    }
    // A whole decimal number, or a refusal quoting the text (or "key=text" when a key is given).
    int number(std::string_view text, std::string_view key = {}) const {
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            fail((key.empty() ? "'" + std::string(text) + "'" : std::string(key) + "=" + std::string(text)) +
                 " is not a whole number");
        return value;
    }

private:
    std::string fileName_;
    std::istringstream in_;
    std::string line_;
    int lineNumber_ = 0;
};

} // namespace platform::gfx
