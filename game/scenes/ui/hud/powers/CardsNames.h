/*
 * Gathers actor names, message keys and sound names as compile-time string views, so that
 * components share one spelling of each. They are inline constants, which lets several sources
 * include them without duplicate definitions. A value has to change together with the stage file,
 * message table or sound it refers to, because the compiler cannot notice a mismatch.
 */
#pragma once
// The names the cards' interface components look up on the interface stage (board-cards.json,
// a parent of board-hud.json): the play-chain designer, the power deck and the card shop, with
// their message keys and sounds.

#include <string_view>

namespace tessaria6::scenes::ui::cards {

// The play-chain designer.
inline constexpr std::string_view GROUP_DESIGNER_WINDOW = "groupPlayChainDesignerWindow";
// This value is also the beginning of the window's name above, so a text replacement on it would
// alter both.
inline constexpr std::string_view GROUP_DESIGNER = "groupPlayChainDesigner";
inline constexpr std::string_view BTN_DESIGNER_DONE = "btnDonePlayChainDesigner";
inline constexpr std::string_view BTN_DESIGNER_CLOSE = "btnClosePlayChainDesigner";
inline constexpr std::string_view BTN_DESIGNER_START_OVER = "btnStartOverPlayChainDesigner";
inline constexpr std::string_view PART_DESIGNER_TARGET_LOAD = "partUltimateTargetLoad";
inline constexpr std::string_view LBL_DESIGNER = "lblPlayChainDesigner";
inline constexpr std::string_view SOUND_DESIGNER_SELECT = "designer-select";
inline constexpr std::string_view SOUND_DESIGNER_PLACE = "designer-place";

// The power deck's messages.
inline constexpr std::string_view LBL_CARD_USED = "lblCardUsed";
inline constexpr std::string_view PART_CARD_USED = "partCardUsed";
inline constexpr std::string_view IMG_CARD_USED_NO_EFFECT = "imgCardUsedNoEffect";
inline constexpr std::string_view LBL_CARD_USED_NO_EFFECT = "lblCardUsedNoEffect";
inline constexpr std::string_view CONTAINER_POWER_DECK = "groupPowerDeck";
// The glyph of a kind is named this prefix and the kind's name.
inline constexpr std::string_view IMG_GLYPH_PREFIX = "imgGlyph";
// The two values starting with "cards." are keys to be looked up in the message table, not words
// to display.
inline constexpr std::string_view MSG_CARD_USED = "cards.used";
inline constexpr std::string_view MSG_CARD_NO_EFFECT = "cards.noEffect";
inline constexpr std::string_view SOUND_REFUSED = "card-refused";
inline constexpr std::string_view SOUND_CARD_USE = "card-use";
inline constexpr std::string_view SOUND_NO_EFFECT = "card-no-effect";

// The card shop.
inline constexpr std::string_view GROUP_SHOP = "groupCardShop";
inline constexpr std::string_view BTN_SHOP_CLOSE = "btnCardShopClose";
// The shop window treats the names ending in BASE as prototypes: it hides those actors and clones
// them into each card's row, so a change to one on the stage reaches every row.
inline constexpr std::string_view BTN_BUY_BASE = "btnBuyBase";
inline constexpr std::string_view BTN_BUY_DISABLED_BASE = "btnBuyDisabledBase";
inline constexpr std::string_view LBL_DISABLED_BASE = "lblDisabledBase";
inline constexpr std::string_view LBL_COUNT_BASE = "lblCountBase";
inline constexpr std::string_view LBL_COST_BASE = "lblCostBase";
inline constexpr std::string_view LBL_CAPTION_BASE = "lblCaptionBase";
inline constexpr std::string_view IMG_COST_BASE = "imgCostBase";
// Also a prototype, and its bounds are given to the card's picture in each row.
inline constexpr std::string_view IMG_STORE_CARD_UNAVAILABLE = "imgStoreCardUnavailable";
// The shop window looks this group up on the stage rather than inside the shop's group, and finds
// the confirmation actors named below within it.
inline constexpr std::string_view GROUP_CONFIRM = "groupCardBuyConfirm";
inline constexpr std::string_view IMG_CONFIRM_CARD = "imgConfirmCard";
inline constexpr std::string_view BTN_CONFIRM_BUY = "btnConfirmBuy";
inline constexpr std::string_view BTN_CONFIRM_DISABLED = "btnConfirmBuyDisabled";
inline constexpr std::string_view BTN_CONFIRM_CANCEL = "btnConfirmCancel";
inline constexpr std::string_view LBL_CONFIRM_COST = "lblConfirmCost";
inline constexpr std::string_view LBL_CONFIRM_COUNT = "lblConfirmCount";
// The shop window hides this label and lays the description on the card's picture instead, yet it
// still looks the label up and fills it.
inline constexpr std::string_view LBL_CONFIRM_DESCRIPTION = "lblConfirmDescription";
inline constexpr std::string_view LBL_CONFIRM_TITLE = "lblConfirmTitle";
inline constexpr std::string_view LBL_CONFIRM_HOW_MANY = "lblConfirmHowMany";
inline constexpr std::string_view LBL_CONFIRM_WARNING = "lblConfirmWarning";
inline constexpr std::string_view BTN_CONFIRM_MORE = "btnConfirmMore";
inline constexpr std::string_view BTN_CONFIRM_LESS = "btnConfirmLess";
// Played once a purchase has gone through, after the coins and cards have been changed.
inline constexpr std::string_view SOUND_PURCHASE = "card-purchase";

} // namespace tessaria6::scenes::ui::cards
