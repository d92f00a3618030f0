/*
 * Drives a BoardSession through wins, losses, confirmations and scene routing, with one
 * hand-written Game standing in for both the host and the presenter it talks to. The session's
 * calls come back into Game, which counts them and keeps the button actions, so a test can press a
 * button by calling the stored action. Progress is split between an active profile, which is what
 * gets saved, and a working copy that the level plays on; begin copies the first into the second,
 * and a win carries the results back. A test therefore prepares the active profile, calls begin,
 * plays, and then reads the active profile, the loot and the recorded calls.
 */
#include "game/scenes/board/BoardSession.h"

#include "game/SceneNames.h"
#include "game/battle/FPUSystem.h"
#include "game/profile/User.h"
#include "game/profile/StatTracker.h"
#include "game/scenes/TimeTracker.h"

#include "ProfileText.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using tessaria6::SceneArguments;
using tessaria6::SceneNames;
using tessaria6::User;
using tessaria6::scenes::AchievementTracker;
using tessaria6::scenes::BoardSession;
using tessaria6::scenes::Level;
using tessaria6::scenes::StatTracker;
using tessaria6::scenes::TimeTracker;
using Action = BoardSession::Action;
using LostCondition = BoardSession::LostCondition;
using State = BoardSession::State;
using TimeRecord = zoltra::app::users::TimeRecord;

// The least a StatTracker can be given: it keeps the combo count and ignores chains and cascades.
// Game::getRewardedCombos reads the same field, so a test sets the level's combos by writing to it
// directly.
struct RecordedRewards final : StatTracker::Rewarder {
    int combos = 0;
    int getCombos() const override { return combos; }
    void setCombos(int value) override { combos = value; }
    void onChains(const tessaria::boards::FindChainResults&) override {}
    void onCascade(int) override {}
};

// A level and the game around it, recording what the session asks of them.
class Game final : public BoardSession::Host, public BoardSession::Presenter {
public:
    // Results checked here have made the whole trip: the level works on the copy below, and a win
    // or a bonus pick has to bring the values back before saveAll runs.
    User active;
    User working;
    // When false, getActiveUser returns null, which is how a test plays without a profile to save
    // to.
    bool withActive = true;
    // Declared before stats because members are initialised in declaration order and the tracker
    // is handed this object in its constructor.
    RecordedRewards rewards;
    StatTracker stats{rewards, [] {}};
    // Milliseconds, advanced by hand. The start is not zero, so a level time of 0 from a clock
    // that was not started differs from the raw clock reading.
    std::int64_t now = 5'000;
    // The callback captures this, so it reads the now of this very object; a copied or moved Game
    // would leave its clock reading the old one.
    TimeTracker clock{[this] { return now; }};
    // Null until begin has run, and getAchievementTracker dereferences it without a check, so
    // begin has to come before a win. Each begin replaces the tracker, which ends the life of
    // references to the previous one.
    std::unique_ptr<AchievementTracker> achievements;
    int level = 1;
    int sublevel = 1;
    LostCondition lost = LostCondition::STALLED;
    // Levels whose files are reported as absent; anything not listed counts as existing, so an
    // empty set gives a complete campaign.
    std::set<std::string> missingFiles;
    // The detour scenes that hasScene reports as present. The routing tests replace this set to
    // see where the session goes when some of them do not exist.
    std::set<std::string> scenes{std::string(SceneNames::VILLAGE), std::string(SceneNames::TAVERN),
                                 std::string(SceneNames::ACHIEVEMENTS)};
    SceneArguments arguments;
    // Not owned, and set by hand after the session is built, since the session's constructor
    // already needs the Game. rebuildLevel dereferences it, so it must be set before a retry,
    // restart or reset action is run.
    BoardSession* session = nullptr;

