#pragma once
// The fixed texts the attack performer and the game's data agree on: the names of its widgets in
// the board screen's interface stage (board-hud.json), the pattern of an avatar's numbered parts,
// and the names of its sounds (resources/sounds/, without their suffix).

#include <array>
#include <string_view>

namespace tessaria6::scenes::ui::attack_names {

// ---- the interface widgets, in the order the performer looks them up
inline constexpr std::string_view PART_DIRECT_HIT = "partDirectHit";
inline constexpr std::string_view PART_SCALE_STORM = "partScaleStorm";
inline constexpr std::string_view PART_SCALE_STORM_FLIP = "partScaleStormFlip";
inline constexpr std::string_view PART_DIRECT_HIT_EXPLOSION = "partDirectHitExplosion";
inline constexpr std::string_view PART_SCALE_HIT_EXPLOSION = "partScaleHitExplosion";
inline constexpr std::string_view PART_SCALE_STORM_EXPLOSION = "partScaleStormExplosion";
inline constexpr std::string_view PART_SILENCE_ACTIVATED = "partSilenceActivated";
inline constexpr std::string_view PART_SILENCE_DEACTIVATED = "partSilenceDeactivated";
inline constexpr std::string_view IMG_SILENCE_CHAIN_1 = "imgSilenceChain1";
inline constexpr std::string_view IMG_SILENCE_CHAIN_2 = "imgSilenceChain2";
// The first eight are particle widgets, the last two images.
inline constexpr std::array<std::string_view, 10> WIDGETS{
    PART_DIRECT_HIT,          PART_SCALE_STORM,           PART_SCALE_STORM_FLIP,  PART_DIRECT_HIT_EXPLOSION,
    PART_SCALE_HIT_EXPLOSION, PART_SCALE_STORM_EXPLOSION, PART_SILENCE_ACTIVATED, PART_SILENCE_DEACTIVATED,
    IMG_SILENCE_CHAIN_1,      IMG_SILENCE_CHAIN_2};
inline constexpr std::size_t PARTICLE_WIDGETS = 8;
// The burst beside an enemy's portrait when it takes a potion, or is healed.
inline constexpr std::string_view PART_ENEMY_POTION = "partEnemyPotion";

// An avatar group's numbered parts, from 1: "part1", "part2", ...; at most this many.
inline constexpr std::string_view AVATAR_PART = "part{}";
inline constexpr int AVATAR_PARTS = 100;

// ---- sounds
// A cell vanishes or is blocked.
inline constexpr std::string_view SOUND_CELL_CURSE = "attack-curse";
inline constexpr std::string_view SOUND_DIRECT_HIT = "attack-hit";
inline constexpr std::string_view SOUND_STORM = "attack-storm";
inline constexpr std::string_view SOUND_STORM_IMPACT = "attack-storm-impact";
// A chain's scale strikes an enemy.
inline constexpr std::string_view SOUND_SCALE_HIT = "attack-scale-hit";
inline constexpr std::string_view SOUND_ZAP = "attack-zap";
// A dropped scale lands; a rock lands; a potion lands; a potion is taken or given.
inline constexpr std::string_view SOUND_LANDING = "land";
inline constexpr std::string_view SOUND_ROCK_LANDING = "rock-fall";
inline constexpr std::string_view SOUND_POTION_LANDING = "attack-potion-land";
inline constexpr std::string_view SOUND_POTION = "attack-potion";
inline constexpr std::string_view SOUND_SLAYER = "attack-slayer";
inline constexpr std::string_view SOUND_BERSERK = "attack-berserk";
inline constexpr std::string_view SOUND_BREAK = "break-scale";

} // namespace tessaria6::scenes::ui::attack_names
