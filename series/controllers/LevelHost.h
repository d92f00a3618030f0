#pragma once
// The level as the turn controller reaches it: the session's stall state, the player's keys, the
// level timer, the HUD calls and sounds the controller makes, and the play statistics. The game's
// level hub implements it over its session, working profile, HUD and trackers; `HeadlessHost`
// implements it for tests, the automatic player and the level tools.

#include "platform/core/json/Record.h"
#include "series/boards/FindChainResults.h"
#include "series/boards/Hexagon.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessaria::controllers {

class LevelHost {
public:
    // The sounds the controller plays itself; their files are the game's.
    enum class Sound { PLACE, CANCEL, REJECT, BOSS_ARROW, BLADE };

    // ---- the session
    // The player, stalled, chose to go on with hero powers.
    virtual bool isStalledButAllowPowers() const = 0;
    // The stall is over: the session is back to normal and the flag is clear.
    virtual void setSessionNormal() = 0;

    // ---- the working profile and the level timer
    // Keys collected and not yet spent.
    virtual int getAvailableKeys() const = 0;
    virtual std::int64_t getElapsedMillis() const = 0;

    // ---- the HUD and the sounds
    virtual void refreshTopBar() = 0;
    // The coins a chest pays, shown over the top-right corner of its cell.
    virtual void showFloatingScore(const boards::Hexagon& hexagon, std::string_view text) = 0;
    // The locked-door box anchored at the door, when the level has one.
    virtual void showLockedDoorMessage(const boards::Hexagon& door) = 0;
    virtual void playSound(Sound sound) = 0;
    // Refused special clicks came too fast: the HUD shows how the mode is played (for 3.3 s it
    // takes the clicks, and gives the board its touch back when it goes).
    virtual void showSpecialClickHint() = 0;
    // The special play modes show no play chain: the strip and its frame go.
    virtual void hidePlayChain() = 0;
    // The bandit blade destroyed a scale: one more power-up use in the working profile.
    virtual void countPowerUpUse() = 0;

    // ---- the play statistics
    virtual void trackPlay() = 0;
    virtual void trackChains(const boards::FindChainResults& results) = 0;
    virtual void trackPeriphery(const boards::FindChainResults& results) = 0;
    virtual void trackFallFromBoard(std::span<boards::Hexagon* const> cells) = 0;
    virtual void trackStabilize() = 0;
    virtual void resetCascade() = 0;

protected:
    ~LevelHost() = default;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::controllers

template <> struct platform::json::EnumTraits<tessaria::controllers::LevelHost::Sound> {
    static constexpr std::string_view typeName = "tessaria.controllers.LevelHost.Sound";
    static std::span<const EnumConstant<tessaria::controllers::LevelHost::Sound>> constants() {
        using E = tessaria::controllers::LevelHost::Sound;
        static constexpr std::array<EnumConstant<E>, 5> table{{
            {"PLACE", E::PLACE},
            {"CANCEL", E::CANCEL},
            {"REJECT", E::REJECT},
            {"BOSS_ARROW", E::BOSS_ARROW},
            {"BLADE", E::BLADE},
        }};
        return table;
    }
};
