/*
 * Turns key presses into commands on a level lab and shows their results in two labels. Set-up
 * binds the labels, prepares the lab's folders, creates the lab and only then attaches the key
 * listener, because the commands use the lab without a null check. The listener hands its keys to
 * keyPressed, which changes the shared level and sublevel numbers or passes a command to run.
 * There the returned text, or the message of an exception, ends up in the terminal label.
 */
#include "game/scenes/lab/SceneTurk.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperLabel.h"
#include "game/GameSceneGraph.h"
#include "game/GameServices.h"
#include "game/strings/MessageBase.h"
#include "game/SceneNames.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/app/Keys.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <filesystem>

namespace tessaria6::scenes {

namespace {

const platform::Logger sceneTurkLog{"SceneTurk"};

// The texts' message keys.
constexpr std::string_view KEY_INFO = "lab.info";
constexpr std::string_view KEY_READY = "lab.ready";
constexpr std::string_view KEY_KEYS = "lab.keys";
constexpr std::string_view KEY_ACTIONS = "lab.actions";

} // namespace

// Keeps a plain reference to the scene, so it must not be called once the scene is gone.
class SceneTurk::KeyListener : public ui::UIListener {
public:
    explicit KeyListener(SceneTurk& scene) : scene_(scene) {}
    // Every key is left to the other listeners too.
    bool keyDown(platform::scene::InputEvent&, Key key) override {
        scene_.keyPressed(key);
        return false;
    }

private:
    SceneTurk& scene_;
};

SceneTurk::SceneTurk(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

SceneTurk::~SceneTurk() = default;

void SceneTurk::setup() {
    lblHelperInfo = &w<zoltra::widgets::SuperLabel>(HELPER_INFO_NAME);
    lblTerminal = &w<zoltra::widgets::SuperLabel>(TERMINAL_NAME);
    lblTerminal->setWrap(true);
    for (auto [name, key] : {std::pair{KEYS_NAME, KEY_KEYS}, std::pair{ACTIONS_NAME, KEY_ACTIONS}}) {
        w<zoltra::widgets::SuperLabel>(name).setText(game().getMessages().get(key));
    }
    showHelperInfo();

    zoltra::app::GameHub& hub = getGameHub();
    folders = turk::LabFolders::in(hub.getUserDataDirectory().child(LAB_FOLDER));
    // The lab's levels start as a copy of the game's, which it never writes.
    const platform::FileHandle shipped = hub.levels;
    try {
        // The copy is made only while the lab has no levels folder, so levels saved there with S
        // are not overwritten on a later start.
        if (!folders.levels.exists() && shipped.isDirectory()) {
            // The copy makes the levels folder itself, not the lab's folder above it.
            folders.levels.parent().mkdirs();
            std::filesystem::copy(shipped.path(), folders.levels.path(), std::filesystem::copy_options::recursive);
        }
        // Also creates the levels folder when there was no shipped folder to copy.
        for (const platform::FileHandle& folder : {folders.levels, folders.definitions, folders.output})
            folder.mkdirs();
        showTerminal(game().getMessages().get(KEY_READY) + "\n" + folders.levels.parent().pathString());
    } catch (const std::exception& e) {
        // A failed copy or folder creation is only reported; set-up goes on and the lab is still
        // created below.
        showTerminal(e.what());
    }
    lab = std::make_unique<turk::TurkLab2>(game().getRandom().game);

    platform::scene::Actor& root = getDefaultStage()->getRoot();
    ui::UIListener::removeListeners(root);
    root.addListener(std::make_unique<KeyListener>(*this));
}

void SceneTurk::onRun() { getGameHub().getMusicPlayer().stop(); }

// The pattern is message text, so its placeholders can be wrong; the label then falls back to the
// level's file name.
void SceneTurk::showHelperInfo() {
    const std::string pattern = game().getMessages().get(KEY_INFO);
    try {
        lblHelperInfo->setText(platform::CheckedFormat::of(pattern, level, sublevel));
    } catch (const platform::Error& e) {
        sceneTurkLog.error("{}", e.what());
        lblHelperInfo->setText(turk::LabFiles::levelName(level, sublevel));
    }
}

void SceneTurk::showTerminal(const std::string& text) { lblTerminal->setText(text); }

std::string SceneTurk::outcome() const {
    return fmt::format("{}-{}: {} x {}, {} won, {} lost, {} over the play limit", level, sublevel, lab->getLevel().rows,
                       lab->getLevel().cols, lab->getVictories(), lab->getLosses(), lab->getOverplays());
}

// The command finishes before the label changes, so a command that throws leaves only its error
// text, never a partial result.
void SceneTurk::run(const std::function<std::string()>& command) {
    try {
        showTerminal(command());
    } catch (const std::exception& e) {
        sceneTurkLog.error("{}", e.what());
        showTerminal(e.what());
    }
}

// Returns true for a key it handles, after refreshing the level numbers in the help label, and
// false for others. The key listener ignores this result.
bool SceneTurk::keyPressed(Key key) {
    switch (key) {
    case Key::A:
        run([this] {
            lab->setPauseBeforeSave(1.0);
            const auto runFolder = lab->autorun(folders);
            if (!runFolder) return folders.output.pathString() + ": there is no output folder";
            int won = 0;
            // Counts by file name: a level file adds 1, and another file with the same extension
            // adds 0.
            for (const platform::FileHandle& file : runFolder->list(turk::LabFiles::EXTENSION))
                won += turk::LabFiles::isLevelFileName(file.name());
            return fmt::format("batch done, {} won levels saved in\n{}", won, runFolder->pathString());
        });
        break;
    case Key::Up: ++level; break;
    // Clamped at zero: pressing Down at level 0 computes -1 and keeps 0.
    case Key::Down: level = std::max(0, level - 1); break;
    case Key::Right: ++sublevel; break;
    case Key::Left: sublevel = std::max(0, sublevel - 1); break;
    case Key::R:
        run([this] {
            const std::string name = turk::LabFiles::levelName(level, sublevel);
            // A missing file is an ordinary answer here; a file that makes the read throw is
            // reported by run instead.
            return lab->read(folders.levels, level, sublevel) ? "read " + name : name + ": there is no such level file";
        });
        break;
    case Key::S:
        run([this] {
            lab->save(folders, level, sublevel);
            // The message depends on whether the solution file exists on disk after the save.
            const platform::FileHandle solution = folders.levels.child(turk::LabFiles::solutionName(level, sublevel));
            return "saved " + turk::LabFiles::levelName(level, sublevel) +
                   (solution.exists() ? ", with its solution" : ", without a solution");
        });
        break;
    case Key::T:
        run([this] {
            // Must come before outcome, which reads the victory, loss and overplay counts from the
            // lab.
            lab->solveWrapper(SOLVE_RUNS, SOLVE_MAX_PLAYS);
            return outcome();
        });
        break;
    case Key::G:
        run([this] {
            lab->generate();
            return fmt::format("a random level of {} x {}", lab->getLevel().rows, lab->getLevel().cols);
        });
        break;
    case Key::P: {
        // The lab's own copy, the one R and S read and write, not the game's file.
        const platform::FileHandle file = folders.levels.child(turk::LabFiles::levelName(level, sublevel));
        auto& graph = getGameHub().getScenes().getGraph();
        // Only a GameSceneGraph can be given a particular file; with another graph the scene is
        // chosen by name and the lab's file is not passed on.
        if (auto* routes = dynamic_cast<GameSceneGraph*>(&graph)) routes->gotoLevelFile(level, sublevel, file);
        else graph.gotoScene(SceneNames::level(level, sublevel));
        break;
    }
    default: return false;
    }
    showHelperInfo();
    return true;
}

} // namespace tessaria6::scenes
