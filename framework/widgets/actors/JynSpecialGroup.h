#pragma once
// A group that comes to the front on every touch-down on it and, when modal, swallows every
// input event and every touch, even outside its bounds, so nothing behind it receives them.

#include "platform/scene/Group.h"

namespace zoltra::actors {

class JynSpecialGroup : public platform::scene::Group {
public:
    JynSpecialGroup();

    void setModal(bool modal) { isModal = modal; }
    bool getModal() const { return isModal; }
    platform::scene::Actor* hit(float x, float y, bool touchable) override;
    // Fits the group to the bounding box of its children: they are shifted so that the box starts
    // at the group's origin, and the group is moved and sized to the box.
    void setupGroupWindow();

private:
    bool isModal = false;
};

} // namespace zoltra::actors
