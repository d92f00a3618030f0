/*
 * Turns a won or lost level into profile records, dialogs and the choice of the next scene. A win
 * runs from showVictory through updatePlayerData and savePlayerData into a queue of follow-up
 * steps; nextAfterSession runs one step per call and hands over to gotoNextScene when the queue is
 * used up. A loss raises a dialog picked by the lost condition. The state member keeps an outcome
 * from being handled twice, and restart sets it back after a rebuild. Results go into the working
 * profile first while the detour checks read the active one, so saving has to come before routing.
 */
#include "game/scenes/board/BoardSession.h"

#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/Level.h"
#include "game/profile/StatTracker.h"
#include "game/scenes/TimeTracker.h"
#include "game/campaign/TavernOpening.h"
#include "game/VillageRules.h"
#include "platform/core/Log.h"

#include <cassert>

namespace tessaria6::scenes {

namespace {
const platform::Logger boardSessionLog{"BoardSession"};

// A missing time has two forms, the NONE record and a record whose value is -1; both count as no
// time.
bool isRealTime(const zoltra::app::users::TimeRecord& record) {
    return record != zoltra::app::users::TimeRecord::NONE && record.value != -1;
}

std::string_view conditionName(BoardSession::LostCondition condition) {
    using C = BoardSession::LostCondition;
    // There is no default label, so NONE and a value outside the enumerators both end at the
    // return below.
    switch (condition) {
    case C::STALLED: return "STALLED";
    case C::FLOODED: return "FLOODED";
    case C::PLAYCHAIN_EXHAUSTED_COVER: return "PLAYCHAIN_EXHAUSTED_COVER";
    case C::PLAYCHAIN_EXHAUSTED_CLEAR: return "PLAYCHAIN_EXHAUSTED_CLEAR";
    case C::PIT_MAX_TURNS_REACHED: return "PIT_MAX_TURNS_REACHED";
    case C::PLAYCHAIN_EXHAUSTED_STANDARD: return "PLAYCHAIN_EXHAUSTED_STANDARD";
    case C::NONE: break;
    }
    return "NONE";
}
} // namespace

BoardSession::BoardSession(Host& host, Presenter& presenter) : host(host), presenter(presenter) {}

// ---- the win

void BoardSession::showVictory() {
    // The call repeats every frame while the board is won. Without this guard each frame would
    // record the win and start the victory sequence again.
    if (state == State::VICTORY) return;
    state = State::VICTORY;
    boardSessionLog.info("level {}-{} won", host.getLevel(), host.getSublevel());

    const StatTracker& stats = host.getStatTracker();
    // The whole loot is replaced, so nothing from an earlier win in this session remains in it.
    loot = updatePlayerData();

    // What the level added, as the trackers counted it.
    LevelCounts counts;
    counts.combos = host.getRewardedCombos();
    counts.plays = stats.getAdded().plays;
    counts.chains = stats.getAdded().chains;
    counts.cells = stats.getAdded().hexagons;
    counts.cascades = stats.getAdded().cascades;
    assert(counts.plays >= 0 && counts.chains >= 0 && counts.cells >= 0 && counts.cascades >= 0 && counts.combos >= 0);

    // The record only rises: with a best of 7, a level with 5 combos leaves it alone and one with
    // 9 replaces it.
    if (User* player = host.getPlayer(); player && counts.combos > player->getMaxCombosInLevel())
        player->setMaxCombosInLevel(counts.combos);
    host.storeCharges();
    if (host.hasColumnBattle()) host.playVictoryMusic();
    // Saving copies the working profile into the active one, so the combo record and the charges
    // have to be in the working copy by now.
    savePlayerData();

    shouldRetry = false;
    afterSessionRunnables.clear();
    afterSessionRunnables.push_back([this, counts] { victorySequence(counts); });
    // The index has to start at 0 again before the first step; left over from an earlier win it
    // would skip the victory sequence and route on at once.
    currentAfterSession = 0;
    nextAfterSession();
}

void BoardSession::victorySequence(const LevelCounts& counts) {
    const int level = host.getLevel();
    const int sublevel = host.getSublevel();
    // The counts arrive by reference from the queue entry that nextAfterSession copied onto its
    // stack. The banner may finish after that copy is gone, so the callback takes its own, along
    // with the level numbers as they stood at the win.
    presenter.showWellDone([this, counts, level, sublevel] {
        Victory victory;
        victory.level = level;
        victory.sublevel = sublevel;
        victory.counts = counts;
        // The window gets a pointer to the session's own loot: it is valid while the session
        // lives, and the next win overwrites what it points to.
        victory.loot = &loot;
        victory.achievementCount = static_cast<int>(loot.achievements.size());
        victory.save = [this] { savePlayerData(); };
        victory.player = host.getPlayer();
        // Both buttons take the same way through the queue; Retry differs in raising shouldRetry
        // first, which turns the routing at the end into a rebuild.
        victory.buttons = {[this] {
                               presenter.hideVictoryWindow();
                               nextAfterSession();
                           },
                           [this] {
                               presenter.hideVictoryWindow();
                               nextAfterSessionWithRetry();
                           }};
        presenter.showVictoryWindow(victory);
    });
}

// Writes the win into the working profile and returns what the window shows. Without a profile it
// returns a default loot, whose times are 0 and not -1, and leaves the clock running.
BoardSession::SessionLoot BoardSession::updatePlayerData() {
    SessionLoot result;
    User* player = host.getPlayer();
    if (!player) {
        boardSessionLog.error("a won level without a working profile: nothing is recorded");
        return result;
    }
    player->update(host.getStatTracker());

    TimeTracker& clock = host.getTimeTracker();
    // A clock without a positive start time counts as 0 elapsed. The time is read before the clock
    // is halted, so the result does not depend on what halting does to it.
    const std::int64_t elapsed = clock.getStartTime() > 0 ? clock.getElapsedTime() : 0;
    clock.halt();
    result.currentTime = elapsed;
    result.currentFirstTime = -1;
    result.currentRoyalTime = -1;
    result.gotRoyal = false;

    const int level = host.getLevel();
    const int sublevel = host.getSublevel();
    assert(level >= 0 && sublevel >= 0);
    // The pit has no first or royal time, so both stay at -1 in the loot.
    if (level == PIT_LEVEL) {
        player->setGotCompletedPitBattle();
    } else if (level >= 1 && sublevel >= 1) {
        using zoltra::app::users::TimeRecord;
        // The profile's time tables count from 0 while levels count from 1: level 3-2 is stored at
        // (2, 1).
        const int c = level - 1;
        const int s = sublevel - 1;
        TimeRecord first = player->getFirstTime(c, s);
        // The first time is written once. A later win keeps it, even a faster one, and the loot
        // then reports the stored value instead of this win's time.
        if (!isRealTime(first)) {
            first = TimeRecord(player->getName(), elapsed);
            player->setFirstTime(c, s, first);
        }
        result.currentFirstTime = first.value;
        if (player->inRoyal()) {
            const TimeRecord royal = player->getRoyalTime(c, s);
            const bool hadRoyal = isRealTime(royal);
            if (hadRoyal) result.currentRoyalTime = royal.value;
            // The time to beat is the royal time, or the first time while no royal one exists, and
            // a tie counts. With a first time of 95 and no royal time, 95 or less earns it; with a
            // royal time of 80, 90 does not. A first win in royal mode meets its own time and so
            // earns it.
            if (elapsed <= (hadRoyal ? royal.value : first.value)) {
                player->setRoyalTime(c, s, TimeRecord(player->getName(), elapsed));
                result.gotRoyal = true;
            }
        }
        // Colosseum battles and missions have no entry in the level table: nothing to mark.
        const Level played = Level::get(level, sublevel);
        if (played != Level::NONE) player->setLevelCompleted(played);
    }
    // This runs for the pit as well as for campaign levels.
    player->registerVictoryAfterTavern();

    // Tracking comes after the statistics, times and completed level are in the working profile.
    // Each achievement is marked as got and also as pending; once saved, the pending mark is what
    // can send gotoNextScene to the gallery.
    result.achievements = host.getAchievementTracker().track();
    for (const auto& achievement : result.achievements) {
        player->setGotAchievement(achievement);
        player->setPendingAchievement(achievement);
    }
    return result;
}

void BoardSession::savePlayerData() {
    User* player = host.getPlayer();
    User* active = host.getActiveUser();
    if (!player || !active) {
        boardSessionLog.error("no profile to save the level's result to");
        return;
    }
    player->copyValuesTo(*active);
    // Set after the copy, which could otherwise overwrite it. The place saved is the next level's
    // scene, not a detour and not a replay the player may still choose.
    active->setSavedWhere(getNextScene());
    host.saveAll();
}

// ---- the loss

void BoardSession::showLost() {
    // Closing the box leaves the state at LOST, so the frame calls that follow do not bring it
    // back; restart or setNormal has to change the state first.
    if (state == State::LOST) return;
    state = State::LOST;
    host.playLossSound();
    const LostCondition condition = host.getLostCondition();
    boardSessionLog.info("level {}-{} lost: {}", host.getLevel(), host.getSublevel(), conditionName(condition));

    const Action retry = [this] { resetLevel(); };
    const Action hide = [this] { presenter.hideMessageBox(); };
    // The helper captures by reference because it is used within this call alone. The actions
    // handed to the presenter are values of their own and can run later.
    const auto box = [&](std::string_view key, Action second) {
        presenter.showMessageBox(titleKey(key), textKey(key), MessageBoxExt::Buttons::YES_NO, {retry, std::move(second)});
    };
    switch (condition) {
    case LostCondition::STALLED:
        // Going on is offered only with a power to go on with; otherwise No would leave the
        // player before a board on which nothing can move.
        if (!host.hasUsablePower()) {
            // Static storage keeps the button set alive after this call, whatever the presenter
            // does with the reference. One action is passed, as there is nothing to go on to.
            static constexpr MessageBoxExt::Buttons RESTART_ONLY{KEY_RESTART, MessageBoxExt::KEY_SPARE, true, false};
            presenter.showMessageBox(titleKey(KEY_STALLED_NO_POWER), textKey(KEY_STALLED_NO_POWER), RESTART_ONLY,
                                     {retry});
            break;
        }
        box(KEY_STALLED, [this] {
            // The flag is raised before the host goes on, so the turn controller already finds it
            // set when it runs.
            stalledButAllowPowers = true;
            presenter.hideMessageBox();
            host.continueWithPowers();
        });
        break;
    case LostCondition::FLOODED: presenter.showException(titleKey(KEY_FLOODED), textKey(KEY_FLOODED), retry); break;
    case LostCondition::PLAYCHAIN_EXHAUSTED_COVER: box(KEY_EXHAUSTED_COVER, hide); break;
    case LostCondition::PLAYCHAIN_EXHAUSTED_CLEAR: box(KEY_EXHAUSTED_CLEAR, hide); break;
    case LostCondition::PIT_MAX_TURNS_REACHED: box(KEY_PIT_TURNS, hide); break;
    case LostCondition::PLAYCHAIN_EXHAUSTED_STANDARD: box(KEY_EXHAUSTED_STANDARD, hide); break;
    case LostCondition::NONE: assert(!"a lost board names no condition"); break;
    }
}

// ---- confirmations

void BoardSession::confirm(std::string_view key, Action yes) {
    // No closes the box and changes nothing else: state, queue and profile stay as they were.
    presenter.showMessageBox(titleKey(key), textKey(key), MessageBoxExt::Buttons::YES_NO,
                             {std::move(yes), [this] { presenter.hideMessageBox(); }});
}

void BoardSession::confirmOnExit() { confirm(KEY_EXIT, [this] { gotoMetaSelection(); }); }
void BoardSession::confirmOnReset() { confirm(KEY_RESET, [this] { resetLevel(); }); }
void BoardSession::confirmOnLevelSelect() { confirm(KEY_LEVEL_SELECT, [this] { gotoLevelSelection(); }); }
void BoardSession::confirmMissions() { confirm(KEY_MISSIONS, [this] { gotoMissions(); }); }

void BoardSession::showSkip() {
    // After a win the victory sequence does the routing, and a skip would cut in before the player
    // has chosen OK or Retry. A lost level can still be skipped.
    if (state == State::VICTORY) return;
    // A skipped level is neither recorded nor saved.
    confirm(KEY_SKIP, [this] { gotoNextScene(); });
}

// ---- rebuilding

void BoardSession::resetLevel() { host.rebuildLevel(); }

void BoardSession::restart() {
    // NORMAL lets showVictory and showLost act again on the rebuilt board. The queue index is left
    // alone here because showVictory sets it with each new queue.
    state = State::NORMAL;
    afterSessionRunnables.clear();
    stalledButAllowPowers = false;
    // A replay asked for after a win is done once the level stands again: later skips and
    // next-scene choices route on instead of replaying again.
    shouldRetry = false;
}

// ---- routing

std::string BoardSession::getNextScene() {
    const int level = host.getLevel();
    const int sublevel = host.getSublevel();
    // The pit is answered first, before the level table is asked about a following level.
    if (level == PIT_LEVEL) return std::string(SceneNames::PIT_PREFIX);
    const auto levelOrMeta = [this](int l, int s) {
        return boardExists(l, s) ? SceneNames::level(l, s) : std::string(SceneNames::MODE_SELECTION);
    };
    // After 3-2 comes 3-3 if the table has it, otherwise 4-1, otherwise the ending. A level that
    // is in the table but has no file leads to the mode selection; the search does not go on to
    // the one after it.
    if (Level::get(level, sublevel + 1) != Level::NONE) return levelOrMeta(level, sublevel + 1);
    // The campaign won: the endings, which lead on to the final story.
    if (Level::get(level + 1, 1) == Level::NONE) return std::string(SceneNames::ENDING);
    return levelOrMeta(level + 1, 1);
}

bool BoardSession::isFpuUpgradable() {
    // This check and the two below read the active profile, so they see a win only after
    // savePlayerData has copied it there. Without an active profile they answer false.
    const User* active = host.getActiveUser();
    return active && VillageRules::isFpuUpgradable(*active);
}

bool BoardSession::isTavernAvailable() {
    const User* active = host.getActiveUser();
    return active && TavernOpening::isOpen(active->getVictoryCountAfterTavern(), active->getCoins());
}

bool BoardSession::isAchievementPending() {
    const User* active = host.getActiveUser();
    return active && !active->getPendingAchievements().empty();
}

void BoardSession::gotoNextScene() {
    // The flag stays up here; restart lowers it when the rebuild is done.
    if (shouldRetry) {
        resetLevel();
        return;
    }
    const std::string next = getNextScene();
    SceneArguments& arguments = host.getSceneArguments();
    std::string target = next;
    // Detours to scenes the game does not have yet are passed over.
    const bool tavern = isTavernAvailable();
    // An affordable upgrade alone does not open the village: the tavern has to be open too. If the
    // village scene does not exist, the next branch still offers the tavern.
    if (tavern && isFpuUpgradable() && host.hasScene(SceneNames::VILLAGE)) {
        arguments.village.nextScene = next;
        target = SceneNames::VILLAGE;
    } else if (tavern && host.hasScene(SceneNames::TAVERN)) {
        arguments.tavern.nextScene = next;
        target = SceneNames::TAVERN;
    } else if (isAchievementPending() && host.hasScene(SceneNames::ACHIEVEMENTS)) {
        arguments.achievements.nextScene = next;
        arguments.achievements.nextSceneInLevels = true;
        target = SceneNames::ACHIEVEMENTS;
    }
    host.gotoScene(target);
}

void BoardSession::gotoMetaSelection() {
    const User* player = host.getPlayer();
    // Without a working profile the player counts as not royal, so any level but the pit leads to
    // the world map.
    const bool royalOrPit = (player && player->inRoyal()) || host.getLevel() == PIT_LEVEL;
    host.gotoScene(royalOrPit ? SceneNames::MODE_SELECTION : SceneNames::WORLD_MAP);
}

void BoardSession::gotoLevelSelection() { host.gotoScene(SceneNames::WORLD_MAP); }
void BoardSession::gotoMissions() { host.gotoScene(SceneNames::MISSIONS); }

bool BoardSession::boardExists(int level, int sublevel) {
    if (host.levelFileExists(level, sublevel)) return true;
    boardSessionLog.error("the level file of {}-{} is missing: the level is passed over", level, sublevel);
    return false;
}

void BoardSession::nextAfterSession() {
    // With the one step a win queues, the first call runs it and moves the index to 1; the call
    // from the window's button finds 1 < 1 false and routes on. An empty queue routes at once.
    if (static_cast<std::size_t>(currentAfterSession) < afterSessionRunnables.size()) {
        // The entry may replace the queue (a win inside it): run a copy.
        const Action entry = afterSessionRunnables[static_cast<std::size_t>(currentAfterSession)];
        entry();
        ++currentAfterSession;
    } else {
        gotoNextScene();
    }
}

void BoardSession::nextAfterSessionWithRetry() {
    // Raised before the step, because that same call may already reach gotoNextScene.
    shouldRetry = true;
    nextAfterSession();
}

} // namespace tessaria6::scenes
