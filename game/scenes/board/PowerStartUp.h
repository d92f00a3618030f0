#pragma once
// Which hero powers a level offers and how they start. The profile owns the powers it was given:
// the blade from the first level played on, the zap, the mystic power, the time warp and
// prescience at the levels where the story introduces them (the places of interludes 7, 9 and
// 11). Some chapters forbid powers their story has taken away (the blade in chapter 4; the zap
// and the mystic power in chapters 5, 6, 7 and 13; prescience and the time warp in chapters 7 and
// 8), except in the pit and in royal mode. A power starts fully charged on the level that
// introduces it (the blade on chapter 1, level 4).

#include "game/battle/FPUSystem.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

struct PowerStartUp {
    using FPU = FPUSystem::FPU;
    // The level (chapter, sublevel) at which an interlude plays, or none.
    using InterludePlace = std::function<std::optional<std::pair<int, int>>(int interlude)>;

    static constexpr std::array<FPU, 5> POWERS{FPU::BLADE, FPU::ZAP, FPU::PRESCIENCE, FPU::TIME_WARP, FPU::MYSTIC};
    // One flag for each power of POWERS, in that order.
    using Flags = std::array<bool, POWERS.size()>;

    // The chapter forbids the power.
    static bool restrictedByLevel(FPU power, int chapter, bool royal);
    // The powers the level at (chapter, sublevel) gives, in the order above.
    static std::vector<FPU> introducedAt(int chapter, int sublevel, const InterludePlace& interludes);
    // The level at (chapter, sublevel) starts the power fully charged.
    static bool fullAtStart(FPU power, int chapter, int sublevel, const InterludePlace& interludes);

    // Gives `player` (and `active`, the profile it stands for) the powers the level introduces
    // and the blade; true when one was new (the profiles want saving).
    static bool grant(User& player, User& active, int chapter, int sublevel, const InterludePlace& interludes);
    // For each power of POWERS: owned by `player` and not forbidden here.
    static Flags available(const User& player, int chapter);
};

} // namespace tessaria6::scenes
