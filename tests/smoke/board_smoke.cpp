// A level played in the board scene as a player plays it, under Xvfb through the test driver: the
// level is read from its file and switched to as the scene graph does, the stored winning clicks
// are clicked on the cells where the window shows them, chain by chain, until the board is won;
// the win is in the player's profile file with the place to go on from, and the retry button
// builds the level again; a board that fills without a group, or that has no room for its first
// chain, is lost and says so. The screen
// after 1.5 s of play, during the well-done celebration and with the victory window open is saved
// in <build dir>/screenshots/board-start.png, board-well-done.png and board-won.png, the lost
// boards in board-lost.png, board-lost-at-once.png and board-lost-once-settled.png, a capture token
// without its scale refused in board-capture-without-scale.png. The first levels' tips show once the level-start banner has played
// (board-tip-1-1.png and the others), and every sound the board plays was loaded with it. A profile
// whose counts stand at their largest value keeps them there through a win: its top bar and its
// victory window in board-top-bar-largest.png and board-won-largest.png.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/audio/SoundPlayer.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/levels/LevelTrace.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/BoardSession.h"
#include "game/scenes/board/DecoratorSceneBoard.h"
#include "game/scenes/board/PuzzleGoal.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/battle/ComponentHeroAvatarQyr6.h"
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "framework/widgets/SuperLabel.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/ui/Label.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"
#include "series/views/PlayChainViewStandardPreview.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;

namespace {

// The depth of a button's rim at its sides, which its caption may not reach.
constexpr float BUTTON_RIM = 18;
// The depth of the control panel's rim.
constexpr float PANEL_RIM = 10;

// The actor of that name on any of the scene's stages, or null.
platform::scene::Actor* onScreen(const scenes::SceneBoard& scene, std::string_view name) {
    const auto& stages = scene.getStages();
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (auto* actor = stages.at(i).getRoot().findActor(name)) return actor;
    return nullptr;
}

// The game's sound player, which also notes every sound asked for and those not loaded then.
struct HeardSounds final : zoltra::app::audio::SoundPlayer {
    explicit HeardSounds(zoltra::app::assets::IAssets& assets)
        : SoundPlayer([&assets](std::string_view id) { return loaded(assets, id); }, ""), assets(assets) {}
    static platform::audio::Sound* loaded(zoltra::app::assets::IAssets& assets, std::string_view id) {
        return assets.getIfLoaded<platform::audio::Sound>(id, zoltra::app::assets::AssetTypeEngine::SOUND);
    }
    void play(std::string_view id, float pitch) override {
        asked.emplace_back(id);
        if (loaded(assets, id) == nullptr) notLoaded.emplace_back(id);
        SoundPlayer::play(id, pitch);
    }
    bool heard(const std::string& id) const { return std::find(asked.begin(), asked.end(), id) != asked.end(); }
    zoltra::app::assets::IAssets& assets;
    std::vector<std::string> asked, notLoaded;
};

using T = scenes::ui::BoardUI::ComponentType;

// Where an actor of the interface stage draws among the root's children: the place of its
// ancestor under the root (later draws in front).
int frontIndex(const platform::scene::Actor& actor) {
    const platform::scene::Actor* top = &actor;
    while (top->getParent() != nullptr && top->getParent()->getParent() != nullptr) top = top->getParent();
    const platform::scene::Group* root = top->getParent();
    if (root == nullptr) return -1;
    const auto& children = root->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == top) return static_cast<int>(i);
    return -1;
}

struct Game : smoke::Run {
    explicit Game(bool cheats = false) : Run("board", smoke::configOf(cheats)) {}

    // The level file played as level `sublevel` of chapter `chapter`, the game's source seeded.
    scenes::SceneBoard& play(const fs::path& file, int chapter, int sublevel, std::uint64_t seed) {
        game.getRandom().game.setSeed(seed);
        return Run::play(file, chapter, sublevel);
    }
    // The interface's message box, where the session's dialogs stand.
    static const scenes::MessageBoxExt& messageBox(const scenes::SceneBoard& scene) {
        auto* hud = scene.getInterface();
        if (hud == nullptr) throw std::runtime_error("the board scene has no interface");
        return hud->get<scenes::ui::ComponentMsgBox>(scenes::ui::BoardUI::ComponentType::MESSAGE_BOX).getMessageBox();
    }
    // The sounds the game plays from now on.
    HeardSounds& listen() {
        auto player = std::make_unique<HeardSounds>(game.getHub().getAssets());
        HeardSounds& heard = *player;
        game.getHub().set(std::unique_ptr<zoltra::app::audio::ISoundPlayer>(std::move(player)));
        return heard;
    }
    void newPlayer(std::string_view name) {
        auto* users = game.getHub().getUsers();
        ASSERT_NE(users, nullptr);
        ASSERT_EQ(users->createPlayer(name), zoltra::app::users::IUserManager::ProfileError::NONE);
        users->setActiveUser(name);
    }
};

} // namespace