    // What happened.
    int saves = 0;
    // The place the active profile holds at the moment of each save, so a test can tell that it
    // was set before saving and not after.
    std::vector<std::string> savedWhere;
    int rebuilds = 0;
    int continued = 0;
    int lossSounds = 0;
    int victoryMusic = 0;
    int chargesStored = 0;
    std::vector<std::string> visited;
    int wellDone = 0;
    std::vector<BoardSession::Victory> windows;
    int windowsHidden = 0;
    std::vector<std::string> boxes;
    // Actions of the latest box, replaced whenever another one is shown. Index 0 is the confirming
    // button; index 1, where there is one, is the refusal.
    std::vector<Action> boxActions;
    // The buttons the last box shows, by their message keys ("" for one not shown).
    std::string boxButtons;
    int boxesHidden = 0;
    std::vector<std::string> exceptions;
    Action exceptionRestart;

    // A level begins: the working copy and the trackers start from the active profile.
    void begin(int l, int s) {
        level = l;
        sublevel = s;
        active.copyValuesTo(working);
        working.setName(active.getName());
        // Must follow the copy: the tracker takes its starting totals from the working profile,
        // and the counts of the level are what is added after this point.
        stats.initFrom(working);
        achievements = std::make_unique<AchievementTracker>(stats, working);
    }

    User* getPlayer() override { return &working; }
    User* getActiveUser() override { return withActive ? &active : nullptr; }
    void saveAll() override {
        ++saves;
        savedWhere.push_back(active.getSavedWhere());
    }
    const StatTracker& getStatTracker() override { return stats; }
    TimeTracker& getTimeTracker() override { return clock; }
    AchievementTracker& getAchievementTracker() override { return *achievements; }
    int getRewardedCombos() override { return rewards.combos; }
    void storeCharges() override { ++chargesStored; }
    bool hasColumnBattle() override { return false; }
    void playVictoryMusic() override { ++victoryMusic; }
    void playLossSound() override { ++lossSounds; }
    int getLevel() override { return level; }
    int getSublevel() override { return sublevel; }
    LostCondition getLostCondition() override { return lost; }
    // Does what a host does for a replay: the level begins afresh from the active profile, then
    // the session is restarted, which brings its state back to NORMAL. Without the restart the
    // session would stay in VICTORY or LOST.
    void rebuildLevel() override {
        ++rebuilds;
        begin(level, sublevel);
        session->restart();
    }
    void continueWithPowers() override { ++continued; }
    bool usablePower = true;
    bool hasUsablePower() override { return usablePower; }
    bool levelFileExists(int l, int s) override { return !missingFiles.contains(SceneNames::level(l, s)); }
    bool hasScene(std::string_view name) override { return scenes.contains(std::string(name)); }
    void gotoScene(std::string_view name) override { visited.emplace_back(name); }
    SceneArguments& getSceneArguments() override { return arguments; }

    // Runs the continuation at once instead of after an animation, so the victory window is
    // already recorded when showVictory returns.
    void showWellDone(Action then) override {
        ++wellDone;
        then();
    }
    // Stores a copy of the Victory, but its player and loot are pointers, so they show later
    // changes and are valid while the objects they point to live.
    void showVictoryWindow(const BoardSession::Victory& victory) override { windows.push_back(victory); }
    void hideVictoryWindow() override { ++windowsHidden; }
    void showMessageBox(std::string_view title, std::string_view text,
                        const tessaria6::scenes::MessageBoxExt::Buttons& buttons, std::vector<Action> actions) override {
        boxes.push_back(std::string(title) + "|" + std::string(text));
        // A hidden button leaves its side empty: yes and no give "msgbox.yes|msgbox.no", a lone
        // restart gives "session.restart|".
        boxButtons = std::string(buttons.showsOK ? buttons.keyOK : "") + "|" +
                     std::string(buttons.showsCancel ? buttons.keyCancel : "");
        boxActions = std::move(actions);
    }
    void hideMessageBox() override { ++boxesHidden; }
    void showException(std::string_view title, std::string_view, Action restart) override {
        exceptions.emplace_back(title);
        exceptionRestart = std::move(restart);
    }
};

