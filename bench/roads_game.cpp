// The game started as its launcher starts it (release configuration, resources beside the
// executable, the real clock), walked by a new player along the roads that lead to a board, for
// bench/roads. Each road is timed from the frame that takes the player's click to the first frame
// in which the next board takes one (on a cell, or on the OK of the tip that stands over it):
//   roads_game story    the story page's click (the chapter card, then level 1-1); then, that
//                       level won by its stored solution, the victory window's Continue (1-2);
//                       then that board's Levels and the confirmation's Yes, to the world map
//                       (the first the run shows), timed from the Yes to the map taking a click
//   roads_game interlude  level 1-1 won by a new player, its victory window's Continue to the
//                       story interlude before 1-2, and that story skipped: timed from the skip
//                       to board 1-2 taking a click
//   roads_game map      the world map's level 1-1, in a run that has shown no board before
//   roads_game village  level 1-1 won by a player who has coins enough for a power and three
//                       victories before it, and the victory window's Continue into the Power
//                       Chamber, timed to the chamber's welcome box taking a click
// One line per road: its wall-clock time, the part of it the game's own timed steps took (fades,
// the card, the board's opening: the game time of every frame in which no loading screen stood),
// the rest (loading), the time of each loading stage on the frame thread and on the loader
// thread, the loading screens shown, the process's peak memory so far, and the road's longest
// frame: the frame thread's own processor time in it (which other processes on the machine do not
// lengthen), its wall-clock time and the loading stages it spent on the frame thread, and beside
// it the longest wall-clock time of any frame of the road, and the frames of the fade-in that
// brought the road's last screen up (none: it came up at once).
//
// Frame deltas are the real time between frames, capped at 0.1 s: a frame that stalls on loading
// shows as wall-clock time beyond the timed steps instead of being swallowed by the animation
// that follows it.

#include "ProcessMemory.h"
#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/newscenes/SuperSceneLoader.h"
#include "framework/app/newscenes/SuperSceneTransition.h"
#include "game/GameSceneGraph.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/levels/LevelTrace.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/map/SceneLevelSelection6.h"
#include "game/scenes/map/WorldMap.h"
#include "game/scenes/story/SceneCidiVN.h"
#include "game/scenes/story/SceneStorySoFar.h"
#include "game/scenes/village/SceneVillage.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "platform/app/Application.h"
#include "platform/core/Files.h"
#include "platform/core/LoadStages.h"
#include "platform/scene/Stage.h"
#include "series/views/HexagonView.h"

#include <algorithm>
#include <ctime>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <utility>
#include <stdexcept>
#include <string>

using namespace tessaria6;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float MAX_DELTA = 0.1f;
constexpr std::chrono::seconds PATIENCE{120};
const std::filesystem::path SOLUTION = std::filesystem::path(TESSARIA_SOURCE_DIR) / "tests" / "fixtures" / "solutions" /
                                       "campaign" / "1-1-trace.json";

