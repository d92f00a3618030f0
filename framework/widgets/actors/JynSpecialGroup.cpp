/*
 * Makes a group behave like a window that rises when touched, can hold back input while modal, and
 * can fit its bounds to its children. The constructor installs one listener for raising and one
 * that answers with the modal flag. The second depends on hit, which names the modal group as the
 * target wherever no child is found.
 */
#include "framework/widgets/actors/JynSpecialGroup.h"

#include "platform/scene/InputListener.h"

#include <algorithm>
#include <limits>

namespace zoltra::actors {

namespace {

// Brings the group to the front on every touch-down, leaving the event to others.
class ToFront final : public platform::scene::InputListener {
public:
    explicit ToFront(platform::scene::Group& group) : group_(group) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        group_.toFront();
        return false;
    }

private:
    platform::scene::Group& group_;
};

// Answers every input event with the group's modal flag: a modal group handles them all.
class Swallow final : public platform::scene::InputListener {
public:
    explicit Swallow(const bool& modal) : modal_(modal) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override { return modal_; }
    bool mouseMoved(platform::scene::InputEvent&, float, float) override { return modal_; }
    bool scrolled(platform::scene::InputEvent&, float, float, float, float) override { return modal_; }
    bool keyDown(platform::scene::InputEvent&, platform::app::Key) override { return modal_; }
    bool keyUp(platform::scene::InputEvent&, platform::app::Key) override { return modal_; }
    bool keyTyped(platform::scene::InputEvent&, char32_t) override { return modal_; }

private:
    // A reference, so changing the group's flag later takes effect at once; it must refer to
    // something that outlives the listener.
    const bool& modal_;
};

} // namespace

JynSpecialGroup::JynSpecialGroup() {
    // Added for the capture phase so that a touch-down aimed at a child raises the group too.
    addCaptureListener(std::make_unique<ToFront>(*this));
    addListener(std::make_unique<Swallow>(isModal));
}

platform::scene::Actor* JynSpecialGroup::hit(float x, float y, bool touchable) {
    platform::scene::Actor* hit = Group::hit(x, y, touchable);
    if (hit != nullptr && hit != this) return hit;
    // The point is not compared with the bounds, so a modal group also claims points outside its
    // own area.
    if (isModal) return this;
    return hit;
}

void JynSpecialGroup::setupGroupWindow() {
    // Without children the extremes below would keep their starting values and give meaningless
    // bounds.
    if (!hasChildren()) return;
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    // For float, min() is the smallest positive normal value, so lowest() is needed for children
    // at negative coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
    for (platform::scene::Actor* child : getChildren()) {
        minX = std::min(minX, child->getX());
        minY = std::min(minY, child->getY());
        maxX = std::max(maxX, child->getX() + child->getWidth());
        maxY = std::max(maxY, child->getY() + child->getHeight());
    }
    // The children move back by as much as the group moves forward, so without scale or rotation
    // nothing shifts on screen. With the group at x 100 and children spanning 20 to 80, they move
    // by -20 and the group goes to 120 with width 60. A second call changes nothing.
    for (platform::scene::Actor* child : getChildren()) child->moveBy(-minX, -minY);
    setBounds(getX() + minX, getY() + minY, maxX - minX, maxY - minY);
}

} // namespace zoltra::actors