// Starts each test at level 1-1 with a named profile. The constructor links the session back to
// the game before anything can ask for a rebuild, then begins the level, then restarts the
// session, the same order rebuildLevel uses.
class Session : public testing::Test {
protected:
    Session() {
        game.active.setName("Mira");
        game.session = &session;
        game.begin(1, 1);
        session.restart();
    }
    // Plays for some seconds and wins.
    void win(int seconds = 42) {
        // The clock takes its start from now, so the time has to be advanced after this call. With
        // 42 seconds it starts at 5000, now becomes 47000, and the session reports 42.
        game.clock.start();
        game.now += seconds * 1000;
        session.showVictory();
    }
    // Must stay above session, which is constructed from it and destroyed before it. The game is
    // passed twice, once as host and once as presenter.
    Game game;
    BoardSession session{game, game};
};

// ---- the win

TEST_F(Session, AFirstWinRecordsSavesAndShowsTheWindowOnce) {
    win(42);
    EXPECT_EQ(session.getState(), State::VICTORY);
    const auto& loot = session.getLoot();
    EXPECT_EQ(loot.currentTime, 42);
    EXPECT_EQ(loot.currentFirstTime, 42);
    // -1 stands for no time to show, here because the profile is not in royal mode.
    EXPECT_EQ(loot.currentRoyalTime, -1);
    EXPECT_FALSE(loot.gotRoyal);
    // Times are stored under indices counted from 0, so level 1-1 is (0, 0) and level 3-5 is (2,
    // 4).
    EXPECT_EQ(game.active.getFirstTime(0, 0), TimeRecord("Mira", 42));
    EXPECT_TRUE(game.active.isLevelCompleted(Level::_1_1));
    EXPECT_EQ(game.active.getVictoryCountAfterTavern(), 1);
    EXPECT_TRUE(game.clock.isHalted());
    // The saved place is the scene that follows the win, so a player who comes back resumes at 1-2
    // and not at the level just won.
    EXPECT_EQ(game.savedWhere, std::vector<std::string>{"board1-2"});
    EXPECT_EQ(game.chargesStored, 1);
    ASSERT_EQ(game.windows.size(), 1u);
    EXPECT_EQ(game.windows[0].level, 1);
    EXPECT_EQ(game.windows[0].sublevel, 1);
    EXPECT_EQ(game.windows[0].loot->currentTime, 42);

    // The board reports the win again on the next frames: nothing more happens.
    session.showVictory();
    session.showVictory();
    EXPECT_EQ(game.saves, 1);
    EXPECT_EQ(game.wellDone, 1);
    EXPECT_EQ(game.windows.size(), 1u);
    EXPECT_EQ(game.active.getVictoryCountAfterTavern(), 1);
}

TEST_F(Session, AnEarlierFirstTimeIsKept) {
    // Set on the active profile and followed by a second begin, because the fixture has already
    // made its working copy without this time.
    game.active.setFirstTime(0, 0, TimeRecord("Mira", 30));
    game.begin(1, 1);
    win(50);
    EXPECT_EQ(session.getLoot().currentFirstTime, 30);
    EXPECT_EQ(game.active.getFirstTime(0, 0).value, 30);
}

// Covers when a win in royal mode earns a royal time. The loot shows the record from before the
// win while the profile gets the new one: with 40 stored and a win in 35, the window shows 40 and
// 35 is kept. A time equal to the record still counts. With no royal time yet the first time is
// the one to meet, so against 50 a win in 45 earns it and one in 55 does not.
TEST_F(Session, RoyalTimes) {
    struct Case {
        std::optional<std::int64_t> oldRoyal;
        std::optional<std::int64_t> oldFirst;
        int seconds;
        bool gotRoyal;
        std::int64_t shownRoyal, storedRoyal;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 40, true, -1, 40}, // first completion in royal mode
        {40, 40, 40, true, 40, 40},                     // equal: replaced
        {40, 40, 35, true, 40, 35},
        {40, 40, 41, false, 40, 40},
        {std::nullopt, 50, 45, true, -1, 45}, // no royal time yet: measured against the first time
        {std::nullopt, 50, 55, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Game g;
        g.active.setName("Mira");
        // Royal mode and the old times go in before begin, which copies them into the working
        // profile the level is played on.
        g.active.setRoyal();
        if (c.oldRoyal) g.active.setRoyalTime(2, 4, TimeRecord("Mira", *c.oldRoyal));
        if (c.oldFirst) g.active.setFirstTime(2, 4, TimeRecord("Mira", *c.oldFirst));
        BoardSession s{g, g};
        g.session = &s;
        g.begin(3, 5);
        g.clock.start();
        g.now += c.seconds * 1000;
        s.showVictory();
        EXPECT_EQ(s.getLoot().gotRoyal, c.gotRoyal);
        EXPECT_EQ(s.getLoot().currentRoyalTime, c.shownRoyal);
        EXPECT_EQ(g.active.getRoyalTime(2, 4).value, c.storedRoyal);
    }
}