TEST(BoardSmoke, AStoredWinIsClickedToVictoryAndTheLevelCanBeRetried) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    g.newPlayer("Mira");
    HeardSounds& sounds = g.listen();
    const levels::LevelTrace trace = levels::LevelTrace::read(FileHandle(smoke::FIXTURES / "solutions" / "generators-trace.json"));
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "solutions" / trace.level, 1, 1, static_cast<std::uint64_t>(trace.seed));
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    EXPECT_TRUE(scene.getProblem().empty());
    // The interface stands over the level: its top bar names the level played.
    ASSERT_NE(scene.getInterface(), nullptr);
    EXPECT_TRUE(scene.getInterface()->has(scenes::ui::BoardUI::ComponentType::TOP_BAR));

    // The board comes in, then waits for the first scale.
    g.driver->step(90, smoke::FRAME);
    EXPECT_TRUE(hub->isRunning());
    g.driver->screenshot(FileHandle(smoke::SHOTS / "board-start.png"), smoke::FRAME);

    for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
        tessaria::boards::Hexagon* cell = hub->board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
        ASSERT_TRUE(tessaria::boards::Hexagon::isPresent(cell)) << "click " << i / 2;
        ASSERT_TRUE(g.clickCell(*hub, *cell)) << "the controller never waited for click " << i / 2;
        ASSERT_FALSE(hub->isLost()) << "lost after click " << i / 2;
    }
    ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::WON; }, 1200, smoke::FRAME));
    EXPECT_GE(hub->getPlays(), static_cast<int>(trace.clicks.size() / 2) / 3);
    // The board's own sounds, its effects' and its interface's reach the player by identifier,
    // and every one of them was loaded with the scene.
    for (std::string_view name : {"level-start", "place", "conquer", "deal"})
        EXPECT_TRUE(sounds.heard(g.game.soundID(name))) << name;
    EXPECT_TRUE(sounds.notLoaded.empty()) << sounds.notLoaded.front();
    scenes::BoardSession* session = scene.getSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getState(), scenes::BoardSession::State::VICTORY);
    EXPECT_EQ(session->getLoot().currentFirstTime, session->getLoot().currentTime);
    // The well-done celebration plays, then the victory window opens over the board and its
    // caskets drop into place.
    scenes::ui::BoardUI* hud = scene.getInterface();
    ASSERT_NE(hud, nullptr);
    const auto windowShown = [&] {
        return hud->has(scenes::ui::BoardUI::ComponentType::VICTORY) &&
               hud->get<scenes::ui::ComponentVictoryWindow>(scenes::ui::BoardUI::ComponentType::VICTORY).isVisible();
    };
    g.driver->step(120, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "board-well-done.png"), smoke::FRAME);
    EXPECT_TRUE(g.driver->stepUntil(windowShown, 360, smoke::FRAME));
    g.driver->step(60, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "board-won.png"), smoke::FRAME);

    // The win is saved: the level is completed, its first time kept, and the player goes on from
    // the next level (or the mode selection while its file is missing).
    const bool nextExists = fs::exists(smoke::RESOURCES / "levels" / "1-2.json");
    const platform::json::Value saved = g.data.profile("Mira");
    ASSERT_NE(saved.find("savedWhere"), nullptr) << g.data.profileText();
    EXPECT_EQ(saved.find("savedWhere")->asString(), nextExists ? "board1-2" : std::string(SceneNames::MODE_SELECTION));
    ASSERT_NE(saved.find("completedLevels"), nullptr) << g.data.profileText();
    ASSERT_EQ(saved.find("completedLevels")->asArray().size(), 1u);
    EXPECT_EQ(saved.find("completedLevels")->asArray()[0].asString(), "_1_1");
    EXPECT_NE(saved.find("firstTimes"), nullptr);
    EXPECT_NE(saved.find("victoriesAfterTavern"), nullptr);

    // The player asks for the level again from the victory window (from the box that stands
    // for it while the interface has none): the level is built afresh and nothing of the won game
    // is left.
    if (hud->has(scenes::ui::BoardUI::ComponentType::VICTORY)) {
        auto& window = hud->get<scenes::ui::ComponentVictoryWindow>(scenes::ui::BoardUI::ComponentType::VICTORY);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.getFigures().level, 1);
        // The window comes in before its buttons take clicks.
        g.driver->step(120, smoke::FRAME);
        // Each button's caption stays inside the button's rims.
        for (auto* button : {&window.getRetry(), &window.getOK()}) {
            const auto frame = smoke::layout::stageBox(*button).inset(BUTTON_RIM, 0);
            const auto caption = smoke::layout::textBox(button->getLabel());
            EXPECT_TRUE(frame.contains(caption)) << button->getLabel().getText() << " " << caption << " in " << frame;
        }
        // A first pick always pays; the caption over the caskets then says what it brought.
        const std::string pickCaption = window.getSlotCaption().getText();
        g.click(window.getSlot(1));
        // The coins won rise from the casket and fade below the caption, never over it.
        const smoke::layout::Box captionInk = smoke::layout::textBox(window.getSlotCaption());
        int risen = 0;
        for (int frame = 0; frame < 120; ++frame) {
            g.driver->step(1, smoke::FRAME);
            auto& won = window.getPickCoins();
            if (!won.isVisible() || won.getColor().a <= 0) continue;
            ++risen;
            if (frame == 59) g.driver->screenshot(FileHandle(smoke::SHOTS / "board-won-pick-rising.png"), smoke::FRAME);
            const auto ink = smoke::layout::textBox(won);
            EXPECT_FALSE(ink.intersects(captionInk)) << "frame " << frame << ": " << won.getText() << " " << ink
                                                     << " over the caption " << captionInk;
        }
        EXPECT_GT(risen, 0) << "the coins won never showed";
        EXPECT_NE(window.getSlotCaption().getText(), pickCaption);
        EXPECT_EQ(window.getSlotCaption().getText(), "The casket held 300 coins!");
        const auto frame = smoke::layout::stageBox(window.getSlotCaption());
        const auto said = smoke::layout::textBox(window.getSlotCaption());
        EXPECT_TRUE(said.left >= frame.left && said.right <= frame.right) << said << " across " << frame;
        g.driver->screenshot(FileHandle(smoke::SHOTS / "board-won-picked.png"), smoke::FRAME);
        g.click(window.getRetry());
    } else {
        const scenes::MessageBoxExt& box = g.messageBox(scene);
        ASSERT_TRUE(box.isShown());
        EXPECT_EQ(std::string(box.getTitle().getText()), "Well done!");
        g.click(box.getCancel());
    }
    EXPECT_EQ(hub->getBuilds(), 2);
    EXPECT_EQ(session->getState(), scenes::BoardSession::State::NORMAL);
    EXPECT_FALSE(session->isShouldRetry());
    EXPECT_TRUE(hub->locks().isEmpty());
    g.driver->step(2, smoke::FRAME);
    EXPECT_EQ(scene.getOutcome(), scenes::SceneBoard::Outcome::PLAYING);
    EXPECT_FALSE(hub->isWon());
    EXPECT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 600, smoke::FRAME));
    g.driver->step(60, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "board-retried.png"), smoke::FRAME);
}

