#pragma once
// What a group widget asks of its gizmo while editing: the group it edits, the listener through
// which it edits the group as a whole, and whether the group is open for editing its children.

namespace platform::scene {
class Actor;
class EventListener;
} // namespace platform::scene

namespace zoltra::widgets {

class GizmoGroup {
public:
    virtual ~GizmoGroup() = default;
    virtual platform::scene::Actor* getActor() = 0;
    virtual platform::scene::EventListener* getListener() = 0;
    virtual bool isChildrenOnly() const = 0;
    virtual void setChildrenOnly(bool childrenOnly) = 0;
};

} // namespace zoltra::widgets
