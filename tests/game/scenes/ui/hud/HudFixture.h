#pragma once
// The board screen's interface over the baked interface stage file (<build>/resources/stages/
// board-hud.json) and the baked message table, without a window, for a fake level.

#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetFixture.h"
#include "game/strings/MessageBase.h"
#include "game/strings/StringsTableQyr.h"
#include "game/profile/User.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Files.h"
#include "platform/core/json/Json.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Stage.h"
#include "series/views/BoardStage.h"
#include "series/views/ViewNames.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace hudtest {

struct FakeHost final : tessaria6::scenes::ui::HudHost {
    platform::scene::Stage& board;
    platform::scene::Stage& hud;
    tessaria6::User player;
    tessaria6::MessageBase messages;
    int chapter = 3, sublevel = 2;
    tessaria::boards::Stabilizer::Type gravity = tessaria::boards::Stabilizer::Type::CLASSIC;
    int plays = 0;
    std::vector<std::string> sounds;
    bool headless = true;
    bool morphology = false, specialClick = false;
    tessaria::powers::PowerHost* power = nullptr;

    FakeHost(platform::scene::Stage& board, platform::scene::Stage& hud) : board(board), hud(hud) {}

    platform::scene::Stage& getStage() override { return board; }
    platform::scene::Stage& getStageUI() override { return hud; }
    std::string_view getStageFile() const override { return "board.json"; }
    std::string_view getStageUIFile() const override { return "board-hud.json"; }
    bool isHeadless() const override { return headless; }
    tessaria6::User& getPlayer() override { return player; }
    int getChapter() const override { return chapter; }
    int getSublevel() const override { return sublevel; }
    tessaria::boards::Stabilizer::Type getGravity() const override { return gravity; }
    int getPlays() const override { return plays; }
    bool hasMorphology() const override { return morphology; }
    bool inSpecialClickMode() const override { return specialClick; }
    const tessaria6::MessageBase& getMessages() const override { return messages; }
    void playSound(std::string_view name) override { sounds.emplace_back(name); }
    platform::Random random{17};
    platform::Random displayRandom{29};
    bool cheats = false;
    std::vector<platform::app::Key> held;
    platform::Random& getRandom() override { return random; }
    platform::Random& getDisplayRandom() override { return displayRandom; }
    bool allowsCheats() const override { return cheats; }
    bool isKeyHeld(platform::app::Key key) const override {
        return std::find(held.begin(), held.end(), key) != held.end();
    }

    // The board in play, when a test sets one.
    tessaria::boards::Board* playBoard = nullptr;
    tessaria::boards::PlayChain* chain = nullptr;
    tessaria::views::BoardView* boardView = nullptr;
    bool bladeArmed = false, targetAnimating = false, morphologyLocked = false;
    bool chainTouchable = true;
    int powerUses = 0;
    tessaria::boards::Hexagon* combinationCell = nullptr;
    tessaria::boards::Hexagon* swappedCell = nullptr;
    bool levelCompleted = false, cardReleased = false, door = false;
    std::vector<tessaria::boards::Stabilizer::Type> switches;

    tessaria::boards::Board* getBoard() override { return playBoard; }
    tessaria::boards::PlayChain* getPlayChain() override { return chain; }
    tessaria::views::BoardView* getBoardView() override { return boardView; }
    void switchGravity(tessaria::boards::Stabilizer::Type type) override {
        gravity = type;
        switches.push_back(type);
    }
    bool isBanditBladeActivated() const override { return bladeArmed; }
    bool isTargetAnimating() const override { return targetAnimating; }
    bool isMorphologyLocked() const override { return morphologyLocked; }
    void setPlayChainTouchable(bool touchable) override { chainTouchable = touchable; }
    int getPowerUsedCount() const override { return powerUses; }
    tessaria::boards::Hexagon* getSpecialClickCombinationHexagon() override { return combinationCell; }
    tessaria::boards::Hexagon* getLastSwappedHexagon() override { return swappedCell; }
    bool isCurrentLevelCompleted() const override { return levelCompleted; }
    bool atLeastOneCardReleased() const override { return cardReleased; }
    bool atLeastOneDoor() const override { return door; }
    // A battle, when a test stands one up.
    bool battle = false;
    int fired = 0, hits = 0;
    bool hasBattle() const override { return battle; }
    int getHeroFiringCount() const override { return fired; }
    int getEnemyArrowHitsReceived() const override { return hits; }
    tessaria::powers::PowerHost* getPowerHost() override { return power; }
};

