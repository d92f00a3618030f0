/*
 * Implements the operations that change, copy or exchange one cell's state, each on its own set of
 * fields, so a new field needs a decision in each of them. Snapshots are filled by whole
 * assignment and then partly set back, while search stamps come from one counter shared by the
 * process.
 */
#include "series/boards/Hexagon.h"

#include <atomic>
#include <cassert>
#include <utility>

namespace tessaria::boards {

Hexagon* Hexagon::makeClone(HexagonPool& pool) const {
    Hexagon* clone = pool.obtain();
    copySnapshotInto(*clone);
    return clone;
}

void Hexagon::copySnapshotInto(Hexagon& snapshot) const {
    // The fields `copy` leaves alone are a new cell's, as they are on a cell fresh from the pool.
    constexpr Hexagon fresh;
    // Assigning everything first means a new field enters snapshots unless it is set back below.
    // An unplayable cell with index 7 yields a playable snapshot with index 0 at the same row and
    // column.
    snapshot = *this;
    snapshot.index_ = fresh.index_;
    snapshot.view_ = fresh.view_;
    snapshot.fixed_ = fresh.fixed_;
    snapshot.fallable_ = fresh.fallable_;
    snapshot.playable_ = fresh.playable_;
    snapshot.itemTaken_ = fresh.itemTaken_;
}

void Hexagon::takeItem(PlayChainItem item) {
    if (item == PlayChainItem::None) return;
    assert(trigger_ == Trigger::DEFAULT && "an item goes only onto a cell without a token");
    trigger_ = item.getTrigger();
    // Ties the token to the scale, so that release removes both; a token placed by setTrigger
    // outlives release.
    itemTaken_ = true;
}

void Hexagon::release() {
    kind_ = ScaleKind::NONE;
    if (itemTaken_) {
        trigger_ = Trigger::DEFAULT;
        itemTaken_ = false;
    }
}

void Hexagon::cancelAutoCounter() {
    // Cleared here because release drops a token only when it came with an item.
    trigger_ = Trigger::DEFAULT;
    release();
    useAutoCounter_ = false;
    autoCounter_ = 0;
}

bool Hexagon::isOccupiedByTrigger() const {
    return trigger_ == Trigger::BLOCK || trigger_ == Trigger::ROCK_NON_GOAL || trigger_ == Trigger::SKULL_GOAL ||
           trigger_ == Trigger::ROCK_GOAL || trigger_ == Trigger::SHADOW_GOAL || trigger_ == Trigger::GRAYBLOCK ||
           trigger_ == Trigger::LOCKED_DOOR;
}

// The flag is just one source: a rock, shadow or skull token makes the cell falling even after
// setFallable(false).
bool Hexagon::isFallable() const {
    return fallable_ || trigger_ == Trigger::ROCK_NON_GOAL || trigger_ == Trigger::ROCK_GOAL ||
           trigger_ == Trigger::SHADOW_GOAL || isFallableFromBoard();
}

void Hexagon::clear() {
    release();
    visible_ = true;
    adjacent_ = false;
    restriction_ = ScaleKind::NONE;
    trigger_ = Trigger::DEFAULT;
    fallable_ = false;
    playable_ = true;
    hiddenTrigger_ = Trigger::DEFAULT;
    peripherySensible_ = false;
    useAutoCounter_ = false;
    autoCounter_ = 0;
    row_ = -1;
    col_ = -1;
}

void Hexagon::reset() { *this = Hexagon(); }

Hexagon::SearchMark Hexagon::reserveSearchMarks(SearchMark count) {
    // Stamps start at 1: 0 is what every new cell carries.
    static std::atomic<SearchMark> next{1};
    // Relaxed order is enough, since only the uniqueness of the numbers matters. A first call for
    // 3 stamps returns 1 and owns 1 to 3; the next call gets 4.
    return next.fetch_add(count, std::memory_order_relaxed);
}

void Hexagon::copy(const Hexagon& from) {
    kind_ = from.kind_;
    adjacent_ = from.adjacent_;
    restriction_ = from.restriction_;
    trigger_ = from.trigger_;
    peripherySensible_ = from.peripherySensible_;
    visible_ = from.visible_;
    hiddenTrigger_ = from.hiddenTrigger_;
    useAutoCounter_ = from.useAutoCounter_;
    autoCounter_ = from.autoCounter_;
}

// The falling flag must travel with the scale: the cell left behind then reads as free, and
// content further up can land there in the same walk. Visibility, restriction and hidden token
// stay with the place.
void Hexagon::swapContent(Hexagon& other) {
    std::swap(kind_, other.kind_);
    std::swap(trigger_, other.trigger_);
    std::swap(fallable_, other.fallable_);
    std::swap(peripherySensible_, other.peripherySensible_);
    std::swap(useAutoCounter_, other.useAutoCounter_);
    std::swap(autoCounter_, other.autoCounter_);
}

std::string Hexagon::toString() const {
    return "Hexagon(" + std::to_string(row_) + ", " + std::to_string(col_) + ") " + std::string(kind_.name()) +
           " trigger " + std::string(trigger_.name()) + " hidden " + std::string(hiddenTrigger_.name());
}

} // namespace tessaria::boards
