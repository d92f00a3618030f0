#include "game/scenes/board/SceneBoard.h"

#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/BattleStartUp.h"
#include "game/scenes/board/SceneBoardSession.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/widgets/AssetNames.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperWidget.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/board/DecoratorSceneBoard.h"
#include <fmt/format.h>

#include <algorithm>
#include "game/scenes/board/LevelMusic.h"
#include "game/scenes/board/PuzzleGoal.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/HudBoard.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/board/BoardPowers.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"
#include "series/views/BoardViewAssets.h"
#include "series/views/PlayChainView.h"
#include "series/views/TargetView.h"
#include "series/views/ViewNames.h"


namespace tessaria6::scenes {

namespace {
const platform::Logger sceneBoardLog{"SceneBoard"};

// The widgets of one stage by name, as the views' asset readers take them.
tessaria::views::WidgetFinder finderOf(const SceneStages& stages, std::string_view stage) {
    platform::scene::Stage* found = stages.find(stage);
    return [found](std::string_view name) -> zoltra::widgets::SuperWidget* {
        if (found == nullptr) return nullptr;
        platform::scene::Actor* actor = found->getRoot().findActor(name);
        return actor != nullptr ? zoltra::widgets::SuperWidget::of(*actor) : nullptr;
    };
}
} // namespace

// The level in play as the board screen's interface reads it. Without an active profile (a level
// started from a file by a developer) the interface shows a fresh profile's values.
struct SceneBoard::Interface final : ui::HudHost {
    SceneBoard& scene;
    platform::scene::Stage& board;
    platform::scene::Stage& hud;
    User noProfile;

    Interface(SceneBoard& owner, platform::scene::Stage& boardStage, platform::scene::Stage& hudStage)
        : scene(owner), board(boardStage), hud(hudStage) {}

    platform::scene::Stage& getStage() override { return board; }
    platform::scene::Stage& getStageUI() override { return hud; }
    std::string_view getStageFile() const override { return BOARD_STAGE; }
    std::string_view getStageUIFile() const override { return HUD_STAGE; }
    bool isHeadless() const override { return false; }
    User& getPlayer() override {
        // The level's working copy once its session stands: the score grows there during play.
        if (scene.session_ && scene.session_->trackers) return scene.session_->working;
        auto* users = scene.getGameHub().getUsers();
        auto* active = users != nullptr ? dynamic_cast<User*>(users->getActiveUser()) : nullptr;
        return active != nullptr ? *active : noProfile;
    }
    int getChapter() const override { return scene.game().getSceneArguments().board.level; }
    int getSublevel() const override { return scene.game().getSceneArguments().board.sublevel; }
    // The rule the board settles by now: the level's, or the one the gravity switch chose.
    tessaria::boards::Stabilizer::Type getGravity() const override {
        using Type = tessaria::boards::Stabilizer::Type;
        if (!scene.hub_) return Type::CLASSIC;
        const tessaria::boards::Stabilizer* rule = &scene.hub_->board().getStabilizer();
        for (Type type : {Type::CLASSIC, Type::GRAVITY_DOWN, Type::GRAVITY_UP, Type::GRAVITY_GROUP_DOWN,
                          Type::GRAVITY_GROUP_UP})
            if (rule == &scene.boardContext_->getStabilizer(type)) return type;
        return scene.hub_->currentLevel().stabilizer;
    }
    int getPlays() const override { return scene.hub_ ? scene.hub_->getPlays() : 0; }
    const MessageBase& getMessages() const override { return scene.game().getMessages(); }
    bool hasMorphology() const override {
        return scene.hub_ && &scene.hub_->playChain().getMorphology() != &tessaria::boards::PlayChainMorphology::DEFAULT;
    }
    bool inSpecialClickMode() const override {
        return scene.hub_ && scene.hub_->mainVM().getSpecialClickMode() != nullptr;
    }
    void playSound(std::string_view name) override { scene.playBoardSound(name); }
    platform::Random& getRandom() override { return scene.game().getRandom().game; }
    platform::Random& getDisplayRandom() override { return scene.game().getRandom().display; }
    bool allowsCheats() const override { return scene.getGameHub().allowsCheats; }
    bool isKeyHeld(platform::app::Key key) const override { return scene.getGameHub().isKeyPressed(key); }

