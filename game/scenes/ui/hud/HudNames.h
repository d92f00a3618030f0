#pragma once
// The names the interface components look up: actors of the interface stage (board-hud.json),
// message keys (messages.txt) and sounds. Code and data agree through these alone.

#include <string_view>

namespace tessaria6::scenes::ui::hud {

// The top bar.
inline constexpr std::string_view GROUP_TOP_BAR = "groupTopBar";
inline constexpr std::string_view IMG_TOP_BAR = "imgTopBar";
inline constexpr std::string_view BTN_EXIT = "btnExit";
inline constexpr std::string_view LBL_LEVEL = "lblLevel";
inline constexpr std::string_view LBL_COINS = "lblCoins";
inline constexpr std::string_view LBL_SCORE = "lblScore";
inline constexpr std::string_view LBL_STARS = "lblStars";
inline constexpr std::string_view LBL_KEYS = "lblKeys";
inline constexpr std::string_view GROUP_ROYAL_QUEST = "groupRoyalQuest";
inline constexpr std::string_view LBL_TIME_CURRENT = "lblTimeCurrent";
inline constexpr std::string_view LBL_TIME_RECORD_CURRENT = "lblTimeRecordCurrent";
inline constexpr std::string_view IMG_TIME_CROWN = "imgTimeCrown";
inline constexpr std::string_view IMG_GRAVITY_UP = "imgGravityUp";
inline constexpr std::string_view IMG_GRAVITY_DOWN = "imgGravityDown";
inline constexpr std::string_view IMG_GRAVITY_NEUTRAL = "imgGravityNeutral";
inline constexpr std::string_view LBL_PROGRESS_CAPTION = "lblProgressCaption";
inline constexpr std::string_view LBL_PROGRESS_VALUE = "lblProgressValue";
inline constexpr std::string_view GROUP_PIT_VICTORIES = "groupPitVictories";
inline constexpr std::string_view LBL_VICTORIES_COUNT = "lblVictoriesCount";

// The control buttons.
inline constexpr std::string_view BTN_RESET = "btnResetLevel";
inline constexpr std::string_view BTN_SKIP_LEVEL = "btnSkipLevel";
inline constexpr std::string_view BTN_LEVEL_SELECT = "btnLevelSelect";
inline constexpr std::string_view LBL_RESET_CAPTION = "lblResetLevelCaption";
inline constexpr std::string_view LBL_SKIP_CAPTION = "lblSkipLevelCaption";
inline constexpr std::string_view LBL_LEVEL_SELECT_CAPTION = "lblLevelSelectCaption";
inline constexpr std::string_view IMG_CONTROL_PANEL = "imgControlPanel";
inline constexpr std::string_view IMG_CONTROL_SPARE = "imgControlSpare";
inline constexpr std::string_view LBL_SKIP_LEVEL_WAIT = "lblSkipLevelWait";
inline constexpr std::string_view IMG_SKIP_LEVEL_FILL = "btnSkipLevelFill";
inline constexpr std::string_view IMG_SKIP_LEVEL_FILL_BG = "btnSkipLevelFillBg";
inline constexpr std::string_view PARTIAL_SKIP_LEVEL_FILL = "partialSkipLevelFill";
inline constexpr std::string_view PART_SKIP_ACTIVATED = "partSkipActivated";
inline constexpr std::string_view LBL_BUTTON_HOVER = "lblButtonHover";
inline constexpr std::string_view IMG_BUTTON_HOVER = "imgButtonHover";

// The level counters: one name per actor, though the three counters look alike.
inline constexpr std::string_view IMG_FLOOD_BAR = "imgFloodBar";
inline constexpr std::string_view LBL_FLOOD_COUNTER = "lblFloodCounter";
inline constexpr std::string_view LBL_FLOOD_DESCRIPTION = "lblFloodDescription";
inline constexpr std::string_view IMG_FLOOD_MINION_BAR = "imgFloodMinionBar";
inline constexpr std::string_view LBL_FLOOD_MINION_COUNTER = "lblFloodMinionCounter";
inline constexpr std::string_view LBL_FLOOD_MINION_DESCRIPTION = "lblFloodMinionDescription";
inline constexpr std::string_view IMG_PIT_BAR = "imgPitBar";
inline constexpr std::string_view LBL_PIT_COUNTER = "lblPitCounter";
inline constexpr std::string_view LBL_PIT_DESCRIPTION = "lblPitDescription";
inline constexpr std::string_view PART_PIT_COUNTER = "partPitCounter";

// The flood-loss panel; its reference is the goal bar of the board stage.
inline constexpr std::string_view IMG_GOAL_REFERENCE_BAR = "imgGoalPanel";
inline constexpr std::string_view IMG_EXCEPTION_BASE_BAR = "imgUIGoalBaseBar";
inline constexpr std::string_view LBL_EXCEPTION_TITLE = "lblExceptionTitle";
inline constexpr std::string_view LBL_EXCEPTION_TEXT = "lblExceptionText";
inline constexpr std::string_view PART_EXCEPTION_TITLE = "partExceptionTitle";
inline constexpr std::string_view BTN_RESTART_FROM_EXCEPTION = "btnRestartFromException";

// The level's note, on the board stage.
inline constexpr std::string_view GROUP_INFO_BOX = "groupInfoBox";
inline constexpr std::string_view LBL_INFO_BOX = "lblInfoBox";
inline constexpr std::string_view IMG_INFO_BOX = "imgInfoBox";
inline constexpr std::string_view BTN_INFO_BOX_CLOSE = "btnInfoBoxClose";

// Message keys.
inline constexpr std::string_view MSG_LEVEL = "hud.level";
inline constexpr std::string_view MSG_LEVEL_LATE = "hud.level.late";
inline constexpr std::string_view MSG_LEVEL_LATE_CHAPTER = "hud.level.lateChapter";
inline constexpr std::string_view MSG_PIT = "hud.pit";
inline constexpr std::string_view MSG_SCORE = "hud.score";
inline constexpr std::string_view MSG_PROGRESS = "hud.progress";
inline constexpr std::string_view MSG_PLACEHOLDER = "hud.placeholder";
inline constexpr std::string_view MSG_SKIP_CAPTION = "hud.skip";
inline constexpr std::string_view MSG_FLOOD_TURNS = "hud.flood.turns";
inline constexpr std::string_view MSG_PIT_TURNS = "hud.pit.turns";
inline constexpr std::string_view MSG_FLOOD_LOST_TITLE = "hud.flood.lost.title";
inline constexpr std::string_view MSG_FLOOD_LOST_TEXT = "hud.flood.lost.text";

// Sounds.
inline constexpr std::string_view SOUND_SKIP_READY = "skip-ready";

} // namespace tessaria6::scenes::ui::hud