TEST_F(Session, WithoutRoyalModeNoRoyalTimeIsKept) {
    win(10);
    EXPECT_EQ(game.active.getRoyalTime(0, 0), TimeRecord::NONE);
    EXPECT_FALSE(session.getLoot().gotRoyal);
}

TEST_F(Session, AClockThatNeverStartedGivesTimeZero) {
    session.showVictory();
    EXPECT_EQ(session.getLoot().currentTime, 0);
    EXPECT_EQ(game.active.getFirstTime(0, 0).value, 0);
}

// A pit win leaves no times and no completed level, but it counts as a pit battle and towards
// opening the tavern. The saved place is the pit itself, since no next level follows.
TEST_F(Session, ThePitKeepsNoTimesAndCountsItsBattles) {
    game.begin(SceneNames::PIT_CHAPTER, 1);
    win(20);
    EXPECT_EQ(session.getLoot().currentFirstTime, -1);
    EXPECT_EQ(session.getLoot().currentRoyalTime, -1);
    EXPECT_EQ(game.active.getFirstTime(99, 0), TimeRecord::NONE);
    EXPECT_EQ(game.active.getCompletedLevelsCount(), 0);
    EXPECT_EQ(game.active.getCompletedPitBattles(), 1);
    EXPECT_EQ(game.active.getVictoryCountAfterTavern(), 1);
    EXPECT_EQ(game.savedWhere, std::vector<std::string>{std::string(SceneNames::PIT_PREFIX)});
}

// These level numbers match no campaign level. The win must then mark nothing, not even the NONE
// entry, yet it still saves once and counts towards the tavern.
TEST_F(Session, ColosseumAndMissionWinsMarkNoLevel) {
    for (auto [l, s] : {std::pair{15, 3}, std::pair{2, 11}, std::pair{0, 2}}) {
        SCOPED_TRACE(l);
        Game g;
        BoardSession sess{g, g};
        g.session = &sess;
        g.begin(l, s);
        sess.showVictory();
        EXPECT_EQ(g.active.getCompletedLevelsCount(), 0);
        EXPECT_FALSE(g.active.isLevelCompleted(Level::NONE));
        EXPECT_EQ(g.active.getVictoryCountAfterTavern(), 1);
        EXPECT_EQ(g.saves, 1);
    }
}

TEST_F(Session, TheWindowShowsTheLevelsOwnCounts) {
    for (int i = 0; i < 1000; ++i) game.stats.trackPlay();
    // The 1000 plays go from the tracker to the working profile and on to the active one, because
    // begin would otherwise overwrite the working copy and lose them. After it, 12 more plays give
    // 12 in the window and 1012 in the profile.
    game.working.update(game.stats);
    game.working.copyValuesTo(game.active);
    game.active.setMaxCombosInLevel(3);
    game.begin(1, 1);
    for (int i = 0; i < 12; ++i) game.stats.trackPlay();
    game.rewards.combos += 3; // equal to the best so far
    win();
    EXPECT_EQ(game.windows.at(0).counts.plays, 12);
    EXPECT_EQ(game.windows.at(0).counts.combos, 3);
    EXPECT_EQ(game.active.getPlays(), 1012);
    EXPECT_EQ(game.active.getMaxCombosInLevel(), 3);
}