    tessaria::boards::Board* getBoard() override { return scene.hub_ ? &scene.hub_->board() : nullptr; }
    tessaria::boards::PlayChain* getPlayChain() override { return scene.hub_ ? &scene.hub_->playChain() : nullptr; }
    tessaria::views::BoardView* getBoardView() override { return scene.hub_ ? &scene.hub_->boardView() : nullptr; }
    void switchGravity(tessaria::boards::Stabilizer::Type type) override {
        if (scene.hub_) scene.hub_->mainVM().switchGravity(scene.boardContext_->getStabilizer(type));
    }
    bool isBanditBladeActivated() const override {
        return scene.hub_ && scene.hub_->mainVM().isBanditBladeActivated();
    }
    bool isTargetAnimating() const override { return scene.hub_ && scene.hub_->targetView().isDoingAnimation(); }
    // The level as the play-chain designer reaches it.
    tessaria::powers::PowerHost* getPowerHost() override { return scene.hub_ ? &scene.hub_->getPowers() : nullptr; }
    // The board screen pins no chain shape on the board: nothing is locked.
    bool isMorphologyLocked() const override { return false; }
    void setPlayChainTouchable(bool touchable) override {
        if (!scene.hub_) return;
        if (touchable) scene.hub_->chainView().setTouchable(platform::scene::Touchable::enabled);
        else scene.hub_->chainView().setTouchable(platform::scene::Touchable::disabled);
    }
    int getPowerUsedCount() const override { return scene.hub_ ? scene.hub_->getPowerUpUses() : 0; }
    tessaria::boards::Hexagon* getSpecialClickCombinationHexagon() override {
        if (!scene.hub_ || !scene.hub_->models().specialClickMode) return nullptr;
        return scene.hub_->models().specialClickMode->getSpecialClickCombinationHexagon(scene.hub_->board());
    }
    // The controller keeps the cell a swap starts from; the tip that follows a swap points there.
    tessaria::boards::Hexagon* getLastSwappedHexagon() override {
        if (!scene.hub_) return nullptr;
        const tessaria::boards::Hexagon& cell = scene.hub_->mainVM().getSwapHexagon();
        return cell.isNone() ? nullptr : scene.hub_->board().getHexagon(cell.getRow(), cell.getCol());
    }
    bool isCurrentLevelCompleted() const override {
        const auto& board = scene.game().getSceneArguments().board;
        auto* users = scene.getGameHub().getUsers();
        auto* active = users != nullptr ? dynamic_cast<User*>(users->getActiveUser()) : nullptr;
        const Level level = Level::get(board.level, board.sublevel);
        return active != nullptr && level != Level::NONE && active->isLevelCompleted(level);
    }
    // The tips of a fight follow the enemy column's hero arm and the arrows that struck.
    int getHeroFiringCount() const override { return scene.hub_ ? scene.hub_->getBattleStartUp().getHeroFiringCount() : 0; }
    int getEnemyArrowHitsReceived() const override {
        return scene.hub_ ? scene.hub_->getBattleStartUp().getEnemyArrowHitsReceived() : 0;
    }
    // No card is released before the cards come into the game.
    bool atLeastOneCardReleased() const override { return false; }
    bool atLeastOneDoor() const override {
        return scene.hub_ && ui::boardHasTrigger(&scene.hub_->board(), tessaria::boards::Trigger::LOCKED_DOOR);
    }
};

SceneBoard::SceneBoard(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

SceneBoard::~SceneBoard() {
    session_.reset();
    ui_.reset();
    interface_.reset();
    hub_.reset();
    panel_.reset();
}

void SceneBoard::playBoardSound(std::string_view name, float pitch) {
    if (name.empty()) return;
    getGameHub().getSoundPlayer().play(game().soundID(name), pitch);
}

std::string SceneBoard::levelName() const {
    const auto& board = game().getSceneArguments().board;
    return SceneNames::level(board.level, board.sublevel);
}

std::string SceneBoard::shownLevelName() const {
    const auto& board = game().getSceneArguments().board;
    return std::to_string(board.level) + "-" + std::to_string(board.sublevel);
}

void SceneBoard::setup() {
    auto& random = game().getRandom();
    boardContext_ = std::make_unique<tessaria::boards::BoardContext>(random.game);
    views_ = std::make_unique<tessaria::views::ViewContext>(*boardContext_, actionPools_, random.display);
    views_->setSoundPlayer([this](std::string_view name) { playBoardSound(name); });
    // The pointer the board's hover feedback and the placement preview follow (none in a
    // headless run).
    views_->setInput(getGameHub().getInput());
    const auto boardWidgets = finderOf(getStages(), BOARD_STAGE);
    tessaria::views::fillHexagonSettings(*views_, boardWidgets, BOARD_STAGE);
    tessaria::views::fillTargetSettings(*views_, boardWidgets, BOARD_STAGE);
    tessaria::views::TargetView::createPools(*views_);

    // The goal panel's frame, a nine-patch of the interface art, under the goals.
    const std::string uiAtlas = zoltra::widgets::AssetNames::atlasId(assetManager_, "ui");
    auto& atlas = assetManager_.get<platform::gfx::TextureAtlas>(uiAtlas, zoltra::app::assets::AssetTypeEngine::TEXTURE_ATLAS);
    const auto patch = atlas.createPatch("panel");
    if (!patch) throw platform::Error(uiAtlas, "the atlas has no nine-patch 'panel' for the goal panel");
    panelDrawable_ = std::make_unique<platform::ui::NinePatchDrawable>(*patch);
    panel_ = std::make_unique<platform::ui::Image>(panelDrawable_.get());
    panel_->setBounds(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT);
    // The interface's boxes line up with the goal panel's frame.
    panel_->setName(std::string(ui::hud::IMG_GOAL_REFERENCE_BAR));
}

void SceneBoard::onRun() {
    SuperSceneQyr::onRun();
    startLevel();
    DecoratorSceneBoard::apply(getStages(), game().getSceneArguments().board.level);
    startMusic();
}

void SceneBoard::startMusic() {
    const auto& board = game().getSceneArguments().board;
    const auto& scene = assetManager_.get<SceneQyr>(getSceneID(), zoltra::app::assets::AssetTypeCustom::SCENE);
    const std::string name =
        LevelMusic::toPlay(LevelMusic::background(scene.getSceneDependencies().music), board.level, board.sublevel);
    auto& player = getGameHub().getMusicPlayer();
    if (name == LevelMusic::NO_MUSIC) player.stop();
    else player.play(music(name));
}

platform::scene::Group* SceneBoard::ambientStage(int chapter) const {
    platform::scene::Stage* stage = getStages().find(fmt::format(
        fmt::runtime(AmbientDecorations::STAGE_FORMAT), DecoratorSceneBoard::decorationChapter(chapter)));
    return stage != nullptr ? &stage->getRoot() : nullptr;
}

void SceneBoard::showProblem(std::string cause) {
    // The errors name the level already; the text names it once.
    const std::string prefix = levelName() + ": ";
    if (cause.starts_with(prefix)) cause.erase(0, prefix.size());
    problem_ = cause;
    sceneBoardLog.error("{}: {}", levelName(), cause);
    if (messageBox() == nullptr) return;
    const MessageBase& messages = game().getMessages();
    std::string text;
    try {
        text = platform::CheckedFormat::of(messages.get(KEY_UNPLAYABLE_TEXT), shownLevelName(), cause);
    } catch (const platform::Error& e) {
        sceneBoardLog.error("{}", e.what());
        text = shownLevelName() + ": " + cause;
    }
    // A board with no level has nothing to play: the box leads back to the main menu.
    messageBox_->show(messages.get(KEY_UNPLAYABLE_TITLE), text, MessageBoxExt::Buttons::OK, {[this] {
                          messageBox_->hide();
                          getGameHub().getScenes().getGraph().gotoScene(SceneNames::MAIN_MENU);
                      }});
}

MessageBoxExt* SceneBoard::messageBox() {
    if (!messageBox_) {
        platform::scene::Stage* stage = getStages().find("msgbox.json");
        if (stage == nullptr) return nullptr;
        messageBox_ = std::make_unique<MessageBoxExt>(*stage, game().getMessages(), getGameHub().getGraphics() == nullptr);
    }
    return messageBox_.get();
}

void SceneBoard::startLevel() {
    const auto& board = game().getSceneArguments().board;
    problem_.clear();
    outcome_ = Outcome::PLAYING;
    // The builder's refusals name the level's file, as the reader's do, so the box names it either way.
    const std::string source = board.file.path().empty() ? levelName() : board.file.pathString();
    const levels::LevelPlace place{board.level, board.sublevel};
    try {
        // The scene graph could not read the level: nothing is built, the box says why (the
        // reader's error names the file).
        if (!board.problem.empty()) throw platform::Error("", board.problem);
        // The fixed board plays levels of several chapters; a level of another chapter than the
        // one it was built for gets a scene built afresh for its chapter.
        if (hub_ && builtChapter_ != board.level) hub_.reset();
        // The interface is built from the profile of the player who plays now.
        if (session_) session_->takeActiveProfile();
        buildHub(board.data, source, place, false);
        startInterface();
        fitGoalPanel();
        showInterfaceStage(true);
        startSession();
        outcomeBuild_ = hub_->getBuilds();
    } catch (const platform::Error& e) {
        session_.reset();
        hub_.reset();
        // With no level the interface stands empty, and out of sight, behind the box that says why;
        // it still needs the goal panel it lines its boxes up with, which a level never built did not place.
        if (platform::scene::Stage* boardStage = getStages().find(BOARD_STAGE); boardStage && !panel_->getParent())
            boardStage->getRoot().addActor(*panel_);
        panel_->setVisible(false);
        if (zoltra::widgets::SuperLabel* caption = groupSizeCaption()) caption->setVisible(false);
        if (platform::scene::Stage* boardStage = getStages().find(BOARD_STAGE))
            PuzzleGoal::show(boardStage->getRoot(), tessaria::boards::VictoryCondition::STANDARD, game().getMessages());
        try {
            startInterface();
            if (ui_) ui_->hide();
        } catch (const platform::Error& interfaceError) {
            sceneBoardLog.error("{}", interfaceError.what());
        }
        showInterfaceStage(false);
        showProblem(e.what());
    }
}

void SceneBoard::buildHub(const LevelQyr& level, std::string source, levels::LevelPlace place, bool edition) {
    if (hub_) {
        hub_->setOwned(ownedTokens());
        hub_->attach(level, std::move(source), place);
        return;
    }
    platform::scene::Stage* boardStage = getStages().find(BOARD_STAGE);
    platform::scene::Stage* hudStage = getStages().find(HUD_STAGE);
    if (boardStage == nullptr || hudStage == nullptr)
        throw platform::Error(getSceneID(), "the board scene needs the board and interface stages");
    boardStage->getRoot().addActor(*panel_);
    panel_->setVisible(true);
    auto* trail = dynamic_cast<zoltra::widgets::SuperParticles*>(boardStage->getRoot().findActor(FLIGHT_TRAIL_NAME));
    BoardHub::Parts parts{*views_, finderOf(getStages(), BOARD_STAGE), std::string(BOARD_STAGE),
                          finderOf(getStages(), HUD_STAGE), std::string(HUD_STAGE), boardStage->getRoot(),
                          hudStage->getRoot(), [this](std::string_view name) { playBoardSound(name); }, trail,
                          &getGameHub(), ambientStage(place.chapter)};
    parts.edition = edition;
    hub_ = std::make_unique<BoardHub>(std::move(parts), level, std::move(source), place, ownedTokens());
    builtChapter_ = place.chapter;
}

zoltra::widgets::SuperLabel* SceneBoard::groupSizeCaption() const {
    const platform::scene::Stage* hudStage = getStages().find(HUD_STAGE);
    return hudStage != nullptr ? hudStage->getRoot().findActor<zoltra::widgets::SuperLabel>(ui::hud::LBL_GROUP_SIZE) : nullptr;
}

void SceneBoard::showGroupSize() {
    zoltra::widgets::SuperLabel* caption = groupSizeCaption();
    if (caption == nullptr) return;
    // A level of groups of four or five looks like any other: the player reads it here, in the
    // frame's left end, where the goals leave room.
    const int length = hub_->board().getCombination().length;
    caption->setText(ui::hud::fillKeyed(ui::hud::MSG_GROUP_SIZE, game().getMessages().get(ui::hud::MSG_GROUP_SIZE), length));
    caption->setWidth(GROUP_SIZE_WIDTH);
    caption->setPosition(PANEL_X + GROUP_SIZE_INSET, PANEL_Y + (PANEL_HEIGHT - caption->getHeight()) / 2);
    caption->setVisible(true);
}

levels::Collected SceneBoard::ownedTokens() const {
    auto* users = getGameHub().getUsers();
    const User* active = users != nullptr ? User::of(users->getActiveUser()) : nullptr;
    if (active == nullptr) return {};
    return {active->getOwnedStars(), active->getOwnedKeys(), active->getOwnedDoors()};
}

BoardHub& SceneBoard::editLevel(const LevelQyr& level, std::string source, levels::LevelPlace place) {
    problem_.clear();
    outcome_ = Outcome::PLAYING;
    buildHub(level, std::move(source), place, true);
    startInterface();
    fitGoalPanel();
    showInterfaceStage(true);
    outcomeBuild_ = hub_->getBuilds();
    return *hub_;
}

float SceneBoard::goalPanelWidth(float goalsRight) {
    const float right = BOARD_LAYOUT.goalsX + goalsRight + PANEL_MARGIN;
    return std::clamp(right, PANEL_X + PANEL_MIN_WIDTH, PANEL_MAX_RIGHT) - PANEL_X;
}

void SceneBoard::fitGoalPanel() {
    if (!hub_) return;
    panel_->setWidth(goalPanelWidth(hub_->targetView().layoutRight()));
    showGroupSize();
    platform::scene::Stage* boardStage = getStages().find(BOARD_STAGE);
    zoltra::widgets::SuperLabel* puzzleLine =
        boardStage ? PuzzleGoal::show(boardStage->getRoot(), hub_->currentLevel().victoryCondition, game().getMessages())
                   : nullptr;
    const zoltra::widgets::SuperLabel* caption = groupSizeCaption();
    if (puzzleLine != nullptr && caption != nullptr && caption->isVisible()) {
        // A puzzle's line says what wins after the group size, in a frame wide enough for both.
        puzzleLine->setX(caption->getX() + caption->getWidth() + PUZZLE_LINE_GAP);
        const float right = puzzleLine->getX() + puzzleLine->getPrefWidth() + PANEL_MARGIN;
        panel_->setWidth(std::max(panel_->getWidth(), std::min(right, PANEL_MAX_RIGHT) - PANEL_X));
    }
    // The flood counters were placed against the frame before it was fitted to these goals.
    if (ui::BoardUI* hud = getInterface()) {
        using T = ui::BoardUI::ComponentType;
        for (const T type : {T::FLOOD_COUNTER, T::FLOOD_MINION_COUNTER})
            if (hud->has(type)) hud->get<ui::ComponentFloodCounterBase>(type).standClearOf(*panel_);
    }
}

void SceneBoard::showInterfaceStage(bool shown) {
    if (platform::scene::Stage* hudStage = getStages().find(HUD_STAGE)) hudStage->getRoot().setVisible(shown);
}

void SceneBoard::startInterface() {
    platform::scene::Stage* boardStage = getStages().find(BOARD_STAGE);
    platform::scene::Stage* hudStage = getStages().find(HUD_STAGE);
    if (boardStage == nullptr || hudStage == nullptr) return;
    if (!interface_) interface_ = std::make_unique<Interface>(*this, *boardStage, *hudStage);
    if (!ui_) ui_ = std::make_unique<ui::BoardUI>(*interface_);
    else if (!hub_) ui_->restart();
    // A hub that has the interface already made it anew with its build.
    if (hub_ && hub_->getBoardUI() != ui_.get()) hub_->attach(ui_.get());
}

void SceneBoard::render(float delta) {
    SuperSceneQyr::render(delta);
    if (!hub_) return;
    hub_->render(delta);
    stepSession();
    if (outcome_ == Outcome::WON && outcomeBuild_ == hub_->getBuilds()) return;
    outcomeBuild_ = hub_->getBuilds();
    // Victory is looked at first: a turn that reaches the goals wins, even when it also leaves the
    // board stalled or a power let play go on after a stored stall. A lost board is looked at
    // again on every frame: going on with the powers may still win it. The session acts once
    // per entry into either outcome.
    if (hub_->isWon()) {
        outcome_ = Outcome::WON;
        showVictory();
    } else if (hub_->isLost()) {
        outcome_ = Outcome::LOST;
        showLost();
    } else {
        outcome_ = Outcome::PLAYING;
    }
}

} // namespace tessaria6::scenes
