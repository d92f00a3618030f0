#pragma once
// The outcome of one played level and what follows it. On a win the session records the result
// in the level's working copy of the profile (statistics, first and royal times, the completed
// level, the pit count, the achievements earned), carries the working copy into the active
// profile, saves every profile, plays the well-done banner and the victory window, and routes on.
// On a loss it offers a retry, or on a stalled board going on with the hero powers. It also owns
// the yes/no confirmations behind the interface's exit, reset, level-select, skip and missions
// buttons.
//
// The session itself needs no display: the level and the game reach it through `Host`, and
// everything it shows goes through `Presenter`. The board scene gives it both.
//
// Routing after a won level: a replay first; else the village when a power upgrade is
// affordable and the tavern would also be open; else the tavern; else the achievements gallery
// when achievements wait to be revealed; else the next level. A detour tells its scene where to
// go on through the scene arguments. A scene that the game does not have yet is passed over.

#include "game/SceneArguments.h"
#include "game/campaign/AchievementTracker.h"
#include "game/scenes/MessageBoxExt.h"
#include "platform/core/json/Record.h"
#include "series/boards/Board.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class StatTracker;
class TimeTracker;

class BoardSession {
public:
    using Action = std::function<void()>;
    using LostCondition = tessaria::boards::Board::LostCondition;

    enum class State { NORMAL, VICTORY, LOST, NONE };

    // The result of the last win.
    struct SessionLoot {
        int bonusCoins = 0;
        // Whole seconds on the level's clock at the win.
        std::int64_t currentTime = 0;
        // The level's first time after this win; -1 when none is kept (the pit).
        std::int64_t currentFirstTime = 0;
        // The royal time the level held before this win; -1 without one or outside royal mode.
        std::int64_t currentRoyalTime = 0;
        std::vector<AchievementTracker::Achievement> achievements;
        bool gotRoyal = false;
        void reset() { *this = SessionLoot(); }
    };

    // The level's own counts, for the victory window (the profile keeps lifetime totals).
    struct LevelCounts {
        int plays = 0;
        int chains = 0;
        int cells = 0;
        int cascades = 0;
        int combos = 0;
    };

    // What the victory window shows and can do.
    struct Victory {
        int level = 0;
        int sublevel = 0;
        LevelCounts counts;
        const SessionLoot* loot = nullptr;
        int achievementCount = 0;
        // Saves the profiles again: the window runs it after every bonus-slot pick that adds coins.
        Action save;
        User* player = nullptr;
        // OK, then Retry.
        std::vector<Action> buttons;
    };

    // The level in play and the game around it.
    class Host {
    public:
        // The level's working copy of the active profile; null when there is none.
        virtual User* getPlayer() = 0;
        // The active profile; null when nobody plays (a level started by a developer).
        virtual User* getActiveUser() = 0;
        // Writes every profile to the profile file.
        virtual void saveAll() = 0;
        virtual const StatTracker& getStatTracker() = 0;
        virtual TimeTracker& getTimeTracker() = 0;
        virtual AchievementTracker& getAchievementTracker() = 0;
        // The combos the level's play rewarder counted in this level.
        virtual int getRewardedCombos() = 0;
        // The hero powers' charges go into the working copy.
        virtual void storeCharges() = 0;
        virtual bool hasColumnBattle() = 0;
        // The music after a won column battle.
        virtual void playVictoryMusic() = 0;
        virtual void playLossSound() = 0;
        // The chapter and level being played (100 is the pit).
        virtual int getLevel() = 0;
        virtual int getSublevel() = 0;
        virtual LostCondition getLostCondition() = 0;
        // Builds the level again; the rebuild ends with the session's `restart`.
        virtual void rebuildLevel() = 0;
        // Runs the stalled turn controller again with plays refused, so that only the hero
        // powers act.
        virtual void continueWithPowers() = 0;
        // Some hero power can be fired on the board now (one the level offers, charged and
        // acceptable); without one, going on with the powers would leave a board nothing moves.
        virtual bool hasUsablePower() = 0;
        virtual bool levelFileExists(int level, int sublevel) = 0;
        // Whether the game has a scene of that name.
        virtual bool hasScene(std::string_view name) = 0;
        virtual void gotoScene(std::string_view name) = 0;
        virtual SceneArguments& getSceneArguments() = 0;

    protected:
        ~Host() = default;
    };

