#pragma once
// A strings table: texts by key, in the order their keys first appeared. Loaded from a
// line-based text file by `StringsTableLoader`.

#include <string>
#include <string_view>

namespace zoltra::app::assets::custom {

class StringsTable {
public:
    virtual ~StringsTable() = default;

    virtual bool contains(std::string_view key) const = 0;
    // Writes the whole table, in its text form, as one line to the log.
    virtual void dump() const = 0;
    // The text of the key, or null.
    virtual const std::string* get(std::string_view key) const = 0;
    // The last key in table order whose text equals `text`, or null.
    virtual const std::string* getKey(std::string_view text) const = 0;
    // An existing key keeps its place and takes the new text; a new key is appended.
    virtual void put(std::string key, std::string text) = 0;
};

} // namespace zoltra::app::assets::custom
