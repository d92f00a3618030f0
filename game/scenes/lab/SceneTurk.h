#pragma once
// The level lab's scene, a developer tool no scene of the game switches to (it is entered by its
// identifier). It hosts the lab (game/turk) and drives it with keys:
//
//   A            batch: every numbered definition made into levels, solved, the won ones saved
//   Up / Down    level number + 1 / - 1 (not below 0)
//   Right / Left sublevel number + 1 / - 1 (not below 0)
//   R            read the level file of (level, sublevel)
//   S            save it there, with its solution when the last batch on it won
//   T            solve the level: one run of at most 300 plays
//   G            a random level of the default definition
//   P            play the board of (level, sublevel), from the lab's own file of it
//
// The lab works in a folder of the player's data folder, never in the shipped resources: its
// levels folder starts as a copy of the shipped levels, beside its definitions and output
// folders. Every command runs at once on the frame loop and blocks it until it ends. The help
// label shows the level and sublevel; the terminal label the outcome of the last command, or the
// file and cause of a bad one.

#include "game/scenes/SuperSceneQyr.h"
#include "game/turk/TurkLab2.h"

#include <memory>
#include <string_view>

namespace zoltra::widgets {
class SuperLabel;
}

namespace tessaria6::scenes {

class SceneTurk : public SuperSceneQyr {
public:
    using Key = platform::app::Key;

    static constexpr std::string_view HELPER_INFO_NAME = "lblHelperInfo";
    static constexpr std::string_view TERMINAL_NAME = "lblTerminal";
    static constexpr std::string_view KEYS_NAME = "lblLabKeys";
    static constexpr std::string_view ACTIONS_NAME = "lblLabActions";
    // The lab's folder below the player's data folder.
    static constexpr std::string_view LAB_FOLDER = "lab";
    // The plays of a T run.
    static constexpr int SOLVE_RUNS = 1;
    static constexpr int SOLVE_MAX_PLAYS = 300;

    explicit SceneTurk(zoltra::app::JynApplicationListener& listener);
    ~SceneTurk() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;

    // The key commands.
    bool keyPressed(Key key);

    turk::TurkLab2& getLab() { return *lab; }
    const turk::LabFolders& getFolders() const { return folders; }
    int getLevel() const { return level; }
    int getSublevel() const { return sublevel; }

private:
    class KeyListener;

    void setup() override;
    void showHelperInfo();
    void showTerminal(const std::string& text);
    // Runs a command; a bad file is shown with its cause instead of stopping the game.
    void run(const std::function<std::string()>& command);
    std::string outcome() const;

    std::unique_ptr<turk::TurkLab2> lab;
    turk::LabFolders folders;
    zoltra::widgets::SuperLabel* lblHelperInfo = nullptr;
    zoltra::widgets::SuperLabel* lblTerminal = nullptr;
    int level = 0;
    int sublevel = 0;
};

} // namespace tessaria6::scenes
