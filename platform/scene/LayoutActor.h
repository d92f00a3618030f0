#pragma once
// The Layout bookkeeping shared by Widget (over Actor) and WidgetGroup (over Group): the
// needs-layout flag, filling the parent, switching layout off, and the validate / pack cycle.
// Sizes default to 0 (minimum = preferred unless overridden, maximum 0 = none).

#include "platform/scene/Group.h"
#include "platform/scene/Layout.h"

#include <type_traits>

namespace platform::scene {

template <class Base> class LayoutActor : public Base, public Layout {
public:
    void layout() override {}
    void invalidate() override { needsLayout_ = true; }

    void invalidateHierarchy() override {
        if (!layoutEnabled_) return;
        invalidate();
        if (auto* parent = dynamic_cast<Layout*>(this->getParent())) parent->invalidateHierarchy();
    }

    void validate() override {
        if (!layoutEnabled_) return;
        if (fillParent_) sizeToParent(*this);
        if (!needsLayout_) return;
        needsLayout_ = false;
        layout();
        // A layout that changed what it depends on settles in a few more passes; a parent that is
        // a layout lays this one out again anyway.
        if (dynamic_cast<Layout*>(this->getParent()) != nullptr) return;
        for (int i = 0; i < 5 && needsLayout_; ++i) {
            needsLayout_ = false;
            layout();
        }
    }

    void pack() override {
        this->setSize(getPrefWidth(), getPrefHeight());
        validate();
        // Preferred sizes that depend on the layout may have changed with it.
        if (needsLayout_) {
            this->setSize(getPrefWidth(), getPrefHeight());
            validate();
        }
    }

    void setFillParent(bool fillParent) override { fillParent_ = fillParent; }

    void setLayoutEnabled(bool enabled) override {
        layoutEnabled_ = enabled;
        if constexpr (std::is_base_of_v<Group, Base>) setChildrenLayoutEnabled(*this, enabled);
        if (enabled) invalidateHierarchy();
    }

    float getMinWidth() const override { return getPrefWidth(); }
    float getMinHeight() const override { return getPrefHeight(); }
    float getPrefWidth() const override { return 0; }
    float getPrefHeight() const override { return 0; }
    float getMaxWidth() const override { return 0; }
    float getMaxHeight() const override { return 0; }

    bool needsLayout() const { return needsLayout_; }
    bool isFillParent() const { return fillParent_; }
    bool isLayoutEnabled() const { return layoutEnabled_; }

protected:
    void sizeChanged() override { invalidate(); }

private:
    static void setChildrenLayoutEnabled(const Group& group, bool enabled) {
        for (Actor* child : group.getChildren()) {
            if (auto* layout = dynamic_cast<Layout*>(child))
                layout->setLayoutEnabled(enabled);
            else if (auto* g = dynamic_cast<Group*>(child))
                setChildrenLayoutEnabled(*g, enabled);
        }
    }

    bool needsLayout_ = true;
    bool fillParent_ = false;
    bool layoutEnabled_ = true;
};

} // namespace platform::scene