// Totals at their largest value, or just below it, stop there; the window still shows what the
// level itself added.
TEST_F(Session, TheWindowShowsTheLevelsOwnCountsWhenTheTotalsStopAtTheirLargestValue) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // The window's counts cannot be the difference between the totals: starting at MAX - 1, the
    // total can grow by 1 while the level has 12 plays to show.
    for (const int total : {MAX - 1, MAX}) {
        SCOPED_TRACE(total);
        const std::string t = std::to_string(total);
        game.active = testsupport::profileFrom("{name: Mira, plays: " + t + ", chains: " + t + ", hexagons: " + t +
                                               ", cascades: " + t + "}");
        // The fixture is shared by both passes. Old windows are dropped so the size check holds,
        // and the restart below takes the session out of VICTORY, where a further showVictory
        // would do nothing.
        game.windows.clear();
        game.begin(1, 1);
        session.restart();
        tessaria::boards::HexagonPool pool;
        tessaria::boards::FindChainResults results(pool);
        std::vector<tessaria::boards::Hexagon> cells(3);
        // Holds pointers into cells, so that vector must neither be resized nor go out of scope
        // while results is in use.
        const std::vector<tessaria::boards::Hexagon*> chain{&cells[0], &cells[1], &cells[2]};
        results.addChain(chain);
        // Opens a new cascade. The 12 rounds then give 12 chains and 12 x 3 = 36 cells, but 11
        // cascades: the first chain starts the run and each later one extends it.
        game.stats.resetCascade();
        game.stats.trackStabilize();
        for (int i = 0; i < 12; ++i) {
            game.stats.trackPlay();
            game.stats.trackChains(results);
        }
        win();
        ASSERT_EQ(game.windows.size(), 1u);
        const BoardSession::LevelCounts& counts = game.windows.at(0).counts;
        EXPECT_EQ(counts.plays, 12);
        EXPECT_EQ(counts.chains, 12);
        EXPECT_EQ(counts.cells, 36);
        EXPECT_EQ(counts.cascades, 11);
        EXPECT_EQ(game.active.getPlays(), MAX);
        EXPECT_EQ(game.active.getHexagons(), MAX);
        EXPECT_EQ(game.active.getCascades(), MAX);
    }
}

TEST_F(Session, MoreCombosThanEverAreKept) {
    game.rewards.combos = 4;
    win();
    EXPECT_EQ(game.active.getMaxCombosInLevel(), 4);
}

// The achievement depends on level 7-10 being completed, so polling before the level is recorded
// would miss it. It has to appear in the loot, in the window's count and as pending in the saved
// profile.
TEST_F(Session, TheWinPollsTheAchievementsAfterRecordingTheLevel) {
    game.begin(7, 10);
    win();
    EXPECT_EQ(session.getLoot().achievements, std::vector{AchievementTracker::Achievement::BOSS_7});
    EXPECT_EQ(game.windows.at(0).achievementCount, 1);
    EXPECT_EQ(game.active.getPendingAchievements(), std::vector<int>{AchievementTracker::Achievement::BOSS_7.ordinal()});
    EXPECT_EQ(game.active.getAchievementStatus(AchievementTracker::Achievement::BOSS_7), 1);
}

TEST_F(Session, EveryBonusPickThatAddsCoinsIsSaved) {
    win();
    const auto& window = game.windows.at(0);
    ASSERT_TRUE(window.save);
    // Bonus coins are added to the working profile, so save has to copy them to the active one
    // each time. The four saves are the win's own and one per pick.
    ASSERT_EQ(window.player, &game.working);
    for (int pick = 1; pick <= 3; ++pick) {
        window.player->setCoins(window.player->getCoins() + 100);
        window.save();
        EXPECT_EQ(game.active.getCoins(), 100 * pick);
    }
    EXPECT_EQ(game.saves, 4);
    EXPECT_EQ(game.savedWhere.back(), "board1-2");
}