// The widgets of the baked interface stage file, on the stage's root.
// Its parents' widgets come first, as the stage loader lays them.
inline void addStageWidgets(platform::scene::Stage& stage, widgettest::World& world, const std::string& stageName) {
    const platform::FileHandle file(viewstest::BoardStage::stageFile(stageName));
    const platform::json::Value root = platform::json::parse(file.readText(), file.pathString());
    if (const platform::json::Value* parents = root.find("parents"))
        for (const auto& parent : parents->asArray()) {
            const std::string parentFile = parent.asString();
            addStageWidgets(stage, world, parentFile.substr(0, parentFile.rfind('.')));
        }
    for (const auto& [name, text] : root.find("widgets")->asObject()) {
        auto widget = zoltra::widgets::SuperWidgetBuilder::build(text.asString(), world.ctx(), {file.pathString(), name});
        // As the stage loader does, a widget without a name of its own is named by its key.
        if (widget->actor().getName().empty()) widget->actor().setName(name);
        stage.addActor(zoltra::widgets::SuperWidget::toActor(std::move(widget)));
    }
}
// The baked table of the texts stage files show by key.
inline void loadStageTexts(widgettest::World& world) {
    const platform::FileHandle strings(viewstest::BoardStage::baked() / "strings" / "stage-texts.txt");
    auto& table = world.strings("stage-texts.txt");
    std::istringstream lines(strings.readText());
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        table.put(line.substr(0, eq), line.substr(eq + 1));
    }
}
inline void addHudWidgets(platform::scene::Stage& stage, widgettest::World& world) {
    loadStageTexts(world);
    addStageWidgets(stage, world, std::string(tessaria::views::names::BOARD_HUD_STAGE));
}

// The baked message table.
inline void loadMessages(tessaria6::StringsTableQyr& texts) {
    const platform::FileHandle strings(viewstest::BoardStage::baked() / "strings" / "messages.txt");
    std::istringstream lines(strings.readText());
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        texts.put(line.substr(0, eq), line.substr(eq + 1));
    }
}

// What lies under an interface button: on the stage root, it counts every touch that is not taken
// on the way.
struct TouchesBelow final : platform::scene::InputListener {
    int& count;
    explicit TouchesBelow(int& count) : count(count) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        ++count;
        return true;
    }
};

// The interface over a display test's board scene, as the board scene builds it: the board
// stage's widgets on the scene, the interface stage with its own, the message table and a host
// over both that draws for real.
struct HudOverScene {
    std::unique_ptr<platform::scene::Stage> hud;
    tessaria6::StringsTableQyr texts;
    std::unique_ptr<FakeHost> host;

    void build(platform::scene::Stage& scene, platform::gfx::SpriteBatch& batch, widgettest::World& widgets,
               platform::scene::ActionPools& pools) {
        hud = std::make_unique<platform::scene::Stage>(std::make_unique<platform::gfx::FitViewport>(1920, 1200), batch,
                                                       pools);
        addStageWidgets(scene, widgets, std::string(tessaria::views::names::BOARD_STAGE));
        addHudWidgets(*hud, widgets);
        loadMessages(texts);
        host = std::make_unique<FakeHost>(scene, *hud);
        host->messages.init(&texts, "messages");
        host->headless = false;
    }
    void resizeBoth(platform::scene::Stage& scene, int width, int height) {
        scene.getViewport().update(width, height, true);
        hud->getViewport().update(width, height, true);
    }
    // One frame of both stages: acted, then drawn, the interface over the board.
    void frame(platform::scene::Stage& scene, platform::gfx::SpriteBatch& batch, float delta) {
        batch.backend().clear(platform::gfx::Color::BLACK);
        scene.act(delta);
        hud->act(delta);
        scene.getViewport().apply(batch);
        scene.draw();
        hud->getViewport().apply(batch);
        hud->draw();
    }
};

struct Hud {
    widgettest::World world;
    viewstest::BoardStage assets{world, true};
    platform::scene::Stage boardStage{std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch};
    platform::scene::Stage stage{std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch};
    tessaria6::StringsTableQyr texts;
    FakeHost host{boardStage, stage};

    // The goal panel of the board stage, which the flood-loss panel lies over.
    platform::scene::Actor goalPanel;

    Hud() {
        stage.getViewport().update(1920, 1200, true);
        goalPanel.setName("imgGoalPanel");
        goalPanel.setBounds(40, 975, 1240, 112);
        boardStage.getRoot().addActor(goalPanel);
        boardStage.getViewport().update(1920, 1200, true);
        addStageWidgets(boardStage, world, std::string(tessaria::views::names::BOARD_STAGE));
        addHudWidgets(stage, world);
        loadMessages(texts);
        host.messages.init(&texts, "messages");
    }

    // Runs the stage's actions for `seconds`, in frames of a tenth of a second.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) stage.act(0.1f);
    }
    // A touch in the middle of an actor, through the stage's input.
    void touch(platform::scene::Actor& actor) {
        const auto centre = actor.localToStageCoordinates({actor.getWidth() * 0.5f, actor.getHeight() * 0.5f});
        const auto screen = stage.stageToScreenCoordinates(centre);
        stage.touchDown(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
        stage.touchUp(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
    }
};

} // namespace hudtest
