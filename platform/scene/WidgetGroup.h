#pragma once
// A group that implements Layout: containers (table, scroll pane, window, ...) derive from it.
// Drawing and hit testing validate first; a child added, removed or reordered invalidates the
// hierarchy, and switching layout off switches it off for the children too. See LayoutActor.h.

#include "platform/scene/Group.h"
#include "platform/scene/LayoutActor.h"

namespace platform::scene {

class WidgetGroup : public LayoutActor<Group> {
public:
    // Validates, then draws the children.
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;
    // Validates before hit testing, so a hit sees the laid-out children.
    Actor* hit(float x, float y, bool touchable) override;

protected:
    void childrenChanged() override { invalidateHierarchy(); }
};

} // namespace platform::scene
