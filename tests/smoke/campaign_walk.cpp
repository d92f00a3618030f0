// The whole campaign walked through the front door on one new profile, as a player walks it: the
// shipped game (release configuration, cheats off) started with an empty data folder and driven
// only by pointer moves, clicks at screen positions and keys. The walk creates a player, presses
// Play and then follows wherever the game leads: the story so far, chapter cards, stories and
// dialogues (their Skip button, or clicks), each board (its stored winning solution clicked cell
// by cell), the victory window (a casket picked), the power chamber (everything affordable
// bought), the tavern (one round), the world map, the endings.
//
// What it looks at in the game is only there to know where to click and when: the running
// scene's name, the widgets' places, whether a board waits for a click. The one thing put into
// the game is the randomness a stored solution needs: each board's random source is seeded with
// its solution's seed as the board starts, the caskets and the tavern with fixed seeds.
//
// After every level and every visit the saved profile file is read and held against the campaign
// ledger (tests/fixtures/campaign/profile-ledger.txt): stars, keys, spent keys, doors, completed
// levels, coins (the chests' from the ledger, the caskets' from the victory window's figure, the
// purchases and the tavern's pot from the chamber's and tavern's coin figures), a first time for
// each completed level, the stories seen. A difference, a solution that does not win, a door that
// stays locked, or a screen that takes no input and does not change for 20 s of game time ends the
// walk with the level, what differs and a screenshot.
//
//   campaign_walk [--chapters N|ci] [--shots FOLDER] [--tip-shots]
// plays chapters 1 to N (all by default; "ci": the first two, all of them when scripts/soak asks
// for more) and prints one line per level and visit; with --tip-shots every tip page read on a
// board is also kept in the shots folder, as LEVEL-tipN.png, to be looked at.

#include "PlayCount.h"
#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/widgets/SuperLabel.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/levels/LevelTrace.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Level.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/BoardLevelHost.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/front/SceneMainMenu.h"
#include "game/scenes/front/ScenePlayers.h"
#include "game/scenes/map/SceneAchievements.h"
#include "game/scenes/map/SceneLevelSelection6.h"
#include "game/scenes/map/WorldMap.h"
#include "game/scenes/story/SceneChapter.h"
#include "game/scenes/story/SceneCidi.h"
#include "game/scenes/story/SceneCidiVN.h"
#include "game/scenes/story/SceneEnding.h"
#include "game/scenes/story/SceneMetaSelection.h"
#include "game/scenes/story/SceneStorySoFar.h"
#include "game/scenes/tavern/SceneTavern.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "game/scenes/village/SceneVillage.h"
#include "platform/app/Keys.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/json/Json.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"
#include "series/views/PlayChainViewMorphology.h"
#if __has_include("game/levels/CampaignLedger.h")
#include "game/levels/CampaignLedger.h"
#define TESSARIA_WALK_LEDGER 1
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using Clock = std::chrono::steady_clock;

namespace {

const fs::path SOURCE = testpaths::sourceDir();
const fs::path RESOURCES = fs::path(testpaths::buildDir()) / "resources";
const fs::path TRACES = SOURCE / "tests" / "fixtures" / "solutions" / "campaign";
const fs::path LEDGER = SOURCE / "tests" / "fixtures" / "campaign" / "profile-ledger.txt";
// The campaign's chapters, ten levels each.
constexpr int CHAPTERS = 13;
constexpr float FAST = 1.0f / 20;
constexpr float FRAME = 1.0f / 60;
// A screen that neither changes nor takes input for this long is stuck.
constexpr float STUCK_SECONDS = 20;
// No one scene holds the walk longer than this, whatever it takes.
constexpr float SCENE_SECONDS = 600;
constexpr std::uint64_t CASKET_SEED = 11, TAVERN_SEED = 5;
constexpr std::chrono::seconds LOADING{90};

// A failure that ends the walk; the message names the place and what differs.
struct WalkFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The seeding hook: the board scene and the tavern as the game registers them, their random
// source seeded as they start. The shipped game has nothing of it.
std::function<std::uint64_t(int chapter, int sublevel)> boardSeed;

struct SeededBoard final : scenes::SceneBoard {
    using SceneBoard::SceneBoard;
    void onRun() override {
        const auto& where = game().getSceneArguments().board;
        if (boardSeed) game().getRandom().game.setSeed(boardSeed(where.level, where.sublevel));
        SceneBoard::onRun();
    }
};

struct SeededTavern final : scenes::SceneTavern {
    using SceneTavern::SceneTavern;
    void onInit(const std::any& argument) override {
        game().getRandom().game.setSeed(TAVERN_SEED);
        SceneTavern::onInit(argument);
    }
    void onRun() override {
        game().getRandom().game.setSeed(TAVERN_SEED);
        SceneTavern::onRun();
    }
};

std::string sceneID(desktop::JynDesktopGame& game, std::string_view name) {
    return game.getHub().getAssets().getID(SceneNames::fileOf(name), zoltra::app::assets::AssetTypeCustom::SCENE);
}

void installSeeding(desktop::JynDesktopGame& game) {
    auto& scenes = game.getHub().getScenes();
    for (int chapter = 1; chapter <= SceneNames::BOARD_CHAPTERS; ++chapter)
        scenes.addPrototype<SeededBoard>(sceneID(game, SceneNames::board(chapter)));
    scenes.addPrototype<SeededBoard>(sceneID(game, SceneNames::BOARD));
    scenes.addPrototype<SeededBoard>(sceneID(game, SceneNames::board(SceneNames::PIT_CHAPTER)));
    scenes.addPrototype<SeededTavern>(sceneID(game, SceneNames::TAVERN));
}

std::string levelName(int chapter, int sublevel) { return std::to_string(chapter) + "-" + std::to_string(sublevel); }

int shownNumber(const zoltra::widgets::SuperLabel& label) {
    std::string digits(label.getText());
    digits.erase(std::remove_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }), digits.end());
    return digits.empty() ? -1 : std::stoi(digits);
}

// The saved profile file, read back as the next start of the game would read it.
struct Saved {
    platform::json::Value profile;
    std::vector<std::string> names(std::string_view field) const {
        std::vector<std::string> out;
        if (const platform::json::Value* list = profile.find(field))
            for (const auto& entry : list->asArray()) out.push_back(entry.isString() ? entry.asString() : std::to_string(entry.asInt()));
        std::sort(out.begin(), out.end());
        return out;
    }
    int count(std::string_view field) const {
        const platform::json::Value* value = profile.find(field);
        return value != nullptr ? value->asInt() : 0;
    }
    // The time stored for that level in a table of chapters of levels; -1 for none.
    long long time(std::string_view table, int chapter, int sublevel) const {
        const platform::json::Value* chapters = profile.find(table);
        if (chapters == nullptr || !chapters->isArray() || chapters->asArray().size() < static_cast<std::size_t>(chapter)) return -1;
        const platform::json::Value& levels = chapters->asArray()[static_cast<std::size_t>(chapter - 1)];
        if (!levels.isArray() || levels.asArray().size() < static_cast<std::size_t>(sublevel)) return -1;
        const platform::json::Value& record = levels.asArray()[static_cast<std::size_t>(sublevel - 1)];
        // The file leaves out a value of 0 (a level won within a second of the clock, as at the
        // walk's speed); the empty record is the one with the owner "none".
        if (!record.isObject()) return -1;
        const platform::json::Value* owner = record.find("owner");
        if (owner == nullptr || !owner->isString() || owner->asString() == "none") return -1;
        const platform::json::Value* value = record.find("value");
        return value != nullptr && value->isNumber() ? value->asInt64() : 0;
    }
    int listSize(std::string_view field) const {
        const platform::json::Value* value = profile.find(field);
        if (value == nullptr) return 0;
        if (value->isArray()) return static_cast<int>(value->asArray().size());
        if (value->isObject()) return static_cast<int>(value->asObject().size());
        return 0;
    }
};

