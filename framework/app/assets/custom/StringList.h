#pragma once
// A string list: numbered lines of text. Loaded from a line-based text file by
// `StringListLoader`; the story player reads its scripts from string lists.

#include <string>
#include <string_view>

namespace zoltra::app::assets::custom {

class StringList {
public:
    // Follows every line in `asLine`.
    static constexpr std::string_view LINE_SEPARATOR = "\n";
    // What `get` answers past the last line.
    static constexpr std::string_view FALLBACK_LINE = "";

    virtual ~StringList() = default;

    virtual void add(std::string line) = 0;
    // All lines, each followed by LINE_SEPARATOR (the last one too).
    virtual std::string asLine() const = 0;
    // Writes `asLine()` to the log.
    virtual void dump() const = 0;
    // The line at a 0-based index; FALLBACK_LINE at or past the end.
    virtual const std::string& get(int index) const = 0;
    virtual int size() const = 0;
};

} // namespace zoltra::app::assets::custom
