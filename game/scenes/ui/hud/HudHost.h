#pragma once
// What the board screen's interface needs of the level it shows: the two stages, the working
// profile, the level played, the board's settling rule, the play count, sounds and texts. The
// level hub implements it; tests and the board editor give their own.

#include "game/MessageBase.h"
#include "game/User.h"
#include "platform/app/Keys.h"
#include "platform/core/Random.h"
#include "platform/scene/Stage.h"
#include "series/boards/Stabilizer.h"

#include <string>
#include <string_view>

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

    bool inPit() const { return getChapter() == PIT_CHAPTER; }
    // Skipping a level is offered everywhere but in the pit.
    bool isSkipAllowed() const { return !inPit(); }
    std::string message(std::string_view key) const { return getMessages().get(key); }
};

} // namespace tessaria6::scenes::ui
