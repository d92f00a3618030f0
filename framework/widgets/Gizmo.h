#pragma once
// Every stage widget's editing handle: an actor drawn before (under) the widget. The base draws
// nothing and is never hit; editing builds install gizmo types of their own.
//
// Holds: Gizmo, Gizmo::Handle (how a widget keeps its gizmo), Gizmo::Group (the group open for
// editing its children), Gizmo::Factory (which gizmo a widget gets).
//
// The factory belongs to a widget context (one per run). With editing off (the default) every
// widget shares the factory's one empty gizmo and nothing is made; with editing on each widget
// gets a gizmo of the installed type, a group a group gizmo (a Gizmo that is also a GizmoGroup).

#include "platform/scene/Actor.h"

#include <functional>
#include <memory>

namespace zoltra::widgets {

class GizmoGroup;
class SuperGroup;

class Gizmo : public platform::scene::Actor {
public:
    // The widget's actor; the base ignores it (derived gizmos edit it).
    explicit Gizmo(platform::scene::Actor* actor = nullptr);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    platform::scene::Actor* hit(float x, float y, bool touchable) override;
    virtual void activate() {}
    virtual platform::scene::Actor* getActor() { return nullptr; }
    virtual platform::scene::EventListener* getListener() { return nullptr; }

    // A widget's gizmo: the shared empty one, or one of its own.
    class Handle {
    public:
        explicit Handle(Gizmo& shared) : gizmo_(&shared) {}
        explicit Handle(std::unique_ptr<Gizmo> own) : owned_(std::move(own)), gizmo_(owned_.get()) {}
        Gizmo& get() const { return *gizmo_; }
        Gizmo* operator->() const { return gizmo_; }
        // The gizmo as a group gizmo, or none.
        GizmoGroup* group() const;

    private:
        std::unique_ptr<Gizmo> owned_;
        Gizmo* gizmo_;
    };

    // The group widget whose children are open for editing.
    class Group {
    public:
        SuperGroup* getSelection() const { return selection_; }
        // A different group closes the previous selection's children first; the same group
        // again changes nothing.
        void setSelection(SuperGroup* group);
        // Closes the selection's children and forgets it.
        void cancel();
        // Forgets the selection without telling it.
        void nullifySelection() { selection_ = nullptr; }

    private:
        SuperGroup* selection_ = nullptr;
    };

    // Which gizmo a widget gets (one per widget context).
    class Factory;
};

class Gizmo::Factory {
public:
    using Maker = std::function<std::unique_ptr<Gizmo>(platform::scene::Actor& actor)>;

    Handle create(platform::scene::Actor& actor);
    Handle createGroup(platform::scene::Actor& actor);

    bool inDebugMode() const { return debugMode_; }
    void setDebugMode(bool on) { debugMode_ = on; }
    void setGizmoClass(Maker maker) { gizmoClass_ = std::move(maker); }
    // Its gizmos must also be GizmoGroups.
    void setGizmoGroupClass(Maker maker) { gizmoGroupClass_ = std::move(maker); }
    // Whether a mouse button is held (editing only); none answers false.
    void setButtonPoll(std::function<bool(int button)> poll) { buttonPoll_ = std::move(poll); }
    bool isButtonPressed(int button) const { return buttonPoll_ && buttonPoll_(button); }

    Gizmo& getDefaultGizmo() { return emptyGizmo_; }
    Group& group() { return group_; }

private:
    Handle make(const Maker& maker, platform::scene::Actor& actor, bool forGroup);

    Gizmo emptyGizmo_;
    Maker gizmoClass_;
    Maker gizmoGroupClass_;
    bool debugMode_ = false;
    std::function<bool(int)> buttonPoll_;
    Group group_;
};

} // namespace zoltra::widgets
