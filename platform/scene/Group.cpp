/*
 * Keeps an ordered list of children and runs acting, drawing, hit testing and stage changes
 * through it. Order and ownership live apart: children_ holds the order of all the children, while
 * owned_ holds, in no particular order, those this group must destroy. Additions and moves go
 * through insert(), and departures go through detachAt(), which also blanks the child in running
 * walks. A removed owned child then passes to dispose(), which destroys it at once or parks it
 * until the code that may still be using it has returned.
 */
#include "platform/scene/Group.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <cassert>

namespace platform::scene {

using gfx::Affine2;
using gfx::Vector2;

Group::Group() = default;

Group::~Group() {
    // Leave the parent while this is still a whole group, so the stage forgets the subtree.
    if (getParent() != nullptr) getParent()->forgetDestroyedChild(*this);
    assert(walking_ == 0 && "a group was destroyed during a walk of its children");
    // The children leave one at a time, each out of the lists before it hears that it leaves, so
    // one that changes the tree then (takes a sibling or its pop-up away) finds a whole group.
    // The owned ones die only once all have left: what one refers to as it leaves is still there.
    std::vector<std::unique_ptr<Actor>> leaving;
    leaving.reserve(owned_.size());
    // The last child is looked up afresh each time, because setStage() on a leaving child may take
    // others out of the list.
    while (!children_.empty()) {
        Actor* child = children_.back();
        std::unique_ptr<Actor> ownership = detachAt(children_.size() - 1);
        child->setStage(nullptr);
        if (ownership) leaving.push_back(std::move(ownership));
    }
    // Destruction follows the order of leaving, so the last child dies first.
    for (std::unique_ptr<Actor>& child : leaving) child.reset();
    while (!removed_.empty()) removed_.pop_back();
    while (!owned_.empty()) owned_.pop_back();
}

// --- frame ------------------------------------------------------------------------------------------

void Group::act(float delta) {
    Actor::act(delta);
    actChildren(delta);
}

void Group::actChildren(float delta) {
    walkChildren([delta](Actor& child) { child.act(delta); });
}

void Group::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    if (hasIdentityTransform()) {
        drawChildren(batch, parentAlpha * getColor().a);
        return;
    }
    const Affine2 old = batch.getTransformMatrix();
    // With the old matrix on the left, a child's coordinates pass through this group's transform
    // first and then through those of its ascendants. The old matrix is put back afterwards so
    // that siblings drawn later are unaffected.
    batch.setTransformMatrix(old * localTransform());
    drawChildren(batch, parentAlpha * getColor().a);
    batch.setTransformMatrix(old);
}

bool Group::hasIdentityTransform() const {
    if (getX() != 0 || getY() != 0) return false;
    // Scale and rotation matter only for a transform group; otherwise a group at (0, 0) counts as
    // identity whatever they are.
    return !transform_ || (getRotation() == 0 && getScaleX() == 1 && getScaleY() == 1);
}

Affine2 Group::localTransform() const {
    if (!transform_) return Affine2::translation(getX(), getY());
    // Scaling and rotation pivot on the origin. At x 5 with origin x 10 and scale 2, local x 10
    // lands at 15, just as it would unscaled, and local x 12 lands at 19.
    Affine2 local =
        Affine2::trs(getX() + getOriginX(), getY() + getOriginY(), getRotation(), getScaleX(), getScaleY());
    if (getOriginX() != 0 || getOriginY() != 0) local = local * Affine2::translation(-getOriginX(), -getOriginY());
    return local;
}

void Group::drawChildren(gfx::SpriteBatch& batch, float parentAlpha) {
    walkChildren([&](Actor& child) {
        if (child.isVisible()) child.draw(batch, parentAlpha);
    });
}

Actor* Group::hit(float x, float y, bool touchable) {
    if (touchable && getTouchable() == Touchable::disabled) return nullptr;
    if (!isVisible()) return nullptr;
    for (std::size_t i = children_.size(); i-- > 0;) {
        Actor* child = children_[i];
        if (!child->isVisible()) continue;
        // Each child tests the point in its own coordinates. This group's bounds are not checked
        // first, so a child reaching outside them can still be hit.
        const Vector2 p = child->parentToLocalCoordinates({x, y});
        if (Actor* hit = child->hit(p.x, p.y, touchable)) return hit;
    }
    return Actor::hit(x, y, touchable);
}

// --- walks --------------------------------------------------------------------------------------

void Group::beginWalk() {
    ++walking_;
    // Nesting depth picks the slot: the outermost walk uses slot 0, one started inside it slot 1.
    // Growing the outer vector may move the slots, so walkChildren() indexes it anew on each step
    // instead of keeping a reference.
    if (snapshots_.size() < static_cast<std::size_t>(walking_)) snapshots_.emplace_back();
    snapshots_[static_cast<std::size_t>(walking_ - 1)].assign(children_.begin(), children_.end());
}

