/*
 * Connects each widget kind constant with its C++ type, its property set and a function that makes
 * a widget of it. These live in a table indexed by the constant's ordinal, while the searches by
 * type, constant name or class name walk the list of constants. The table, that list and the
 * ordinals in the header must therefore agree.
 */
#include "framework/widgets/SuperType.h"

#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"

#include <cassert>

namespace zoltra::widgets {

namespace {

// What the registry knows of each kind, by ordinal.
struct Kind {
    std::optional<std::type_index> type;
    // A function instead of the set itself, so that filling the table does not build the property
    // sets; null for NONE.
    const properties::PropertySet& (*propertySet)();
    std::unique_ptr<SuperWidget> (*create)(WidgetContext&);
};

// Works for a type with a static propertySet and a constructor that takes only the context.
template <class W> Kind kind() {
    return {std::type_index(typeid(W)), &W::propertySet,
            [](WidgetContext& context) -> std::unique_ptr<SuperWidget> { return std::make_unique<W>(context); }};
}

const std::array<Kind, 8>& kinds() {
    // The position of a row is the ordinal: TEXTBUTTON has ordinal 6 and finds SuperTextButton in
    // the seventh row. The empty row at 0 keeps NONE from shifting the others.
    static const std::array<Kind, 8> table{
        Kind{std::nullopt, nullptr, nullptr},
        kind<SuperLabel>(),
        kind<SuperImage>(),
        kind<SuperAnimation>(),
        kind<SuperParticles>(),
        kind<SuperImageButton>(),
        kind<SuperTextButton>(),
        kind<SuperGroup>(),
    };
    return table;
}

} // namespace

std::optional<std::type_index> SuperType::getWidgetClass() const {
    return kinds()[static_cast<std::size_t>(ordinal_)].type;
}

const properties::PropertySet* SuperType::getPropertySet() const {
    const Kind& k = kinds()[static_cast<std::size_t>(ordinal_)];
    return k.propertySet != nullptr ? &k.propertySet() : nullptr;
}

std::unique_ptr<SuperWidget> SuperType::createNewInstance(WidgetContext& context) const {
    const Kind& k = kinds()[static_cast<std::size_t>(ordinal_)];
    assert(k.create != nullptr && "NONE is no widget kind");
    // Where assertions are disabled, NONE yields a null widget here.
    return k.create != nullptr ? k.create(context) : nullptr;
}

const SuperType& SuperType::getType(std::type_index type) {
    // NONE has no type, and an empty optional equals no type_index, so it cannot match inside the
    // loop.
    for (const SuperType* t : values())
        if (t->getWidgetClass() == type) return *t;
    return NONE;
}

std::span<const SuperType* const> SuperType::values() {
    static constexpr std::array<const SuperType*, 8> all{&NONE,     &LABEL,       &IMAGE,      &ANIMATION,
                                                         &PARTICLE, &IMAGEBUTTON, &TEXTBUTTON, &GROUP};
    return all;
}

// The search includes NONE, so "NONE" gives that constant while an unknown name gives null.
const SuperType* SuperType::valueOf(std::string_view constantName) {
    for (const SuperType* t : values())
        if (t->constant_ == constantName) return t;
    return nullptr;
}

const SuperType* SuperType::byClassName(std::string_view qualifiedName) {
    // An empty name is answered before the search and so never selects a kind.
    if (qualifiedName.empty()) return nullptr;
    for (const SuperType* t : values())
        if (t->className_ == qualifiedName) return t;
    return nullptr;
}

} // namespace zoltra::widgets
