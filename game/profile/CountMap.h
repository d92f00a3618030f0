#pragma once
// Counts by name, in the order the names were first counted: the profile's card stock and its
// token statistics, and the statistics tracker's token counts. The profile file stores a count
// map as an object whose members hold the counts as decimal text: `{BOMB: "12"}`.

#include "platform/core/Saturating.h"
#include "platform/core/json/Record.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaria6 {

class CountMap {
public:
    using Entry = std::pair<std::string, int>;

    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // The count of a name; 0 when absent.
    int get(std::string_view name) const {
        const Entry* entry = find(name);
        return entry ? entry->second : 0;
    }
    // An existing name keeps its place; a new one goes at the end.
    void set(std::string_view name, int count) {
        if (Entry* entry = find(name)) entry->second = count;
        else entries_.emplace_back(std::string(name), count);
    }
    void add(std::string_view name, int delta) {
        if (Entry* entry = find(name)) entry->second = platform::addSaturated(entry->second, delta);
        else entries_.emplace_back(std::string(name), delta);
    }
    void clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const CountMap&, const CountMap&) = default;

private:
    const Entry* find(std::string_view name) const {
        for (const Entry& entry : entries_)
            if (entry.first == name) return &entry;
        return nullptr;
    }
    Entry* find(std::string_view name) { return const_cast<Entry*>(std::as_const(*this).find(name)); }

    std::vector<Entry> entries_;
};

// A count that is not a whole number of 0 or more written in decimal digits makes the file
// unreadable: the game writes no other.
platform::json::Value toJson(const CountMap& counts);
void fromJson(const platform::json::Value& json, CountMap& counts, const platform::json::Context& ctx);

} // namespace tessaria6
