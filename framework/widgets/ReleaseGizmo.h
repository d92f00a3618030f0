#pragma once
// The gizmo types of the shipped game: no behaviour at all. With editing off they are never
// built; they are what the start-up installs.

#include "framework/widgets/Gizmo.h"
#include "framework/widgets/GizmoGroup.h"

namespace zoltra::widgets {

class ReleaseGizmo : public Gizmo {
public:
    explicit ReleaseGizmo(platform::scene::Actor&) {}
};

class ReleaseGizmoGroup : public Gizmo, public GizmoGroup {
public:
    ReleaseGizmoGroup() = default;
    explicit ReleaseGizmoGroup(platform::scene::Actor&) {}

    platform::scene::Actor* getActor() override { return nullptr; }
    platform::scene::EventListener* getListener() override { return nullptr; }
    bool isChildrenOnly() const override { return false; }
    void setChildrenOnly(bool) override {}
};

} // namespace zoltra::widgets
