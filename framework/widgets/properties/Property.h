#pragma once
// One named accessor pair of a widget kind (the name lives in the set): a getter that reads a
// value from a widget, a setter that writes one, and whether copies of the widget take it over.

#include "framework/widgets/properties/PropertyValue.h"

#include <cassert>
#include <functional>
#include <utility>

namespace zoltra::widgets {
class SuperWidget;
}

namespace zoltra::widgets::properties {

class Property {
public:
    using Getter = std::function<PropertyValue(const SuperWidget&)>;
    using Setter = std::function<void(SuperWidget&, const PropertyValue&)>;

    Property(Getter getter, Setter setter, bool clonable = true)
        : clonable(clonable), getter(std::move(getter)), setter(std::move(setter)) {}

    PropertyValue get(const SuperWidget& widget) const { return getter(widget); }
    // Throws platform::Error when the value is not of the property's type.
    void set(SuperWidget& widget, const PropertyValue& value) const { setter(widget, value); }
    bool isClonable() const { return clonable; }

    // A property of widgets of kind W whose value is a V: `get(const W&) -> V`, `set(W&, const V&)`.
    template <class W, class V, class G, class S> static Property of(G get, S set, bool clonable = true) {
        return Property([get](const SuperWidget& w) -> PropertyValue { return PropertyValue(V(get(kind<W>(w)))); },
                        [set](SuperWidget& w, const PropertyValue& v) { set(kind<W>(w), valueAs<V>(v)); }, clonable);
    }

private:
    template <class W> static const W& kind(const SuperWidget& w) {
        assert(dynamic_cast<const W*>(&w) != nullptr);
        return static_cast<const W&>(w);
    }
    template <class W> static W& kind(SuperWidget& w) {
        assert(dynamic_cast<W*>(&w) != nullptr);
        return static_cast<W&>(w);
    }

    bool clonable;
    Getter getter;
    Setter setter;
};

} // namespace zoltra::widgets::properties