struct Walk {
    std::string player = "Walker";
    fs::path data;
    fs::path shots;
    bool tipShots = false;
    int lastChapter = CHAPTERS;
    desktop::JynDesktopGame* game = nullptr;
    std::unique_ptr<platform::app::TestDriver> driver;

    // What the walk has seen so far, for the comparison.
    int caskets = 0;           // coins the caskets paid, by the victory window's figure
    int spentOrWon = 0;        // coins the chamber took and the tavern paid or took, by their figures
    std::vector<std::string> completed;
    std::vector<std::pair<int, int>> completedPlaces;
    std::set<int> storiesSeen;
    std::string lastLevel;     // the last board finished
    // After the campaign: the mode selection leads to royal mode, one level replayed there,
    // then to the pit, visited once.
    enum class Phase { CAMPAIGN, ROYAL, ROYAL_PLAYED, PIT, PIT_VISITED } phase = Phase::CAMPAIGN;
    std::set<int> chapterCards;
    int levelsPlayed = 0, visits = 0;
    Clock::time_point started = Clock::now(), levelStarted = Clock::now();
#ifdef TESSARIA_WALK_LEDGER
    std::optional<levels::CampaignLedger> ledger;
    std::vector<std::string> ledgerStars, ledgerKeys, ledgerDoors;
#endif

    // --- the game --------------------------------------------------------------------------------------------------

    std::string running() {
        const auto* context = game->getHub().getScenes().getRunningContext();
        return context ? SceneNames::nameOf(context->getAssetID()) : std::string();
    }
    bool switching() { return game->getHub().getScenes().isSwitching(); }
    template <class S> S* scene() { return dynamic_cast<S*>(game->getHub().getScenes().getRunningScene()); }

    fs::path profileFile() const { return data / "tessaria" / "1.0" / "tessaria_users.json"; }
    Saved saved() {
        if (!fs::exists(profileFile())) fail("profile", "no profile file at " + profileFile().string());
        const platform::json::Value all = platform::json::parse(FileHandle(profileFile()).readText(), profileFile().string());
        for (const platform::json::Value& p : all.asArray())
            if (const platform::json::Value* n = p.find("name"); n && n->asString() == player) return Saved{p};
        fail("profile", "the profile file holds no player " + player);
    }

    std::string shot(const std::string& name) {
        fs::create_directories(shots);
        const fs::path file = shots / (name + ".png");
        driver->screenshot(FileHandle(file), FRAME);
        return file.string();
    }
    [[noreturn]] void fail(const std::string& where, const std::string& what) {
        std::string picture;
        try {
            picture = shot("walk-failure");
        } catch (const std::exception& e) {
            picture = std::string("(no screenshot: ") + e.what() + ")";
        }
        throw WalkFailure(where + ": " + what + "\n  screen: " + picture + "\n  scene: " + running());
    }

    // --- input -----------------------------------------------------------------------------------------------------

    void clickStage(const platform::scene::Stage& stage, float x, float y, int frames = 3) {
        const auto screen = stage.stageToScreenCoordinates({x, y});
        const int sx = static_cast<int>(std::lround(screen.x)), sy = static_cast<int>(std::lround(screen.y));
        driver->moveTo(sx, sy);
        driver->step(1, FRAME);
        driver->click(sx, sy);
        driver->step(frames, FRAME);
    }
    void click(const platform::scene::Actor& actor, int frames = 3) {
        const auto centre = actor.localToStageCoordinates({actor.getWidth() / 2, actor.getHeight() / 2});
        clickStage(*actor.getStage(), centre.x, centre.y, frames);
    }
    static bool shown(const platform::scene::Actor* actor) {
        for (const platform::scene::Actor* a = actor; a != nullptr; a = a->getParent())
            if (!a->isVisible()) return false;
        return actor != nullptr && actor->getStage() != nullptr;
    }
    void wait(float seconds) { driver->step(std::max(1, static_cast<int>(seconds / FAST + 0.5f)), FAST); }

    // --- the walk --------------------------------------------------------------------------------------------------

    void run() {
        if (!driver->stepUntil([&] { return running() == SceneNames::MAIN_MENU && !switching(); }, 4000, FAST, LOADING))
            fail("start", "the main menu never came up");
#ifdef TESSARIA_WALK_LEDGER
        if (fs::exists(LEDGER)) ledger = levels::CampaignLedger::read(FileHandle(LEDGER));
        else std::printf("walk: no ledger at %s: profiles are not compared\n", LEDGER.string().c_str());
#else
        std::printf("walk: this tree has no campaign ledger reader: profiles are not compared\n");
#endif
        std::string scene;
        float still = 0, inScene = 0;
        for (;;) {
            const std::string now = running();
            if (now != scene) {
                scene = now;
                still = inScene = 0;
            }
            if (now == SceneNames::LOADER) {
                // Scenes load on the loader's thread, on the real clock.
                if (Clock::now() - loaderSince > LOADING) fail("loader", "a scene took more than 90 s to load");
                wait(0.25f);
                continue;
            }
            loaderSince = Clock::now();
            if (switching() || now.empty()) {
                wait(0.25f);
                still += 0.25f;
            } else {
                const bool acted = act(now);
                if (finished) return;
                if (acted) still = 0;
                else {
                    wait(0.25f);
                    still += 0.25f;
                }
                inScene += acted ? 0.05f : 0.25f;
            }
            if (still > STUCK_SECONDS)
                fail(where(), "the screen took no input and did not change for " + std::to_string(int(STUCK_SECONDS)) +
                                  " s of game time");
            if (inScene > SCENE_SECONDS) fail(where(), "the walk has been in this scene for 10 minutes of game time");
        }
    }
    bool finished = false;
    Clock::time_point loaderSince = Clock::now();

    std::string where() {
        const std::string now = running();
        if (now.rfind("board", 0) == 0) {
            const auto& b = game->getSceneArguments().board;
            return "level " + levelName(b.level, b.sublevel);
        }
        return now.empty() ? std::string("between scenes") : now;
    }

