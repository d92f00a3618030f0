#pragma once
// An actor that holds ordered children: drawn first to last (the last on top), hit last to
// first. A transform group (the default) draws and converts its children through its own
// scale and rotation about its origin, applied to the batch as a transform; a group that is
// not one only moves its children by its position.
//
// Children are owned (added as std::unique_ptr) or borrowed (added by reference): see Actor.h.
// Adding an actor that already has a parent moves it, with its ownership.
//
// Walks: act, draw and entering or leaving a stage (also as the group is destroyed) go over a
// snapshot of the children, so a child may add, remove or reorder children of any group during
// the walk. Children added during a walk are first acted and drawn
// in the next one; a removed child is skipped for the rest of the walk, and an owned one is
// destroyed only after the walk (or after the stage's act, draw or input handling).

#include "platform/gfx/Affine2.h"
#include "platform/scene/Actor.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::scene {

class Group : public Actor {
public:
    Group();
    ~Group() override;

    void act(float delta) override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;
    // Not hit when touchable is asked and the group is disabled, or when invisible; else the
    // top-most child hit at the point (in reverse child order), else the group itself (unless
    // its touchable is childrenOnly).
    Actor* hit(float x, float y, bool touchable) override;

    // --- children ----------------------------------------------------------------------------
    // Appends an owned child; returns it.
    template <class T> T& addActor(std::unique_ptr<T> actor) {
        T& ref = *actor;
        insertOwned(children_.size(), std::unique_ptr<Actor>(std::move(actor)));
        return ref;
    }
    // Appends a borrowed child (or moves an actor from another parent, keeping its ownership).
    void addActor(Actor& actor);
    template <class T> T& addActorAt(int index, std::unique_ptr<T> actor) {
        T& ref = *actor;
        insertOwned(clampIndex(index), std::unique_ptr<Actor>(std::move(actor)));
        return ref;
    }
    void addActorAt(int index, Actor& actor);
    // Before or after a child of this group (at the end when `sibling` is not a child).
    void addActorBefore(Actor& sibling, Actor& actor);
    void addActorAfter(Actor& sibling, Actor& actor);
    template <class T> T& addActorBefore(Actor& sibling, std::unique_ptr<T> actor) {
        T& ref = *actor;
        insertOwned(indexBefore(sibling), std::unique_ptr<Actor>(std::move(actor)));
        return ref;
    }
    template <class T> T& addActorAfter(Actor& sibling, std::unique_ptr<T> actor) {
        T& ref = *actor;
        insertOwned(indexAfter(sibling), std::unique_ptr<Actor>(std::move(actor)));
        return ref;
    }

    // Takes a child out (destroying it if owned, once no walk is on). With unfocus, the stage
    // forgets every focus on it and its descendants. False if it is not a child.
    bool removeActor(Actor& actor, bool unfocus = true);
    bool removeActorAt(int index, bool unfocus = true);
    // Takes an owned child out and hands it over, alive; none if it is not an owned child.
    std::unique_ptr<Actor> releaseActor(Actor& actor);
    void clearChildren(bool unfocus = true);
    // Children, actions and listeners.
    void clear() override;

    // Swaps two children's places; false if either is not a child.
    bool swapActor(Actor& first, Actor& second);
    bool swapActor(int first, int second);

    // The first actor of that name among the descendants: the children in order first, then
    // each child group's descendants in order.
    Actor* findActor(std::string_view name) const;
    template <class T> T* findActor(std::string_view name) const { return dynamic_cast<T*>(findActor(name)); }

    const std::vector<Actor*>& getChildren() const { return children_; }
    bool hasChildren() const { return !children_.empty(); }
    int getChildCount() const { return static_cast<int>(children_.size()); }
    Actor* getChild(int index) const;
    int indexOf(const Actor& actor) const;

    // --- transform ---------------------------------------------------------------------------
    bool isTransform() const { return transform_; }
    void setTransform(bool transform) { transform_ = transform; }
    // The transform from this group's local coordinates to stage coordinates (for drawing).
    gfx::Affine2 computeTransform() const;
    // Stage coordinates into a descendant's local coordinates.
    gfx::Vector2 localToDescendantCoordinates(const Actor& descendant, gfx::Vector2 local) const;

protected:
    // After children were added, removed or reordered.
    virtual void childrenChanged() {}
    // Draws the visible children; the batch already holds this group's transform.
    virtual void drawChildren(gfx::SpriteBatch& batch, float parentAlpha);
    // Calls act on the children.
    virtual void actChildren(float delta);
    bool appliesScaleAndRotation() const override { return transform_; }
    void setStage(Stage* stage) override;

private:
    friend class Actor;
    friend class Stage;

    void insertOwned(std::size_t index, std::unique_ptr<Actor> actor);
    void insert(std::size_t index, Actor& actor, std::unique_ptr<Actor> owned);
    std::size_t clampIndex(int index) const;
    std::size_t indexBefore(const Actor& sibling) const;
    std::size_t indexAfter(const Actor& sibling) const;
    // Takes the child at index out of every list; the owner of an owned child gets it back.
    std::unique_ptr<Actor> detachAt(std::size_t index);
    // This group's local coordinates into its parent's, as drawing applies them.
    gfx::Affine2 localTransform() const;
    bool hasIdentityTransform() const;
    // Called by a borrowed child's destructor.
    void forgetDestroyedChild(Actor& actor);
    void dispose(std::unique_ptr<Actor> actor);
    void beginWalk();
    void endWalk();
    // Calls f(Actor&) for each child present when the walk began and still a child when reached.
    template <class F> void walkChildren(F&& f) {
        if (children_.empty()) return;
        beginWalk();
        const auto level = static_cast<std::size_t>(walking_ - 1);
        for (std::size_t i = 0; i < snapshots_[level].size(); ++i) {
            if (Actor* child = snapshots_[level][i]) f(*child);
        }
        endWalk();
    }

    std::vector<Actor*> children_;
    std::vector<std::unique_ptr<Actor>> owned_;
    // One snapshot per nested walk, reused frame after frame.
    std::vector<std::vector<Actor*>> snapshots_;
    int walking_ = 0;
    // Owned children removed during a walk of this group, destroyed when it ends.
    std::vector<std::unique_ptr<Actor>> removed_;
    bool transform_ = true;
};

} // namespace platform::scene
