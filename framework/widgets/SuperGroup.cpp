/*
 * Holds stage widgets and, while editing is on, switches between being picked as a whole and
 * letting its children be picked. ChildrenToggle turns a right-button press into setChildrenOnly,
 * which keeps the gizmo's flag, the shared selection, the gizmo's listener and childrenTouchable
 * in step; hit then reads childrenTouchable to choose its answer. With editing off, hit testing is
 * that of a plain group. Asset refreshes are handed down to the children, and auto-sizing fits the
 * group around them.
 */
#include "framework/widgets/SuperGroup.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetProperties.h"
#include "platform/app/Keys.h"
#include "platform/scene/InputListener.h"

#include <cassert>
#include <limits>

namespace zoltra::widgets {

using properties::PropertySet;

namespace {

constexpr int RIGHT_BUTTON = platform::app::Buttons::RIGHT;

// Editing: a right-button press toggles the group between picked-whole and children-open.
class ChildrenToggle final : public platform::scene::InputListener {
public:
    explicit ChildrenToggle(SuperGroup& group, GizmoGroup& gizmo, Gizmo::Group& selection)
        : group_(group), gizmo_(gizmo), selection_(selection) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int button) override {
        if (button != RIGHT_BUTTON) return false;
        // The call updates the gizmo's flag, so the next line already sees the new state: the
        // selection is cleared on closing, not on opening.
        group_.setChildrenOnly(!gizmo_.isChildrenOnly());
        if (!gizmo_.isChildrenOnly()) selection_.nullifySelection();
        return false;
    }

private:
    SuperGroup& group_;
    GizmoGroup& gizmo_;
    Gizmo::Group& selection_;
};

} // namespace

SuperGroup::SuperGroup(WidgetContext& context) : SuperWidgetBase(context) {
    // Must precede the gizmoGroup() call below, which asks the gizmo made here.
    makeGroupGizmo();
    setSize(50, 50);
    if (context.gizmos().inDebugMode()) {
        if (GizmoGroup* gizmo = gizmoGroup())
            addListener(std::make_unique<ChildrenToggle>(*this, *gizmo, context.gizmos().group()));
    }
}

// The selection outlives the group and refers to it by pointer, so it must let go before the group
// is gone.
SuperGroup::~SuperGroup() {
    Gizmo::Group& selection = context_.gizmos().group();
    if (selection.getSelection() == this) selection.nullifySelection();
}

const SuperType& SuperGroup::type() { return SuperType::GROUP; }

const PropertySet& SuperGroup::propertySet() {
    static const PropertySet set = createPropertySet();
    return set;
}

PropertySet SuperGroup::createPropertySet() {
    PropertySet set;
    addGeometry<SuperGroup>(set);
    addVisible<SuperGroup>(set);
    return set;
}

platform::scene::Actor* SuperGroup::actorHit(platform::scene::Actor& actor, float x, float y, bool touchable) {
    if (touchable && !actor.isTouchable()) return nullptr;
    // The left and lower edges count as inside, the right and upper ones do not: at width 50, x =
    // 0 hits and x = 50 misses.
    if (x >= 0 && x < actor.getWidth() && y >= 0 && y < actor.getHeight()) return &actor;
    return nullptr;
}

platform::scene::Actor* SuperGroup::hit(float x, float y, bool touchable) {
    if (!context_.gizmos().inDebugMode()) return Group::hit(x, y, touchable);
    if (touchable && getTouchable() == platform::scene::Touchable::disabled) return nullptr;
    // A closed group answers for its whole rectangle without asking the children.
    if (!childrenTouchable) return actorHit(*this, x, y, touchable);
    const std::vector<Actor*>& children = getChildren();
    // Goes from the last child to the first, so where children overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Actor* child = *it;
        if (!child->isVisible()) continue;
        const platform::gfx::Vector2 local = child->parentToLocalCoordinates({x, y});
        if (Actor* hit = child->hit(local.x, local.y, touchable)) return hit;
    }
    // An open group does not catch presses that miss its children, except while the right button
    // is down. Without that exception a right press on empty space would not reach ChildrenToggle
    // to close the group.
    if (!context_.gizmos().isButtonPressed(RIGHT_BUTTON)) return nullptr;
    return actorHit(*this, x, y, touchable);
}

void SuperGroup::setChildrenOnly(bool childrenOnly) {
    GizmoGroup* gizmo = gizmoGroup();
    Gizmo::Group& selection = context_.gizmos().group();
    if (childrenOnly) {
        if (gizmo != nullptr) gizmo->setChildrenOnly(true);
        if (selection.getSelection() != this) selection.setSelection(this);
        // The gizmo's listener edits the group as a whole, so it is taken off while the children
        // are being edited.
        if (gizmo != nullptr && gizmo->getListener() != nullptr) removeListener(*gizmo->getListener());
        childrenTouchable = true;
    } else {
        if (gizmo != nullptr) gizmo->setChildrenOnly(false);
        // The hasListener test keeps the listener from being added twice when an already closed
        // group is closed again.
        if (gizmo != nullptr && gizmo->getListener() != nullptr && !hasListener(*gizmo->getListener()))
            addListener(*gizmo->getListener());
        childrenTouchable = false;
    }
}

void SuperGroup::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    gizmo_->draw(batch, parentAlpha);
    Group::draw(batch, parentAlpha);
}

void SuperGroup::onAssetsRefreshed(app::assets::IAssets& assets) {
    // Children that are not stage widgets yield null and are skipped. A nested SuperGroup passes
    // the refresh on to its own children the same way.
    for (Actor* child : getChildren())
        if (SuperWidget* widget = SuperWidget::of(*child)) widget->onAssetsRefreshed(assets);
}

void SuperGroup::onAutoSize() {
    if (!hasChildren()) {
        setSize(200, 200);
        return;
    }
    // Starting from the opposite extremes lets the first child set all four bounds.
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
    for (const Actor* child : getChildren()) {
        minX = std::min(minX, child->getX());
        minY = std::min(minY, child->getY());
        // Uses the plain position and size of a child; its scale and rotation are not counted.
        maxX = std::max(maxX, child->getX() + child->getWidth());
        maxY = std::max(maxY, child->getY() + child->getHeight());
    }
    assert(minX <= maxX && minY <= maxY);
    setSize(maxX - minX, maxY - minY);
    // Children move back by the minimum and the group forward by it, which cancels out. With the
    // group at x 100 and children spanning 10 to 30 and 40 to 60, the width becomes 50, the
    // children go to 0 and 30 and the group to 110, so they still start at 110 and 140 in an
    // unscaled, unrotated group.
    for (Actor* child : getChildren()) child->setPosition(child->getX() - minX, child->getY() - minY);
    setPosition(getX() + minX, getY() + minY);
}

} // namespace zoltra::widgets