// A profile whose counts stand at the largest value the file reads (2147483647) plays the stored
// win: the top bar shows the ten-digit coins and score apart from their neighbours, the victory
// window and the casket's coins leave them there, and the file keeps them there.
TEST(BoardSmoke, CountsAtTheirLargestValueStayThereThroughAWin) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    const std::string MAX = std::to_string(std::numeric_limits<int>::max());
    const std::vector<std::string> counts{"score", "coins", "accumCoins", "plays", "chains", "hexagons",
                                          "combos", "victoriesAfterTavern", "coinBags"};
    std::string fields;
    for (const std::string& count : counts) fields += ", " + count + ": " + MAX;
    fs::create_directories(g.data.profileFile().parent_path());
    FileHandle(g.data.profileFile()).writeText("[{name: Max, active: true, fullscreen: true" + fields + "}]");
    auto* users = g.game.getHub().getUsers();
    users->readAll();
    ASSERT_NE(users->getActiveUser(), nullptr);

    const levels::LevelTrace trace = levels::LevelTrace::read(FileHandle(smoke::FIXTURES / "solutions" / "generators-trace.json"));
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "solutions" / trace.level, 1, 1, static_cast<std::uint64_t>(trace.seed));
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    g.driver->step(90, smoke::FRAME);
    auto& bar = scene.getInterface()->get<scenes::ui::ComponentTopBar>(T::TOP_BAR);
    EXPECT_EQ(std::string(bar.getCoins().getText()), MAX);
    EXPECT_EQ(std::string(bar.getScore().getText()), "Score " + MAX);
    namespace hud = scenes::ui::hud;
    std::vector<smoke::layout::Item> items;
    for (auto* label : {&bar.getLevel(), &bar.getCoins(), &bar.getStars(), &bar.getKeys(), &bar.getScore(),
                        &bar.getProgressValue()})
        items.push_back({std::string(label->getName()) + " '" + std::string(label->getText()) + "'",
                         smoke::layout::textBox(*label)});
    for (std::string_view name : {std::string_view("lblProgressCaption")}) {
        auto* label = dynamic_cast<platform::ui::Label*>(onScreen(scene, name));
        ASSERT_NE(label, nullptr) << name;
        items.push_back({std::string(name), smoke::layout::textBox(*label)});
    }
    for (std::string_view name : {"imgIconCoins", "imgIconStars", "imgIconKeys"}) {
        const platform::scene::Actor* icon = onScreen(scene, name);
        ASSERT_NE(icon, nullptr) << name;
        items.push_back({std::string(name), smoke::layout::shownBox(*icon)});
    }
    // The one gravity the board has.
    for (auto* gravity : {&bar.getGravityNeutral(), &bar.getGravityUp(), &bar.getGravityDown()})
        if (gravity->isVisible()) items.push_back({std::string(gravity->getName()), smoke::layout::shownBox(*gravity)});
    items.push_back({"the exit button", smoke::layout::stageBox(bar.getExit())});
    for (const std::string& met : smoke::layout::meetings(items)) ADD_FAILURE() << met;
    const smoke::layout::Box strip = smoke::layout::stageBox(*onScreen(scene, hud::IMG_TOP_BAR));
    for (const smoke::layout::Item& item : items)
        EXPECT_TRUE(strip.contains(item.box)) << item.what << " " << item.box << " out of the bar " << strip;
    g.shot("board-top-bar-largest");

    for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
        tessaria::boards::Hexagon* cell = hub->board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
        ASSERT_TRUE(tessaria::boards::Hexagon::isPresent(cell)) << "click " << i / 2;
        ASSERT_TRUE(g.clickCell(*hub, *cell)) << "the controller never waited for click " << i / 2;
    }
    ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::WON; }, 1200, smoke::FRAME));
    scenes::ui::BoardUI* ui = scene.getInterface();
    ASSERT_TRUE(ui->has(T::VICTORY));
    auto& window = ui->get<scenes::ui::ComponentVictoryWindow>(T::VICTORY);
    ASSERT_TRUE(g.driver->stepUntil([&] { return window.isVisible(); }, 480, smoke::FRAME));
    g.driver->step(180, smoke::FRAME);
    EXPECT_THAT(std::string(window.getScore().getText()), ::testing::HasSubstr(MAX)) << window.getScore().getText();
    EXPECT_THAT(std::string(window.getCoins().getText()), ::testing::HasSubstr(MAX)) << window.getCoins().getText();
    // The level's own figures are what it added, though the totals could not grow.
    EXPECT_GT(hub->getPlays(), 0);
    EXPECT_EQ(window.getFigures().plays, hub->getPlays());
    EXPECT_EQ(std::string(window.getPlays().getText()), std::to_string(hub->getPlays()));
    EXPECT_GT(window.getFigures().cells, 0);
    EXPECT_GT(window.getFigures().combos, 0);
    // Each ten-digit figure stays in its own cell.
    for (auto* figure : {&window.getScore(), &window.getCoins()})
        EXPECT_TRUE(smoke::layout::stageBox(*figure).contains(smoke::layout::textBox(*figure)))
            << figure->getName() << " " << smoke::layout::textBox(*figure) << " out of its cell " << smoke::layout::stageBox(*figure);
    g.click(window.getSlot(1));
    g.driver->step(120, smoke::FRAME);
    EXPECT_THAT(std::string(window.getCoins().getText()), ::testing::HasSubstr(MAX)) << window.getCoins().getText();
    g.shot("board-won-largest");

    const platform::json::Value saved = g.data.profile("Max");
    for (const std::string& count : counts) {
        const platform::json::Value* value = saved.find(count);
        ASSERT_NE(value, nullptr) << count << " in " << g.data.profileText();
        EXPECT_EQ(value->asInt(), std::numeric_limits<int>::max()) << count << " in " << g.data.profileText();
    }
}

// Caged scales, as the levels that bring them show them: 5-2 (caged scales the flood lifts) and
// 9-6 (caged scales that run). Each level's tip shows first; the goal panel asks for every caged
// colour as many times as it lies caged; the stored win is clicked to victory, and on 9-6 a caged
// scale runs to a cell that held none. Saved: board-capture-<level>-tip.png, board-capture-<level>.png
// and, once a cage has run, board-capture-9-6-ran.png.
TEST(BoardSmoke, CagedScalesAreAskedForByColourAndARunawayCageRunsWhileTheWinIsPlayed) {
    using tessaria::boards::Hexagon;
    using tessaria::boards::ScaleKind;
    using tessaria::boards::Trigger;
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    g.newPlayer("Orla");
    // Chapter, level, whether its cages run.
    const std::vector<std::tuple<int, int, bool>> caged{{5, 2, false}, {9, 6, true}};
    for (const auto& [chapter, sublevel, runs] : caged) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        const levels::LevelTrace trace =
            levels::LevelTrace::read(FileHandle(smoke::FIXTURES / "solutions" / "campaign" / (name + "-trace.json")));
        scenes::SceneBoard& scene = g.play(smoke::LEVELS / (name + ".json"), chapter, sublevel, static_cast<std::uint64_t>(trace.seed));
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        // Where the cages lie at the start, and the goals they make.
        using Cage = std::tuple<int, int, ScaleKind>;
        const auto cages = [&] {
            std::vector<Cage> found;
            for (const Hexagon* cell : hub->board().getAllHexagons())
                if (cell->getTrigger() == Trigger::CAPTURE_GOAL) found.emplace_back(cell->getRow(), cell->getCol(), cell->getScaleKind());
            return found;
        };
        const std::vector<Cage> start = cages();
        ASSERT_GE(start.size(), 3u);
        std::map<ScaleKind, int> colours;
        for (const auto& cage : start) ++colours[std::get<2>(cage)];
        std::map<ScaleKind, int> asked;
        for (const auto& goal : hub->target().getGoals())
            if (goal->getKind() == tessaria::boards::Goal::Kind::CAPTURE) asked[goal->getScaleKind()] += goal->getRequiredScaleCount();
        EXPECT_EQ(asked, colours);
        // The level's tip names the cages; it holds the board until it is read.
        auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
        g.driver->step(30, smoke::FRAME);
        ASSERT_TRUE(tips.getGroup().isVisible());
        EXPECT_THAT(std::string(tips.getText().getText()), ::testing::HasSubstr("caged")) << tips.getText().getText();
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-capture-" + name + "-tip.png")), smoke::FRAME);
        // Every page is read in turn; the board plays once the last is closed.
        for (int page = 0; page < tips.getBoxCount(); ++page) {
            EXPECT_TRUE(tips.getGroup().isVisible()) << "page " << page + 1;
            EXPECT_EQ(tips.getIndex(), page);
            g.click(tips.getOk());
            g.driver->step(10, smoke::FRAME);
        }
        ASSERT_TRUE(hub->boardView().isClickAllowed());
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-capture-" + name + ".png")), smoke::FRAME);

        bool ran = false;
        for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
            Hexagon* cell = hub->board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
            ASSERT_TRUE(Hexagon::isPresent(cell)) << "click " << i / 2;
            ASSERT_TRUE(g.clickCell(*hub, *cell)) << "the controller never waited for click " << i / 2;
            ASSERT_FALSE(hub->isLost()) << "lost after click " << i / 2;
            if (!runs || ran) continue;
            // A cage on a cell where none lay at the start has run there.
            for (const auto& [row, col, kind] : cages()) {
                const bool before = std::any_of(start.begin(), start.end(), [&, row = row, col = col](const Cage& c) {
                    return std::get<0>(c) == row && std::get<1>(c) == col;
                });
                if (before) continue;
                ran = true;
                // It runs with its colour: one of the caged colours.
                EXPECT_TRUE(colours.count(kind)) << row << "," << col;
            }
            if (ran) {
                ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, smoke::FRAME));
                g.driver->step(30, smoke::FRAME);
                g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-capture-" + name + "-ran.png")), smoke::FRAME);
            }
        }
        EXPECT_EQ(ran, runs);
        ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::WON; }, 1200, smoke::FRAME));
        for (const auto& goal : hub->target().getGoals()) EXPECT_TRUE(goal->reached());
    }
}

