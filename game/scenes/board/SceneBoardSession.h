#pragma once
// The board scene's side of the level session: the level's working copy of the profile and its
// trackers, the game's profiles and scene graph, and the interface the session shows itself on.

#include "game/profile/User.h"
#include "game/campaign/AchievementTracker.h"
#include "game/profile/StatTracker.h"
#include "game/scenes/TimeTracker.h"
#include "game/scenes/board/BoardSession.h"
#include "game/scenes/board/PlayRewarder.h"
#include "game/scenes/board/PraiseDisplay.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"

#include <functional>
#include <memory>

namespace tessaria6::scenes {

namespace ui {
class ComponentMsgBox;
class ComponentVictoryWindow;
} // namespace ui

struct SceneBoard::SessionHost final : BoardSession::Host, BoardSession::Presenter {
    using ComponentType = ui::BoardUI::ComponentType;

    // The sounds of the outcome.
    static constexpr std::string_view LOSS_SOUND = "loss";
    static constexpr std::string_view WIN_SOUND = "win";
    // The track a won column battle ends on, in place of the level's music.
    static constexpr std::string_view COLUMN_WIN_MUSIC = "column-win.ogg";
    // The won level's box while the interface has no victory window: continue, or play it again.
    static constexpr std::string_view KEY_WON = "session.won";
    static constexpr std::string_view KEY_RETRY = "session.retry";

    // What one build of the level counts, from the working copy's totals.
    struct Trackers {
        PlayRewarder rewarder;
        StatTracker stats;
        TimeTracker clock;
        AchievementTracker achievements;
        Trackers(User& player, const MessageBase& messages, platform::Random& random, std::function<void()> onUpdate);
    };

    SceneBoard& scene;
    // The level's working copy of the active profile: the one profile a level writes, handed to
    // the hub (BoardHub::getPlayer) for every part of the level that counts or collects. It is
    // filled from the active profile with every build (a retry starts from there again), and only
    // a win carries it back: the session copies it into the active profile and saves, the victory
    // window's pick saving it again.
    //
    // So a level that is lost, retried, skipped or left keeps none of what its play wrote: the
    // coins, coin bags, stars, keys, spent keys and opened doors it took, its statistics, score,
    // monsters destroyed, power-up uses, lucky goldens, the powers' charges and cards spent. A
    // star or key taken in a lost try lies on the board again. What the level's start saves into
    // the active profile stays whatever follows: the visit (last level, visited levels, where to
    // go on from), the powers the story grants there, and the settling of a pending clairvoyance.
    User working;
    std::unique_ptr<Trackers> trackers;
    // The rewarder's praise over the board, on the interface of this build; none without one.
    std::unique_ptr<PraiseDisplay> praise;
    BoardSession session{*this, *this};

    explicit SessionHost(SceneBoard& owner) : scene(owner) {}

    // The level was built (again): the working copy starts from the active profile.
    void begin();
    // The working copy becomes the active profile's again. Run before a build too: the interface
    // the build makes reads its profile (progress, powers, royal times) from the working copy,
    // which still holds the last level's player, another one after a change of player.
    void takeActiveProfile();
    // The new trackers' rewarder speaks through the interface built with the level.
    void attachPraise();

    // ---- Host
    User* getPlayer() override { return &working; }
    User* getActiveUser() override;
    void saveAll() override;
    const StatTracker& getStatTracker() override { return trackers->stats; }
    TimeTracker& getTimeTracker() override { return trackers->clock; }
    AchievementTracker& getAchievementTracker() override { return trackers->achievements; }
    int getRewardedCombos() override { return trackers->rewarder.getLevelCombos(); }
    // The hero powers' charges go into the working copy.
    void storeCharges() override;
    // The builder refuses a column battle until the column battle lands.
    bool hasColumnBattle() override;
    void playVictoryMusic() override;
    void playLossSound() override;
    int getLevel() override;
    int getSublevel() override;
    BoardSession::LostCondition getLostCondition() override;
    void rebuildLevel() override;
    void continueWithPowers() override;
    bool hasUsablePower() override;
    bool levelFileExists(int level, int sublevel) override;
    bool hasScene(std::string_view name) override;
    void gotoScene(std::string_view name) override;
    SceneArguments& getSceneArguments() override;

    // ---- Presenter
    // The interface's message box; the session's dialogs stand in it.
    ui::ComponentMsgBox* messageBox() const;
    // The interface's victory window; none where the interface has no such window.
    ui::ComponentVictoryWindow* victoryWindow() const;
    // The well-done celebration, then `then`; without an interface, `then` at once.
    void showWellDone(BoardSession::Action then) override;
    void showVictoryWindow(const BoardSession::Victory& victory) override;
    void hideVictoryWindow() override;
    void showMessageBox(std::string_view titleKey, std::string_view textKey, const MessageBoxExt::Buttons& buttons,
                        std::vector<BoardSession::Action> actions) override;
    void hideMessageBox() override;
    void showException(std::string_view titleKey, std::string_view textKey, BoardSession::Action restart) override;
};

} // namespace tessaria6::scenes
