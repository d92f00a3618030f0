#pragma once
// The hazard generators of a level: small rule objects that act once per turn, after the board
// has settled and before the next chain is dealt, each changing the board and handing the
// animation to a decoration through its decorator callback.
//
//  - `Generator`: the base every kind derives from (settings, turn counter, pause);
//  - `Generator::Settings`: what a level tag sets;
//  - `Generator::DecoratorArgs`, `Generator::DecoratorRunnable`: how a generator starts its animation;
//  - `GeneratorNone` and `Generator::NONE`: the generator that never acts.
//
// Every random draw comes from the game's source of the board's context, so a seeded game
// replays exactly. The kinds are made by `GeneratorType::create` (GeneratorType.h).

#include "series/boards/Board.h"

#include <functional>
#include <span>

namespace tessaria::generators {

class Generator : public boards::Board::Generator {
public:
    using Callback = std::function<void()>;

    // Filled from a level tag; all zero without one (each kind says what zero means for it).
    struct Settings {
        // Tokens of the generator's kind on the board from which a falling generator stops.
        int maxTriggerCount = 0;
        // The chance per turn, in [0, 1], that a generator acts when it is not forced.
        float generationProbability = 0;
        // Falling, movement and flower generators: turns without generation after which
        // generation is forced (0: never). Floods: the quiet turns between two waves.
        int maxTurnsWithoutGeneration = 0;
        // See `afterGeneration`; never set by a level.
        bool pauseAfterGeneration = false;
    };

    // What a generator hands its decoration besides the cell it chose.
    struct DecoratorArgs {
        Views views = {};
        // Floods: the board the wave ran on.
        boards::Board* board = nullptr;
        // Collection loop: its ring; floods: the copies of the contents the wave pushed off.
        std::span<boards::Hexagon* const> cells = {};
        // Movement: the cell the content left (the cell handed over is the one it went to).
        boards::Hexagon* from = nullptr;
    };

    // Starts the animation of an action: the cell it concerns (null when it concerns no single
    // cell), the completion to call once when the animation ends, and the kind's data.
    using DecoratorRunnable =
        std::function<void(boards::Hexagon* hexagon, Callback onDone, const DecoratorArgs& args)>;

    // A generator that never acts; nothing attaches or changes it.
    static const Generator& NONE;

    explicit Generator(DecoratorRunnable decoratorRunnable = {}) : decoratorRunnable_(std::move(decoratorRunnable)) {}
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    // When `pauseAfterGeneration` is set: pauses the generator and clears the setting.
    virtual void afterGeneration();
    // Stores the board the generator acts on (the board calls it again when it is added).
    void attach(boards::Board& board) override { board_ = &board; }
    virtual void attach(DecoratorRunnable decoratorRunnable) { decoratorRunnable_ = std::move(decoratorRunnable); }
    bool generate(Callback onDone, const Views& views) override = 0;
    virtual void invokeDecorator(boards::Hexagon* hexagon, Callback onDone, const DecoratorArgs& args);
    virtual void pause() { paused_ = true; }
    virtual void resume() { paused_ = false; }
    // Whether the generator acts this turn; kinds that draw random numbers draw them here.
    virtual bool shouldGenerate() = 0;
    void dispose() override = 0;

    virtual bool isNone() const { return false; }
    bool isPaused() const { return paused_; }
    int getTurnsWithoutGeneration() const { return turnsWithoutGeneration_; }
    Settings& getSettings() { return settings_; }
    const Settings& getSettings() const { return settings_; }
    // Null until attached.
    boards::Board* getBoard() const { return board_; }

protected:
    // Neither paused nor refused by `shouldGenerate` (which draws what the kind draws).
    bool readyToAct();
    // Forced once `maxTurnsWithoutGeneration` quiet turns have passed (when set); otherwise one
    // draw against the probability, a refusal counting one more quiet turn.
    bool isForcedOrDrawn();
    // The board's cells (visible or not) carrying `trigger`.
    int countTriggers(boards::Trigger trigger) const;
    platform::Random& random() const { return board_->getContext().getRandom(); }

    boards::Board* board_ = nullptr;
    DecoratorRunnable decoratorRunnable_;
    int turnsWithoutGeneration_ = 0;
    Settings settings_;
    bool paused_ = false;
};

// What `GeneratorType::None` creates: it never acts and holds nothing.
class GeneratorNone final : public Generator {
public:
    bool generate(Callback, const Views&) override { return false; }
    bool shouldGenerate() override { return false; }
    void dispose() override {}
    bool isNone() const override { return true; }
};

} // namespace tessaria::generators