void Group::endWalk() {
    snapshots_[static_cast<std::size_t>(walking_ - 1)].clear();
    // Only the outermost walk destroys the parked actors, as an outer one may still be inside a
    // call on one of them.
    if (--walking_ > 0) return;
    while (!removed_.empty()) removed_.pop_back();
}

// --- children -----------------------------------------------------------------------------------

void Group::addActor(Actor& actor) { insert(children_.size(), actor, nullptr); }

void Group::addActorAt(int index, Actor& actor) { insert(clampIndex(index), actor, nullptr); }

void Group::addActorBefore(Actor& sibling, Actor& actor) { insert(indexBefore(sibling), actor, nullptr); }

void Group::addActorAfter(Actor& sibling, Actor& actor) { insert(indexAfter(sibling), actor, nullptr); }

void Group::insertOwned(std::size_t index, std::unique_ptr<Actor> actor) {
    assert(actor != nullptr);
    // The reference is taken before the pointer is moved, since the order in which the call's
    // arguments are evaluated is not fixed.
    Actor& ref = *actor;
    insert(index, ref, std::move(actor));
}

std::size_t Group::clampIndex(int index) const {
    if (index < 0) return 0;
    return std::min(static_cast<std::size_t>(index), children_.size());
}

std::size_t Group::indexBefore(const Actor& sibling) const {
    const int i = indexOf(sibling);
    return i < 0 ? children_.size() : static_cast<std::size_t>(i);
}

std::size_t Group::indexAfter(const Actor& sibling) const {
    const int i = indexOf(sibling);
    return i < 0 ? children_.size() : static_cast<std::size_t>(i) + 1;
}

void Group::insert(std::size_t index, Actor& actor, std::unique_ptr<Actor> owned) {
    assert(&actor != this && !isDescendantOf(actor) && "a group cannot hold itself or an ascendant");
    Stage* oldStage = actor.getStage();
    std::unique_ptr<Actor> ownership = std::move(owned);
    if (Group* oldParent = actor.getParent()) {
        // A move: the actor keeps its ownership and, on the same stage, its focus.
        const int oldIndex = oldParent->indexOf(actor);
        std::unique_ptr<Actor> taken = oldParent->detachAt(static_cast<std::size_t>(oldIndex));
        if (taken) ownership = std::move(taken);
        // Taking the actor out shifts later places down by one. Moving A before C in A, B, C asks
        // for index 2, which becomes 1 once A is out, giving B, A, C.
        if (oldParent == this && static_cast<std::size_t>(oldIndex) < index) --index;
    }
    // detachAt() has called childrenChanged(), and an override may have shortened the list, so the
    // index is limited again.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), &actor);
    actor.setParent(this);
    // This flag must agree with owned_: detachAt() searches there only when it is set.
    actor.ownedByParent_ = ownership != nullptr;
    if (ownership) owned_.push_back(std::move(ownership));
    actor.setStage(getStage());
    if (oldStage != nullptr && oldStage != getStage()) oldStage->forgetActor(actor);
    childrenChanged();
}

std::unique_ptr<Actor> Group::detachAt(std::size_t index) {
    Actor* actor = children_[index];
    children_.erase(children_.begin() + static_cast<long>(index));
    // Entries are blanked, not erased, so the positions of running walks stay valid. If A removes
    // B while A, B, C is walked, slot 1 becomes null and C is still reached in slot 2.
    for (int level = 0; level < walking_; ++level) {
        for (Actor*& a : snapshots_[static_cast<std::size_t>(level)])
            if (a == actor) a = nullptr;
    }
    std::unique_ptr<Actor> ownership;
    if (actor->ownedByParent_) {
        const auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == actor; });
        assert(it != owned_.end());
        // The last entry fills the gap, which is fine because the order of owned_ carries no
        // meaning.
        ownership = std::move(*it);
        *it = std::move(owned_.back());
        owned_.pop_back();
        actor->ownedByParent_ = false;
    }
    actor->setParent(nullptr);
    childrenChanged();
    return ownership;
}

bool Group::removeActor(Actor& actor, bool unfocus) {
    if (indexOf(actor) < 0) return false;
    Stage* stage = getStage();
    // Focus events may run listeners that change the tree: look the actor up again afterwards.
    if (stage != nullptr && unfocus) stage->unfocus(actor);
    const int index = indexOf(actor);
    // A listener has already taken the actor out. It was a child when the call began, so the
    // answer is still true.
    if (index < 0) return true;
    std::unique_ptr<Actor> ownership = detachAt(static_cast<std::size_t>(index));
    actor.setStage(nullptr);
    if (stage != nullptr) stage->forgetActor(actor);
    if (ownership) dispose(std::move(ownership));
    return true;
}

bool Group::removeActorAt(int index, bool unfocus) {
    Actor* actor = getChild(index);
    return actor != nullptr && removeActor(*actor, unfocus);
}

