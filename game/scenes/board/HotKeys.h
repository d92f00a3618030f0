#pragma once
// The board's developer keys, for the people who build and test levels: held Control (Command on
// macOS) and a key. They exist only in a build with cheats (the configuration's `hasCheats`):
// without it none is made, so no profile, file or key can reach them. Nothing here changes the
// rules of play.
//
//   R  restart the level            E  open the board editor
//   T  the key-collecting effect    H  the single-click hint of a special click mode
//   L  dump the campaign tables     V  the victory window with sample numbers
//   G  print the lucky golden's cell                   J  the lucky golden celebration
//   S  replay the level's lab solution from its start
//   O  the colosseum, which no scene of the game leads to
//   +  fit the board view again     arrows  the next or previous chapter (up, down) or level
//                                           (right, left), chapters 1 to 20, levels 1 to 10
//
// The keys are read off the board stage; a key is never consumed, so other listeners still see it.

#include "game/SceneNames.h"
#include "platform/app/Keys.h"

#include <memory>
#include <string_view>

namespace tessaria6::scenes {

class HotKeys {
public:
    using Key = platform::app::Key;

    // What the keys do, given by the level hub.
    class Actions {
    public:
        virtual ~Actions() = default;
        virtual int getChapter() const = 0;
        virtual int getSublevel() const = 0;
        virtual void restartLevel() = 0;
        virtual void gotoScene(std::string_view name) = 0;
        virtual void showKeyDecoration() = 0;
        virtual void showSpecialClickHint() = 0;
        virtual void levelDump() = 0;
        virtual void showVictory() = 0;
        virtual void printLuckyGolden() = 0;
        virtual void refitBoard() = 0;
        virtual void showLuckyGoldenDecoration() = 0;
        virtual void runTurkSolution() = 0;
    };

    // The scene E opens.
    static constexpr std::string_view FIXED_SCENE = SceneNames::BOARD_EDITOR;
    static constexpr int MAX_CHAPTER = 20;
    static constexpr int MAX_SUBLEVEL = 10;

    // The keys of a build with cheats; none otherwise.
    static std::unique_ptr<HotKeys> create(bool allowsCheats, Actions& actions);

    explicit HotKeys(Actions& actions) : actions_(actions) {}

    // The board editor turns them off on its board.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // A key went down or up; always false: the key stays for the other listeners.
    bool keyDown(Key key);
    bool keyUp(Key key);

    // Jumps to that level when it is within the chapters and levels the keys reach.
    void playLevel(int chapter, int sublevel);
    static bool canPlay(int chapter, int sublevel) {
        return chapter >= 1 && chapter <= MAX_CHAPTER && sublevel >= 1 && sublevel <= MAX_SUBLEVEL;
    }
    // The key held with the others: Command on macOS, Control elsewhere.
    static bool isModifier(Key key);

private:
    Actions& actions_;
    bool enabled_ = true;
    int modifiersHeld_ = 0;
};

} // namespace tessaria6::scenes
