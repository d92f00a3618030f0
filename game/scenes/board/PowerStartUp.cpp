/*
 * Decides which hero powers a level adds to the profile, which ones its chapter forbids and which
 * start charged. grant adds what introducedAt lists, and available combines ownership with the
 * chapter's bans, so a new power shows up there only after the grant. The places of the interludes
 * come from a callback.
 */
#include "game/scenes/board/PowerStartUp.h"

#include "game/SceneNames.h"
#include "game/profile/User.h"

namespace tessaria6::scenes {

namespace {

constexpr int ZAP_INTERLUDE = 7;
constexpr int MYSTIC_INTERLUDE = 9;
constexpr int TIME_INTERLUDE = 11;
constexpr std::pair<int, int> BLADE_FULL_AT{1, 4};

// An empty callback or an interlude without a place matches no level.
bool at(const PowerStartUp::InterludePlace& interludes, int interlude, int chapter, int sublevel) {
    const auto place = interludes ? interludes(interlude) : std::nullopt;
    return place && place->first == chapter && place->second == sublevel;
}

} // namespace

// Chapter 7, for example, leaves only the blade.
bool PowerStartUp::restrictedByLevel(FPU power, int chapter, bool royal) {
    if (chapter == SceneNames::PIT_CHAPTER || royal) return false;
    if (power == FPU::BLADE) return chapter == 4;
    if (power == FPU::ZAP || power == FPU::MYSTIC) return chapter == 5 || chapter == 6 || chapter == 7 || chapter == 13;
    return chapter == 7 || chapter == 8; // prescience, the time warp
}

// The interludes are tested independently, so one level can introduce several powers. The blade is
// listed for every level, which lets grant supply it to a profile that lacks it.
std::vector<PowerStartUp::FPU> PowerStartUp::introducedAt(int chapter, int sublevel, const InterludePlace& interludes) {
    std::vector<FPU> powers{FPU::BLADE};
    if (at(interludes, ZAP_INTERLUDE, chapter, sublevel)) powers.push_back(FPU::ZAP);
    if (at(interludes, TIME_INTERLUDE, chapter, sublevel)) {
        powers.push_back(FPU::PRESCIENCE);
        powers.push_back(FPU::TIME_WARP);
    }
    if (at(interludes, MYSTIC_INTERLUDE, chapter, sublevel)) powers.push_back(FPU::MYSTIC);
    return powers;
}

bool PowerStartUp::fullAtStart(FPU power, int chapter, int sublevel, const InterludePlace& interludes) {
    if (power == FPU::BLADE) return std::pair{chapter, sublevel} == BLADE_FULL_AT;
    if (power == FPU::ZAP) return at(interludes, ZAP_INTERLUDE, chapter, sublevel);
    if (power == FPU::MYSTIC) return at(interludes, MYSTIC_INTERLUDE, chapter, sublevel);
    return at(interludes, TIME_INTERLUDE, chapter, sublevel);
}

bool PowerStartUp::grant(User& player, User& active, int chapter, int sublevel, const InterludePlace& interludes) {
    bool granted = false;
    for (FPU power : introducedAt(chapter, sublevel, interludes)) {
        // An owned power is not new: when nothing else is added, the result stays false and no
        // saving is asked for.
        if (player.isFPUAvailable(power)) continue;
        player.setFPUAvailable(power);
        // Both references may name the same profile, which needs the power set just once.
        if (&active != &player) active.setFPUAvailable(power);
        granted = true;
    }
    return granted;
}

PowerStartUp::Flags PowerStartUp::available(const User& player, int chapter) {
    Flags result{};
    for (std::size_t i = 0; i < POWERS.size(); ++i)
        result[i] = player.isFPUAvailable(POWERS[i]) && !restrictedByLevel(POWERS[i], chapter, player.inRoyal());
    return result;
}

} // namespace tessaria6::scenes
