/*
 * Supplies the inert base gizmo, the tracking of the open group and the factory that hands out
 * gizmos. Shared handles point into the factory, so it must outlive them.
 */
#include "framework/widgets/Gizmo.h"

#include "framework/widgets/GizmoGroup.h"
#include "framework/widgets/SuperGroup.h"
#include "platform/core/Log.h"

#include <exception>

namespace zoltra::widgets {

Gizmo::Gizmo(platform::scene::Actor*) {}

void Gizmo::draw(platform::gfx::SpriteBatch&, float) {}

platform::scene::Actor* Gizmo::hit(float, float, bool) { return nullptr; }

// Null when the gizmo is no group gizmo, as with the shared empty one, so callers must test the
// result.
GizmoGroup* Gizmo::Handle::group() const { return dynamic_cast<GizmoGroup*>(gizmo_); }

void Gizmo::Group::setSelection(SuperGroup* group) {
    // Returning early keeps the open group's children open; going on would close them.
    if (group == selection_) return;
    if (selection_ != nullptr) selection_->setChildrenOnly(false);
    selection_ = group;
}

void Gizmo::Group::cancel() {
    if (selection_ != nullptr) selection_->setChildrenOnly(false);
    selection_ = nullptr;
}

Gizmo::Handle Gizmo::Factory::create(platform::scene::Actor& actor) {
    // The mode is read only here, at creation: switching it later leaves existing handles as they
    // are.
    if (!debugMode_) return Handle(emptyGizmo_);
    return make(gizmoClass_, actor, false);
}

Gizmo::Handle Gizmo::Factory::createGroup(platform::scene::Actor& actor) {
    if (!debugMode_) return Handle(emptyGizmo_);
    return make(gizmoGroupClass_, actor, true);
}

Gizmo::Handle Gizmo::Factory::make(const Maker& maker, platform::scene::Actor& actor, bool forGroup) {
    // A widget draws its gizmo first, so a gizmo that cannot be made is replaced by the empty
    // one rather than leaving the widget without.
    const platform::Logger log{"Gizmo"};
    if (!maker) {
        log.error("gizmo editing is on but no {}gizmo type is installed", forGroup ? "group " : "");
        return Handle(emptyGizmo_);
    }
    try {
        std::unique_ptr<Gizmo> gizmo = maker(actor);
        if (!gizmo) {
            log.error("the {}gizmo type made no gizmo", forGroup ? "group " : "");
            return Handle(emptyGizmo_);
        }
        // Checked here so that `Handle::group()` finds a group gizmo in each handle made for a
        // group while editing; a gizmo of the wrong kind is destroyed on return.
        if (forGroup && dynamic_cast<GizmoGroup*>(gizmo.get()) == nullptr) {
            log.error("the group gizmo type makes gizmos that are no group gizmos");
            return Handle(emptyGizmo_);
        }
        return Handle(std::move(gizmo));
    } catch (const std::exception& e) {
        // Reached when the maker throws a standard exception; anything else passes on to the
        // caller.
        log.error("a {}gizmo could not be made: {}", forGroup ? "group " : "", e.what());
        return Handle(emptyGizmo_);
    }
}

} // namespace zoltra::widgets
