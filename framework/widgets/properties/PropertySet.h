#pragma once
// The properties of one widget kind by name, in the order they were added. A kind builds its set
// once and every widget of the kind shares it.

#include "framework/widgets/properties/Property.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zoltra::widgets::properties {

class PropertySet {
public:
    using Entry = std::pair<std::string, Property>;

    PropertySet() { set.reserve(16); }

    // A name already present keeps its place and takes the new property.
    PropertySet& add(std::string_view name, Property property) {
        for (Entry& entry : set)
            if (entry.first == name) {
                entry.second = std::move(property);
                return *this;
            }
        set.emplace_back(std::string(name), std::move(property));
        return *this;
    }
    // The property of that name, or none.
    const Property* get(std::string_view name) const {
        for (const Entry& entry : set)
            if (entry.first == name) return &entry.second;
        return nullptr;
    }

    auto begin() const { return set.begin(); }
    auto end() const { return set.end(); }
    std::size_t size() const { return set.size(); }

private:
    std::vector<Entry> set;
};

} // namespace zoltra::widgets::properties