// A board filled by the last chain without a group, and one whose first chain has no room before
// any click: both are lost. The first had its one chain, and says so.
TEST(BoardSmoke, ABoardWithNoRoomForTheChainIsLost) {
    struct Case {
        const char* level;
        std::vector<int> rows; // clicked in column 0
        const char* title;
        const char* shot;
    };
    // The last: room for a chain as the file lays the scales out, none once they have fallen.
    for (const Case& c : {Case{"stalled.json", {0, 2, 4}, "Out of chains", "board-lost.png"},
                          Case{"no-room.json", {}, "No room left", "board-lost-at-once.png"},
                          Case{"faults/generated-3-2-no-click.json", {}, "No room left", "board-lost-once-settled.png"}}) {
        SCOPED_TRACE(c.level);
        Game g;
        ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
        scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / c.level, 2, 1, 3);
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        for (int row : c.rows) ASSERT_TRUE(g.clickCell(*hub, *hub->board().getHexagon(row, 0))) << row;
        ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::LOST; }, 600, smoke::FRAME));
        EXPECT_TRUE(hub->isLost());
        EXPECT_EQ(hub->getPlays(), static_cast<int>(c.rows.size()) / 3);
        // The box says why and offers the level again.
        const scenes::MessageBoxExt& box = g.messageBox(scene);
        EXPECT_TRUE(box.isShown());
        EXPECT_EQ(std::string(box.getTitle().getText()), c.title);
        g.driver->step(30, smoke::FRAME);
        g.driver->screenshot(FileHandle(smoke::SHOTS / c.shot), smoke::FRAME);
    }
}

// Boards that once waited for a click no cell could take end with their outcome: a fixed feed
// used up on a goal level is lost, as is a board to be cleared that is clean from the start and
// has no room, and a board played by swaps that holds no scale to swap; a board to be covered
// that is covered from the start is won.
TEST(BoardSmoke, ABoardOnWhichNoCellCanTakeAClickShowsItsOutcome) {
    using Outcome = scenes::SceneBoard::Outcome;
    struct Case {
        const char* level;
        int chapter, sublevel;
        std::vector<std::pair<int, int>> clicks;
        Outcome outcome;
        const char* title; // of the loss box
        const char* shot;
    };
    for (const Case& c : {Case{"fixed-feed-1-3.json", 1, 3, {{0, 6}, {1, 5}, {0, 4}}, Outcome::LOST, "Out of chains",
                               "board-fixed-feed-used-up.png"},
                          Case{"clean-from-the-start-6-6.json", 6, 6, {}, Outcome::LOST, "No room left",
                               "board-clean-from-the-start.png"},
                          Case{"covered-from-the-start-6-1.json", 6, 1, {}, Outcome::WON, "",
                               "board-covered-from-the-start.png"},
                          Case{"swap-at-the-start-7-7.json", 7, 7, {}, Outcome::LOST, "No room left",
                               "board-swap-with-nothing-to-swap.png"}}) {
        SCOPED_TRACE(c.level);
        Game g;
        ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
        g.newPlayer("Ines");
        scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "faults" / c.level, c.chapter, c.sublevel, 3);
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
        // The level's tip is read first.
        auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        g.driver->step(30, smoke::FRAME);
        for (int page = 0; page < tips.getBoxCount() && tips.getGroup().isVisible(); ++page) {
            g.click(tips.getOk());
            g.driver->step(10, smoke::FRAME);
        }
        for (const auto& [row, col] : c.clicks)
            ASSERT_TRUE(g.clickCell(*hub, *hub->board().getHexagon(row, col))) << row << "," << col;
        ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == c.outcome; }, 600, smoke::FRAME));
        EXPECT_FALSE(hub->isWaitingForClick());
        if (c.outcome == Outcome::LOST) {
            const scenes::MessageBoxExt& box = g.messageBox(scene);
            EXPECT_TRUE(box.isShown());
            EXPECT_EQ(std::string(box.getTitle().getText()), c.title);
            g.driver->step(30, smoke::FRAME);
        } else {
            scenes::ui::BoardUI* hud = scene.getInterface();
            ASSERT_TRUE(g.driver->stepUntil(
                [&] {
                    return hud->has(scenes::ui::BoardUI::ComponentType::VICTORY) &&
                           hud->get<scenes::ui::ComponentVictoryWindow>(scenes::ui::BoardUI::ComponentType::VICTORY).isVisible();
                },
                600, smoke::FRAME));
            g.driver->step(60, smoke::FRAME);
        }
        g.driver->screenshot(FileHandle(smoke::SHOTS / c.shot), smoke::FRAME);
    }
}

// A goal given as null, and a board whose every cell is hidden: the level is refused, the box
// naming the cause (and, for the file that cannot be read, the file and the entry).
TEST(BoardSmoke, ALevelWithANullGoalOrNoVisibleCellIsRefusedInItsBox) {
    struct Case {
        const char* level;
        const char* said;
        const char* shot;
    };
    for (const Case& c : {Case{"null-goal.json", "null-goal.json: line 4, column 11: expected an object, not null (at goals[0])",
                               "board-null-goal-refused.png"},
                          Case{"no-cell-6-1.json", "every cell of the board is hidden", "board-no-cell-refused.png"}}) {
        SCOPED_TRACE(c.level);
        Game g;
        ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
        scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "faults" / c.level, 6, 1, 3);
        EXPECT_EQ(scene.getBoardHub(), nullptr);
        const scenes::MessageBoxExt* box = scene.getMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isShown());
        const std::string text(box->getText().getText());
        EXPECT_THAT(text, ::testing::HasSubstr(c.said)) << text;
        g.driver->step(30, smoke::FRAME);
        g.driver->screenshot(FileHandle(smoke::SHOTS / c.shot), smoke::FRAME);
    }
}

// A capture token with no scale under it: the level is refused, its cell named.
TEST(BoardSmoke, ACaptureTokenWithoutItsScaleIsRefusedNamingItsCell) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "faults" / "9-6-capture-without-scale.json", 9, 6, 9016);
    EXPECT_EQ(scene.getBoardHub(), nullptr);
    const scenes::MessageBoxExt* box = scene.getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr("Level 9-6 ")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("the capture token at row 8, column 2 lies on a cell without an opening scale"))
        << text;
    g.driver->step(30, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "board-capture-without-scale.png"), smoke::FRAME);
}

