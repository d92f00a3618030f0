/*
 * Holds compile-time strings and one chapter number, with no logic of its own. Actor names go to
 * Component's find templates, message keys to HudHost::message and sound names to playSound. A
 * misspelt actor name still compiles and shows up only at run time, as a layout error when a
 * component looks it up. Some strings are whole names, others are prefixes or suffixes to be
 * joined with a number or a power name. Every message key begins with "hud.", which no actor or
 * sound name here does.
 */
#pragma once
// The names the interface components look up: actors of the interface stage (board-hud.json),
// message keys (messages.txt) and sounds. Code and data agree through these alone.

#include <string_view>

namespace tessaria6::scenes::ui::hud {

// The top bar.
inline constexpr std::string_view GROUP_TOP_BAR = "groupTopBar";
inline constexpr std::string_view IMG_TOP_BAR = "imgTopBar";
inline constexpr std::string_view BTN_EXIT = "btnExit";
// Not the same actor as lblLevelID, which belongs to the start-level window.
inline constexpr std::string_view LBL_LEVEL = "lblLevel";
inline constexpr std::string_view LBL_COINS = "lblCoins";
inline constexpr std::string_view LBL_SCORE = "lblScore";
inline constexpr std::string_view LBL_STARS = "lblStars";
inline constexpr std::string_view LBL_KEYS = "lblKeys";
inline constexpr std::string_view GROUP_ROYAL_QUEST = "groupRoyalQuest";
inline constexpr std::string_view LBL_TIME_CURRENT = "lblTimeCurrent";
inline constexpr std::string_view LBL_TIME_RECORD_CURRENT = "lblTimeRecordCurrent";
// The victory window has a crown of its own, imgTimeCrownVictory. Both stand on the interface
// stage, so a search from its root covers both and they need different names.
inline constexpr std::string_view IMG_TIME_CROWN = "imgTimeCrown";
// These three differ from the gravity switch's btnGravityUp, btnGravityDown and btnGravityNeutral
// by their prefix alone. If one is taken for the other, the lookup still finds an actor, and an
// error comes only when its kind is not the expected one.
inline constexpr std::string_view IMG_GRAVITY_UP = "imgGravityUp";
inline constexpr std::string_view IMG_GRAVITY_DOWN = "imgGravityDown";
inline constexpr std::string_view IMG_GRAVITY_NEUTRAL = "imgGravityNeutral";
inline constexpr std::string_view LBL_PROGRESS_CAPTION = "lblProgressCaption";
inline constexpr std::string_view LBL_PROGRESS_VALUE = "lblProgressValue";
// The pit is the level whose chapter equals HudHost::PIT_CHAPTER, 100; inPit() is the test for it.
inline constexpr std::string_view GROUP_PIT_VICTORIES = "groupPitVictories";
inline constexpr std::string_view IMG_PIT_BACK = "imgPitBack";
inline constexpr std::string_view LBL_VICTORIES_COUNT = "lblVictoriesCount";

// The control buttons.
inline constexpr std::string_view BTN_RESET = "btnResetLevel";
// Whether skipping is offered is the host's answer, not the layout's: isSkipAllowed() is false in
// chapter 100 and true in any other.
inline constexpr std::string_view BTN_SKIP_LEVEL = "btnSkipLevel";
inline constexpr std::string_view BTN_LEVEL_SELECT = "btnLevelSelect";
// A caption's string repeats its button's name between lbl and Caption: btnResetLevel goes with
// lblResetLevelCaption. The constants are shorter than the strings, so search the layout for the
// string.
inline constexpr std::string_view LBL_RESET_CAPTION = "lblResetLevelCaption";
inline constexpr std::string_view LBL_SKIP_CAPTION = "lblSkipLevelCaption";
inline constexpr std::string_view LBL_LEVEL_SELECT_CAPTION = "lblLevelSelectCaption";
inline constexpr std::string_view IMG_CONTROL_PANEL = "imgControlPanel";
inline constexpr std::string_view IMG_CONTROL_SPARE = "imgControlSpare";
inline constexpr std::string_view LBL_SKIP_LEVEL_WAIT = "lblSkipLevelWait";
// The string begins with btn although the constant says IMG. The prefix has no effect on a lookup:
// the type given to find decides which kind of actor is accepted.
inline constexpr std::string_view IMG_SKIP_LEVEL_FILL = "btnSkipLevelFill";
inline constexpr std::string_view IMG_SKIP_LEVEL_FILL_BG = "btnSkipLevelFillBg";
// The prefix here is partial, not part: code that sorts names by the letters "part" would take
// this one in as well.
inline constexpr std::string_view PARTIAL_SKIP_LEVEL_FILL = "partialSkipLevelFill";
inline constexpr std::string_view PART_SKIP_ACTIVATED = "partSkipActivated";
inline constexpr std::string_view LBL_BUTTON_HOVER = "lblButtonHover";
inline constexpr std::string_view IMG_BUTTON_HOVER = "imgButtonHover";

// The level counters: one name per actor, though the three counters look alike.
inline constexpr std::string_view IMG_FLOOD_BAR = "imgFloodBar";
inline constexpr std::string_view LBL_FLOOD_COUNTER = "lblFloodCounter";
inline constexpr std::string_view LBL_FLOOD_DESCRIPTION = "lblFloodDescription";
// The find templates return one actor for one name. Were the flood, minion and pit counters to
// share names, a search from the stage root could not tell their bars and labels apart.
inline constexpr std::string_view IMG_FLOOD_MINION_BAR = "imgFloodMinionBar";
inline constexpr std::string_view LBL_FLOOD_MINION_COUNTER = "lblFloodMinionCounter";
inline constexpr std::string_view LBL_FLOOD_MINION_DESCRIPTION = "lblFloodMinionDescription";
inline constexpr std::string_view IMG_PIT_BAR = "imgPitBar";
inline constexpr std::string_view LBL_PIT_COUNTER = "lblPitCounter";
inline constexpr std::string_view LBL_PIT_DESCRIPTION = "lblPitDescription";
// The size of group the level conquers, inside the goal panel's frame before the goals.
inline constexpr std::string_view LBL_GROUP_SIZE = "lblGroupSize";
// Of the three counters, only the pit's has a part name here.
inline constexpr std::string_view PART_PIT_COUNTER = "partPitCounter";

// The flood-loss panel; its reference is the goal bar of the board stage.
inline constexpr std::string_view IMG_GOAL_REFERENCE_BAR = "imgGoalPanel";
// The goal bar named above stands on the board stage, which find(name) does not search. It takes
// findOn with the root of getStage() and the name from getStageFile().
inline constexpr std::string_view IMG_EXCEPTION_BASE_BAR = "imgUIGoalBaseBar";
inline constexpr std::string_view LBL_EXCEPTION_TITLE = "lblExceptionTitle";
inline constexpr std::string_view LBL_EXCEPTION_TEXT = "lblExceptionText";
inline constexpr std::string_view PART_EXCEPTION_TITLE = "partExceptionTitle";
inline constexpr std::string_view BTN_RESTART_FROM_EXCEPTION = "btnRestartFromException";

// The level's note, on the board stage.
inline constexpr std::string_view GROUP_INFO_BOX = "groupInfoBox";
// Passing the note's group to find(group, name) would reach this label, but an error would then
// name the interface stage's file. findOn with getStageFile() names the layout the note comes
// from.
inline constexpr std::string_view LBL_INFO_BOX = "lblInfoBox";
inline constexpr std::string_view IMG_INFO_BOX = "imgInfoBox";
inline constexpr std::string_view BTN_INFO_BOX_CLOSE = "btnInfoBoxClose";

// The victory window: its group in the interface stage's root, everything else inside it but the
// window-wide effect. The slot templates are cloned per slot as <template name><slot number>.
inline constexpr std::string_view GROUP_VICTORY = "groupVictory";
inline constexpr std::string_view LBL_VICTORY_TITLE = "lblVictoryTitle";
inline constexpr std::string_view LBL_PLAYS = "lblPlays";
inline constexpr std::string_view LBL_SCALES = "lblScales";
inline constexpr std::string_view LBL_CHAINS = "lblChains";
inline constexpr std::string_view LBL_NEW_SCORE = "lblNewScore";
inline constexpr std::string_view LBL_PERFORMANCE = "lblPerformance";
inline constexpr std::string_view LBL_NEW_COINS = "lblNewCoins";
inline constexpr std::string_view LBL_YOUR_TIME = "lblYourTime";
inline constexpr std::string_view LBL_NEW_BEST_TIME_RECORD = "lblNewBestTimeRecord";
inline constexpr std::string_view IMG_TIME_CROWN_VICTORY = "imgTimeCrownVictory";
inline constexpr std::string_view IMG_VICTORY_GOT_ROYAL = "imgVictoryGotRoyal";
inline constexpr std::string_view PART_VICTORY_GOT_ROYAL = "partVictoryGotRoyal";
inline constexpr std::string_view PART_VICTORY_WINDOW = "partVictoryWindow";
inline constexpr std::string_view LBL_VICTORY_PICK_COINS = "lblVictoryPickCoins";
inline constexpr std::string_view BTN_VICTORY_OK = "btnVictoryOK";
inline constexpr std::string_view BTN_VICTORY_RETRY = "btnVictoryRetry";
// The slot row stands a fixed height below this caption.
inline constexpr std::string_view LBL_VICTORY_SLOT_CAPTION = "lblVictorySlotCaption";
inline constexpr std::string_view GROUP_VICTORY_SLOT = "groupVictorySlot";
// By the rule above the number comes last, after Base: slot 3 has imgSlotBase3. The name without a
// number is the template's, so code that changes one slot must use the numbered name.
inline constexpr std::string_view IMG_SLOT_BASE = "imgSlotBase";
inline constexpr std::string_view IMG_SLOT_COINS_BASE = "imgSlotCoinsBase";
inline constexpr std::string_view IMG_SLOT_EMPTY_BASE = "imgSlotEmptyBase";
inline constexpr std::string_view IMG_SLOT_HL_BASE = "imgSlotHLBase";
inline constexpr std::string_view IMG_SLOT_OVER_BASE = "imgSlotOverBase";
inline constexpr std::string_view PART_VICTORY_SLOT_COINS_BASE = "partVictorySlotCoinsBase";

// The floating praise and score texts and their sparkle lights, prototypes in the stage root.
inline constexpr std::string_view LBL_PRAISE = "lblPraisePrototype";
// The string ends in Prototype, which the constant leaves out: what a lookup returns is the
// pattern for the floating texts.
inline constexpr std::string_view LBL_FLOATING_SCORE = "lblFloatingScorePrototype";
inline constexpr std::string_view IMG_SPARKLE_LIGHT = "imgSparkleLight";

// The well-done celebration.
inline constexpr std::string_view LBL_WELL_DONE = "lblWellDone";
inline constexpr std::string_view IMG_RUNE = "imgRune";
inline constexpr std::string_view IMG_RUNE_CENTER = "imgRuneCenter";
inline constexpr std::string_view PART_WELL_DONE_TO_LEFT = "partWellDoneToLeft";
inline constexpr std::string_view PART_WELL_DONE_TO_RIGHT = "partWellDoneToRight";
// Numbered from 1, like the sounds firework-1 to firework-3. Nothing ties the two lists together,
// so a fourth firework with its own sound needs an entry in each.
inline constexpr std::string_view PART_FIREWORKS_1 = "partFireworks1";
inline constexpr std::string_view PART_FIREWORKS_2 = "partFireworks2";
inline constexpr std::string_view PART_FIREWORKS_3 = "partFireworks3";

// The boss-unlocked window and the bonus blade counter. The portraits are named
// <IMG_BOSS_PREFIX><boss number, 1..20>.
inline constexpr std::string_view GROUP_BOSS_UNLOCKED = "groupBossUnlocked";
inline constexpr std::string_view LBL_BOSS_UNLOCKED_DESC = "lblBossUnlockedDesc";
inline constexpr std::string_view PART_NEW_ACH = "partNewAch";
inline constexpr std::string_view BTN_BOSS_UNLOCKED_OK = "btnBossUnlockedOK";
// Not a whole name: the portrait of boss 7 is imgBossUnlocked7. A number outside 1 to 20 gives a
// name the layout is not expected to hold, and find then throws a layout error.
inline constexpr std::string_view IMG_BOSS_PREFIX = "imgBossUnlocked";
inline constexpr std::string_view GROUP_BONUS_BLADE = "groupBonusBlade";
inline constexpr std::string_view IMG_BONUS_BLADE_BAR = "imgBonusBladeBar";
inline constexpr std::string_view LBL_BONUS_BLADE_COUNTER = "lblBonusBladeCounter";

// The power gauges: each power's actors are named <prefix><power name>, the power names below.
inline constexpr std::string_view GROUP_FPU = "groupFPU";
// Like the group above, the names down to LBL_FPU_NAME are prefixes: with Zap they give
// groupFPUZap and btnFPUAvatarZap. Two string_views cannot be joined with +, so make each a
// std::string first, as findOn does.
inline constexpr std::string_view BTN_FPU_AVATAR = "btnFPUAvatar";
inline constexpr std::string_view BTN_FPU_INFO = "btnFPUInfo";
inline constexpr std::string_view IMG_FPU_NAME_CONTAINER = "imgFPUNameContainer";
inline constexpr std::string_view IMG_FPU_ENERGY_BAR = "imgFPUEnergyBar";
// The layout's fill, imgFPUEnergyBarFillZap for Zap. The image a gauge adds itself is another
// actor with the power name in front: ZapEnergyFill.
inline constexpr std::string_view IMG_FPU_ENERGY_BAR_FILL = "imgFPUEnergyBarFill";
inline constexpr std::string_view IMG_FPU_LOCKED = "imgFPULocked";
inline constexpr std::string_view IMG_FPU_DISABLED = "imgFPUDisabled";
inline constexpr std::string_view IMG_FPU_INFO = "imgFPUInfo";
inline constexpr std::string_view IMG_FPU_LEVEL = "imgFPULevel";
inline constexpr std::string_view LBL_FPU_INFO = "lblFPUInfo";
inline constexpr std::string_view LBL_FPU_LEVEL = "lblFPULevel";
inline constexpr std::string_view LBL_FPU_NAME = "lblFPUName";
// One name for each of the five FPU_ kinds of BoardUI::ComponentType, in the same order. The
// spelling enters the actor names letter for letter, so changing one here means renaming that
// power's actors under each prefix above.
inline constexpr std::string_view FPU_ZAP_NAME = "Zap";
inline constexpr std::string_view FPU_BLADE_NAME = "Blade";
inline constexpr std::string_view FPU_PRESCIENCE_NAME = "Prescience";
inline constexpr std::string_view FPU_TIME_WARP_NAME = "TimeWarp";
inline constexpr std::string_view FPU_MYSTIC_NAME = "Mystic";
// The fill image a gauge adds to its group once: <power name><suffix>.
inline constexpr std::string_view FPU_FILL_SUFFIX = "EnergyFill";
// The particle templates of the stage root, cloned into each gauge's group under the same name.
inline constexpr std::string_view PART_FPU_BORDER = "partFPUBorder";
// Because a clone keeps its template's name, one string stands for the template in the root and
// for a copy in each gauge. Search the gauge's own group to get its copy; from the root, another
// actor of that name may be found.
inline constexpr std::string_view PART_FPU_JUST_CHARGED = "partFPUJustCharged";
inline constexpr std::string_view PART_FPU_READY = "partFPUReady";
inline constexpr std::string_view PART_FPU_SET = "partFPUSet";
inline constexpr std::string_view PART_FPU_ACTIVATED = "partFPUActivated";

// Message keys of the end of a won level and the rewards.
inline constexpr std::string_view MSG_VICTORY_TITLE = "hud.victory.title";
inline constexpr std::string_view MSG_VICTORY_TITLE_LATE = "hud.victory.titleLate";
// The pit's chapter, 100, also lies above LATE_CHAPTER. Code that picks one of the three titles by
// chapter has to test for the pit before the late range, or the pit gets the late title.
inline constexpr std::string_view MSG_VICTORY_TITLE_PIT = "hud.victory.titlePit";
inline constexpr std::string_view MSG_VICTORY_TIME = "hud.victory.time";
inline constexpr std::string_view MSG_VICTORY_TIME_EQUAL = "hud.victory.timeEqual";
inline constexpr std::string_view MSG_VICTORY_TIME_BEST = "hud.victory.timeBest";
inline constexpr std::string_view MSG_VICTORY_PICK = "hud.victory.pick";
// Two letters away from hud.victory.pickedCoins below. Taking one for the other compiles and may
// show the wrong sentence without an error.
inline constexpr std::string_view MSG_VICTORY_PICK_COINS = "hud.victory.pickCoins";
inline constexpr std::string_view MSG_VICTORY_PICKED_COINS = "hud.victory.pickedCoins";
inline constexpr std::string_view MSG_VICTORY_PICKED_EMPTY = "hud.victory.pickedEmpty";
inline constexpr std::string_view MSG_WELL_DONE = "hud.wellDone";
inline constexpr std::string_view MSG_BOSS_UNLOCKED = "hud.bossUnlocked";
inline constexpr std::string_view MSG_BONUS_BLADE = "hud.bonusBlade";
inline constexpr std::string_view MSG_FPU_LEVEL = "hud.fpu.level";
inline constexpr std::string_view MSG_FPU_LEVEL_MAX = "hud.fpu.levelMax";
// The last part of a hint key starts with a small letter, the power names with a capital. Joining
// "hud.fpu.hint." and FPU_TIME_WARP_NAME would give hud.fpu.hint.TimeWarp, not the timeWarp key
// below, so the key has to be chosen per power.
inline constexpr std::string_view MSG_FPU_HINT_ZAP = "hud.fpu.hint.zap";
inline constexpr std::string_view MSG_FPU_HINT_BLADE = "hud.fpu.hint.blade";
inline constexpr std::string_view MSG_FPU_HINT_PRESCIENCE = "hud.fpu.hint.prescience";
inline constexpr std::string_view MSG_FPU_HINT_TIME_WARP = "hud.fpu.hint.timeWarp";
inline constexpr std::string_view MSG_FPU_HINT_MYSTIC = "hud.fpu.hint.mystic";

// Sounds of the end of a won level, the rewards and the gauges.
inline constexpr std::string_view SOUND_ROYAL_REWARD = "royal-reward";
inline constexpr std::string_view SOUND_SLOT_WIN = "slot-win";
inline constexpr std::string_view SOUND_SLOT_COINS = "coin";
inline constexpr std::string_view SOUND_SLOT_LOSS = "slot-loss";
inline constexpr std::string_view SOUND_RUNE = "rune";
inline constexpr std::string_view SOUND_FIREWORK_1 = "firework-1";
inline constexpr std::string_view SOUND_FIREWORK_2 = "firework-2";
inline constexpr std::string_view SOUND_FIREWORK_3 = "firework-3";
// The value is "win", just as SOUND_SLOT_COINS is "coin": a sound cannot be traced by its
// constant's name. It is also distinct from "slot-win".
inline constexpr std::string_view SOUND_WELL_DONE = "win";
inline constexpr std::string_view SOUND_REWARD_WINDOW = "reward-window";
inline constexpr std::string_view SOUND_FPU_CHARGED = "power-charged";
// The praise text's marker for "no sound".
inline constexpr std::string_view NO_SOUND = "-";

// Chapters from this one on are named by one text rather than their number.
inline constexpr int LATE_CHAPTER = 13;

// Message keys.
inline constexpr std::string_view MSG_LEVEL = "hud.level";
// The late range includes LATE_CHAPTER itself: chapter 12 still goes by its number, chapter 13 no
// longer does.
inline constexpr std::string_view MSG_LEVEL_LATE = "hud.level.late";
inline constexpr std::string_view MSG_LEVEL_LATE_CHAPTER = "hud.level.lateChapter";
// A key in its own right and also the beginning of hud.pit.turns, as hud.level is of
// hud.level.late. The table must therefore treat a key as one flat string, not as a path through
// nested sections.
inline constexpr std::string_view MSG_PIT = "hud.pit";
inline constexpr std::string_view MSG_SCORE = "hud.score";
// When a pattern is filled with fillKeyed, pass the key it was read under: if the pattern does not
// fit, that key selects the built-in one. If there is none, or it is the same pattern, the
// arguments are joined by spaces, so 3 and 7 read "3 7".
inline constexpr std::string_view MSG_PROGRESS = "hud.progress";
inline constexpr std::string_view MSG_GROUP_SIZE = "hud.groupSize";
inline constexpr std::string_view MSG_PLACEHOLDER = "hud.placeholder";
inline constexpr std::string_view MSG_SKIP_CAPTION = "hud.skip";
inline constexpr std::string_view MSG_FLOOD_TURNS = "hud.flood.turns";
// The flood and the pit each have a turns key of their own; none here is named for the minion
// counter.
inline constexpr std::string_view MSG_PIT_TURNS = "hud.pit.turns";
inline constexpr std::string_view MSG_FLOOD_LOST_TITLE = "hud.flood.lost.title";
inline constexpr std::string_view MSG_FLOOD_LOST_TEXT = "hud.flood.lost.text";

// Sounds.
inline constexpr std::string_view SOUND_SKIP_READY = "skip-ready";

// The start-level window.
inline constexpr std::string_view LBL_LEVEL_ID = "lblLevelID";
inline constexpr std::string_view IMG_DRAGON_HEAD_CHAMBER_1 = "imgDragonHeadChamber1";
inline constexpr std::string_view IMG_DRAGON_HEAD_CHAMBER_2 = "imgDragonHeadChamber2";
inline constexpr std::string_view PART_FLAME_CHAMBER = "partFlameChamber";
inline constexpr std::string_view PART_DRAGON_FLAME_MOUTH = "partDragonFlameMouth";
inline constexpr std::string_view GROUP_START_LEVEL_INFO = "groupStartLevelInfo";
inline constexpr std::string_view IMG_START_LEVEL_INFO_BACK = "imgStartLevelInfoBack";
// boardHasTrigger in HudBoard.h tells whether the board holds a given token. It also counts one
// hidden under another, and answers false when there is no board.
inline constexpr std::string_view IMG_START_LEVEL_STAR = "imgStartLevelStar";
inline constexpr std::string_view IMG_START_LEVEL_KEY = "imgStartLevelKey";
inline constexpr std::string_view IMG_START_LEVEL_DOOR = "imgStartLevelDoor";

// The gravity switch.
inline constexpr std::string_view IMG_GRAVITY_BASE = "imgGravityBase";
inline constexpr std::string_view BTN_GRAVITY_UP = "btnGravityUp";
inline constexpr std::string_view BTN_GRAVITY_DOWN = "btnGravityDown";
inline constexpr std::string_view BTN_GRAVITY_NEUTRAL = "btnGravityNeutral";
inline constexpr std::string_view IMG_GRAVITY_OVER = "imgGravityOver";

// The mission banner and the arrow-overflow notice.
inline constexpr std::string_view GROUP_ANNOUNCE_MISSION = "groupAnnounceMission";
inline constexpr std::string_view LBL_ANNOUNCE_MISSION = "lblAnnounceMission";
// Group, label and image share one ending here and differ by prefix alone. Asking for the label's
// kind under the image's name ends in a layout error, since findOn checks the kind as well as the
// name.
inline constexpr std::string_view IMG_ANNOUNCE_MISSION = "imgAnnounceMission";
inline constexpr std::string_view GROUP_ARROW_OVERFLOW = "groupBoardArrowOverflow";
inline constexpr std::string_view LBL_ARROW_OVERFLOW_TITLE = "lblArrowOverflowTitle";
inline constexpr std::string_view IMG_ARROW_OVERFLOW_TITLE = "imgArrowOverflowTitle";

// The control scheme panel.
inline constexpr std::string_view GROUP_CONTROL_SCHEME = "groupControlScheme";
inline constexpr std::string_view LBL_SCHEME_HELP = "lblSchemeHelp";
inline constexpr std::string_view BTN_SCHEME_HELP = "btnSchemeHelp";
inline constexpr std::string_view BTN_SCHEME_1 = "btnScheme1";
inline constexpr std::string_view BTN_SCHEME_2 = "btnScheme2";
inline constexpr std::string_view BTN_PLACE_SCALES = "btnPlaceScales";
inline constexpr std::string_view BTN_ROTATE_SCALES = "btnRotateScales";
inline constexpr std::string_view BTN_FIRE_ARROW = "btnFireArrow";

// The multi-box tips: one box group for every style, an arrow per pointing style, four
// backgrounds, the pictures, and the copy of the picture shown.
inline constexpr std::string_view GROUP_MULTI_BOX = "groupMultiBox";
inline constexpr std::string_view LBL_MULTI_BOX = "lblMultiBox";
inline constexpr std::string_view BTN_MULTI_BOX_CLOSE = "btnMultiBoxClose";
inline constexpr std::string_view BTN_MULTI_BOX_OK = "btnMultiBoxOk";
// Also the beginning of imgMultiBoxArrowLeftBottom and imgMultiBoxArrowLeftTop, so the arrows
// cannot be told apart by how a name starts.
inline constexpr std::string_view IMG_MULTI_BOX_ARROW_LEFT = "imgMultiBoxArrowLeft";
inline constexpr std::string_view IMG_MULTI_BOX_ARROW_TOP = "imgMultiBoxArrowTop";
inline constexpr std::string_view IMG_MULTI_BOX_ARROW_LEFT_BOTTOM = "imgMultiBoxArrowLeftBottom";
inline constexpr std::string_view IMG_MULTI_BOX_ARROW_LEFT_TOP = "imgMultiBoxArrowLeftTop";
inline constexpr std::string_view IMG_MULTI_BOX_ARROW_BOTTOM = "imgMultiBoxArrowBottom";
inline constexpr std::string_view IMG_MULTI_BOX_ARROW_RIGHT = "imgMultiBoxArrowRight";
// The backgrounds are written out one by one, with no prefix constant: a fifth needs a line here
// as well as an actor.
inline constexpr std::string_view IMG_MULTI_BOX_BG_1 = "imgMultiBoxBg1";
inline constexpr std::string_view IMG_MULTI_BOX_BG_2 = "imgMultiBoxBg2";
inline constexpr std::string_view IMG_MULTI_BOX_BG_3 = "imgMultiBoxBg3";
inline constexpr std::string_view IMG_MULTI_BOX_BG_4 = "imgMultiBoxBg4";
inline constexpr std::string_view GROUP_MULTI_BOX_PICTURES = "groupMultiBoxPictures";
// The copy has this one name whichever picture it shows. An earlier copy has to go before the next
// is added, or a lookup may return the old one.
inline constexpr std::string_view IMG_MULTI_BOX_PICTURE_COPY = "imgMultiBoxPictureCopy";
// Given to stageOverlay, this name need not be in the layout: a missing overlay is made and added
// under it. The plain find would throw instead.
inline constexpr std::string_view OVERLAY_MULTI_BOX = "overlayMultiBox";

// The tutorial box (the plain and the cell tutorial share it) and the three free boxes.
inline constexpr std::string_view GROUP_TUTORIAL_BOX = "groupTutorialBox";
inline constexpr std::string_view LBL_TUTORIAL_BOX = "lblTutorialBox";
inline constexpr std::string_view IMG_TUTORIAL_BOX = "imgTutorialBox";
// Two tutorials share this button. HudTouchListener::attach first removes the interface listeners
// already on the actor, so the tutorial that attaches last is the one whose action runs.
inline constexpr std::string_view BTN_TUTORIAL_BOX_CLOSE = "btnTutorialBoxClose";
inline constexpr std::string_view GROUP_FREE_BOX_DOWN = "groupFreeBoxDown";
inline constexpr std::string_view LBL_FREE_BOX_DOWN = "lblFreeBoxDown";
inline constexpr std::string_view IMG_FREE_BOX_DOWN = "imgFreeBoxDown";
// The direction stands before Close, so this name is the group's ending plus Close: FreeBoxDown
// gives btnFreeBoxDownClose.
inline constexpr std::string_view BTN_FREE_BOX_DOWN_CLOSE = "btnFreeBoxDownClose";
inline constexpr std::string_view GROUP_FREE_BOX_LEFT = "groupFreeBoxLeft";
inline constexpr std::string_view LBL_FREE_BOX_LEFT = "lblFreeBoxLeft";
inline constexpr std::string_view IMG_FREE_BOX_LEFT = "imgFreeBoxLeft";
inline constexpr std::string_view BTN_FREE_BOX_LEFT_CLOSE = "btnFreeBoxLeftClose";
inline constexpr std::string_view GROUP_FREE_BOX_UP = "groupFreeBoxUp";
inline constexpr std::string_view LBL_FREE_BOX_UP = "lblFreeBoxUp";
inline constexpr std::string_view IMG_FREE_BOX_UP = "imgFreeBoxUp";
inline constexpr std::string_view BTN_FREE_BOX_UP_CLOSE = "btnFreeBoxUpClose";

// The off box, with a backdrop of its own.
inline constexpr std::string_view GROUP_OFF_BOX = "groupOffBox";
inline constexpr std::string_view LBL_OFF_BOX = "lblOffBox";
inline constexpr std::string_view LBL_CLICK_TO_CONTINUE = "lblClickToContinue";
inline constexpr std::string_view IMG_OFF_BOX = "imgOffBox";
// Kept apart from overlayMultiBox because stageOverlay returns the same actor for the same name,
// reset and hidden. With a shared name, preparing one box's backdrop would hide the other's.
inline constexpr std::string_view OVERLAY_OFF_BOX = "overlayOffBox";

// Message keys of the tips and windows.
inline constexpr std::string_view MSG_ANNOUNCE_MISSION = "hud.mission.announce";
inline constexpr std::string_view MSG_ANNOUNCE_MISSION_INITIAL = "hud.mission.initial";
inline constexpr std::string_view MSG_MULTI_BOX_CLOSE = "hud.tip.close";
inline constexpr std::string_view MSG_LOCKED_DOOR = "hud.tip.lockedDoor";
inline constexpr std::string_view MSG_NO_TIME_RECORD = "hud.time.noRecord";
inline constexpr std::string_view MSG_OFF_BOX_PRESET = "hud.off.preset";
inline constexpr std::string_view MSG_SCHEME_INITIAL = "hud.scheme.initial";
inline constexpr std::string_view MSG_SCHEME_HELP = "hud.scheme.help";
inline constexpr std::string_view MSG_SCHEME_NORMAL = "hud.scheme.normal";
inline constexpr std::string_view MSG_SCHEME_TOUCH = "hud.scheme.touch";
// This key and the two below match btnPlaceScales, btnRotateScales and btnFireArrow by their verb
// only: place, rotate, fire.
inline constexpr std::string_view MSG_PLACE_SCALES = "hud.scheme.place";
inline constexpr std::string_view MSG_ROTATE_SCALES = "hud.scheme.rotate";
inline constexpr std::string_view MSG_FIRE_ARROW = "hud.scheme.fire";

// Sounds of the tips and windows.
inline constexpr std::string_view SOUND_START_LEVEL = "level-start";
inline constexpr std::string_view SOUND_ANNOUNCE_MISSION = "mission";


// The enemy column (board-floaters.json).
inline constexpr std::string_view GROUP_ENEMY_FLOATER = "groupEnemyFloater";
// Longer than groupEnemyFloater by its last two letters, yet a separate name: each needs its own
// lookup.
inline constexpr std::string_view GROUP_ENEMY_FLOATER_RT = "groupEnemyFloaterRT";
// The find members put the interface stage's file in a layout error, whichever layout the group
// came from. For an error that names this column's own file, pass that file to findOn.
inline constexpr std::string_view IMG_FLOATER_TARGET = "imgFloaterTarget";
inline constexpr std::string_view IMG_FLOATER_ENERGY_BAR = "imgFloaterEnergyBar";
inline constexpr std::string_view IMG_FLOATER_ENERGY_FILL = "imgFloaterEnergyFill";
inline constexpr std::string_view IMG_FLOATER_ENERGY_FILL_RED = "imgFloaterEnergyFillRed";
inline constexpr std::string_view IMG_FLOATER_MSG_BOX = "imgFloaterMsgBox";
inline constexpr std::string_view LBL_FLOATER_MSG_BOX = "lblFloaterMsgBox";
inline constexpr std::string_view PART_FLOATER_EXPLOSION = "partFloaterExplosion";
inline constexpr std::string_view PART_FLOATER_ARROW_HIT = "partFloaterArrowHit";
inline constexpr std::string_view PART_FLOATER_ATTACK = "partFloaterAttack";
// The action counter is a kind of its own in BoardUI, ENEMY_ACTION_COUNTER, next to ENEMY_FLOATER,
// though the names of both stand in this one block.
inline constexpr std::string_view IMG_ENEMY_ACTION_BAR = "imgEnemyActionBar";
inline constexpr std::string_view LBL_ENEMY_ACTION_COUNTER = "lblEnemyActionCounter";
inline constexpr std::string_view LBL_ENEMY_ACTION_DESCRIPTION = "lblEnemyActionDescription";
inline constexpr std::string_view LBL_FLOATER_CRITICAL = "lblFloaterCritical";
inline constexpr std::string_view MSG_ENEMY_ACTION_TURNS = "hud.enemy.turns";
inline constexpr std::string_view MSG_FLOATER_CRITICAL = "hud.enemy.critical";
// A general name among the floater sounds: replacing the sound behind it affects whatever else
// plays "click".
inline constexpr std::string_view SOUND_CLICK = "click";
inline constexpr std::string_view SOUND_FLOATER_ATTACK = "floater-attack";
inline constexpr std::string_view SOUND_FLOATER_DESTROYED = "floater-destroyed";
inline constexpr std::string_view SOUND_FLOATER_ARROW_HIT = "floater-arrow-hit";

} // namespace tessaria6::scenes::ui::hud