TEST_F(Session, OkRoutesOnAndRetryRebuildsOnce) {
    win();
    game.windows.at(0).buttons.at(0)();
    EXPECT_EQ(game.windowsHidden, 1);
    EXPECT_EQ(game.visited, std::vector<std::string>{"board1-2"});
    EXPECT_EQ(game.rebuilds, 0);

    // A fresh game, because the first session has already left its level through OK. Button 0 goes
    // on, button 1 replays.
    Game g;
    BoardSession s{g, g};
    g.session = &s;
    g.begin(1, 1);
    s.showVictory();
    g.windows.at(0).buttons.at(1)();
    EXPECT_EQ(g.rebuilds, 1);
    EXPECT_TRUE(g.visited.empty());
    EXPECT_EQ(s.getState(), State::NORMAL);
    // The replay is done: a skip now goes on to the next level instead of rebuilding again.
    EXPECT_FALSE(s.isShouldRetry());
    s.showSkip();
    g.boxActions.at(0)();
    EXPECT_EQ(g.rebuilds, 1);
    EXPECT_EQ(g.visited, std::vector<std::string>{"board1-2"});
    EXPECT_EQ(g.saves, 1); // the skip saved nothing
}

// No win comes first, so there is no window to wait for; with a new profile that earns no detour,
// the call goes straight to the next level.
TEST_F(Session, AnEmptyQueueRoutesAtOnce) {
    session.nextAfterSession();
    EXPECT_EQ(game.visited, std::vector<std::string>{"board1-2"});
}

// ---- the loss