// Unlike removeActor(), this does not call the stage's unfocus() and never goes through dispose(),
// so the caller gets the actor even during a walk.
std::unique_ptr<Actor> Group::releaseActor(Actor& actor) {
    const int index = indexOf(actor);
    if (index < 0 || !actor.isOwnedByParent()) return nullptr;
    Stage* stage = getStage();
    std::unique_ptr<Actor> ownership = detachAt(static_cast<std::size_t>(index));
    actor.setStage(nullptr);
    if (stage != nullptr) stage->forgetActor(actor);
    return ownership;
}

// An owned child is detached before it is destroyed and so has no parent by then; only a borrowed
// one should arrive here.
void Group::forgetDestroyedChild(Actor& actor) {
    const int index = indexOf(actor);
    if (index < 0) return;
    Stage* stage = getStage();
    std::unique_ptr<Actor> ownership = detachAt(static_cast<std::size_t>(index));
    assert(ownership == nullptr && "an owned actor was destroyed by someone else");
    (void)ownership.release(); // never destroy it twice
    actor.setStage(nullptr);
    if (stage != nullptr) stage->forgetActor(actor);
}

void Group::dispose(std::unique_ptr<Actor> actor) {
    Stage* stage = getStage();
    if (stage != nullptr && stage->isBusy()) {
        stage->deferDestroy(std::move(actor));
        return;
    }
    // A walk in this group or an ascendant may have led to this removal, so the nearest walking
    // group keeps the actor until its outermost walk ends. If no case below applies either, the
    // actor is destroyed as the parameter goes out of scope.
    for (Group* g = this; g != nullptr; g = g->getParent()) {
        if (g->walking_ > 0) {
            g->removed_.push_back(std::move(actor));
            return;
        }
    }
    // Still running (acted or notified directly, outside any walk): keep it until this group's
    // next walk ends or the group goes.
    const auto* group = dynamic_cast<const Group*>(actor.get());
    if (actor->acting_ || actor->notifying_ > 0 || (group != nullptr && group->walking_ > 0)) {
        removed_.push_back(std::move(actor));
        return;
    }
}

void Group::clearChildren(bool unfocus) {
    while (!children_.empty()) {
        const std::size_t before = children_.size();
        removeActor(*children_.back(), unfocus);
        assert(children_.size() < before);
        // With asserts compiled out, this stops an endless loop when a listener adds children as
        // fast as they are removed.
        if (children_.size() >= before) break;
    }
}

void Group::clear() {
    clearChildren(true);
    Actor::clear();
}

bool Group::swapActor(Actor& first, Actor& second) {
    const int a = indexOf(first), b = indexOf(second);
    if (a < 0 || b < 0) return false;
    return swapActor(a, b);
}

bool Group::swapActor(int first, int second) {
    const int n = getChildCount();
    if (first < 0 || first >= n || second < 0 || second >= n) return false;
    // Only the order changes, not parents or ownership. A walk already running keeps the order of
    // its snapshot.
    std::swap(children_[static_cast<std::size_t>(first)], children_[static_cast<std::size_t>(second)]);
    childrenChanged();
    return true;
}

Actor* Group::findActor(std::string_view name) const {
    for (Actor* child : children_)
        if (child->getName() == name) return child;
    // Each group is searched to its full depth before the next, so a deep match in an earlier
    // group wins over a shallow one in a later group.
    for (Actor* child : children_) {
        if (auto* group = dynamic_cast<Group*>(child)) {
            if (Actor* found = group->findActor(name)) return found;
        }
    }
    return nullptr;
}

Actor* Group::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Group::indexOf(const Actor& actor) const {
    const auto it = std::find(children_.begin(), children_.end(), &actor);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

// --- transform ----------------------------------------------------------------------------------

void Group::setStage(Stage* stage) {
    // The group changes stage before its children, so a child reacting to the change finds its
    // parent already updated.
    Actor::setStage(stage);
    // A walk like any other: a child that learns it leaves may take a sibling away.
    walkChildren([stage](Actor& child) { child.setStage(stage); });
}

Affine2 Group::computeTransform() const {
    Affine2 m;
    // Each ascendant multiplies from the left and so applies after the groups below it. With this
    // group at (20, 5) in a root at (100, 0), both unscaled and unrotated, point (1, 1) becomes
    // (121, 6).
    for (const Group* g = this; g != nullptr; g = g->getParent()) m = g->localTransform() * m;
    return m;
}

Vector2 Group::localToDescendantCoordinates(const Actor& descendant, Vector2 local) const {
    const Group* parent = descendant.getParent();
    assert(parent != nullptr && descendant.isDescendantOf(*this) && "not a descendant");
    // The recursion climbs to the child directly under this group, then converts one level at a
    // time on the way back down.
    if (parent != this && parent != nullptr) local = localToDescendantCoordinates(*parent, local);
    return descendant.parentToLocalCoordinates(local);
}

} // namespace platform::scene