// The builder refuses the level after the scene has begun making its hub; the developer build has
// its hot keys too. The hub that was never made leaves nothing on the stages, so the mouse and the
// keys that follow reach no listener of it.
TEST(BoardSmoke, ALevelThatCannotBeSetUpIsShownInTheMessageBoxByName) {
    for (const bool cheats : {false, true}) {
        SCOPED_TRACE(cheats ? "with cheats" : "shipped");
        Game g(cheats);
        ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
        scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "boss.json", 3, 4, 1);
        EXPECT_EQ(scene.getBoardHub(), nullptr);
        EXPECT_THAT(scene.getProblem(), ::testing::HasSubstr("boss")) << scene.getProblem();
        const scenes::MessageBoxExt* box = scene.getMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isShown());
        const std::string text(box->getText().getText());
        EXPECT_THAT(text, ::testing::HasSubstr("Level 3-4 ")) << text;
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("board3-4"))) << text;
        EXPECT_THAT(text, ::testing::HasSubstr("boss")) << text;
        // Only a hub listens on the board stage's root.
        const platform::scene::Stage* board = scene.getStages().find(scenes::SceneBoard::BOARD_STAGE);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->getRoot().getListeners().empty()) << board->getRoot().getListeners().size();
        g.driver->moveTo(960, 767);
        g.driver->moveTo(700, 500);
        g.driver->tapKey(platform::app::Key::R);
        g.driver->step(30, smoke::FRAME);
        EXPECT_TRUE(box->isShown());
        if (!cheats) g.driver->screenshot(FileHandle(smoke::SHOTS / "board-unplayable.png"), smoke::FRAME);
    }
}

TEST(BoardSmoke, TheFirstLevelsOfEachChapterStandOverTheirChaptersBackdrop) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    for (const auto& [chapter, sublevel] : {std::pair(1, 1), {2, 9}, {3, 1}, {4, 2}, {5, 1}, {5, 8}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 5}, {11, 1}, {12, 1}, {13, 1}}) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        scenes::SceneBoard& scene =
            g.play(smoke::LEVELS / (name + ".json"), chapter, sublevel, 1);
        ASSERT_NE(scene.getBoardHub(), nullptr) << scene.getProblem();
        EXPECT_TRUE(scene.getProblem().empty());
        // The board comes in and the level's tip shows; the screen as the player first sees it.
        g.driver->step(150, smoke::FRAME);
        EXPECT_TRUE(scene.getBoardHub()->isRunning());
        // Every particle widget the chapter counts is in its decoration stage and running: a
        // missing stage or widget would only leave the air of the board empty.
        platform::scene::Stage* ambient = scene.getStages().find(scenes::DecoratorSceneBoard::stageName(chapter));
        ASSERT_NE(ambient, nullptr);
        for (int i = 1; i <= scenes::DecoratorSceneBoard::particleCount(chapter); ++i) {
            auto* particles = ambient->getRoot().findActor(scenes::DecoratorSceneBoard::particleName(i));
            ASSERT_NE(particles, nullptr) << i;
            EXPECT_TRUE(particles->isVisible()) << i;
        }
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-level-" + name + ".png")), smoke::FRAME);
    }
}

TEST(BoardSmoke, TheTipsOfTheFirstLevelsShowOnceTheLevelHasStarted) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    g.newPlayer("Tomas");
    // Chapters 5 and 8 have creatures and ambient particles, which the dimming must cover too.
    // The tips that say where something stands on the screen, and the actor they speak of.
    const std::map<std::string, std::string_view> pointedAt = {{"1-2", scenes::ui::hud::IMG_GOAL_REFERENCE_BAR}};
    // The levels whose tip has a second page, the group size coming back to three.
    const std::map<std::string, int> pages = {{"3-2", 2}, {"8-1", 2}};
    // What the tips say of their level, in the words the player reads: every goal of the level,
    // or the rule it brings as the level has it.
    const std::map<std::string, std::string_view> winsSaid = {
        {"1-1", "Conquer 12 scales to win!"},
        {"1-2", "two goals: 9 red scales, and 12 scales of any colour"},
        {"1-3", "To win, clear every mark and conquer 12 scales besides"},
        {"1-9", "the plain soldier is hurt by any group"},
        {"4-6", "A wave that pushes anything over the top ends the level: conquer your 24 scales before the counter brings the first one!"},
        {"5-3", "To win, break every marked rock and conquer 16 scales!"},
        {"5-5", "no scale can be laid where a skull sits"},
        {"6-2", "everything in the middle column of the board moves"},
        {"7-1", "To win, sink 4 skulls and conquer 20 scales!"},
        {"7-8", "a group cannot swallow one"},
        {"8-2", "To win, pick 10 flowers, clear the 4 marks and conquer 30 scales!"}};
    for (const auto& [chapter, sublevel] :
         {std::pair(1, 1), {1, 2}, {1, 3}, {1, 9}, {2, 1}, {3, 2}, {4, 6}, {5, 3}, {5, 5}, {6, 2}, {7, 1}, {7, 8}, {8, 1}, {8, 2}}) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        scenes::SceneBoard& scene =
            g.play(smoke::LEVELS / (name + ".json"), chapter, sublevel, 1);
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        scenes::ui::BoardUI* hud = scene.getInterface();
        ASSERT_NE(hud, nullptr);
        auto& tips = hud->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        // While the level-start banner plays the board waits and no tip stands over it.
        g.driver->step(60, smoke::FRAME);
        EXPECT_FALSE(hub->hasStarted());
        EXPECT_FALSE(hub->isWaitingForClick());
        EXPECT_FALSE(tips.getGroup().isVisible());
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
        g.driver->step(30, smoke::FRAME);
        EXPECT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 300, smoke::FRAME));
        const int count = pages.count(name) ? pages.at(name) : 1;
        ASSERT_EQ(tips.getBoxCount(), count);
        EXPECT_EQ(tips.getIndex(), 0);
        EXPECT_TRUE(tips.getGroup().isVisible());
        const std::string text(tips.getText().getText());
        EXPECT_GT(text.size(), 20u) << text;
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("tip."))) << text;
        if (const auto said = winsSaid.find(name); said != winsSaid.end()) {
            EXPECT_THAT(text, ::testing::HasSubstr(said->second)) << text;
        }
        // No word of a sentence is left alone on a line of its own.
        const std::vector<int> words = smoke::layout::wordsPerLine(tips.getText());
        EXPECT_GT(words.size(), 0u);
        for (std::size_t line = 0; line < words.size(); ++line)
            EXPECT_GT(words[line], 1) << "line " << line + 1 << " of \"" << text << "\" holds one word";
        // Its words name the side of the screen where the thing it speaks of stands.
        if (const auto pointed = pointedAt.find(name); pointed != pointedAt.end()) {
            const auto* actor = onScreen(scene, pointed->second);
            ASSERT_NE(actor, nullptr) << pointed->second;
            const auto at = smoke::layout::stageBox(*actor);
            const float cx = (at.left + at.right) / 2, cy = (at.bottom + at.top) / 2;
            const std::pair<std::string_view, bool> sides[] = {
                {"at the top", cy > 600}, {"at the bottom", cy < 600}, {"on the left", cx < 960}, {"on the right", cx > 960}};
            int named = 0;
            for (const auto& [words, there] : sides)
                if (text.find(words) != std::string::npos) {
                    ++named;
                    EXPECT_TRUE(there) << "the tip says \"" << words << "\" of " << pointed->second << " at " << at;
                }
            EXPECT_GT(named, 0) << text;
        }
        // The tip stands in the middle of the dimmed screen and holds the board until it is read.
        const auto& bubble = tips.getBg(*tips.getBox(0));
        const auto centre = bubble.localToStageCoordinates({bubble.getWidth() / 2, bubble.getHeight() / 2});
        EXPECT_NEAR(centre.x, 960, 1);
        EXPECT_NEAR(centre.y, 600, 1);
        EXPECT_TRUE(tips.getOverlay().isVisible());
        EXPECT_FALSE(hub->boardView().isClickAllowed());
        ASSERT_TRUE(tips.getOk().isVisible());
        // The stages draw in order: the chapter's decorations come before the interface that dims them.
        const auto& stages = scene.getStages();
        const auto drawnAt = [&](std::string_view stage) {
            const platform::scene::Stage* found = stages.find(stage);
            for (std::size_t i = 0; found != nullptr && i < stages.size(); ++i)
                if (&stages.at(i) == found) return static_cast<int>(i);
            return -1;
        };
        const int hudAt = drawnAt(scenes::SceneBoard::HUD_STAGE);
        ASSERT_GE(hudAt, 0);
        for (const std::string& decoration :
             {scenes::DecoratorSceneBoard::stageName(chapter),
              fmt::format(fmt::runtime(scenes::AmbientDecorations::STAGE_FORMAT), chapter)}) {
            if (drawnAt(decoration) >= 0) {
                EXPECT_LT(drawnAt(decoration), hudAt) << decoration;
            }
        }
        if (chapter >= 5) {
            EXPECT_GE(drawnAt(scenes::DecoratorSceneBoard::stageName(chapter)), 0);
        }
        // The tip's backdrop dims the power gauges too: it lies in front of every one shown.
        const int backdropAt = frontIndex(tips.getOverlay());
        for (T gauge : {T::FPU_BLADE, T::FPU_ZAP, T::FPU_PRESCIENCE, T::FPU_TIME_WARP, T::FPU_MYSTIC}) {
            const auto& group = hud->get<scenes::ui::ComponentFillablePowerUp>(gauge).getGroup();
            if (group.isVisible()) {
                EXPECT_LT(frontIndex(group), backdropAt) << scenes::ui::BoardUI::name(gauge);
            }
        }
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-tip-" + name + ".png")), smoke::FRAME);
        // Its button shows the next page, and takes the last away: the board plays on.
        for (int page = 1; page < count; ++page) {
            g.click(tips.getOk());
            g.driver->step(10, smoke::FRAME);
            EXPECT_TRUE(tips.getGroup().isVisible());
            EXPECT_EQ(tips.getIndex(), page);
            EXPECT_THAT(std::string(tips.getText().getText()), ::testing::HasSubstr("three")) << tips.getText().getText();
        }
        g.click(tips.getOk());
        g.driver->step(10, smoke::FRAME);
        EXPECT_FALSE(tips.getGroup().isVisible());
        EXPECT_FALSE(tips.getOverlay().isVisible());
        EXPECT_TRUE(hub->boardView().isClickAllowed());
        EXPECT_TRUE(hub->isWaitingForClick());
    }
}