    // What the session shows on the interface. Titles and texts are message keys.
    class Presenter {
    public:
        // The well-done banner; `then` runs once it has played.
        virtual void showWellDone(Action then) = 0;
        virtual void showVictoryWindow(const Victory& victory) = 0;
        virtual void hideVictoryWindow() = 0;
        // The two actions are the box's first and second button.
        virtual void showMessageBox(std::string_view titleKey, std::string_view textKey,
                                    const MessageBoxExt::Buttons& buttons, std::vector<Action> actions) = 0;
        virtual void hideMessageBox() = 0;
        // The flooded banner with its restart button.
        virtual void showException(std::string_view titleKey, std::string_view textKey, Action restart) = 0;

    protected:
        ~Presenter() = default;
    };

    // The dialogs' message keys: each has ".title" and ".text".
    static constexpr std::string_view KEY_STALLED = "session.stalled";
    // The stalled board without a power to go on with: its box offers the restart alone.
    static constexpr std::string_view KEY_STALLED_NO_POWER = "session.stalled.noPower";
    static constexpr std::string_view KEY_RESTART = "session.restart";
    static constexpr std::string_view KEY_FLOODED = "session.flooded";
    static constexpr std::string_view KEY_EXHAUSTED_COVER = "session.exhausted.cover";
    static constexpr std::string_view KEY_EXHAUSTED_CLEAR = "session.exhausted.clear";
    static constexpr std::string_view KEY_EXHAUSTED_STANDARD = "session.exhausted.standard";
    static constexpr std::string_view KEY_PIT_TURNS = "session.pit.turns";
    static constexpr std::string_view KEY_EXIT = "session.confirm.exit";
    static constexpr std::string_view KEY_RESET = "session.confirm.reset";
    static constexpr std::string_view KEY_LEVEL_SELECT = "session.confirm.levelselect";
    static constexpr std::string_view KEY_MISSIONS = "session.confirm.missions";
    static constexpr std::string_view KEY_SKIP = "session.confirm.skip";
    static std::string titleKey(std::string_view key) { return std::string(key) + ".title"; }
    static std::string textKey(std::string_view key) { return std::string(key) + ".text"; }

    // The well-done banner's delays, in seconds: inside its animation, and before the window.
    static constexpr float WELL_DONE_DELAY = 0.5f;
    static constexpr float WELL_DONE_HOLD = 0.7f;


    // Routing names (the scene graph reads them).
    static constexpr int PIT_LEVEL = 100;

    // Both outlive the session.
    BoardSession(Host& host, Presenter& presenter);
    virtual ~BoardSession() = default;

    State getState() const { return state; }
    const SessionLoot& getLoot() const { return loot; }
    bool isShouldRetry() const { return shouldRetry; }

    // Called every frame while the board is won (and not lost), or lost.
    void showVictory();
    void showLost();

    void confirmOnExit();
    void confirmOnReset();
    void confirmOnLevelSelect();
    void confirmMissions();
    void showSkip();

    // Builds the level again.
    void resetLevel();
    // The level was built again: play starts over; a replay asked for is done.
    void restart();
    // The turn controller: a stalled board continued with powers is no longer lost, or a column
    // battle's last enemy fell.
    void setNormal() { state = State::NORMAL; }

    // ---- routing
    std::string getNextScene();
    void gotoNextScene();
    void gotoMetaSelection();
    void gotoLevelSelection();
    void gotoMissions();
    bool boardExists(int level, int sublevel);
    void nextAfterSession();
    void nextAfterSessionWithRetry();
    bool isFpuUpgradable();
    bool isTavernAvailable();
    bool isAchievementPending();

    // The player went on with hero powers on a stalled board; the turn controller clears it.
    bool stalledButAllowPowers = false;

private:
    SessionLoot updatePlayerData();
    void savePlayerData();
    void confirm(std::string_view key, Action yes);
    void victorySequence(const LevelCounts& counts);

    Host& host;
    Presenter& presenter;
    SessionLoot loot;
    State state = State::NONE;
    std::vector<Action> afterSessionRunnables;
    int currentAfterSession = 0;
    bool shouldRetry = false;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes

template <> struct platform::json::EnumTraits<tessaria6::scenes::BoardSession::State> {
    static constexpr std::string_view typeName = "tessaria6.scenes.BoardSession.State";
    static std::span<const EnumConstant<tessaria6::scenes::BoardSession::State>> constants() {
        using E = tessaria6::scenes::BoardSession::State;
        static constexpr std::array<EnumConstant<E>, 4> table{{
            {"NORMAL", E::NORMAL},
            {"VICTORY", E::VICTORY},
            {"LOST", E::LOST},
            {"NONE", E::NONE},
        }};
        return table;
    }
};