    // One look at the running scene: true when something was clicked or typed, or the scene
    // was played through.
    bool act(const std::string& name) {
        if (name == SceneNames::MAIN_MENU) return mainMenu();
        if (name == SceneNames::PLAYERS) return players();
        if (name == SceneNames::STORY_SO_FAR) return storySoFar();
        if (name == SceneNames::CHAPTER) return chapterCard();
        if (name.rfind("story", 0) == 0 && name != SceneNames::STORY_LAUNCHER) return story(name);
        if (name.rfind("dialogue", 0) == 0) return dialogue();
        if (name.rfind("board", 0) == 0 && name != SceneNames::BOARD_EDITOR) return board();
        if (name == SceneNames::VILLAGE) return village();
        if (name == SceneNames::TAVERN) return tavern();
        if (name == SceneNames::WORLD_MAP) return worldMap();
        if (name == SceneNames::ACHIEVEMENTS) return gallery();
        if (name.rfind("ending", 0) == 0) return ending(name);
        if (name == SceneNames::MODE_SELECTION) return modeSelection();
        fail(where(), "the walk does not know this scene");
    }

    double seconds() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

    // The card goes on by itself; it is looked at once per chapter while its number and title stand.
    bool chapterCard() {
        auto* card = scene<scenes::SceneChapter>();
        if (!card || chapterCards.count(card->getChapter()) > 0) return false;
        chapterCards.insert(card->getChapter());
        wait(3.0f);
        shot("walk-chapter-" + std::to_string(card->getChapter()));
        std::printf("%-8s %-8s %7.1fs\n", ("card " + std::to_string(card->getChapter())).c_str(), "seen", seconds());
        std::fflush(stdout);
        return true;
    }

    // The mode selection the campaign opens: royal mode first, then the pit, then the walk is over.
    bool modeSelection() {
        auto* modes = scene<scenes::SceneMetaSelection>();
        if (!modes) return false;
        wait(1.5f);
        switch (phase) {
        case Phase::CAMPAIGN: {
            if (completed.size() != static_cast<std::size_t>(scenes::Level::getCount()))
                fail("mode selection", "reached with " + std::to_string(completed.size()) + " of " +
                                           std::to_string(scenes::Level::getCount()) + " levels completed");
            if (storiesSeen.size() != static_cast<std::size_t>(SceneNames::STORIES))
                fail("mode selection", "reached having seen " + std::to_string(storiesSeen.size()) + " of " +
                                           std::to_string(SceneNames::STORIES) + " stories: " + joinedNumbers(storiesSeen));
            const Saved s = saved();
            const platform::json::Value* royal = s.profile.find("royal_activated");
            if (royal == nullptr || !royal->isBool() || !royal->asBool())
                fail("mode selection", "field royal_activated: the saved profile does not hold royal mode open after the endings");
            shot("walk-modes");
            std::printf("%-8s %-8s %7.1fs  royal mode open, %zu stories seen\n", "modes", "reached", seconds(),
                        storiesSeen.size());
            std::fflush(stdout);
            phase = Phase::ROYAL;
            click(modes->w("btnRoyal"));
            return true;
        }
        case Phase::ROYAL_PLAYED:
            phase = Phase::PIT;
            click(modes->w("btnPit"));
            return true;
        case Phase::PIT_VISITED:
            finished = true;
            return true;
        default:
            fail("mode selection", "the walk came back to the mode selection before it played its royal level");
        }
    }
    static std::string joinedNumbers(const std::set<int>& numbers) {
        std::string out = "[";
        for (int n : numbers) out += (out.size() > 1 ? " " : "") + std::to_string(n);
        return out + "]";
    }

    bool mainMenu() {
        auto* menu = scene<scenes::SceneMainMenu>();
        if (!menu) return false;
        wait(1.0f);
        click(menu->w(scenes::SceneMainMenu::PLAY_NAME));
        wait(1.0f);
        return true;
    }

    bool players() {
        auto* players = scene<scenes::ScenePlayers>();
        if (!players || !shown(&players->w(scenes::ScenePlayers::NEW_PLAYER_NAME))) return false;
        wait(0.7f);
        driver->keyDown(platform::app::Key::ControlLeft);
        driver->tapKey(platform::app::Key::A);
        driver->keyUp(platform::app::Key::ControlLeft);
        driver->step(1, FRAME);
        driver->type(U"Walker");
        driver->step(2, FRAME);
        driver->tapKey(platform::app::Key::Enter);
        driver->step(3, FRAME);
        return true;
    }

    bool storySoFar() {
        auto* page = scene<scenes::SceneStorySoFar>();
        if (!page || !page->isClickAllowed() || page->hasLeft()) return false;
        click(page->w("imgBg"));
        return true;
    }

    // A story: its Skip button once it shows, the background's click before.
    bool story(const std::string& name) {
        auto* story = scene<scenes::SceneCidiVN>();
        if (!story || story->isLeaving()) return false;
        const int number = std::atoi(name.c_str() + 5);
        if (storiesSeen.insert(number).second) {
            wait(2.0f);
            shot("walk-story-" + std::to_string(number));
        }
        if (platform::scene::Actor* skip = story->fw("btnSkip"); skip && shown(skip)) {
            click(*skip);
            wait(0.5f);
            return true;
        }
        if (!story->isClickAllowed() || story->getBackground() == nullptr) return false;
        click(*story->getBackground());
        wait(0.5f);
        return true;
    }

    bool dialogue() {
        auto* dialogue = scene<scenes::SceneCidi>();
        if (!dialogue || dialogue->isLeaving()) return false;
        if (platform::scene::Actor* skip = dialogue->fw("btnSkip"); skip && shown(skip)) {
            click(*skip);
            wait(0.5f);
            return true;
        }
        if (!dialogue->isClickAllowed() || dialogue->getBackground() == nullptr) return false;
        click(*dialogue->getBackground());
        wait(0.5f);
        return true;
    }

    bool ending(const std::string& name) {
        auto* page = dynamic_cast<scenes::SuperSceneQyr*>(game->getHub().getScenes().getRunningScene());
        platform::scene::Actor* next = page ? page->fw("btnNext") : nullptr;
        if (!shown(next)) return false;
        wait(1.0f);
        shot("walk-" + name);
        std::printf("%-8s %-8s %7.1fs\n", name.c_str(), "seen", seconds());
        click(*next);
        wait(0.5f);
        return true;
    }