// The first cover puzzle (6-1) and the first clear puzzle (6-6): the tip that brings the rule
// shows once the level has started, and behind it the board shows the whole feed as a strip of
// miniatures, one per chain still to come after the dealt one, and no goals in the panel, whose
// frame says in a line what wins, once the tip is read too. The screens with the tip and, once it
// is read, the bare board are saved in board-puzzle-tip-6-1.png, board-puzzle-6-1.png and the
// same for 6-6. A level won by its goals shows no such line.
TEST(BoardSmoke, ThePuzzleLevelsShowTheirTipTheirWholeFeedAndWhatWins) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    g.newPlayer("Ines");
    for (const auto& [chapter, sublevel, tip, chains, wins] :
         {std::tuple(6, 1, "tip.coverPuzzle", 2, scenes::PuzzleGoal::KEY_COVER),
          std::tuple(6, 6, "tip.clearPuzzle", 2, scenes::PuzzleGoal::KEY_CLEAR)}) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        scenes::SceneBoard& scene = g.play(smoke::LEVELS / (name + ".json"), chapter, sublevel, 1);
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        scenes::ui::BoardUI* hud = scene.getInterface();
        ASSERT_NE(hud, nullptr);
        auto& tips = hud->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
        g.driver->step(30, smoke::FRAME);
        ASSERT_TRUE(tips.getGroup().isVisible());
        const std::string text(tips.getText().getText());
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("tip."))) << text;
        EXPECT_GT(text.size(), 40u) << tip;
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-puzzle-tip-" + name + ".png")), smoke::FRAME);
        g.click(tips.getOk());
        g.driver->step(30, smoke::FRAME);
        EXPECT_FALSE(tips.getGroup().isVisible());
        EXPECT_TRUE(hub->isWaitingForClick());
        auto* preview = dynamic_cast<tessaria::views::PlayChainViewStandardPreview*>(&hub->chainView());
        ASSERT_NE(preview, nullptr) << "a fixed feed is shown whole";
        // The dealt chain stands on its own; the strip holds the chains after it.
        EXPECT_EQ(static_cast<int>(preview->getViewFeed().getMiniViews().size()), chains - 1);
        auto* line = dynamic_cast<zoltra::widgets::SuperLabel*>(onScreen(scene, scenes::PuzzleGoal::LABEL_NAME));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->getText(), g.game.getMessages().get(wins));
        const auto* frame = onScreen(scene, scenes::ui::hud::IMG_GOAL_REFERENCE_BAR);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(smoke::layout::stageBox(*frame).contains(smoke::layout::textBox(*line)))
            << "the line " << smoke::layout::textBox(*line) << " runs out of the frame " << smoke::layout::stageBox(*frame);
        EXPECT_GT(frontIndex(*line), frontIndex(*frame)) << "the frame hides the line";
        // The group size shares the frame and stands clear of the line.
        auto* caption = dynamic_cast<platform::ui::Label*>(onScreen(scene, scenes::ui::hud::LBL_GROUP_SIZE));
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(smoke::layout::textBox(*caption).intersects(smoke::layout::textBox(*line)))
            << "the group size " << smoke::layout::textBox(*caption) << " runs into the line " << smoke::layout::textBox(*line);
        // The line stands its gap past the width the caption is given, whatever width its words
        // happen to take in it.
        EXPECT_FLOAT_EQ(smoke::layout::stageBox(*line).left - smoke::layout::stageBox(*caption).right,
                        scenes::SceneBoard::PUZZLE_LINE_GAP)
            << "the group size's box " << smoke::layout::stageBox(*caption) << ", its words "
            << smoke::layout::textBox(*caption) << ", the line's box " << smoke::layout::stageBox(*line);
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-puzzle-" + name + ".png")), smoke::FRAME);
    }
    scenes::SceneBoard& plain = g.play(smoke::LEVELS / "6-2.json", 6, 2, 1);
    ASSERT_NE(plain.getBoardHub(), nullptr) << plain.getProblem();
    g.driver->step(10, smoke::FRAME);
    const auto* line = onScreen(plain, scenes::PuzzleGoal::LABEL_NAME);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible()) << "a level with goals says nothing in the frame";
}

