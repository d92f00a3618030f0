#pragma once
// What an actor that lays itself out offers its parent: minimum, preferred and maximum sizes
// (0 maximum = no maximum), and the invalidate / validate cycle. Widget and WidgetGroup are the
// actor and group that implement it.
//
//   invalidate()           the next validate() lays this actor out again
//   invalidateHierarchy()  invalidates it and every ascendant that is a Layout (its sizes changed)
//   validate()             lays out now if invalidated (sizing it to its parent first when it
//                          fills its parent); drawing validates
//   layout()               places the children, given the current size
//   pack()                 sets the size to the preferred size and validates

namespace platform::scene {

class Actor;

class Layout {
public:
    virtual ~Layout() = default;

    virtual void layout() = 0;
    virtual void invalidate() = 0;
    virtual void invalidateHierarchy() = 0;
    virtual void validate() = 0;
    virtual void pack() = 0;
    // Sized to its parent's size (the stage's size for the root's children) at every validate.
    virtual void setFillParent(bool fillParent) = 0;
    // With layout off, validate does nothing and invalidateHierarchy stops here (children too
    // for a group).
    virtual void setLayoutEnabled(bool enabled) = 0;

    virtual float getMinWidth() const = 0;
    virtual float getMinHeight() const = 0;
    virtual float getPrefWidth() const = 0;
    virtual float getPrefHeight() const = 0;
    // 0: no maximum.
    virtual float getMaxWidth() const = 0;
    virtual float getMaxHeight() const = 0;
};

// Gives a layout that fills its parent its parent's size (the stage's size for the root's
// children).
void sizeToParent(Actor& actor);

} // namespace platform::scene
