#pragma once
// The interface of every stage widget: a scene-graph actor of one of the seven kinds (SuperType)
// whose named properties the builder sets from stage files, and which scenes copy, refresh and
// size without knowing its kind.
//
// A widget is owned as std::unique_ptr<SuperWidget>; toActor hands the same object over as an
// actor, to add it to a group or a stage. Every kind:
//   - shares one property set with the other widgets of its kind (the first property, the
//     name, is not clonable; all others are);
//   - gets its gizmo from its context's factory and draws it before (under) itself;
//   - has a constructor taking only the widget context, which builds a usable default widget
//     from the default skin; the builder and superClone make widgets only that way.

#include "framework/app/assets/IAssets.h"
#include "framework/widgets/Gizmo.h"
#include "framework/widgets/properties/PropertySet.h"

#include <memory>

namespace platform::scene {
class Actor;
}

namespace zoltra::widgets {

class SuperType;
class WidgetContext;

// The context's gizmo factory (WidgetContext.h need not be included here).
Gizmo::Factory& factory(WidgetContext& context);
Gizmo::Handle defaultGizmo(WidgetContext& context);

class SuperWidget {
public:
    virtual ~SuperWidget() = default;

    virtual Gizmo& getGizmo() = 0;
    virtual const properties::PropertySet& getPropertySet() const = 0;
    virtual void hideGizmo() { getGizmo().setVisible(false); }
    // Re-resolves the widget's fonts, images or effect from the registry (what is not loaded
    // falls back: see SuperWidgetAssetRefresher).
    virtual void onAssetsRefreshed(app::assets::IAssets& assets) = 0;
    // Sizes the widget to its content (the rule depends on the kind).
    virtual void onAutoSize() = 0;
    virtual void showGizmo() { getGizmo().setVisible(true); }
    // A new widget of the same kind with this widget's clonable property values (no name; a
    // group without children).
    virtual std::unique_ptr<SuperWidget> superClone() const = 0;

    // Copies the clonable property values into `target`, which must be of exactly the same kind;
    // returns it.
    SuperWidget& propertyCopy(SuperWidget& target) const;

    virtual const SuperType& getType() const = 0;
    virtual platform::scene::Actor& actor() = 0;
    virtual const platform::scene::Actor& actor() const = 0;
    virtual WidgetContext& context() const = 0;

    // The same object, owned as an actor.
    static std::unique_ptr<platform::scene::Actor> toActor(std::unique_ptr<SuperWidget> widget);
    // The actor as a widget, or none when it is no stage widget.
    static SuperWidget* of(platform::scene::Actor& actor);
};

// What every kind repeats: the context, the gizmo and the SuperWidget plumbing over its actor
// base. `Self` is the kind, `Base` its platform base.
template <class Self, class Base> class SuperWidgetBase : public Base, public SuperWidget {
public:
    Gizmo& getGizmo() override { return gizmo_.get(); }
    const properties::PropertySet& getPropertySet() const override { return Self::propertySet(); }
    const SuperType& getType() const override { return Self::type(); }
    platform::scene::Actor& actor() override { return *this; }
    const platform::scene::Actor& actor() const override { return *this; }
    WidgetContext& context() const override { return context_; }

    std::unique_ptr<SuperWidget> superClone() const override { return superCloneKind(); }
    // The clone typed as the kind.
    std::unique_ptr<Self> superCloneKind() const {
        auto clone = std::make_unique<Self>(context_);
        propertyCopy(*clone);
        return clone;
    }

protected:
    // The kind's constructor asks the factory for its gizmo once the actor exists
    // (makeGizmo or makeGroupGizmo); until then the widget holds the shared empty one.
    template <class... A> explicit SuperWidgetBase(WidgetContext& context, A&&... base)
        : Base(std::forward<A>(base)...), context_(context), gizmo_(defaultGizmo(context)) {}

    void makeGizmo() { gizmo_ = factory(context_).create(*this); }
    void makeGroupGizmo() { gizmo_ = factory(context_).createGroup(*this); }

    WidgetContext& context_;
    Gizmo::Handle gizmo_;
};

} // namespace zoltra::widgets
