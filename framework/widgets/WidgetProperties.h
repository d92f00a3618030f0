/*
 * Templates that tie the getters and setters of a widget class W to shared keys in a PropertySet.
 * The accessors are called from lambdas on W itself, so a kind needs no common base class, only
 * the methods named in the functions it calls. A missing method shows up as a compile error when
 * that function is instantiated for the kind.
 */
#pragma once
// The property rows that several widget kinds share, added to a kind's set in its order:
// name (never cloned), x, y, width, height; colour (copied by component); visible; scale (both
// axes); rotation.

#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/properties/PropertySet.h"
#include "platform/gfx/Color.h"

#include <string>

namespace zoltra::widgets {

template <class W> void addGeometry(properties::PropertySet& set) {
    using properties::Property;
    // The trailing false is the flag that keeps the name out of cloning; the other rows here leave
    // that argument at its default.
    set.add(keys::NAME, Property::of<W, std::string>([](const W& w) { return w.getName(); },
                                                     [](W& w, const std::string& name) { w.setName(name); }, false));
    set.add(keys::X, Property::of<W, float>([](const W& w) { return w.getX(); }, [](W& w, float x) { w.setX(x); }));
    set.add(keys::Y, Property::of<W, float>([](const W& w) { return w.getY(); }, [](W& w, float y) { w.setY(y); }));
    set.add(keys::WIDTH,
            Property::of<W, float>([](const W& w) { return w.getWidth(); }, [](W& w, float v) { w.setWidth(v); }));
    set.add(keys::HEIGHT,
            Property::of<W, float>([](const W& w) { return w.getHeight(); }, [](W& w, float v) { w.setHeight(v); }));
}

template <class W> void addColor(properties::PropertySet& set) {
    // The setter passes the four components one by one, so the widget is never handed the Color
    // object held by the property.
    set.add(keys::COLOR, properties::Property::of<W, platform::gfx::Color>(
                             [](const W& w) { return w.getColor(); },
                             [](W& w, const platform::gfx::Color& c) { w.setColor(c.r, c.g, c.b, c.a); }));
}

template <class W> void addVisible(properties::PropertySet& set) {
    set.add(keys::VISIBLE, properties::Property::of<W, bool>([](const W& w) { return w.isVisible(); },
                                                             [](W& w, bool visible) { w.setVisible(visible); }));
}

template <class W> void addScale(properties::PropertySet& set) {
    // Reading looks at the x scale alone, while writing sets both axes. A widget scaled 2 by 3
    // reads as 2, and writing that 2 back makes it 2 by 2.
    set.add(keys::SCALE, properties::Property::of<W, float>([](const W& w) { return w.getScaleX(); },
                                                            [](W& w, float s) { w.setScale(s, s); }));
}

template <class W> void addRotation(properties::PropertySet& set) {
    set.add(keys::ROTATION, properties::Property::of<W, float>([](const W& w) { return w.getRotation(); },
                                                               [](W& w, float r) { w.setRotation(r); }));
}

} // namespace zoltra::widgets