// The board of the first chapter dealt from the solution's seed, so that its clicks win it.
std::uint64_t boardSeed = 0;
struct SeededBoard final : scenes::SceneBoard {
    using SceneBoard::SceneBoard;
    void onRun() override {
        if (boardSeed != 0) game().getRandom().game.setSeed(boardSeed);
        SceneBoard::onRun();
    }
};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Walk {
public:
    // The game makes its hub in its first frame.
    Walk() : game_(std::make_unique<desktop::ReleaseConfig>()), app_(game_, windowOf(game_)) { frame(); }

    void story() {
        toMenu();
        player("Reader");
        const levels::LevelTrace levels = seededFirstBoard();
        scenes().getGraph().gotoScene(SceneNames::STORY_SO_FAR);
        auto& page = waitFor<scenes::SceneStorySoFar>(SceneNames::STORY_SO_FAR, [](auto& p) { return p.isClickAllowed(); });
        road("story", page.w("imgBg"), 1, 1);

        auto& window = winToVictoryWindow(levels);
        // A player who has seen the story between the two levels goes from board to board.
        auto& graph = dynamic_cast<GameSceneGraph&>(scenes().getGraph());
        if (const int story = graph.getNextCidi(1, 2); story > 0)
            User::of(game_.getHub().getUsers()->getActiveUser())->setCidiSeen(story);
        road("continue", window.getOK(), 1, 2);

        auto& next = running<scenes::SceneBoard>();
        putTipsAway(next);
        platform::scene::Actor* choose = onBoard(next, scenes::ui::hud::BTN_LEVEL_SELECT);
        if (!shown(choose)) throw Failure("board 1-2 shows no Levels button");
        click(*choose);
        frames(0.5f);
        platform::scene::Actor* yes = onBoard(next, scenes::MessageBoxExt::OK_NAME);
        if (!shown(yes)) throw Failure("board 1-2: Levels asked for no confirmation");
        road("levels", *yes, [this] { return mapTakesClick(); });
    }

    // A new player's 1-1 won, and its Continue to the story interlude before 1-2, which the
    // player skips as soon as its skip button shows.
    void interlude() {
        toMenu();
        player("Skipper");
        const levels::LevelTrace levels = seededFirstBoard();
        scenes().getGraph().gotoScene(SceneNames::level(1, 1));
        until([&] { return boardTakesClick(1, 1); }, "board 1-1 never came up");
        auto& window = winToVictoryWindow(levels);
        auto& graph = dynamic_cast<GameSceneGraph&>(scenes().getGraph());
        const int story = graph.getNextCidi(1, 2);
        if (story <= 0) throw Failure("no story interlude stands before 1-2");
        click(window.getOK());
        auto& interlude = waitFor<scenes::SceneCidiVN>(SceneNames::story(story), [](auto& scene) {
            return shown(&scene.template w<zoltra::widgets::SuperTextButton>("btnSkip"));
        });
        road("interlude", interlude.template w<zoltra::widgets::SuperTextButton>("btnSkip"), 1, 2);
    }

    void village() {
        toMenu();
        User& player = this->player("Villager");
        // Coins for the heroine's next step, and three victories since the tavern: the fourth,
        // 1-1's, opens the tavern's road, which goes through the Power Chamber first.
        player.setCoins(3000);
        for (int i = 0; i < 3; ++i) player.registerVictoryAfterTavern();
        const levels::LevelTrace levels = seededFirstBoard();
        scenes().getGraph().gotoScene(SceneNames::level(1, 1));
        until([&] { return boardTakesClick(1, 1); }, "board 1-1 never came up");
        auto& window = winToVictoryWindow(levels);
        road("village", window.getOK(), [this] {
            auto* chamber = dynamic_cast<scenes::SceneVillage*>(scenes().getRunningScene());
            if (!chamber || scenes().isSwitching() || runningName() != SceneNames::VILLAGE) return false;
            platform::scene::Actor* ok = chamber->getTutorial().findActor("btnTutorialOK");
            return shown(ok);
        });
    }

    void map() {
        toMenu();
        player("Wanderer");
        scenes().getGraph().gotoScene(SceneNames::WORLD_MAP);
        auto& selection = waitFor<scenes::SceneLevelSelection6>(SceneNames::WORLD_MAP, [](auto&) { return true; });
        frames(1.0f);
        auto& entry = *selection.getMap().getLevelEntries().at(0);
        if (!shown(entry.btnNonComplete)) throw Failure("world map: the first chapter is not open");
        click(*entry.btnNonComplete);
        frames(0.7f);
        auto* level = entry.sublevels.at(0)->btnNonComplete;
        if (!shown(level)) throw Failure("world map: level 1-1 has no open button");
        road("map", *level, 1, 1);
    }

    void end() {
        app_.exit();
        app_.frame(0);
    }

private:
    static platform::app::WindowConfig windowOf(desktop::JynDesktopGame& game) {
        platform::app::WindowConfig window;
        game.getConfig().configureApp(window, game);
        return window;
    }

    zoltra::app::newscenes::SceneController& scenes() const { return game_.getHub().getScenes(); }

    std::string sceneID(std::string_view name) {
        return game_.getHub().getAssets().getID(SceneNames::fileOf(name), zoltra::app::assets::AssetTypeCustom::SCENE);
    }

    std::string runningName() const {
        const auto* context = scenes().getRunningContext();
        return context ? SceneNames::nameOf(context->getAssetID()) : std::string();
    }

    bool loaderStands() const {
        const auto& stack = scenes().getStack().contexts();
        return std::find(stack.begin(), stack.end(), &scenes().getLoader().getContext()) != stack.end();
    }

    static bool shown(const platform::scene::Actor* actor) {
        for (const platform::scene::Actor* a = actor; a != nullptr; a = a->getParent())
            if (!a->isVisible()) return false;
        return actor != nullptr && actor->getStage() != nullptr;
    }

    // The frame thread's own processor time, in seconds.
    static double threadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }

    // One frame on the real clock; its delta (capped) is returned. Its processor and wall-clock
    // time, and the loading stages it spent on this thread, are kept in `last`.
    struct FrameCost {
        double cpu = 0, wall = 0;
        platform::LoadStageTotals before, after;
    };
    float frame() {
        const auto now = Clock::now();
        const float delta = first_ ? 0.0f : std::min(MAX_DELTA, std::chrono::duration<float>(now - last_).count());
        first_ = false;
        last_ = now;
        lastCost_.before = platform::loadStageTotals();
        const double cpu = threadSeconds();
        const bool going = app_.frame(delta);
        lastCost_.cpu = threadSeconds() - cpu;
        lastCost_.wall = std::chrono::duration<double>(Clock::now() - now).count();
        lastCost_.after = platform::loadStageTotals();
        if (!going) throw Failure("the game ended on its own");
        return delta;
    }

    void frames(float seconds) {
        const auto end = Clock::now() + std::chrono::duration<float>(seconds);
        while (Clock::now() < end) frame();
    }

    void until(const std::function<bool()>& done, const std::string& failure) {
        const auto deadline = Clock::now() + PATIENCE;
        while (!done()) {
            if (Clock::now() > deadline) throw Failure(failure);
            frame();
        }
    }

    template <class Scene, class Ready> Scene& waitFor(std::string_view name, Ready ready) {
        until(
            [&] {
                auto* scene = dynamic_cast<Scene*>(scenes().getRunningScene());
                return runningName() == name && !scenes().isSwitching() && scene && ready(*scene);
            },
            "the " + std::string(name) + " scene never came up");
        return running<Scene>();
    }

    template <class T> T& running() {
        auto* scene = dynamic_cast<T*>(scenes().getRunningScene());
        if (!scene) throw Failure("not the scene expected: " + runningName() + " is running");
        return *scene;
    }

    void toMenu() {
        until([&] { return runningName() == SceneNames::MAIN_MENU && !scenes().isSwitching(); }, "no main menu");
        frames(0.5f);
    }

    User& player(const std::string& name) {
        auto& users = *game_.getHub().getUsers();
        users.createPlayer(name);
        users.setActiveUser(name);
        return *User::of(users.getActiveUser());
    }

    // The first level's solution; its board is dealt from the solution's seed.
    levels::LevelTrace seededFirstBoard() {
        levels::LevelTrace levels = levels::LevelTrace::read(platform::FileHandle(SOLUTION));
        boardSeed = static_cast<std::uint64_t>(levels.seed);
        scenes().addPrototype<SeededBoard>(sceneID(SceneNames::board(1)));
        return levels;
    }

    // The running board won by the solution, and its victory window open a while.
    scenes::ui::ComponentVictoryWindow& winToVictoryWindow(const levels::LevelTrace& levels) {
        win(levels);
        auto& board = running<scenes::SceneBoard>();
        auto& window = board.getInterface()->get<scenes::ui::ComponentVictoryWindow>(
            scenes::ui::BoardUI::ComponentType::VICTORY);
        until([&] { return window.isVisible() && shown(&window.getOK()); }, "the victory window never opened");
        frames(3.0f);
        return window;
    }

    // The actor of that name on any of the board's stages, or null.
    static platform::scene::Actor* onBoard(const scenes::SceneBoard& board, std::string_view name) {
        const auto& stages = board.getStages();
        for (std::size_t i = 0; i < stages.size(); ++i)
            if (auto* actor = stages.at(i).getRoot().findActor(name)) return actor;
        return nullptr;
    }

    // The level's tip read and put away, page by page, once the board waits for a click.
    void putTipsAway(scenes::SceneBoard& board) {
        auto& tips = board.getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        for (int page = 0; page < 6 && shown(&tips.getGroup()) && shown(&tips.getOk()); ++page) {
            click(tips.getOk());
            frames(0.5f);
        }
    }

    // The world map is up and its first chapter takes a click.
    bool mapTakesClick() {
        auto* selection = dynamic_cast<scenes::SceneLevelSelection6*>(scenes().getRunningScene());
        if (!selection || scenes().isSwitching() || runningName() != SceneNames::WORLD_MAP) return false;
        const auto& entries = selection->getMap().getLevelEntries();
        return !entries.empty() && shown(entries.front()->btnNonComplete);
    }

    void clickAt(const platform::scene::Stage& stage, float x, float y) {
        const auto screen = stage.stageToScreenCoordinates({x, y});
        const int sx = static_cast<int>(std::lround(screen.x)), sy = static_cast<int>(std::lround(screen.y));
        app_.input().postCursor(sx, sy);
        app_.input().postButton(platform::app::Buttons::LEFT, true);
        app_.input().postCursor(sx, sy);
        app_.input().postButton(platform::app::Buttons::LEFT, false);
    }

    void click(const platform::scene::Actor& actor) {
        const auto centre = actor.localToStageCoordinates({actor.getWidth() / 2, actor.getHeight() / 2});
        clickAt(*actor.getStage(), centre.x, centre.y);
        frames(0.1f);
    }

    // The board of that level takes a click: on a cell, or on the OK of its tip.
    bool boardTakesClick(int chapter, int sublevel) {
        auto* board = dynamic_cast<scenes::SceneBoard*>(scenes().getRunningScene());
        const auto& where = game_.getSceneArguments().board;
        if (!board || scenes().isSwitching() || where.level != chapter || where.sublevel != sublevel) return false;
        scenes::BoardHub* hub = board->getBoardHub();
        if (!hub || !hub->hasStarted() || board->getOutcome() != scenes::SceneBoard::Outcome::PLAYING) return false;
        if (hub->isWaitingForClick()) return true;
        auto& tips = board->getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        return shown(&tips.getGroup()) && shown(&tips.getOk());
    }

    // From the click on `target` to the first frame in which the board of that level takes one.
    void road(const char* name, const platform::scene::Actor& target, int chapter, int sublevel) {
        road(name, target, [this, chapter, sublevel] { return boardTakesClick(chapter, sublevel); });
    }

    // From the click on `target` to the first frame after which `arrived` holds.
    void road(const char* name, const platform::scene::Actor& target, const std::function<bool()>& arrived) {
        const auto centre = target.localToStageCoordinates({target.getWidth() / 2, target.getHeight() / 2});
        clickAt(*target.getStage(), centre.x, centre.y);
        const platform::LoadStageTotals before = platform::loadStageTotals();
        const auto started = Clock::now();
        double timed = 0;
        int loadings = 0;
        bool loading = false;
        FrameCost longest;
        double longestWall = 0;
        const auto deadline = started + PATIENCE;
        // The first frame's delta is the time since the frame before it, before the click: the
        // road's game time is that of the frames after it, all within the road's wall time.
        bool first = true;
        // The frames of the road's last fade-in, the one that brings the next screen up.
        int fadeInFrames = 0;
        bool fading = false;
        do {
            const float played = frame();
            const float delta = std::exchange(first, false) ? 0.0f : played;
            const bool fadeIn =
                dynamic_cast<zoltra::app::newscenes::SuperSceneTransitionIn*>(scenes().getRunningScene()) != nullptr;
            if (fadeIn && !fading) fadeInFrames = 0;
            fadeInFrames += fadeIn;
            fading = fadeIn;
            if (lastCost_.cpu > longest.cpu) longest = lastCost_;
            longestWall = std::max(longestWall, lastCost_.wall);
            const bool loaderNow = loaderStands();
            if (loaderNow && !loading) ++loadings;
            if (!loaderNow) timed += delta;
            loading = loaderNow;
            if (Clock::now() > deadline)
                throw Failure(std::string(name) + ": the road never ended (" + runningName() + " running)");
        } while (!arrived());
        const double wall = std::chrono::duration<double>(Clock::now() - started).count();
        const platform::LoadStageTotals after = platform::loadStageTotals();
        const bench::ProcessMemory memory = bench::ProcessMemory::now();
        std::printf("road %s wall-ms %.0f timed-ms %.0f loading-ms %.0f loading-screens %d peak-rss-kb %ld", name,
                    wall * 1000, timed * 1000, (wall - timed) * 1000, loadings, memory.peakResidentKb);
        for (std::size_t i = 0; i < platform::LOAD_STAGES; ++i)
            std::printf(" frame-%zu %.0f loader-%zu %.0f", i, (after.frameThread[i] - before.frameThread[i]) / 1e6, i,
                        (after.otherThreads[i] - before.otherThreads[i]) / 1e6);
        std::printf(" longest-cpu-ms %.0f longest-wall-ms %.0f", longest.cpu * 1000, longest.wall * 1000);
        for (std::size_t i = 0; i < platform::LOAD_STAGES; ++i)
            std::printf(" longest-%zu %.0f", i, (longest.after.frameThread[i] - longest.before.frameThread[i]) / 1e6);
        std::printf(" worst-wall-ms %.0f fade-in-frames %d\n", longestWall * 1000, fadeInFrames);
        std::fflush(stdout);
    }

    // The level won by the solution's clicks, each once the board waits for it.
    void win(const levels::LevelTrace& trace) {
        auto& board = running<scenes::SceneBoard>();
        scenes::BoardHub& hub = *board.getBoardHub();
        auto& tips = board.getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
            until(
                [&] {
                    if (shown(&tips.getGroup()) && shown(&tips.getOk())) {
                        click(tips.getOk());
                        frames(0.3f);
                    }
                    return hub.isWaitingForClick();
                },
                "the board never waited for click " + std::to_string(i / 2));
            tessaria::boards::Hexagon* cell = hub.board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
            if (!tessaria::boards::Hexagon::isPresent(cell)) throw Failure("the solution's cell is not on the board");
            using tessaria::views::HexagonView;
            const HexagonView* view = HexagonView::of(cell);
            const auto centre =
                view->localToStageCoordinates({HexagonView::Dimensions::width / 2, HexagonView::Dimensions::height / 2});
            clickAt(*view->getStage(), centre.x, centre.y);
            frames(0.05f);
        }
        until([&] { return board.getOutcome() == scenes::SceneBoard::Outcome::WON; }, "the solution did not win 1-1");
    }

    desktop::JynDesktopGame game_;
    platform::app::Application app_;
    Clock::time_point last_;
    bool first_ = true;
    FrameCost lastCost_;
};

} // namespace

int main(int argc, char** argv) {
    const std::string road = argc > 1 ? argv[1] : "";
    if (road != "story" && road != "interlude" && road != "map" && road != "village") {
        std::fprintf(stderr, "usage: roads_game story|interlude|map|village\n");
        return 2;
    }
    try {
        Walk walk;
        if (road == "story") walk.story();
        else if (road == "interlude") walk.interlude();
        else if (road == "map") walk.map();
        else walk.village();
        walk.end();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "roads: %s\n", e.what());
        return 1;
    }
}
