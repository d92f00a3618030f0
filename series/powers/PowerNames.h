#pragma once
// The names the cards look up: actors of the interface stage (board-cards.json, a parent of
// board-hud.json), message keys (messages.txt) and sounds. Code and data agree through these.

#include <string_view>

namespace tessaria::powers::names {

// The card template and its parts; the faces are images named by each kind's face image.
inline constexpr std::string_view GROUP_CARD_TEMPLATE = "groupCardTemplate";
inline constexpr std::string_view GROUP_CARD_FACES = "groupCardFaces";
inline constexpr std::string_view LBL_CARD_TITLE = "lblCardTitle";
inline constexpr std::string_view LBL_CARD_DESCRIPTION = "lblCardDescription";
inline constexpr std::string_view LBL_CARD_COUNT = "lblCardCount";
inline constexpr std::string_view IMG_CARD_COUNT = "imgCardCount";
inline constexpr std::string_view IMG_CARD_BORDER = "imgCardBorder";
inline constexpr std::string_view IMG_CARD_DISABLED = "imgCardDisabled";
inline constexpr std::string_view IMG_CARD_FACE = "imgCardFace";

// The card deck's blade instruction.
inline constexpr std::string_view LBL_POWER_USE_DESCRIPTION = "lblPowerUseDescription";
inline constexpr std::string_view BTN_CANCEL_POWER = "btnCancelPower";
inline constexpr std::string_view PART_BANDIT_BLADE_MSG = "partBanditBladeMsg";

// Message keys.
inline constexpr std::string_view MSG_BLADE_INSTRUCTION = "cards.blade.instruction";

// Sounds.
inline constexpr std::string_view SOUND_CARD = "card-use";
inline constexpr std::string_view SOUND_HINT = "card-hint";
inline constexpr std::string_view SOUND_CANCEL = "card-cancel";

} // namespace tessaria::powers::names
