/*
 * Counts what happens on the board while a level is played. initFrom loads the profile's totals,
 * the track methods raise them, and User::update takes them back. The numeric totals are raised
 * side by side with `added`, which starts from zero. From trackStabilize until resetCascade,
 * trackChains numbers the results it gets as one cascade.
 */
#include "game/profile/StatTracker.h"

#include "game/profile/FieldCopy.h"
#include "game/profile/User.h"
#include "platform/core/Saturating.h"

#include <cassert>

namespace tessaria6::scenes {

using tessaria::boards::Hexagon;
using tessaria::boards::Trigger;

// An empty `onUpdate` becomes a function that does nothing, as calling an empty std::function
// throws.
StatTracker::StatTracker(Rewarder& rewarder, std::function<void()> onUpdate)
    : rewarder(rewarder), onUpdate(onUpdate ? std::move(onUpdate) : [] {}) {}

void StatTracker::initFrom(const User& user) {
    // The profile's counts were checked when its file was read.
    auto& profile = const_cast<User&>(user);
    [[maybe_unused]] const auto copied = tessaria6::profile::copyFields(
        [&profile](auto& v) { profile.ownFields(v); }, [this](auto& v) { counts(v); },
        [](std::string_view) { return false; });
    // Checked against `held`, not `offered`: the profile may hand out fields the tracker has no
    // place for, and those are left.
    assert(copied.copied == copied.held && "every count of the tracker is a field of the profile");
    added = {};
    rewarder.setCombos(user.getCombos());
}

void StatTracker::countTokens(CountMap& map, Cells cells) {
    for (const Hexagon* cell : cells) {
        if (!cell || cell->getTrigger() == Trigger::DEFAULT) continue;
        map.add(cell->getTrigger().name(), 1);
    }
}

void StatTracker::trackPlay() {
    plays = platform::addSaturated(plays, 1);
    added.plays = platform::addSaturated(added.plays, 1);
    onUpdate();
}

void StatTracker::trackChains(const tessaria::boards::FindChainResults& results) {
    const int found = static_cast<int>(results.getChains().size());
    const int cells = static_cast<int>(results.getAllHexagons().size());
    chains = platform::addSaturated(chains, found);
    hexagons = platform::addSaturated(hexagons, cells);
    added.chains = platform::addSaturated(added.chains, found);
    added.hexagons = platform::addSaturated(added.hexagons, cells);
    countTokens(triggers, results.getAllHexagons());
    rewarder.onChains(results);
    if (trackingCascade) {
        // After trackStabilize the first result gets position 1 and counts no cascade; the second
        // gets 2 and the third 3, each adding one to `cascades`.
        ++trackingCascadeCount;
        if (trackingCascadeCount >= 2) {
            cascades = platform::addSaturated(cascades, 1);
            added.cascades = platform::addSaturated(added.cascades, 1);
        }
        rewarder.onCascade(trackingCascadeCount);
    }
    onUpdate();
}

void StatTracker::trackPeriphery(const tessaria::boards::FindChainResults& results) {
    countTokens(triggersPeriphery, results.getPeriphery());
    onUpdate();
}

void StatTracker::trackFallFromBoard(Cells cells) {
    countTokens(triggersFallFromBoard, cells);
    onUpdate();
}

void StatTracker::trackStabilize() {
    // A repeated call while a cascade runs must not set the count back to 0, or no later result
    // would get past position 1.
    if (trackingCascade) return;
    trackingCascadeCount = 0;
    trackingCascade = true;
}

void StatTracker::resetCascade() {
    trackingCascadeCount = 0;
    trackingCascade = false;
}

void StatTracker::accumulateTriggers(CountMap& mine, const CountMap& other) {
    // Shared names are summed in place; the other's new names follow, in its order.
    for (const auto& [name, count] : other) mine.add(name, count);
    onUpdate();
}

// Calls `onUpdate` four times, once per token map and once at the end, so the first calls come
// before all maps are summed. The rewarder is not told.
void StatTracker::accumulate(const StatTracker& other) {
    plays = platform::addSaturated(plays, other.plays);
    chains = platform::addSaturated(chains, other.chains);
    hexagons = platform::addSaturated(hexagons, other.hexagons);
    added.plays = platform::addSaturated(added.plays, other.added.plays);
    added.chains = platform::addSaturated(added.chains, other.added.chains);
    added.hexagons = platform::addSaturated(added.hexagons, other.added.hexagons);
    accumulateTriggers(triggers, other.triggers);
    accumulateTriggers(triggersPeriphery, other.triggersPeriphery);
    accumulateTriggers(triggersFallFromBoard, other.triggersFallFromBoard);
    onUpdate();
}

} // namespace tessaria6::scenes
