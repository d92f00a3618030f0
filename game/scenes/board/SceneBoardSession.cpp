/*
 * Carries out, on the scene, what the level's session asks for, and feeds the session from the hub
 * and the player's profile. Play works on a copy of the active profile. Each build of a level
 * passes through `begin()`, which fills that copy, makes new trackers and connects both to the
 * hub, so the hub must be built beforehand. Later the interface's buttons call into the session,
 * and the session's requests come back through the host to the hub, the interface or the scene
 * graph. Interface components are looked up at each use, because a stage may lack them.
 */
#include "game/scenes/board/SceneBoardSession.h"

#include "game/scenes/board/PendingClairvoyance.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/ResourceLayout.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "game/battle/FPUSystem.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "platform/core/Log.h"

namespace tessaria6::scenes {

namespace {
const platform::Logger sceneSessionLog{"SceneBoard"};
} // namespace

// Members are constructed in the order they are declared, not in the order written here: the
// rewarder must stay declared before the statistics, and the statistics before the achievements,
// as each is handed to the next.
SceneBoard::SessionHost::Trackers::Trackers(User& player, const MessageBase& messages, platform::Random& random,
                                            std::function<void()> onUpdate)
    : rewarder(player, messages, random), stats(rewarder, std::move(onUpdate)), achievements(stats, player) {
    stats.initFrom(player);
}

// Without an active user the working copy keeps its earlier values and only its name is emptied.
void SceneBoard::SessionHost::takeActiveProfile() {
    User* active = getActiveUser();
    if (active) active->copyValuesTo(working);
    working.setName(active ? active->getName() : std::string());
    // Settling needs the freshly filled copy as well as the active profile, so it comes after the
    // copying. The profiles are written only when it returns true.
    if (active && settlePendingClairvoyance(working, *active)) saveAll();
}

// Needs a built hub. The order matters: the trackers are replaced first, since the hub takes the
// address of the new statistics and the praise attaches to the new rewarder.
void SceneBoard::SessionHost::begin() {
    takeActiveProfile();
    // The score the rewards add shows in the top bar as it grows.
    trackers = std::make_unique<Trackers>(working, scene.game().getMessages(), scene.game().getRandom().display, [this] {
        // The interface is tested when the update arrives, not when the callback is made.
        if (scene.ui_) scene.ui_->refreshTopBar();
    });
    scene.hub_->attachStatTracker(&trackers->stats);
    attachPraise();
    scene.hub_->attachSession(&session);
    scene.hub_->attachPlayer(&working);
    session.restart();
    // The interface's buttons ask first; its top bar shows the working copy from now on.
    if (ui::BoardUI* hud = scene.ui_.get()) {
        hud->refreshTopBar();
        // Set again at every start, because `rebuildLevel()` runs `startInterface()` before it
        // comes here.
        hud->setOnExit([this] { session.confirmOnExit(); });
        hud->setOnReset([this] { session.confirmOnReset(); });
        hud->setOnLevelSelect([this] { session.confirmOnLevelSelect(); });
        hud->setOnSkipLevel([this] { session.showSkip(); });
        hud->setOnMissions([this] { session.confirmMissions(); });
    }
}

void SceneBoard::SessionHost::attachPraise() {
    ui::BoardUI* hud = scene.ui_.get();
    if (hud == nullptr || !hud->has(ComponentType::CONGRATULATIONS)) return;
    praise = std::make_unique<PraiseDisplay>(
        hud->get<ui::ComponentCongratulations>(ComponentType::CONGRATULATIONS),
        [this](std::string_view name, float pitch) { scene.playBoardSound(name, pitch); });
    trackers->rewarder.attach(*praise);
}

// Null when there is no user store, so callers have to test the result.
User* SceneBoard::SessionHost::getActiveUser() {
    auto* users = scene.getGameHub().getUsers();
    return users != nullptr ? User::of(users->getActiveUser()) : nullptr;
}

// A missing user store counts as a failed save. Failure is only logged, and play goes on.
void SceneBoard::SessionHost::saveAll() {
    auto* users = scene.getGameHub().getUsers();
    if (users == nullptr || !users->saveAll())
        sceneSessionLog.error("the profiles could not be saved after {}", scene.levelName());
}

// A level with an enemy column fights it: its win ends on the column's music.
bool SceneBoard::SessionHost::hasColumnBattle() { return scene.hub_ && scene.hub_->getEnemyFloaterSystem() != nullptr; }

void SceneBoard::SessionHost::playVictoryMusic() {
    auto& player = scene.getGameHub().getMusicPlayer();
    player.stop();
    player.play(scene.music(COLUMN_WIN_MUSIC));
}
void SceneBoard::SessionHost::playLossSound() { scene.playBoardSound(LOSS_SOUND); }
// Level and sublevel are read from the scene arguments at each call, so they follow a change of
// the arguments at once, even before another level is built.
int SceneBoard::SessionHost::getLevel() { return scene.game().getSceneArguments().board.level; }
int SceneBoard::SessionHost::getSublevel() { return scene.game().getSceneArguments().board.sublevel; }
BoardSession::LostCondition SceneBoard::SessionHost::getLostCondition() { return scene.hub_->board().getLostCondition(); }

void SceneBoard::SessionHost::rebuildLevel() {
    hideMessageBox();
    hideVictoryWindow();
    // A star or key taken in a try that was lost is on the board again; one kept by a win is not.
    scene.hub_->setOwned(scene.ownedTokens());
    // `begin()` takes the profile again, but the hub was given the working copy's address by the
    // last `begin()`, so the copy is renewed before the restart and the interface can read it.
    takeActiveProfile();
    scene.hub_->restart();
    scene.startInterface();
    begin();
    scene.outcome_ = Outcome::PLAYING;
    // Read after the restart, so that the number belongs to the new try.
    scene.outcomeBuild_ = scene.hub_->getBuilds();
}

void SceneBoard::SessionHost::storeCharges() {
    if (scene.hub_) scene.hub_->getFPUSystem().storeCharges();
}

// Expects a hub. The game runs on and takes touches again, while plays stay disallowed.
void SceneBoard::SessionHost::continueWithPowers() {
    scene.hub_->mainVM().forceResume();
    scene.hub_->boardView().enableTouch();
    scene.hub_->mainVM().setAllowPlays(false);
}

bool SceneBoard::SessionHost::hasUsablePower() { return scene.hub_ && scene.hub_->getFPUSystem().hasUsablePower(); }

// Level 3, sublevel 7 gives the file name "3-7" plus the level extension. Only existence is
// tested, not whether the file can be read as a level.
bool SceneBoard::SessionHost::levelFileExists(int level, int sublevel) {
    using zoltra::app::assets::LEVEL_FOLDER;
    return scene.getGameHub()
        .levels
        .child(std::to_string(level) + "-" + std::to_string(sublevel) + std::string(LEVEL_FOLDER.extension))
        .exists();
}

// The name is turned into its file and then into an asset identifier; the scene counts as present
// only if a context is registered under that identifier.
bool SceneBoard::SessionHost::hasScene(std::string_view name) {
    auto& hub = scene.getGameHub();
    const std::string id = hub.getAssets().getID(SceneNames::fileOf(name), zoltra::app::assets::AssetTypeCustom::SCENE);
    return hub.getScenes().findContext(id) != nullptr;
}

void SceneBoard::SessionHost::gotoScene(std::string_view name) { scene.getGameHub().getScenes().getGraph().gotoScene(name); }
SceneArguments& SceneBoard::SessionHost::getSceneArguments() { return scene.game().getSceneArguments(); }

ui::ComponentVictoryWindow* SceneBoard::SessionHost::victoryWindow() const {
    ui::BoardUI* hud = scene.ui_.get();
    if (hud == nullptr || !hud->has(ComponentType::VICTORY)) return nullptr;
    return &hud->get<ui::ComponentVictoryWindow>(ComponentType::VICTORY);
}

// Without the component `then` runs at once, before this returns, so the flow after a win never
// stalls.
void SceneBoard::SessionHost::showWellDone(BoardSession::Action then) {
    ui::BoardUI* hud = scene.ui_.get();
    if (hud == nullptr || !hud->has(ComponentType::WELL_DONE)) {
        then();
        return;
    }
    hud->get<ui::ComponentWellDone>(ComponentType::WELL_DONE)
        .activate(std::move(then), BoardSession::WELL_DONE_DELAY, BoardSession::WELL_DONE_HOLD);
}

// `victory.loot` must be set, as it is dereferenced untested; a null `victory.player` is allowed
// and leads to the box.
void SceneBoard::SessionHost::showVictoryWindow(const BoardSession::Victory& victory) {
    const BoardSession::SessionLoot& loot = *victory.loot;
    // The top bar shows the recorded win (the journey's share) behind the window.
    if (scene.ui_) scene.ui_->refreshTopBar();
    if (ui::ComponentVictoryWindow* window = victoryWindow(); window && victory.player) {
        window->show(victory.level, victory.sublevel, victory.counts.plays, victory.counts.chains, victory.counts.cells,
                     victory.counts.cascades, victory.counts.combos, loot.currentTime, loot.currentFirstTime,
                     loot.currentRoyalTime, loot.gotRoyal, loot.bonusCoins, victory.achievementCount, victory.save,
                     *victory.player, victory.buttons);
        return;
    }
    // An interface without the window (the board editor, a level that cannot be played) gets a box.
    static constexpr MessageBoxExt::Buttons CONTINUE_OR_RETRY{MessageBoxExt::KEY_OK, KEY_RETRY, true, true};
    showMessageBox(BoardSession::titleKey(KEY_WON), BoardSession::textKey(KEY_WON), CONTINUE_OR_RETRY, victory.buttons);
}

// Either the window or the box may be showing the win, so both are hidden.
void SceneBoard::SessionHost::hideVictoryWindow() {
    if (ui::ComponentVictoryWindow* window = victoryWindow()) window->hide();
    hideMessageBox();
}

ui::ComponentMsgBox* SceneBoard::SessionHost::messageBox() const {
    ui::BoardUI* hud = scene.ui_.get();
    if (hud == nullptr || !hud->has(ComponentType::MESSAGE_BOX)) return nullptr;
    return &hud->get<ui::ComponentMsgBox>(ComponentType::MESSAGE_BOX);
}

// Without a box the call does nothing and none of the actions runs, unlike `showWellDone()`.
void SceneBoard::SessionHost::showMessageBox(std::string_view titleKey, std::string_view textKey,
                                             const MessageBoxExt::Buttons& buttons,
                                             std::vector<BoardSession::Action> actions) {
    ui::ComponentMsgBox* box = messageBox();
    if (box == nullptr) return;
    const MessageBase& messages = scene.game().getMessages();
    box->show(messages.get(titleKey), messages.get(textKey), buttons,
              std::vector<MessageBoxExt::Callback>(actions.begin(), actions.end()));
}

void SceneBoard::SessionHost::hideMessageBox() {
    if (ui::ComponentMsgBox* box = messageBox()) box->hide();
}

void SceneBoard::SessionHost::showException(std::string_view titleKey, std::string_view textKey,
                                            BoardSession::Action restart) {
    ui::BoardUI* hud = scene.ui_.get();
    if (hud == nullptr || !hud->has(ComponentType::MESSAGE_EXCEPTION)) return;
    auto& banner = hud->get<ui::ComponentException>(ComponentType::MESSAGE_EXCEPTION);
    // The restart action is handed over first, so the banner has it by the time it appears.
    banner.attach(std::move(restart));
    banner.activate(titleKey, textKey);
}

BoardSession* SceneBoard::getSession() const { return session_ ? &session_->session : nullptr; }

// The host is made once and kept for later builds; only `begin()` is repeated.
void SceneBoard::startSession() {
    if (!session_) session_ = std::make_unique<SessionHost>(*this);
    session_->begin();
}

void SceneBoard::stepSession() {
    if (!session_ || !session_->trackers) return;
    TimeTracker& clock = session_->trackers->clock;
    // The clock starts once, when the hub reports that play has begun, so time spent before that
    // is not counted.
    if (!clock.isStarted() && hub_->hasStarted()) clock.start();
    if (ui_) ui_->updateTime(clock);
}

// Does nothing without a session, as with the board editor's level.
void SceneBoard::showVictory() {
    if (session_) session_->session.showVictory();
}

void SceneBoard::showLost() {
    if (session_) session_->session.showLost();
}

} // namespace tessaria6::scenes
