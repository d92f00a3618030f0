/*
 * Copies property values between widgets of one kind and converts between the widget and actor
 * views of the same object.
 */
#include "framework/widgets/SuperWidget.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetContext.h"
#include "platform/scene/Actor.h"

#include <cassert>
#include <typeinfo>

namespace zoltra::widgets {

Gizmo::Factory& factory(WidgetContext& context) { return context.gizmos(); }

Gizmo::Handle defaultGizmo(WidgetContext& context) { return Gizmo::Handle(context.gizmos().getDefaultGizmo()); }

SuperWidget& SuperWidget::propertyCopy(SuperWidget& target) const {
    assert(typeid(*this) == typeid(target) && "a property copy needs a target of the same kind");
    assert(&getPropertySet() == &target.getPropertySet() && "both widgets of a kind share its property set");
    for (const auto& [name, property] : getPropertySet()) {
        // Properties that are not clonable keep the target's own value.
        if (!property.isClonable()) continue;
        property.set(target, property.get(*this));
    }
    return target;
}

std::unique_ptr<platform::scene::Actor> SuperWidget::toActor(std::unique_ptr<SuperWidget> widget) {
    if (!widget) return {};
    // The actor view has to be taken before release(), which leaves the widget pointer null.
    platform::scene::Actor& actor = widget->actor();
    widget.release();
    return std::unique_ptr<platform::scene::Actor>(&actor);
}

// Actor and SuperWidget are unrelated bases, so only a dynamic cast can cross from one to the
// other; it gives null for other actors.
SuperWidget* SuperWidget::of(platform::scene::Actor& actor) { return dynamic_cast<SuperWidget*>(&actor); }

} // namespace zoltra::widgets