// The rules the later chapters bring in, each on the level that brings it: coloured imps (7-8)
// and their flood (10-7), the bolts of lightning (6-5) and the potions (6-7) of the enemy columns.
// Each tip shows once the level has started and speaks
// of its rule; once it is read the board takes clicks. Saved: board-rule-tip-<level>.png and
// board-rule-<level>.png.
TEST(BoardSmoke, TheLaterRulesShowTheirTipsOnTheLevelsThatBringThem) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    g.newPlayer("Piran");
    for (const auto& [chapter, sublevel, words] :
         {std::tuple(7, 8, "imp"), std::tuple(10, 7, "water rises"), std::tuple(6, 5, "lightning"),
          std::tuple(6, 7, "potion")}) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        scenes::SceneBoard& scene = g.play(smoke::LEVELS / (name + ".json"), chapter, sublevel, 1);
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(T::MULTI_BOX);
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 900, smoke::FRAME));
        ASSERT_TRUE(g.driver->stepUntil([&] { return tips.getGroup().isVisible(); }, 600, smoke::FRAME));
        // The level may tell more than its rule (its group size, an enemy's attack): the pages are
        // read in turn, and one of them speaks of the rule.
        std::string pages;
        bool told = false;
        for (int page = 0; page < 4 && tips.getGroup().isVisible(); ++page) {
            g.driver->step(30, smoke::FRAME);
            const std::string text(tips.getText().getText());
            pages += "[" + text + "] ";
            if (!told && text.find(words) != std::string::npos) {
                told = true;
                g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-rule-tip-" + name + ".png")), smoke::FRAME);
            }
            g.click(tips.getOk());
            g.driver->step(20, smoke::FRAME);
        }
        EXPECT_TRUE(told) << "no tip page speaks of the rule: " << pages;
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 600, smoke::FRAME));
        g.driver->step(30, smoke::FRAME);
        EXPECT_FALSE(tips.getGroup().isVisible());
        EXPECT_TRUE(hub->boardView().isClickAllowed());
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-rule-" + name + ".png")), smoke::FRAME);
    }
}

// Against the column's boss of 1-10 the tip waits 3.5 s for the boss's opening; then it stands in
// front of the opening's plates and the hero's portrait. The tip
// as it then shows is saved in board-tip-1-10.png.
TEST(BoardSmoke, TheBossBattleTipWaitsForTheOpeningAndStandsInFrontOfIt) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    g.newPlayer("Ines");
    scenes::SceneBoard& scene = g.play(smoke::LEVELS / "1-10.json", 1, 10, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::ui::BoardUI* hud = scene.getInterface();
    ASSERT_NE(hud, nullptr);
    auto& tips = hud->get<scenes::ui::ComponentMultiBox>(T::MULTI_BOX);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
    // 3.4 s into the opening: no tip yet; it comes at 3.5 s.
    g.driver->step(204, smoke::FRAME);
    EXPECT_FALSE(tips.getGroup().isVisible());
    ASSERT_TRUE(g.driver->stepUntil([&] { return tips.getGroup().isVisible(); }, 30, smoke::FRAME)) << "no tip after 3.9 s";
    // The opening ends and the hero comes in; the tip and its button stay in front of them.
    g.driver->step(150, smoke::FRAME);
    ASSERT_TRUE(tips.getGroup().isVisible());
    ASSERT_TRUE(tips.getOk().isVisible());
    const int backdropAt = frontIndex(tips.getOverlay());
    EXPECT_LT(backdropAt, frontIndex(tips.getGroup()));
    if (hud->has(T::HERO_AVATAR_QYR6)) {
        const auto& hero = hud->get<scenes::ui::ComponentHeroAvatarQyr6>(T::HERO_AVATAR_QYR6).getGroup();
        if (hero.isVisible()) {
            EXPECT_LT(frontIndex(hero), backdropAt);
        }
    }
    for (const platform::scene::Actor* child : hud->getHost().getStageUI().getRoot().getChildren()) {
        if (!child->isVisible() || frontIndex(*child) <= backdropAt) continue;
        const bool theTip = child == &tips.getGroup() || child->isAscendantOf(tips.getGroup()) ||
                            child == &tips.getOk() || child->isAscendantOf(tips.getOk());
        EXPECT_TRUE(theTip || child->getTouchable() == platform::scene::Touchable::disabled)
            << "'" << child->getName() << "' stands in front of the tip and takes touches";
    }
    g.driver->screenshot(FileHandle(smoke::SHOTS / "board-tip-1-10.png"), smoke::FRAME);
    g.click(tips.getOk());
    g.driver->step(10, smoke::FRAME);
    EXPECT_FALSE(tips.getGroup().isVisible());
    EXPECT_TRUE(hub->boardView().isClickAllowed());
}

TEST(BoardSmoke, TheCastleHasSwallowsCrossingOverItAndABarrelBobbingInTheMoat) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    for (const auto& [chapter, sublevel, birds] : {std::tuple(8, 1, 3), {10, 5, 1}}) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        scenes::SceneBoard& scene =
            g.play(smoke::LEVELS / (name + ".json"), chapter, sublevel, 1);
        ASSERT_NE(scene.getBoardHub(), nullptr) << scene.getProblem();
        platform::scene::Stage* creatures = scene.getStages().find("board-creatures" + std::to_string(chapter) + ".json");
        ASSERT_NE(creatures, nullptr);
        // Twenty seconds on, the swallows are on their way across the top of the screen.
        g.driver->step(400, smoke::FAST);
        for (int i = 0; i < 3; ++i) {
            auto* bird = creatures->getRoot().findActor(scenes::AmbientDecorations::BIRDS[static_cast<std::size_t>(i)]);
            if (i >= birds) {
                EXPECT_EQ(bird, nullptr);
                continue;
            }
            ASSERT_NE(bird, nullptr);
            EXPECT_TRUE(bird->isVisible());
            EXPECT_TRUE(bird->hasActions());
            EXPECT_GT(bird->getX(), -300);
            EXPECT_LT(bird->getX(), 1920);
            EXPECT_GT(bird->getY(), 800) << "a swallow flies over the board, not across it";
        }
        auto* barrel = creatures->getRoot().findActor(scenes::AmbientDecorations::BARREL);
        EXPECT_EQ(barrel != nullptr, chapter == 8);
        if (barrel != nullptr) {
            EXPECT_TRUE(barrel->isVisible());
            EXPECT_TRUE(barrel->hasActions());
            EXPECT_LT(barrel->getY(), 40) << "the barrel floats at the foot of the screen";
        }
        g.driver->step(200, smoke::FAST);
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-creatures-" + name + ".png")), smoke::FRAME);
    }
}

// The butterflies perch on the meadow, never on what the player reads: the dealt chain, the goal
// panel, the control panel. Every perch of every chapter is checked against the boxes the board
// shows, with the butterfly's own size; a confirm dialog stands above them all.
// The areas of a board a perched butterfly must leave clear: the dealt chain (its scales where the
// view lays them out, not the view's own box), the board's cells, the goal panel and the control panel.
std::vector<std::pair<std::string, smoke::layout::Box>> keptClear(scenes::SceneBoard& scene) {
    using smoke::layout::Box;
    scenes::BoardHub& hub = *scene.getBoardHub();
    Box chain = smoke::layout::stageBox(hub.chainView());
    for (const auto* scale : hub.chainView().getChildren()) {
        if (!scale->isVisible()) continue;
        const Box at = smoke::layout::stageBox(*scale);
        chain = {std::min(chain.left, at.left), std::min(chain.bottom, at.bottom), std::max(chain.right, at.right),
                 std::max(chain.top, at.top)};
    }
    std::vector<std::pair<std::string, Box>> kept{{"the dealt chain", chain}, {"the board", smoke::layout::shownBox(hub.boardView())}};
    for (const std::string_view panel : {scenes::ui::hud::IMG_GOAL_REFERENCE_BAR, scenes::ui::hud::IMG_CONTROL_PANEL})
        if (const auto* actor = onScreen(scene, panel)) kept.emplace_back(std::string(panel), smoke::layout::stageBox(*actor));
    return kept;
}

