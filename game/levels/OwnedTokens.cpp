/*
 * Gathers the campaign's stars, keys and doors that a level places by looking its token lists up
 * in the campaign's tables, and unites such results from several levels.
 */
#include "game/levels/OwnedTokens.h"

#include <algorithm>

namespace tessaria6::levels {

using tessaria::boards::Trigger;

OwnedTokens OwnedTokens::of(const LevelQyr& level, LevelPlace place) {
    OwnedTokens owned;
    for (const auto* set : {&level.triggers, &level.hiddenTriggers})
        for (const auto& triplet : *set) {
            const auto token = triplet.getTrigger();
            if (!token) continue;
            if (*token == Trigger::STAR) {
                // A star is looked up by chapter and sublevel alone, keys and doors by their cell
                // as well.
                const scenes::Star star = scenes::Star::get(place.chapter, place.sublevel);
                if (star != scenes::Star::NONE) owned.stars.push_back(star);
            } else if (*token == Trigger::KEY) {
                const scenes::Key key = scenes::Key::get(place.chapter, place.sublevel, triplet.row, triplet.col);
                if (key != scenes::Key::NONE) owned.keys.push_back(key);
            } else if (*token == Trigger::LOCKED_DOOR) {
                const scenes::LockedDoor door =
                    scenes::LockedDoor::get(place.chapter, place.sublevel, triplet.row, triplet.col);
                if (door != scenes::LockedDoor::NONE) owned.doors.push_back(door);
            }
        }
    return owned;
}

// An entry equal to one already held is skipped, the others are appended in their order: keys A, B
// joined with B, C give A, B, C.
void OwnedTokens::add(const OwnedTokens& more) {
    auto merge = [](auto& into, const auto& from) {
        for (const auto& entry : from)
            if (std::find(into.begin(), into.end(), entry) == into.end()) into.push_back(entry);
    };
    merge(stars, more.stars);
    merge(keys, more.keys);
    merge(doors, more.doors);
}

} // namespace tessaria6::levels
