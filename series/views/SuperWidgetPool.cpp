/*
 * Lends out clones of one prototype widget and takes them back for reuse. `owned_` holds each
 * clone for the pool's whole life, while `free_` only points at the idle ones, so pointers stay
 * valid however often a widget changes hands. A clone is made only when nothing is idle.
 */
#include "series/views/SuperWidgetPool.h"

#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperWidget.h"
#include "platform/scene/Actor.h"

#include <algorithm>
#include <string>
#include <typeinfo>

namespace tessaria::views {

using zoltra::widgets::SuperWidget;

SuperWidgetPool::SuperWidgetPool(const SuperWidget& baseActor) : baseActor(&baseActor) { free_.reserve(INITIAL_CAPACITY); }

SuperWidget& SuperWidgetPool::obtain() {
    if (!free_.empty()) {
        SuperWidget* widget = free_.back();
        free_.pop_back();
        return *widget;
    }
    owned_.push_back(baseActor->superClone());
    return *owned_.back();
}

bool SuperWidgetPool::owns(const SuperWidget& widget) const {
    return std::any_of(owned_.begin(), owned_.end(), [&](const auto& w) { return w.get() == &widget; });
}

// The ownership test comes first, so a foreign widget is turned away before the free list or
// `restore` touches it. `restore` is virtual: a derived pool decides what a returning widget is
// reset to.
bool SuperWidgetPool::free(SuperWidget& widget) {
    // Twice on the free list would hand one widget to two effects.
    if (!owns(widget) || std::find(free_.begin(), free_.end(), &widget) != free_.end()) return false;
    free_.push_back(&widget);
    restore(widget);
    return true;
}

void SuperWidgetPool::restore(SuperWidget& widget) {
    platform::scene::Actor& actor = widget.actor();
    actor.clearActions();
    actor.remove();
    platform::gfx::Color color = actor.getColor();
    color.a = 1;
    actor.setColor(color);
    actor.setVisible(true);
    actor.setScale(1);
    actor.setTouchable(platform::scene::Touchable::enabled);
    actor.setOrigin(0, 0);
    actor.setRotation(0);
    actor.setName(std::string(FREED_NAME));
    // The exact type is compared, so a class derived from SuperImage keeps its size.
    if (typeid(widget) == typeid(zoltra::widgets::SuperImage)) {
        auto& image = static_cast<zoltra::widgets::SuperImage&>(widget);
        image.setSize(image.getPrefWidth(), image.getPrefHeight());
    }
}

} // namespace tessaria::views