// A butterfly perches for many seconds: wherever it sits it leaves the chain, the board and the
// panels in sight. Held on a chapter-13 battle board, whose chain is five long and whose column
// and hero stand beside the board, and on 1-4, whose blade gauge stands by the chain, over every
// frame of forty seconds; every perch of every chapter is checked against both boards too. The
// boards with the butterflies landed are saved as board-butterflies-13-10.png and -1-4.png.
TEST(BoardSmoke, TheButterfliesPerchClearOfTheChainThePanelsAndTheDialogs) {
    using smoke::layout::Box;
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    g.newPlayer("Ilse");
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, Box>>>> layouts;
    scenes::SceneBoard* played = nullptr;
    platform::scene::Stage* creatures = nullptr;
    float w = 0, h = 0;
    for (const auto& [chapter, sublevel] : {std::pair(13, 10), {1, 4}}) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        scenes::SceneBoard& scene = g.play(smoke::LEVELS / (name + ".json"), chapter, sublevel, 1);
        played = &scene;
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        creatures = scene.getStages().find("board-creatures" + std::to_string(chapter) + ".json");
        ASSERT_NE(creatures, nullptr);
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, smoke::FRAME));
        const auto kept = keptClear(scene);
        ASSERT_EQ(kept.size(), 4u);
        for (const auto& [what, area] : kept) ASSERT_FALSE(area.empty()) << what;
        const scenes::AmbientDecorations::Points& perches =
            chapter == 1 ? hub->getAmbientDecorations().bf_ends_1 : hub->getAmbientDecorations().bf_ends_13;
        std::set<std::string> problems;
        int perched = 0;
        g.driver->stepUntil([&] {
            for (const std::string_view butterfly : scenes::AmbientDecorations::BUTTERFLIES) {
                const auto* actor = creatures->getRoot().findActor(butterfly);
                if (actor == nullptr || !actor->isVisible()) continue;
                const bool atPerch = std::any_of(perches.begin(), perches.end(), [&](const auto& point) {
                    return std::abs(actor->getX() - point.first) < 0.5f && std::abs(actor->getY() - point.second) < 0.5f;
                });
                if (!atPerch) continue;
                ++perched;
                const Box at = smoke::layout::stageBox(*actor);
                for (const auto& [what, area] : kept)
                    if (at.intersects(area)) {
                        std::ostringstream problem;
                        problem << butterfly << " perched at " << at << " covers " << what << " " << area;
                        problems.insert(problem.str());
                    }
            }
            return false;
        }, 800, smoke::FAST);
        EXPECT_GT(perched, 0) << "no butterfly perched";
        for (const auto& problem : problems) ADD_FAILURE() << problem;
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("board-butterflies-" + name + ".png")), smoke::FRAME);
        auto* butterfly = creatures->getRoot().findActor(scenes::AmbientDecorations::BUTTERFLIES[0]);
        ASSERT_NE(butterfly, nullptr);
        w = butterfly->getWidth() * butterfly->getScaleX();
        h = butterfly->getHeight() * butterfly->getScaleY();
        layouts.emplace_back(name, kept);
    }
    ASSERT_GT(w, 0);
    scenes::SceneBoard& scene = *played;
    scenes::BoardHub* hub = scene.getBoardHub();
    platform::scene::Stage* hudStage = scene.getStages().find(scenes::SceneBoard::HUD_STAGE);
    ASSERT_NE(hudStage, nullptr);
    const scenes::AmbientDecorations& ambient = hub->getAmbientDecorations();
    const std::pair<const char*, const scenes::AmbientDecorations::Points*> perches[] = {
        {"chapter 1", &ambient.bf_ends_1}, {"chapter 5", &ambient.bf_ends_5},
        {"chapter 11", &ambient.bf_ends_11}, {"chapter 13 and the pit", &ambient.bf_ends_13}};
    for (const auto& [chapter, points] : perches)
        for (const auto& [x, y] : *points) {
            const Box at = smoke::layout::box(x, y, w, h);
            for (const auto& [board, kept] : layouts)
                for (const auto& [what, area] : kept)
                    EXPECT_FALSE(at.intersects(area)) << chapter << ": the perch " << at << " covers " << what << " " << area << " on " << board;
        }

    // The control panel's captions and its wait note stand inside its rims.
    const auto* panel = hudStage->getRoot().findActor(scenes::ui::hud::IMG_CONTROL_PANEL);
    const Box inside = smoke::layout::stageBox(*panel).inset(PANEL_RIM, PANEL_RIM);
    for (const std::string_view name : {scenes::ui::hud::LBL_RESET_CAPTION, scenes::ui::hud::LBL_SKIP_CAPTION,
                                        scenes::ui::hud::LBL_LEVEL_SELECT_CAPTION, scenes::ui::hud::LBL_SKIP_LEVEL_WAIT}) {
        auto* caption = hudStage->getRoot().findActor<platform::ui::Label>(name);
        ASSERT_NE(caption, nullptr) << name;
        if (!caption->isVisible() || caption->getText().empty()) continue;
        const Box ink = smoke::layout::textBox(*caption);
        EXPECT_TRUE(inside.contains(ink)) << name << " " << ink << " in " << inside;
    }

    // A power gauge's level badge stands whole above the foot of the screen.
    int gauges = 0;
    for (const std::string_view power : {"Zap", "Blade", "Prescience", "TimeWarp", "Mystic"}) {
        const auto* gauge = onScreen(scene, std::string(scenes::ui::hud::GROUP_FPU) + std::string(power));
        const auto* badge = onScreen(scene, std::string(scenes::ui::hud::IMG_FPU_LEVEL) + std::string(power));
        if (gauge == nullptr || badge == nullptr || !gauge->isVisible()) continue;
        ++gauges;
        EXPECT_GE(smoke::layout::stageBox(*badge).bottom, 0) << power << " " << smoke::layout::stageBox(*badge);
    }
    EXPECT_GT(gauges, 0);

    // The confirm dialog's dimming covers the butterflies: its stage draws after theirs.
    auto* levels = hudStage->getRoot().findActor(scenes::ui::hud::BTN_LEVEL_SELECT);
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 600, smoke::FRAME));
    auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
    if (tips.getGroup().isVisible()) g.click(tips.getOk());
    g.driver->step(10, smoke::FRAME);
    g.click(*levels);
    g.driver->step(30, smoke::FRAME);
    const scenes::MessageBoxExt& box = g.messageBox(scene);
    ASSERT_TRUE(box.isShown());
    const auto& stages = scene.getStages();
    const auto drawnAt = [&](const platform::scene::Stage* found) {
        for (std::size_t i = 0; found != nullptr && i < stages.size(); ++i)
            if (&stages.at(i) == found) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(drawnAt(creatures), drawnAt(box.getTitle().getStage()));
    g.driver->screenshot(FileHandle(smoke::SHOTS / "board-confirm-levels.png"), smoke::FRAME);
}