    // The gallery the game shows when achievements were won: each one it reveals is kept in the
    // saved profile.
    bool gallery() {
        auto* scene = this->scene<scenes::SceneAchievements>();
        if (!scene) return false;
        wait(6.0f);
        const std::vector<int> revealed = scene->getGallery().getNewAchievements();
        shot("walk-gallery-" + std::to_string(++galleries));
        const Saved s = saved();
        const platform::json::Value* statuses = s.profile.find("achievements");
        std::string names;
        for (int number : revealed) {
            names += " " + std::to_string(number);
            const auto index = static_cast<std::size_t>(number); // the gallery counts its slots from 0, as the profile its statuses
            if (!statuses || !statuses->isArray() || statuses->asArray().size() <= index ||
                statuses->asArray()[index].asInt() == 0)
                fail("achievements gallery", "field achievements: the gallery revealed achievement " + std::to_string(number) +
                                                 ", the saved profile does not hold it");
        }
        std::printf("%-8s %-8s %7.1fs  revealed%s\n", "gallery", "visited", seconds(), names.c_str());
        std::fflush(stdout);
        ++visits;
        click(scene->w(scenes::map::AchievementsGallery::LEAVE_TEXT_BUTTON_NAME));
        if (!driver->stepUntil([&] { return switching(); }, static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
            fail("achievements gallery", "its Leave button led nowhere");
        return true;
    }
    int galleries = 0;

    // The level the campaign goes on with: the first in campaign order not completed.
    std::pair<int, int> nextLevel() {
        for (int chapter = 1; chapter <= CHAPTERS; ++chapter)
            for (int sublevel = 1; sublevel <= 10; ++sublevel) {
                const auto level = scenes::Level::get(chapter, sublevel);
                if (level == scenes::Level::NONE) continue;
                if (std::find(completed.begin(), completed.end(), std::string(level.name())) == completed.end())
                    return {chapter, sublevel};
            }
        return {0, 0};
    }

    bool worldMap() {
        auto* selection = scene<scenes::SceneLevelSelection6>();
        if (!selection) return false;
        if (phase == Phase::ROYAL_PLAYED) {
            // Left from the level after the royal one: back towards the mode selection.
            wait(1.0f);
            click(selection->w(scenes::map::WorldMap::BACK_NAME));
            if (!driver->stepUntil([&] { return switching(); }, static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
                fail("world map", "its back button led nowhere");
            return true;
        }
        // In royal mode the first level is played again against its first time.
        const auto [chapter, sublevel] = phase == Phase::ROYAL ? std::pair{1, 1} : nextLevel();
        if (chapter == 0) fail("world map", "every level is completed, and the map still asks for one");
        wait(1.0f);
        auto& entries = selection->getMap().getLevelEntries();
        auto& entry = *entries.at(static_cast<std::size_t>(chapter - 1));
        if (!shown(entry.btnNonComplete) && !shown(entry.btnComplete))
            fail("world map", "chapter " + std::to_string(chapter) + " is not open on the map");
        click(shown(entry.btnNonComplete) ? *entry.btnNonComplete : *entry.btnComplete);
        wait(0.7f);
        auto& level = *entry.sublevels.at(static_cast<std::size_t>(sublevel - 1));
        zoltra::widgets::SuperTextButton* open = phase == Phase::ROYAL ? level.btnComplete : level.btnNonComplete;
        if (!shown(open))
            fail("world map", "level " + levelName(chapter, sublevel) + " has no " +
                                  (phase == Phase::ROYAL ? "completed" : "open") + " button on the map");
        click(*open);
        return true;
    }

    // --- a board -----------------------------------------------------------------------------------------------

    // `replayed`: the form for a level already completed, its owned star, keys and doors left off.
    static levels::LevelTrace traceOf(int chapter, int sublevel, bool replayed = false) {
        const fs::path file = TRACES / (levelName(chapter, sublevel) + (replayed ? "-replayed" : "") + "-trace.json");
        return levels::LevelTrace::read(FileHandle(file));
    }

    void clickCell(const tessaria::boards::Hexagon& cell) {
        const auto* view = tessaria::views::HexagonView::of(&cell);
        const auto centre = view->localToStageCoordinates(
            {tessaria::views::HexagonView::Dimensions::width / 2, tessaria::views::HexagonView::Dimensions::height / 2});
        clickStage(*view->getStage(), centre.x, centre.y);
    }

    std::pair<int, int> screenOf(const tessaria::boards::Hexagon& cell) {
        const auto* view = tessaria::views::HexagonView::of(&cell);
        const auto centre = view->localToStageCoordinates(
            {tessaria::views::HexagonView::Dimensions::width / 2, tessaria::views::HexagonView::Dimensions::height / 2});
        const auto screen = view->getStage()->stageToScreenCoordinates(centre);
        return {static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
    }
    // On a shaped level the board takes a click only once the turn's piece has risen into its
    // preview: the pointer rests on the cell until then, as a player's hand would.
    void restOn(scenes::BoardHub& hub, const tessaria::boards::Hexagon& cell) {
        auto* piece = hub.getPieceView();
        if (piece == nullptr) return;
        const auto [sx, sy] = screenOf(cell);
        driver->moveTo(sx, sy);
        driver->stepUntil([&] { return !piece->getCurrentPlayChainPlaceholder().isVisible(); }, 600, FRAME);
        driver->step(30, FRAME);
    }
    void rightClickCell(const tessaria::boards::Hexagon& cell) {
        const auto [sx, sy] = screenOf(cell);
        driver->moveTo(sx, sy);
        driver->step(1, FRAME);
        driver->click(sx, sy, platform::app::Buttons::RIGHT);
        driver->step(3, FRAME);
    }

    // Tips standing over the board are read, their OK clicked page by page.
    void dismissTips(scenes::SceneBoard& board) {
        auto& tips = board.getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        for (int page = 0; page < 12 && tips.getGroup().isVisible(); ++page) {
            if (tipShots && tips.getOk().isVisible()) {
                const auto& b = game->getSceneArguments().board;
                shot(levelName(b.level, b.sublevel) + "-tip" + std::to_string(page + 1));
            }
            if (tips.getOk().isVisible()) click(tips.getOk(), 20);
            else driver->step(20, FRAME);
        }
        if (tips.getGroup().isVisible()) fail(where(), "a tip stays over the board after twelve pages");
    }

    // Steps until the board waits for a click, reading the tips that come; false when it did
    // not within 20 s of game time.
    // The scale kind of every cell, in board order.
    static std::string scalesOn(const tessaria::boards::Board& board) {
        std::string kinds;
        for (const tessaria::boards::Hexagon* h : board.getAllHexagons()) kinds += static_cast<char>('A' + h->getScaleKind().ordinal());
        return kinds;
    }
    bool waitForClick(scenes::SceneBoard& board) {
        scenes::BoardHub& hub = *board.getBoardHub();
        for (int round = 0; round < 4; ++round) {
            if (driver->stepUntil([&] { return hub.isWaitingForClick() || hub.isWon() || hub.isLost(); },
                                  static_cast<int>(STUCK_SECONDS / FRAME / 4), FRAME))
                return true;
            dismissTips(board);
        }
        return false;
    }

    // What holds a board that takes no click.
    std::string boardState(scenes::SceneBoard& board) {
        scenes::BoardHub& hub = *board.getBoardHub();
        std::string out = "turn " + std::to_string(hub.getPlays()) + ", " + std::to_string(hub.locks().size()) +
                          " animations holding it";
        if (hub.boardView().getTouchable() == platform::scene::Touchable::disabled) out += ", the board untouchable";
        if (hub.boardView().hasActions()) out += ", the board moving";
        if (const auto* box = board.getMessageBox(); box && box->isShown()) out += ", a message box open";
        return out;
    }

    bool board() {
        auto* board = scene<scenes::SceneBoard>();
        if (!board) return false;
        if (board->getOutcome() != scenes::SceneBoard::Outcome::PLAYING) return false;
        const auto& args = game->getSceneArguments().board;
        const struct {
            int level, sublevel;
        } where{args.level, args.sublevel};
        const std::string name = levelName(where.level, where.sublevel);
        if (board->getBoardHub() == nullptr) fail("level " + name, "the board is not playable: " + board->getProblem());
        if (where.level == SceneNames::PIT_CHAPTER) return pit(*board);
        if (phase == Phase::ROYAL_PLAYED) {
            // Royal mode leads on from level to level; one is enough.
            leaveBoard(*board, "level " + name);
            return true;
        }
        if (phase != Phase::CAMPAIGN && phase != Phase::ROYAL)
            fail("level " + name, "a level after the royal one, where the walk expected the mode selection");
        if (where.level > lastChapter) {
            finished = true;
            return true;
        }
        levelStarted = Clock::now();
        const levels::LevelTrace trace = traceOf(where.level, where.sublevel, phase == Phase::ROYAL);
        scenes::BoardHub& hub = *board->getBoardHub();
        if (!driver->stepUntil([&] { return hub.hasStarted(); }, 1200, FRAME))
            fail("level " + name, "the level never started");
        driver->step(30, FRAME);
        dismissTips(*board);
        if (where.sublevel == 1) shot("walk-board-" + name);
        std::size_t door = 0, rotation = 0;
        for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
            const int move = static_cast<int>(i / 2);
            if (!waitForClick(*board))
                fail("level " + name, "the board took no click and has not ended, at click " + std::to_string(move) + " (" +
                                           boardState(*board) + ")");
            dismissTips(*board);
            if (hub.isWon()) fail("level " + name, "the board was won before the solution's click " + std::to_string(move));
            if (hub.isLost()) fail("level " + name, "the solution lost the level before its click " + std::to_string(move));
            // The turn's doors, before its first scale.
            while (door + 2 < trace.doorClicks.size() && trace.doorClicks[door] == hub.getPlays() &&
                   hub.playChain().inFirstPlay()) {
                tessaria::boards::Hexagon* cell = hub.board().getHexagon(trace.doorClicks[door + 1], trace.doorClicks[door + 2]);
                if (!tessaria::boards::Hexagon::isPresent(cell) || cell->getTrigger() != tessaria::boards::Trigger::LOCKED_DOOR)
                    fail("level " + name, "the solution's door at " + std::to_string(trace.doorClicks[door + 1]) + ", " +
                                               std::to_string(trace.doorClicks[door + 2]) + " is not a locked door on the board");
                restOn(hub, *cell);
                clickCell(*cell);
                if (!driver->stepUntil([&] { return cell->getTrigger() != tessaria::boards::Trigger::LOCKED_DOOR; }, 600, FRAME))
                    fail("level " + name, "the door at " + std::to_string(cell->getRow()) + ", " + std::to_string(cell->getCol()) +
                                               " stays locked: the solution holds " + std::to_string(trace.keys) +
                                               " spare keys, the board " + std::to_string(hub.getLevelHost().getAvailableKeys()) +
                                               " keys to spend, at turn " + std::to_string(hub.getPlays()) +
                                               "; field keys: the saved profile holds " + joined(saved().names("keys")) +
                                               ", spent " + std::to_string(saved().count("usedKeys")) + expectedKeys(where.level, where.sublevel));
                door += 3;
                if (!waitForClick(*board)) fail("level " + name, "the board took no click after a door");
            }
            tessaria::boards::Hexagon* cell = hub.board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
            if (!tessaria::boards::Hexagon::isPresent(cell))
                fail("level " + name, "the solution's click " + std::to_string(move) + " at " + std::to_string(trace.clicks[i]) +
                                           ", " + std::to_string(trace.clicks[i + 1]) + " is on no cell of the board");
            // A shaped piece's turns, made with the right button over the cell before its click,
            // once the turn's piece has risen: a turn made before turns the piece going out.
            restOn(hub, *cell);
            bool turned = false;
            for (; rotation < trace.rotations.size() && trace.rotations[rotation] == move; ++rotation) {
                const auto* before = &hub.playChain().getMorphology();
                rightClickCell(*cell);
                if (&hub.playChain().getMorphology() == before)
                    fail("level " + name, "the right button did not turn the piece before click " + std::to_string(move));
                turned = true;
            }
            // A piece held in the column after the last one was laid here comes out when turned:
            // the player clicks once it hangs under the pointer.
            if (turned) restOn(hub, *cell);
            const int playsBefore = hub.getPlays(), laidBefore = hub.board().getCurrentChain().getSize();
            // A special play mode lays no chain: a click it takes picks a swap's first cell or
            // changes the scales on the board.
            const bool special = hub.models().specialClickMode != nullptr;
            const std::string scalesBefore = special ? scalesOn(hub.board()) : std::string();
            clickCell(*cell);
            // The click lays a scale (or a whole piece) or ends the turn; a refused click leaves
            // both as they were, and the rest of the solution would play another game.
            if (!driver->stepUntil([&] {
                    if (hub.isWon() || hub.isLost()) return true;
                    if (special)
                        return &hub.mainVM().getSwapHexagon() == cell || scalesOn(hub.board()) != scalesBefore;
                    return hub.getPlays() != playsBefore || hub.board().getCurrentChain().getSize() != laidBefore;
                }, 300, FRAME))
                fail("level " + name, "the board refused the solution's click " + std::to_string(move) + " at " +
                                           std::to_string(trace.clicks[i]) + ", " + std::to_string(trace.clicks[i + 1]) +
                                           " (" + boardState(*board) + ")");
        }
        if (rotation != trace.rotations.size())
            fail("level " + name, "the solution's turns were not all made: " + std::to_string(rotation) + " of " +
                                       std::to_string(trace.rotations.size()));
        if (door != trace.doorClicks.size())
            fail("level " + name, "the solution's doors were not all clicked: " + std::to_string(door / 3) + " of " +
                                       std::to_string(trace.doorClicks.size() / 3));
        if (!driver->stepUntil([&] { return board->getOutcome() != scenes::SceneBoard::Outcome::PLAYING; },
                               static_cast<int>(STUCK_SECONDS / FRAME), FRAME) ||
            board->getOutcome() != scenes::SceneBoard::Outcome::WON)
            fail("level " + name, std::string("the stored solution does not win the level: it ends ") +
                                       (hub.isLost() ? "lost" : "neither won nor lost") + " after " +
                                       std::to_string(trace.clicks.size() / 2) + " clicks");
        victory(*board, name, where.level, where.sublevel);
        return true;
    }

    // Leaves a board through its level-select button and the box that confirms it.
    void leaveBoard(scenes::SceneBoard& board, const std::string& where) {
        scenes::BoardHub& hub = *board.getBoardHub();
        if (!driver->stepUntil([&] { return hub.hasStarted(); }, 1200, FRAME)) fail(where, "the level never started");
        if (!waitForClick(board)) fail(where, "the board took no click before the walk left it (" + boardState(board) + ")");
        dismissTips(board);
        platform::scene::Stage* hud = board.getStages().find(scenes::SceneBoard::HUD_STAGE);
        platform::scene::Actor* levels = hud ? hud->getRoot().findActor(scenes::ui::hud::BTN_LEVEL_SELECT) : nullptr;
        // The pit has no level select: its exit button leaves it.
        if (!shown(levels) && hud) levels = hud->getRoot().findActor(scenes::ui::hud::BTN_EXIT);
        if (!shown(levels)) fail(where, "the board shows neither a level-select nor an exit button to leave by");
        click(*levels, 3);
        // The HUD's own message box asks, not the scene's.
        scenes::ui::BoardUI* ui = board.getInterface();
        const scenes::MessageBoxExt* box =
            ui && ui->has(scenes::ui::BoardUI::ComponentType::MESSAGE_BOX)
                ? &ui->get<scenes::ui::ComponentMsgBox>(scenes::ui::BoardUI::ComponentType::MESSAGE_BOX).getMessageBox()
                : nullptr;
        if (!driver->stepUntil([&] { return box != nullptr && box->isShown() && shown(&box->getOK()); },
                               static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
            fail(where, "the level-select button asked nothing");
        wait(0.5f);
        click(box->getOK());
        if (!driver->stepUntil([&] { return switching(); }, static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
            fail(where, "confirming the level select led nowhere");
    }

    // The pit, open once every level is completed: its board is dealt at random and has no
    // stored solution, so the walk looks at it, checks that it plays, and leaves it.
    bool pit(scenes::SceneBoard& board) {
        if (phase != Phase::PIT) fail("the pit", "entered before the walk chose it at the mode selection");
        scenes::BoardHub& hub = *board.getBoardHub();
        if (!driver->stepUntil([&] { return hub.hasStarted(); }, 1200, FRAME)) fail("the pit", "the pit never started");
        driver->step(30, FRAME);
        dismissTips(board);
        if (!waitForClick(board)) fail("the pit", "the pit's board took no click (" + boardState(board) + ")");
        shot("walk-pit");
        const int pitsBefore = saved().count("completedPit");
        leaveBoard(board, "the pit");
        phase = Phase::PIT_VISITED;
        ++visits;
        if (saved().count("completedPit") != pitsBefore)
            fail("the pit", "field completedPit: left unplayed, the pit counted a battle");
        std::printf("%-8s %-8s %7.1fs  its board plays; left unplayed\n", "pit", "visited", seconds());
        std::fflush(stdout);
        return true;
    }

    // The chests a won board still holds: a chest the stored solution opens and the real game
    // left shut means the play went another way.
    std::string chestsLeft;

    void victory(scenes::SceneBoard& board, const std::string& name, int chapter, int sublevel) {
        chestsLeft.clear();
        for (const tessaria::boards::Hexagon* cell : board.getBoardHub()->board().getAllHexagons())
            if (tessaria::boards::Hexagon::isPresent(cell) && cell->getTrigger() == tessaria::boards::Trigger::CHEST)
                chestsLeft += (chestsLeft.empty() ? "" : ", ") + std::to_string(cell->getRow()) + "," + std::to_string(cell->getCol());
        scenes::ui::BoardUI* ui = board.getInterface();
        if (!ui || !ui->has(scenes::ui::BoardUI::ComponentType::VICTORY)) fail("level " + name, "no victory window");
        auto& window = ui->get<scenes::ui::ComponentVictoryWindow>(scenes::ui::BoardUI::ComponentType::VICTORY);
        if (!driver->stepUntil([&] { return window.isVisible(); }, 900, FRAME))
            fail("level " + name, "the victory window never opened");
        driver->step(150, FRAME);
        const int before = shownNumber(window.getCoins());
        // A seed of each level's own: one seed for every casket would draw the same number each
        // time, and every pick after a profile's first would pay alike.
        const std::uint64_t casketSeed = CASKET_SEED * 1000 + static_cast<std::uint64_t>(chapter * 10 + sublevel);
        const platform::json::Value* played = saved().profile.find("aps");
        const bool firstPick = played == nullptr || !played->isBool() || !played->asBool();
        const int due = scenes::ui::ComponentVictoryWindow::pickWins(!firstPick, platform::Random(casketSeed).nextFloat())
                            ? scenes::ui::ComponentVictoryWindow::PICK_COINS
                            : 0;
        game->getRandom().game.setSeed(casketSeed);
        click(window.getSlot(0), 60);
        if (!window.isSlotPicked()) fail("level " + name, "the casket took no click");
        const int paid = shownNumber(window.getCoins()) - before;
        if (paid != due)
            fail("level " + name, "the casket paid " + std::to_string(paid) + " coins; its draw, " +
                                       (firstPick ? std::string("the profile's first pick") : "seed " + std::to_string(casketSeed)) +
                                       ", pays " + std::to_string(due));
        caskets += paid;
        const bool royal = phase == Phase::ROYAL;
        if (royal) shot("walk-victory-royal-" + name);
        else if (sublevel == 1 || sublevel == 10) shot("walk-victory-" + name);
        if (!royal) {
            completed.emplace_back(scenes::Level::get(chapter, sublevel).name());
            completedPlaces.emplace_back(chapter, sublevel);
        }
        ++levelsPlayed;
        lastLevel = name;
        compare("level " + name, chapter, sublevel, royal);
        const double took = std::chrono::duration<double>(Clock::now() - levelStarted).count();
        const Saved s = saved();
        if (royal) {
            // The window's crown is the game's decision; the file must agree with it.
            const bool gotRoyal = window.getFigures().gotRoyal;
            const long long stored = s.time("royalTimes", chapter, sublevel);
            if (gotRoyal != (stored >= 0))
                fail("royal level " + name, std::string("field royalTimes: the victory window ") +
                                                (gotRoyal ? "crowned a royal time" : "showed no royal time") +
                                                ", the saved profile holds " +
                                                (stored >= 0 ? std::to_string(stored) + " s" : "none"));
            phase = Phase::ROYAL_PLAYED;
            std::printf("%-8s %-8s %7.1fs  time %lld s, first %lld s, royal %s, coins %d (casket %d)\n", name.c_str(),
                        "royal", took, static_cast<long long>(window.getFigures().currentTime),
                        s.time("firstTimes", chapter, sublevel), gotRoyal ? ("earned " + std::to_string(stored) + " s").c_str() : "not earned",
                        s.count("coins"), paid);
        } else {
            std::printf("%-8s %-8s %7.1fs  stars %d keys %d used %d doors %d completed %d coins %d (casket %d) achievements %d\n",
                        name.c_str(), "won", took, s.listSize("hoshi"), s.listSize("keys"), s.count("usedKeys"),
                        s.listSize("unlockedDoors"), s.listSize("completedLevels"), s.count("coins"), paid, achievementsHeld(s));
        }
        std::fflush(stdout);
        if (!royal && chapter >= lastChapter && lastChapter < CHAPTERS && sublevel == 10) {
            finished = true;
            return;
        }
        click(window.getOK());
        // On, wherever the game leads.
        if (!driver->stepUntil([&] { return switching() || board.getOutcome() == scenes::SceneBoard::Outcome::PLAYING; },
                               static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
            fail("level " + name, "the victory window's Continue led nowhere");
    }

    // --- the village and the tavern --------------------------------------------------------------------------

    bool village() {
        auto* chamber = scene<scenes::SceneVillage>();
        if (!chamber) return false;
        const int coinsBefore = saved().count("coins");
        wait(3.5f);
        if (platform::scene::Actor* ok = chamber->getTutorial().findActor("btnTutorialOK"); shown(ok)) {
            shot("walk-chamber-tutorial");
            click(*ok);
            wait(0.5f);
        }
        int bought = 0, spent = 0;
        for (bool any = true; any;) {
            any = false;
            for (int i = 0; i < 8; ++i) {
                // The stored solutions were played by a heroine at her first level: her damage and
                // critical chance decide when each enemy falls, and a stronger heroine does not win
                // 3-10 with them. Her row is left alone, and so is the zap's: a zap token taken on
                // 6-5's ice fires the zap at the strength bought, stronger than the solutions' and
                // felling its enemy sooner. The other powers' rows only fill gauges the walk never
                // fires.
                if (i == scenes::SceneVillage::ZARYA_POWER_INDEX || i == static_cast<int>(scenes::SceneVillage::FPU::ZAP.ordinal()))
                    continue;
                scenes::SceneVillage::MeterParts parts;
                try {
                    parts = chamber->partsOf(i);
                } catch (const std::exception&) {
                    break;
                }
                if (!shown(parts.buy)) continue;
                const int shownBefore = shownNumber(chamber->getCoinsLabel());
                const int price = parts.price ? shownNumber(*parts.price) : -1;
                click(*parts.buy, 30);
                const int shownAfter = shownNumber(chamber->getCoinsLabel());
                if (shownAfter == shownBefore) continue;
                if (price >= 0 && shownBefore - shownAfter != price)
                    fail("power chamber", "the coins went from " + std::to_string(shownBefore) + " to " +
                                              std::to_string(shownAfter) + " for a step priced " + std::to_string(price));
                spent += shownBefore - shownAfter;
                ++bought;
                any = true;
                wait(0.5f);
            }
        }
        spentOrWon -= spent;
        ++visits;
        const int coinsAfter = saved().count("coins");
        if (coinsAfter != coinsBefore - spent)
            fail("power chamber", "field coins: the file holds " + std::to_string(coinsAfter) + ", the chamber shows " +
                                      std::to_string(coinsBefore) + " less " + std::to_string(spent) + " spent");
        std::printf("%-8s %-8s %7.1fs  bought %d for %d coins, %d left\n", "chamber", "visited", seconds(), bought, spent,
                    coinsAfter);
        std::fflush(stdout);
        click(chamber->w("btnExitText"));
        if (!driver->stepUntil([&] { return switching(); }, static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
            fail("power chamber", "its exit led nowhere");
        return true;
    }

    bool tavern() {
        auto* tavern = scene<scenes::SceneTavern>();
        if (!tavern) return false;
        const int coinsBefore = saved().count("coins");
        if (!driver->stepUntil([&] { return tavern->isBetPanelShown(); }, static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
            fail("tavern", "the bet panel never showed");
        wait(0.5f);
        shot("walk-tavern-" + std::to_string(visits));
        // The smallest bet the panel offers.
        platform::scene::Actor* bet = nullptr;
        for (const char* name : {"btnBet100", "btnBet250", "btnBet500", "btnBet1000"})
            if (platform::scene::Actor* b = tavern->fw(name); shown(b)) {
                bet = b;
                break;
            }
        if (bet == nullptr) {
            std::printf("%-8s %-8s %7.1fs  no bet offered with %d coins\n", "tavern", "visited", seconds(), coinsBefore);
            platform::scene::Actor* leave = tavern->fw("btnBetCancel");
            if (!shown(leave)) fail("tavern", "neither a bet nor a way out is offered");
            click(*leave);
            return true;
        }
        click(*bet);
        wait(2.0f);
        // Cards and reels turned in table order until the round is over.
        for (int pick = 0; pick < 40 && !tavern->isSummaryShown(); ++pick) {
            bool any = false;
            for (auto* provider : tavern->getProviders()) {
                if (provider->isSelected()) continue;
                clickStage(*tavern->getDefaultStage(), provider->getX() + 85, provider->getY() + 115, 60);
                any = true;
                break;
            }
            if (platform::scene::Actor* pull = tavern->fw("btnPull"); shown(pull)) {
                click(*pull, 90);
                any = true;
            }
            if (!any) wait(0.5f);
        }
        if (!driver->stepUntil([&] { return tavern->isSummaryShown(); }, static_cast<int>(STUCK_SECONDS / FRAME), FRAME))
            fail("tavern", "the round never ended in its summary");
        wait(1.0f);
        click(tavern->w("btnVictoryOK"));
        ++visits;
        const int coinsAfter = saved().count("coins");
        spentOrWon += coinsAfter - coinsBefore;
        std::printf("%-8s %-8s %7.1fs  bet %d, coins %d -> %d\n", "tavern", "visited", seconds(), tavern->getGame().getBet(),
                    coinsBefore, coinsAfter);
        std::fflush(stdout);
        return true;
    }

    // --- the comparison --------------------------------------------------------------------------------------

    void field(const std::string& where, const std::string& name, const std::string& file, const std::string& ledger) {
        if (file != ledger)
            fail(where, "field " + name + ": the saved profile holds " + file + ", the ledger says " + ledger);
    }
    static std::string joined(const std::vector<std::string>& names) {
        std::string out = "[";
        for (const auto& n : names) out += (out.size() > 1 ? " " : "") + n;
        return out + "]";
    }

    // What the ledger says the player holds once the level has taken its keys.
    std::string expectedKeys(int chapter, int sublevel) {
#ifdef TESSARIA_WALK_LEDGER
        if (ledger)
            if (const levels::LedgerLine* line = ledger->find(levels::LevelPlace{chapter, sublevel})) {
                std::vector<std::string> keys = ledgerKeys;
                for (const auto& t : line->tookKeys) keys.emplace_back(t.name());
                std::sort(keys.begin(), keys.end());
                return ", the ledger says " + joined(keys) + " by the end of the level";
            }
#endif
        (void)chapter;
        (void)sublevel;
        return "";
    }

    // The achievements the saved profile holds as got.
    static int achievementsHeld(const Saved& s) {
        const platform::json::Value* statuses = s.profile.find("achievements");
        int held = 0;
        if (statuses && statuses->isArray())
            for (const auto& status : statuses->asArray()) held += status.isNumber() && status.asInt() > 0 ? 1 : 0;
        return held;
    }

    // The achievements the campaign so far decides on its own, whatever the chamber, the tavern
    // and the play's figures did: each boss beaten, every star, every door. Each must be got as
    // soon as its condition holds, and not before.
    void compareAchievements(const std::string& where, const Saved& s, int stars, int doors) {
        using A = scenes::AchievementTracker::Achievement;
        const auto completedLevel = [&](int chapter, int sublevel) {
            return std::find(completed.begin(), completed.end(), std::string(scenes::Level::get(chapter, sublevel).name())) !=
                   completed.end();
        };
        const struct {
            A achievement;
            bool due;
            std::string why;
        } rules[] = {
            {A::STARS_100_PCT, stars >= scenes::Star::getCount(), std::to_string(stars) + " stars"},
            {A::DOORS_100_PCT, doors >= scenes::LockedDoor::getCount(), std::to_string(doors) + " doors"},
            {A::BOSS_1, completedLevel(1, 10), "1-10"},
            {A::BOSS_7, completedLevel(7, 10), "7-10"},
            {A::BOSS_12, completedLevel(12, 10), "12-10"},
            {A::BOSS_13, completedLevel(13, 10), "13-10"},
        };
        const platform::json::Value* statuses = s.profile.find("achievements");
        for (const auto& rule : rules) {
            const auto at = static_cast<std::size_t>(rule.achievement.ordinal());
            const bool got = statuses && statuses->isArray() && statuses->asArray().size() > at &&
                             statuses->asArray()[at].isNumber() && statuses->asArray()[at].asInt() > 0;
            if (got != rule.due)
                fail(where, "field achievements: the saved profile " + std::string(got ? "holds " : "does not hold ") +
                                std::string(rule.achievement.name()) + ", the ledger says " +
                                (rule.due ? "it is due" : "it is not due yet") + " (" +
                                (rule.achievement == A::STARS_100_PCT || rule.achievement == A::DOORS_100_PCT
                                     ? rule.why + " of " +
                                           std::to_string(rule.achievement == A::STARS_100_PCT ? scenes::Star::getCount()
                                                                                               : scenes::LockedDoor::getCount())
                                     : rule.why + (rule.due ? " completed" : " not completed")) +
                                ")");
        }
    }

    // `replay`: a level already completed, played again (royal mode): the profile keeps what the
    // campaign's last line says.
    void compare(const std::string& where, int chapter, int sublevel, bool replay = false) {
        const Saved s = saved();
        std::vector<std::string> done = completed;
        std::sort(done.begin(), done.end());
        field(where, "completedLevels", joined(s.names("completedLevels")), joined(done));
        // Every completed level has its first time.
        for (const auto& [c, l] : completedPlaces)
            if (s.time("firstTimes", c, l) < 0)
                fail(where, "field firstTimes: the saved profile holds no first time of " + levelName(c, l) + ": " +
                                (s.profile.find("firstTimes") ? platform::json::write(*s.profile.find("firstTimes")) : "none"));
        std::vector<std::string> stories;
        // The final story is never kept as seen: every ending plays it again.
        for (int n : storiesSeen)
            if (n != SceneArguments::Story::FINAL_CIDI) stories.push_back(std::to_string(n));
        std::sort(stories.begin(), stories.end());
        std::vector<std::string> storedStories = s.names("cidisSeen");
        for (const std::string& n : stories)
            if (std::find(storedStories.begin(), storedStories.end(), n) == storedStories.end())
                fail(where, "field cidisSeen: the saved profile holds " + joined(storedStories) + ", the walk saw stories " +
                                joined(stories));
#ifdef TESSARIA_WALK_LEDGER
        if (!ledger) return;
        const levels::LedgerLine* line =
            replay ? (ledger->lines.empty() ? nullptr : &ledger->lines.back()) : ledger->find(levels::LevelPlace{chapter, sublevel});
        if (line == nullptr) fail(where, "the ledger has no line for this level");
        if (!replay) {
            for (const auto& t : line->tookStars) ledgerStars.emplace_back(t.name());
            for (const auto& t : line->tookKeys) ledgerKeys.emplace_back(t.name());
            for (const auto& t : line->tookDoors) ledgerDoors.emplace_back(t.name());
        }
        const auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        field(where, "stars (hoshi)", joined(s.names("hoshi")), joined(sorted(ledgerStars)));
        field(where, "keys", joined(s.names("keys")), joined(sorted(ledgerKeys)));
        field(where, "usedKeys", std::to_string(s.count("usedKeys")), std::to_string(line->usedKeys));
        field(where, "unlockedDoors", joined(s.names("unlockedDoors")), joined(sorted(ledgerDoors)));
        field(where, "completed count", std::to_string(s.listSize("completedLevels")), std::to_string(line->completed));
        const int coins = line->chestCoins + caskets + spentOrWon;
        if (s.count("coins") != coins)
            fail(where, "field coins: the saved profile holds " + std::to_string(s.count("coins")) + ", the ledger says " +
                            std::to_string(coins) + " (chests " + std::to_string(line->chestCoins) + ", caskets " +
                            std::to_string(caskets) + ", chamber and tavern " + std::to_string(spentOrWon) + ")" +
                            (chestsLeft.empty() ? std::string() : "; the board still holds a chest at " + chestsLeft));
        compareAchievements(where, s, line->stars, line->doors);
#else
        (void)chapter;
        (void)sublevel;
#endif
    }
};

int usage() {
    std::fprintf(stderr, "usage: campaign_walk [--chapters N|ci] [--shots FOLDER] [--tip-shots]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Walk walk;
    walk.shots = fs::path(testpaths::buildDir()) / "screenshots" / "walk";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--chapters" && i + 1 < argc) {
            const std::string chapters = argv[++i];
            walk.lastChapter = chapters == "ci" ? (playtests::soakScale() > 1 ? CHAPTERS : 2)
                                                : std::atoi(chapters.c_str());
            if (walk.lastChapter < 1 || walk.lastChapter > CHAPTERS) return usage();
        } else if (arg == "--shots" && i + 1 < argc) {
            walk.shots = argv[++i];
        } else if (arg == "--tip-shots") {
            walk.tipShots = true;
        } else {
            return usage();
        }
    }
    // An empty data folder of the walk's own, gone at the end.
    walk.data = fs::temp_directory_path() / ("tessaria-walk-" + std::to_string(::getpid()));
    fs::remove_all(walk.data);
    ::setenv("XDG_DATA_HOME", walk.data.c_str(), 1);
    int status = 0;
    try {
        fs::current_path(fs::temp_directory_path());
        desktop::JynDesktopGame game(std::make_unique<desktop::ReleaseConfig>(RESOURCES));
        walk.game = &game;
        boardSeed = [](int chapter, int sublevel) {
            try {
                return static_cast<std::uint64_t>(Walk::traceOf(chapter, sublevel).seed);
            } catch (const std::exception&) {
                return std::uint64_t{1};
            }
        };
        platform::app::WindowConfig window;
        game.getConfig().configureApp(window, game);
        walk.driver = std::make_unique<platform::app::TestDriver>(game, window);
        walk.driver->setUnseenFramesDrawn(false);
        walk.driver->step();
        // The game's scenes are registered as it starts; the boards and the tavern are made
        // only when first entered.
        installSeeding(game);
        walk.run();
        std::printf("walk: %d levels won, %d visits, %zu stories, %.1f s\n", walk.levelsPlayed, walk.visits,
                    walk.storiesSeen.size(), walk.seconds());
        walk.driver.reset();
    } catch (const WalkFailure& failure) {
        std::printf("walk: FAILED after %d levels (%.1f s) at %s\n", walk.levelsPlayed, walk.seconds(), failure.what());
        status = 1;
    } catch (const std::exception& e) {
        std::printf("walk: FAILED after %d levels (%.1f s): %s\n", walk.levelsPlayed, walk.seconds(), e.what());
        status = 1;
    }
    std::fflush(stdout);
    fs::remove_all(walk.data);
    return status;
}
