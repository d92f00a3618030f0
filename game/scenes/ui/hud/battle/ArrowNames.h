#pragma once
// The names the arrows, the boss's entrance and the loot windows look up: actors of the
// interface stage (board-arrows.json, a parent of board-hud.json), message keys and sounds.

#include <array>
#include <string_view>

namespace tessaria6::scenes::ui::hud {

// The arrows in flight: one image per arrow kind (in the order of the kinds) and a trail each.
inline constexpr std::string_view GROUP_FIRED_ARROW = "groupFiredArrow";
inline constexpr std::array<std::string_view, 5> IMG_FIRED_ARROWS{
    "imgFiredArrowWood", "imgFiredArrowIron", "imgFiredArrowSilver", "imgFiredArrowGold", "imgFiredArrowEther"};
inline constexpr std::string_view PART_FIRED_ARROW_TRAIL = "partFiredArrowTrail";
inline constexpr std::string_view GROUP_BOSS_ARROW = "groupBossArrow";
inline constexpr std::array<std::string_view, 5> IMG_BOSS_ARROWS{
    "imgBossArrowWood", "imgBossArrowIron", "imgBossArrowSilver", "imgBossArrowGold", "imgBossArrowEther"};
inline constexpr std::string_view PART_BOSS_ARROW_TRAIL = "partBossArrowTrail";
inline constexpr std::string_view SOUND_BOSS_ARROW = "boss-arrow";

// The boss's entrance.
inline constexpr std::string_view PART_BOSS_STREAM_LEFT = "partBossStreamLeft";
inline constexpr std::string_view PART_BOSS_STREAM_RIGHT = "partBossStreamRight";
inline constexpr std::string_view PART_BOSS_VERSUS = "partBossVersus";
inline constexpr std::string_view IMG_BOSS_TITLE_1 = "imgBossTitle1";
inline constexpr std::string_view IMG_BOSS_TITLE_2 = "imgBossTitle2";
inline constexpr std::string_view PART_HERO_SET_LEFT = "partHeroSetLeft";
inline constexpr std::string_view PART_HERO_SET_RIGHT = "partHeroSetRight";
inline constexpr std::string_view SOUND_BOSS_TITLE_1 = "boss-title-1";
inline constexpr std::string_view SOUND_BOSS_TITLE_2 = "boss-title-2";
inline constexpr std::string_view SOUND_SHAKE = "shake";
// The shards a defeated floater throws about, beside its explosion.
inline constexpr std::string_view PART_FLOATER_SHARDS = "partFloaterShards";

// The loot window.
inline constexpr std::string_view GROUP_LOOT = "groupLoot";
inline constexpr std::string_view LBL_LOOT_TITLE = "lblLootTitle";
inline constexpr std::string_view LBL_LOOT_DESCRIPTION = "lblLootDescription";
inline constexpr std::string_view PART_LOOT = "partLoot";
inline constexpr std::string_view PART_LOOT_2 = "partLoot2";
inline constexpr std::string_view BTN_LOOT_OK = "btnLootOK";
inline constexpr std::string_view OVERLAY_LOOT = "overlayLoot";
inline constexpr std::string_view OVERLAY_LOOT_DETACHED = "overlayLootDetached";
// Each card of the window is named <prefix><the kind's title key>.
inline constexpr std::string_view LOOT_CARD_PREFIX = "loot-";
inline constexpr std::string_view SOUND_LOOT = "reward-window";
inline constexpr std::string_view MSG_LOOT_COUNT = "loot.count";
inline constexpr std::string_view MSG_LOOT_TARGET_DEFAULT = "loot.target.default";

} // namespace tessaria6::scenes::ui::hud
