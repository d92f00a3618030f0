/*
 * Uses the index of the alternative a value holds to look up a word for error messages.
 */
#include "framework/widgets/properties/PropertyValue.h"

namespace zoltra::widgets::properties {

const char* valueTypeName(const PropertyValue& value) {
    static constexpr const char* names[] = {"none",      "text",          "float",       "integer",       "double",
                                            "boolean",   "float list",    "character",   "font",          "colour",
                                            "play mode", "drawable pair", "frames pair", "particles pair"};
    // Checks the count only; the names must also stand in the order of the variant's alternatives.
    static_assert(std::size(names) == std::variant_size_v<PropertyValue>);
    return names[value.index()];
}

} // namespace zoltra::widgets::properties