TEST_F(Session, EachLostConditionHasItsDialog) {
    struct Case {
        LostCondition condition;
        bool usablePower;
        std::string key;
        std::string buttons;
        bool banner;
        bool continues;
    };
    const std::string yesNo = "msgbox.yes|msgbox.no";
    const Case cases[] = {
        {LostCondition::STALLED, true, "session.stalled", yesNo, false, true},
        // No power to go on with: the restart alone, rather than a No that leaves a dead board.
        {LostCondition::STALLED, false, "session.stalled.noPower", "session.restart|", false, false},
        {LostCondition::FLOODED, true, "session.flooded", "", true, false},
        {LostCondition::PLAYCHAIN_EXHAUSTED_COVER, true, "session.exhausted.cover", yesNo, false, false},
        {LostCondition::PLAYCHAIN_EXHAUSTED_CLEAR, true, "session.exhausted.clear", yesNo, false, false},
        {LostCondition::PIT_MAX_TURNS_REACHED, false, "session.pit.turns", yesNo, false, false},
        {LostCondition::PLAYCHAIN_EXHAUSTED_STANDARD, true, "session.exhausted.standard", yesNo, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Game g;
        BoardSession s{g, g};
        g.session = &s;
        g.begin(2, 3);
        g.lost = c.condition;
        g.usablePower = c.usablePower;
        s.showLost();
        // The board may report the loss repeatedly; the second call must add neither a sound nor a
        // box.
        s.showLost();
        EXPECT_EQ(s.getState(), State::LOST);
        EXPECT_EQ(g.lossSounds, 1);
        if (c.banner) {
            EXPECT_EQ(g.exceptions, std::vector<std::string>{c.key + ".title"});
            g.exceptionRestart();
            EXPECT_EQ(g.rebuilds, 1);
            continue;
        }
        ASSERT_EQ(g.boxes, std::vector<std::string>{c.key + ".title|" + c.key + ".text"});
        EXPECT_EQ(g.boxButtons, c.buttons);
        if (c.buttons == yesNo) {
            ASSERT_EQ(g.boxActions.size(), 2u);
            // The refusal closes the box and leaves the session LOST. For a stalled board it also
            // lets play continue with powers and sets stalledButAllowPowers.
            g.boxActions.at(1)();
            EXPECT_EQ(g.boxesHidden, 1);
        } else {
            EXPECT_EQ(g.boxActions.size(), 1u);
        }
        EXPECT_EQ(g.continued, c.continues ? 1 : 0);
        EXPECT_EQ(s.stalledButAllowPowers, c.continues);
        EXPECT_EQ(s.getState(), State::LOST);
        // Pressed after the refusal on purpose: the rebuild has to clear both the LOST state and
        // the flag that the refusal may have set.
        g.boxActions.at(0)();
        EXPECT_EQ(g.rebuilds, 1);
        EXPECT_EQ(s.getState(), State::NORMAL);
        EXPECT_FALSE(s.stalledButAllowPowers);
    }
}

TEST_F(Session, ALostLevelCanStillBeWon) {
    session.showLost();
    game.boxActions.at(1)(); // go on with the powers
    // Play resumes as NORMAL before the win is reported. The single save afterwards is the win's,
    // so the loss saved nothing.
    session.setNormal();
    win();
    EXPECT_EQ(session.getState(), State::VICTORY);
    EXPECT_EQ(game.saves, 1);
}

// ---- confirmations

TEST_F(Session, ConfirmationsAskFirst) {
    session.confirmOnExit();
    EXPECT_EQ(game.boxes.back(), "session.confirm.exit.title|session.confirm.exit.text");
    // Refusing must neither travel nor rebuild. Each later confirmation replaces boxActions, so
    // index 0 has to be pressed before the next question is asked.
    game.boxActions.at(1)();
    EXPECT_TRUE(game.visited.empty());
    game.boxActions.at(0)();
    session.confirmOnLevelSelect();
    game.boxActions.at(0)();
    session.confirmMissions();
    game.boxActions.at(0)();
    session.confirmOnReset();
    game.boxActions.at(0)();
    EXPECT_EQ(game.visited, (std::vector<std::string>{std::string(SceneNames::WORLD_MAP),
                                                      std::string(SceneNames::WORLD_MAP),
                                                      std::string(SceneNames::MISSIONS)}));
    // Of the four accepted questions, three travel to a scene and the reset rebuilds the level
    // instead.
    EXPECT_EQ(game.rebuilds, 1);
}

TEST_F(Session, TheSkipIsNotOfferedAfterAWin) {
    win();
    const auto boxes = game.boxes.size();
    session.showSkip();
    EXPECT_EQ(game.boxes.size(), boxes);
}

// Royal mode is read from the working profile here, which is why setting it between the two calls
// changes the destination without a new begin. The pit leads to the mode selection even without
// royal mode. Its game has no session pointer, as nothing in this test rebuilds.
TEST_F(Session, TheMetaSelectionOfRoyalModeAndThePit) {
    session.gotoMetaSelection();
    game.working.setRoyal();
    session.gotoMetaSelection();
    Game pit;
    BoardSession s{pit, pit};
    pit.begin(SceneNames::PIT_CHAPTER, 1);
    s.gotoMetaSelection();
    EXPECT_EQ(game.visited, (std::vector<std::string>{std::string(SceneNames::WORLD_MAP),
                                                      std::string(SceneNames::MODE_SELECTION)}));
    EXPECT_EQ(pit.visited, std::vector<std::string>{std::string(SceneNames::MODE_SELECTION)});
}

// ---- routing

TEST_F(Session, TheSceneAfterALevel) {
    struct Case {
        int level, sublevel;
        std::string missing;
        std::string next;
    };
    const Case cases[] = {
        {1, 1, "", "board1-2"},
        {1, 10, "", "board2-1"},
        {12, 10, "", "board13-1"},
        {13, 10, "", std::string(SceneNames::ENDING)},
        {SceneNames::PIT_CHAPTER, 1, "", std::string(SceneNames::PIT_PREFIX)},
        {3, 4, "board3-5", std::string(SceneNames::MODE_SELECTION)},
        {3, 10, "board4-1", std::string(SceneNames::MODE_SELECTION)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        game.begin(c.level, c.sublevel);
        game.missingFiles = {c.missing};
        EXPECT_EQ(session.getNextScene(), c.next);
    }
}

// Follows the choice made after a level. The tavern opens with four wins and more than 500 coins;
// once open, an affordable upgrade sends the player to the village instead, or to the tavern if
// there is no village. Pending achievements come next, then the next level. The heroine at level 1
// costs 3000, so 2999 coins give the tavern. Upgrade levels at the last step or outside the known
// range offer nothing to buy, however many coins there are.
TEST_F(Session, RoutingOverTheProfile) {
    using tessaria6::scenes::FPUSystem;
    struct Case {
        std::string name;
        int coins;
        int victories;
        bool blade;           // the blade power is owned
        int bladeLevel;       // and stands at this level
        int heroineLevel;
        bool pending;
        std::set<std::string> scenes;
        std::string target;
    };
    const std::set<std::string> all{"village", "tavern", "achievements"};
    const Case cases[] = {
        {"nothing to do", 0, 0, false, 1, 1, false, all, "board1-2"},
        {"tavern: three wins are not enough", 5000, 3, false, 1, 1, false, all, "board1-2"},
        {"tavern open, heroine affordable", 3000, 4, false, 1, 1, false, all, "village"},
        {"tavern open, nothing affordable", 2999, 4, false, 1, 1, false, all, "tavern"},
        {"exactly 500 coins keep the tavern shut", 500, 4, false, 1, 1, false, all, "board1-2"},
        {"501 coins open it", 501, 4, false, 1, 1, false, all, "tavern"},
        {"an owned blade at its cost", 1000, 4, true, 1, 4, false, all, "village"},
        {"an unowned blade is not offered", 1000, 4, false, 1, 4, false, all, "tavern"},
        {"a blade at its last level", 100000, 4, true, 4, 4, false, all, "tavern"},
        {"an upgrade without the tavern: on to the gallery", 5000, 1, false, 1, 1, true, all, "achievements"},
        {"the tavern wins over the gallery", 600, 4, false, 1, 1, true, all, "tavern"},
        {"pending achievements alone", 0, 0, false, 1, 1, true, all, "achievements"},
        {"no village yet: the tavern", 5000, 4, false, 1, 1, false, {"tavern", "achievements"}, "tavern"},
        {"no detour scenes yet", 5000, 4, false, 1, 1, true, {}, "board1-2"},
        {"a level from an edited file", 1000000, 4, true, 9, 0, false, all, "tavern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        BoardSession s{g, g};
        g.session = &s;
        g.active.setCoins(c.coins);
        for (int i = 0; i < c.victories; ++i) g.active.registerVictoryAfterTavern();
        if (c.blade) g.active.setFPUAvailable(FPUSystem::FPU::BLADE);
        g.active.setPowerImprovementLevel(FPUSystem::FPU::BLADE.ordinal(), c.bladeLevel);
        g.active.setPowerImprovementLevel(5, c.heroineLevel);
        if (c.pending) g.active.setPendingAchievement(AchievementTracker::Achievement::BOSS_1);
        g.scenes = c.scenes;
        // Comes after the profile is filled in, so the working copy holds the same coins, wins and
        // upgrade levels.
        g.begin(1, 1);
        s.gotoNextScene();
        const std::string& expected = c.target;
        EXPECT_EQ(g.visited, std::vector<std::string>{expected});
        // The detour scene has to know where to continue, so the next level is handed to the scene
        // being visited while the arguments of the others stay empty.
        EXPECT_EQ(g.arguments.village.nextScene, expected == "village" ? "board1-2" : "");
        EXPECT_EQ(g.arguments.tavern.nextScene, expected == "tavern" ? "board1-2" : "");
        EXPECT_EQ(g.arguments.achievements.nextScene, expected == "achievements" ? "board1-2" : "");
        EXPECT_EQ(g.arguments.achievements.nextSceneInLevels, expected == "achievements");
    }
}

// With 5000 coins and five wins the village would be due, as in the routing table above. A replay
// must skip that choice entirely, or a stale destination would be left in the scene arguments.
TEST_F(Session, AReplayAskedForRebuildsAndSetsNoDetour) {
    game.active.setCoins(5000);
    for (int i = 0; i < 5; ++i) game.active.registerVictoryAfterTavern();
    game.begin(1, 1);
    session.nextAfterSessionWithRetry();
    EXPECT_EQ(game.rebuilds, 1);
    EXPECT_TRUE(game.visited.empty());
    EXPECT_EQ(game.arguments.village.nextScene, "");
    EXPECT_EQ(game.arguments.tavern.nextScene, "");
}

TEST_F(Session, WithoutAnActiveProfileNothingIsSavedOrDetoured) {
    game.withActive = false;
    win();
    EXPECT_EQ(game.saves, 0);
    // The level is still recorded on the working profile; what is missing is a profile to copy it
    // to and save.
    EXPECT_TRUE(game.working.isLevelCompleted(Level::_1_1));
    session.gotoNextScene();
    EXPECT_EQ(game.visited, std::vector<std::string>{"board1-2"});
}

} // namespace
