#pragma once
// What the board screen's interface needs of the level it shows: the two stages, the working
// profile, the level played, the board's settling rule, the play count, sounds and texts. The
// level hub implements it; tests and the board editor give their own.

#include "game/strings/MessageBase.h"
#include "game/profile/User.h"
#include "platform/app/Keys.h"
#include "platform/core/Random.h"
#include "platform/scene/Stage.h"
#include "series/boards/Stabilizer.h"

#include <string>
#include <string_view>

namespace tessaria::boards {
class Board;
class Hexagon;
class PlayChain;
} // namespace tessaria::boards
namespace tessaria::views {
class BoardView;
}
namespace tessaria::powers {
class PowerHost;
}

namespace tessaria6::scenes::ui {

class HudHost {
public:
    // The level whose chapter number is this one is the pit.
    static constexpr int PIT_CHAPTER = 100;

    virtual ~HudHost() = default;

    // The board stage and the interface stage (both 1920 x 1200, origin bottom left).
    virtual platform::scene::Stage& getStage() = 0;
    virtual platform::scene::Stage& getStageUI() = 0;
    // The stage files the actors come from, named in layout errors.
    virtual std::string_view getStageFile() const = 0;
    virtual std::string_view getStageUIFile() const = 0;
    // No OpenGL (tests, the automatic player): overlays and boxes are made detached.
    virtual bool isHeadless() const = 0;
    // The level's working copy of the profile.
    virtual User& getPlayer() = 0;
    // The level played: chapter number and sublevel, both from 1.
    virtual int getChapter() const = 0;
    virtual int getSublevel() const = 0;
    virtual tessaria::boards::Stabilizer::Type getGravity() const = 0;
    // Plays made so far in the level.
    virtual int getPlays() const = 0;
    virtual const MessageBase& getMessages() const = 0;
    // The dealt chain has a morphology, or a special click mode (blade, swap, chain click) is on:
    // the board then stands higher.
    virtual bool hasMorphology() const = 0;
    virtual bool inSpecialClickMode() const = 0;
    virtual void playSound(std::string_view name) = 0;
    // The game's random source (every rule draw: the victory window's reward pick) and the
    // display's (where an animation lands, how long it takes). A test seeds the first.
    virtual platform::Random& getRandom() = 0;
    virtual platform::Random& getDisplayRandom() = 0;
    // The build's cheat flag: developer short-cuts work only in a build made with it.
    virtual bool allowsCheats() const { return false; }
    // Whether a key is held now (none without a window).
    virtual bool isKeyHeld(platform::app::Key) const { return false; }
    // The level as the cards, the power deck and the play-chain designer reach it; none where
    // the interface stands without a level (the board editor, tests of the bar alone).
    virtual tessaria::powers::PowerHost* getPowerHost() { return nullptr; }

    // ---- The board in play, as the tips and the gravity switch read it. Behind a level that
    // cannot be played there is none: the board, its chain and its view are then null.
    virtual tessaria::boards::Board* getBoard() = 0;
    virtual tessaria::boards::PlayChain* getPlayChain() = 0;
    virtual tessaria::views::BoardView* getBoardView() = 0;
    // The coming play settles by this rule.
    virtual void switchGravity(tessaria::boards::Stabilizer::Type type) = 0;
    // What holds the board for a moment: the bandit blade armed, the goal panel animating, the
    // chain's shape pinned on the board.
    virtual bool isBanditBladeActivated() const = 0;
    virtual bool isTargetAnimating() const = 0;
    virtual bool isMorphologyLocked() const = 0;
    // The play chain strip takes touches (only the standard strip is ever changed).
    virtual void setPlayChainTouchable(bool touchable) = 0;
    // Hero powers used so far in the level.
    virtual int getPowerUsedCount() const = 0;
    // In a special click mode: the cell of its next combination, and the cell last swapped; null
    // without a mode or such a cell.
    virtual tessaria::boards::Hexagon* getSpecialClickCombinationHexagon() = 0;
    virtual tessaria::boards::Hexagon* getLastSwappedHexagon() = 0;
    virtual bool isCurrentLevelCompleted() const = 0;
    virtual bool atLeastOneCardReleased() const = 0;
    virtual bool atLeastOneDoor() const = 0;
    // The battle of the level, as the tips follow it. No level has one until the battles come:
    // nothing is fired, nothing is hit.
    virtual bool hasBattle() const { return false; }
    virtual int getHeroFiringCount() const { return 0; }
    virtual int getEnemyArrowHitsReceived() const { return 0; }

    bool inPit() const { return getChapter() == PIT_CHAPTER; }
    // Skipping a level is offered everywhere but in the pit.
    bool isSkipAllowed() const { return !inPit(); }
    std::string message(std::string_view key) const { return getMessages().get(key); }
};

} // namespace tessaria6::scenes::ui
