#pragma once
// A group of stage widgets (stage widget kind GROUP). Its children come from the children member
// of its widget object, never from properties, and are not copied by superClone.
//
// Properties: name, x, y, width, height, visible.
//
// While gizmo editing is on, a right-button press opens the group for editing its children (or
// closes it); a closed group is picked as a whole by hit tests.

#include "framework/widgets/GizmoGroup.h"
#include "framework/widgets/SuperWidget.h"
#include "platform/scene/Group.h"

namespace zoltra::widgets {

class SuperGroup : public SuperWidgetBase<SuperGroup, platform::scene::Group> {
public:
    // Empty, 50 x 50.
    explicit SuperGroup(WidgetContext& context);
    ~SuperGroup() override;

    static const properties::PropertySet& propertySet();
    static const SuperType& type();

    platform::scene::Actor* hit(float x, float y, bool touchable) override;
    // The plain rectangle test of one actor.
    static platform::scene::Actor* actorHit(platform::scene::Actor& actor, float x, float y, bool touchable);
    // Editing only: open (true) or close the group for editing its children.
    void setChildrenOnly(bool childrenOnly);
    bool isChildrenTouchable() const { return childrenTouchable; }

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    // Refreshes every child that is a stage widget, in child order.
    void onAssetsRefreshed(app::assets::IAssets& assets) override;
    // Fits the group to its children without moving them on screen (200 x 200 when empty).
    void onAutoSize() override;

private:
    static properties::PropertySet createPropertySet();
    GizmoGroup* gizmoGroup() const { return gizmo_.group(); }

    bool childrenTouchable = false;
};

} // namespace zoltra::widgets
