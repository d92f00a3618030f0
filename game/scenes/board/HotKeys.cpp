/*
 * Turns key presses into calls on the level's `Actions`, but only while a modifier is held and the
 * keys are enabled. `keyDown` and `keyUp` keep a shared count of held modifiers, so both must be
 * fed from the same key stream. The arrow keys go through `playLevel`, which drops a target
 * outside the playable range.
 */
#include "game/scenes/board/HotKeys.h"

#include "game/SceneNames.h"
#include "platform/core/Log.h"

namespace tessaria6::scenes {

namespace {
const platform::Logger hotKeysLog{"HotKeys"};
}

std::unique_ptr<HotKeys> HotKeys::create(bool allowsCheats, Actions& actions) {
    if (!allowsCheats) return nullptr;
    return std::make_unique<HotKeys>(actions);
}

bool HotKeys::isModifier(Key key) {
#ifdef __APPLE__
    return key == Key::SuperLeft || key == Key::SuperRight;
#else
    return key == Key::ControlLeft || key == Key::ControlRight;
#endif
}

bool HotKeys::keyUp(Key key) {
    // Counting lets either modifier release first: with left and right both down, letting go of
    // one leaves 1 and the shortcuts still work. The guard keeps a release whose press was not
    // seen from taking the count below zero.
    if (isModifier(key) && modifiersHeld_ > 0) --modifiersHeld_;
    return false;
}

bool HotKeys::keyDown(Key key) {
    if (isModifier(key)) {
        // Counted even while the keys are disabled, so that the count is right when they are
        // enabled again.
        ++modifiersHeld_;
        return false;
    }
    if (!enabled_ || modifiersHeld_ == 0) return false;
    const int chapter = actions_.getChapter();
    const int sublevel = actions_.getSublevel();
    switch (key) {
    case Key::R: actions_.restartLevel(); break;
    case Key::E: actions_.gotoScene(FIXED_SCENE); break;
    case Key::O: actions_.gotoScene(SceneNames::COLOSSEUM); break;
    case Key::T: actions_.showKeyDecoration(); break;
    case Key::H: actions_.showSpecialClickHint(); break;
    case Key::L: actions_.levelDump(); break;
    case Key::V: actions_.showVictory(); break;
    case Key::G: actions_.printLuckyGolden(); break;
    case Key::J: actions_.showLuckyGoldenDecoration(); break;
    case Key::S: actions_.runTurkSolution(); break;
    // '+' is Shift and '=' on the main keys, or the keypad's own.
    case Key::Equal:
    case Key::NumpadAdd: actions_.refitBoard(); break;
    // The arrows do not wrap or carry over: right on level 10 asks for level 11, which `playLevel`
    // ignores.
    case Key::Up: playLevel(chapter + 1, sublevel); break;
    case Key::Down: playLevel(chapter - 1, sublevel); break;
    case Key::Left: playLevel(chapter, sublevel - 1); break;
    case Key::Right: playLevel(chapter, sublevel + 1); break;
    default: break;
    }
    return false;
}

void HotKeys::playLevel(int chapter, int sublevel) {
    if (!canPlay(chapter, sublevel)) return;
    hotKeysLog.info("jump to chapter {}, level {}", chapter, sublevel);
    actions_.gotoScene(SceneNames::level(chapter, sublevel));
}

} // namespace tessaria6::scenes
