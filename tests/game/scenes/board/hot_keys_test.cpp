// The board's developer keys: made only in a build with cheats, acting only with the modifier held
// and while enabled, never consuming a key, and jumping only within the chapters and levels.
#include "game/scenes/board/HotKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::app::Key;
using tessaria6::scenes::HotKeys;

namespace {

// Takes the place of the game behind the keys: an action adds one entry to done, so comparing the
// list shows both what ran and how often. The starting place, 3-5, is what the arrow jumps in the
// tests are reckoned from.
struct Recorder final : HotKeys::Actions {
    int chapter = 3;
    int sublevel = 5;
    std::vector<std::string> done;
    int getChapter() const override { return chapter; }
    int getSublevel() const override { return sublevel; }
    void restartLevel() override { done.push_back("restart"); }
    void gotoScene(std::string_view name) override { done.push_back("goto " + std::string(name)); }
    void showKeyDecoration() override { done.push_back("key"); }
    void showSpecialClickHint() override { done.push_back("hint"); }
    void levelDump() override { done.push_back("dump"); }
    void showVictory() override { done.push_back("victory"); }
    void printLuckyGolden() override { done.push_back("golden"); }
    void refitBoard() override { done.push_back("refit"); }
    void showLuckyGoldenDecoration() override { done.push_back("celebration"); }
    void runTurkSolution() override { done.push_back("solution"); }
};

// Presses a key with Control held, then lets both go; what was done.
std::vector<std::string> withControl(HotKeys& keys, Recorder& recorder, Key key) {
    // Cleared first, so that the returned list holds this press alone, whatever the recorder
    // gathered before.
    recorder.done.clear();
    EXPECT_FALSE(keys.keyDown(Key::ControlLeft));
    EXPECT_FALSE(keys.keyDown(key)) << "a developer key is never consumed";
    keys.keyUp(key);
    // Control must go up again, since the keys remember it between calls; left held, it would turn
    // the next plain press into a command.
    keys.keyUp(Key::ControlLeft);
    return recorder.done;
}

} // namespace

TEST(HotKeys, OnlyABuildWithCheatsHasThem) {
    Recorder recorder;
    // Without cheats the result is null and not an object that ignores its keys, so an owner has
    // to check the pointer before passing keys on.
    EXPECT_EQ(HotKeys::create(false, recorder), nullptr);
    EXPECT_NE(HotKeys::create(true, recorder), nullptr);
}

TEST(HotKeys, EachKeyWithControlDoesItsOneThing) {
    Recorder recorder;
    auto keys = HotKeys::create(true, recorder);
    // The arrow rows follow from the recorder's 3-5: Up and Down change the chapter and keep the
    // level, giving 4-5 and 2-5, while Left and Right change the level, giving 3-4 and 3-6. Equal
    // and NumpadAdd share one action.
    const std::vector<std::pair<Key, std::string>> table{
        {Key::R, "restart"},    {Key::E, "goto boardeditor"},    {Key::O, "goto colosseum"}, {Key::T, "key"}, {Key::H, "hint"},
        {Key::L, "dump"},       {Key::V, "victory"},      {Key::G, "golden"},       {Key::J, "celebration"},
        {Key::Equal, "refit"},  {Key::NumpadAdd, "refit"}, {Key::Up, "goto board4-5"}, {Key::Down, "goto board2-5"},
        {Key::Left, "goto board3-4"}, {Key::Right, "goto board3-6"}, {Key::S, "solution"},
    };
    // Comparing with a list of one entry also fails if an action runs twice, for instance once on
    // the press and again on the release.
    for (const auto& [key, what] : table)
        EXPECT_EQ(withControl(*keys, recorder, key), std::vector<std::string>{what}) << static_cast<int>(key);
    for (Key other : {Key::Y, Key::A, Key::Space, Key::Escape})
        EXPECT_TRUE(withControl(*keys, recorder, other).empty()) << static_cast<int>(other);
    // The right Control serves as well.
    recorder.done.clear();
    // Pressed by hand, because withControl uses the left Control.
    keys->keyDown(Key::ControlRight);
    keys->keyDown(Key::R);
    EXPECT_EQ(recorder.done, std::vector<std::string>{"restart"});
}

TEST(HotKeys, WithoutTheModifierOrWhenDisabledNothingHappens) {
    Recorder recorder;
    auto keys = HotKeys::create(true, recorder);
    EXPECT_FALSE(keys->keyDown(Key::R));
    // Once Control is let go, the keys are plain keys again.
    keys->keyDown(Key::ControlLeft);
    keys->keyUp(Key::ControlLeft);
    keys->keyDown(Key::R);
#ifndef __APPLE__
    // Command is not the modifier here.
    keys->keyDown(Key::SuperLeft);
    keys->keyDown(Key::R);
#endif
    // The list has not been cleared since the recorder was made, so this one check covers all the
    // presses above.
    EXPECT_TRUE(recorder.done.empty());
    keys->setEnabled(false);
    // withControl also expects false from keyDown, so a disabled object must still leave the keys
    // to others.
    EXPECT_TRUE(withControl(*keys, recorder, Key::R).empty());
    keys->setEnabled(true);
    EXPECT_EQ(withControl(*keys, recorder, Key::R), std::vector<std::string>{"restart"});
}

TEST(HotKeys, JumpsStayWithinChaptersOneToTwentyAndLevelsOneToTen) {
    Recorder recorder;
    auto keys = HotKeys::create(true, recorder);
    struct Case {
        int chapter, sublevel;
        Key key;
        std::vector<std::string> done;
    };
    // An empty list means the jump is refused, not wrapped round or clamped: Right from 3-10 does
    // not lead to level 11 or to chapter 4. The pairs stand on both sides of a limit, as Up from
    // 19 reaches 20 and Up from 20 does nothing.
    const std::vector<Case> cases{
        {3, 10, Key::Right, {}},
        {3, 1, Key::Left, {}},
        {1, 4, Key::Down, {}},
        {13, 4, Key::Up, {"goto board14-4"}},
        {19, 4, Key::Up, {"goto board20-4"}},
        {20, 4, Key::Up, {}},
        {3, 9, Key::Right, {"goto board3-10"}},
    };
    for (const Case& c : cases) {
        // The place is changed after the keys were made, and the jumps must follow it: it has to
        // be asked for at the press, not remembered from create.
        recorder.chapter = c.chapter;
        recorder.sublevel = c.sublevel;
        EXPECT_EQ(withControl(*keys, recorder, c.key), c.done) << c.chapter << "-" << c.sublevel;
    }
}
