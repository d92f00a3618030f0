#pragma once
// The attack performer: every enemy attack on the board or on a portrait, and the hero's strikes
// at the enemies. It chooses cells with the game's random source (the board context's), hands
// each chosen cell to its animation and calls the caller's completion once when the attack is
// over; it never changes an energy value, damage only flows back through the caller's `onHit`.
//
// One performer belongs to one level hub, which binds it (`init`) when it attaches its interface
// and after every restart. Between two bindings every attack reaches the level's board, lock
// table and screen objects through the bound host, afresh on each call.
//
// This header includes no display code: the choices and the model's rules live here, the
// animations behind the nested `AttackDecoration` interface. The animated decoration lives in
// game/scenes/ui/battle, its headless twin beside this header; both make the same model changes
// (through the helpers below) and complete as often, and at the same points, as each other.
//
// Completion timing: an operation that acts on the board and finds nothing to act on calls its
// completion before returning and answers false; so do `none` and `silence`, and in those cases
// the caller only releases a lock in its completion. `COMBINED_SCALE` completes at once too (it
// never animates). Every other completion runs on a later frame, from the attack's animation or
// from the lock table's processing. When several cells animate, only the last one carries the
// completion.
//
// Counts: a count of 0 chooses nothing. Below 0, the cell-state attacks and the scale drops
// take at most one cell (their walk stops once the count is no longer positive), while rocks,
// potions and single destructions take none: a negative count never clears or floods the board.
// Each attack keeps its own chosen cells: the slayer and the berserk break the cells they chose
// even when another attack chooses meanwhile.

#include "game/battle/BattleSystem.h"
#include "series/boards/Board.h"
#include "series/boards/Hexagon.h"
#include "series/boards/HexagonSet.h"
#include "series/boards/ScaleKind.h"
#include "series/boards/Trigger.h"
#include "series/decorations/headless/Decorations.h"
#include "series/decorations/headless/Locks.h"

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform::scene {
class Actor;
}
namespace tessaria::views {
class SFX;
class BoardView;
} // namespace tessaria::views
namespace tessaria::actors {
class Layer;
}

namespace tessaria6::scenes::ui {

class AttackPerformer {
public:
    using Attack = BattleSystem::Attack;
    using Callback = std::function<void()>;
    // Receives the damage of an attack that strikes a portrait.
    using Hit = std::function<void(int)>;
    using Actor = platform::scene::Actor;
    using Board = tessaria::boards::Board;
    using Hexagon = tessaria::boards::Hexagon;
    using HexagonSet = tessaria::boards::HexagonSet;
    using ScaleKind = tessaria::boards::ScaleKind;
    using Trigger = tessaria::boards::Trigger;
    using Locks = tessaria::decorations::Locks;
    // The screen's objects (effect registry, first layer, board view, interface stage root); all
    // null without a display.
    using Views = tessaria::decorations::Decorations::Views;
    // A chosen cell and the scale to drop on it (`NONE` for the other placements).
    using Placement = std::pair<Hexagon*, ScaleKind>;

    // The fixed values of the attacks.
    static constexpr int DIRECT_HIT_DAMAGE = 50;
    static constexpr int SCALE_STORM_DAMAGE = 250;
    static constexpr float BOSS_OFFSET_X = -50.0f, BOSS_OFFSET_Y = -150.0f;
    static constexpr int SLAYER_LIMIT = 5;
    static constexpr float DROP_DURATION = 0.5f, DROP_DELAY = 0.1f;
    static constexpr float TOKEN_DURATION = 0.5f, TOKEN_DELAY = 0.0f;
    static constexpr float SINGLE_DURATION = 0.5f, SINGLE_DELAY = 0.0f;
    static constexpr float SLAYER_DELAY = 0.3f, BERSERK_DELAY = 0.9f;
    // Where the flights start, from the attacker's position.
    static constexpr float DROP_START_DX = 130, DROP_START_DY = 130;
    static constexpr float SINGLE_START_DX = 0, SINGLE_START_DY = 150;

    // What the performer needs of the level it is bound to. The level hub implements it; a test
    // or a headless game gives its own. The board is asked for at every attack.
    class Host {
    public:
        virtual Board& getBoard() = 0;
        virtual Locks& getLocks() = 0;
        virtual Views getViews() = 0;

    protected:
        ~Host() = default;
    };

    // The attack animations. Every entry point returns at once; the model changes it names are
    // made through the performer's helpers at the moment it names; each completion runs once.
    class AttackDecoration {
    public:
        // The start height of the drops over the board: the top of the board view's cell area,
        // scaled about its middle, plus this.
        static constexpr float BoardTopOffset = 70.0f;
        static float computeStartY(float boardY, float hexagonAreaHeight, float boardScaleY) {
            return boardY + hexagonAreaHeight * (boardScaleY + 1) * 0.5f + BoardTopOffset;
        }
        // The first cell of the set in that column; `Hexagon::NONE` for none.
        static const Hexagon* getHexInCol(int column, const HexagonSet& set);

        // A new binding: the performer's interface widgets are found in the stage root of
        // `views` (a missing one is logged by name), made untouchable, stopped and hidden.
        virtual void init(const Views& views) = 0;
        // The attacker's position plus (dx, dy), in the coordinates of the animation layer.
        virtual std::pair<float, float> startPoint(const Views& views, Actor* attacker, float dx, float dy) = 0;

        // ---- portraits: `onHit` once with the damage, then `onDone`, when the flight lands
        virtual void directHit(Actor* attacker, Actor* target, float offsetX, float offsetY, Hit onHit,
                               Callback onDone) = 0;
        // The hero's storm (right to left, the target shakes) and the monster's (left to right).
        virtual void scaleStorm(Actor* attacker, Actor* target, Hit onHit, Callback onDone) = 0;
        virtual void scaleStormFlip(Actor* attacker, Actor* target, Hit onHit, Callback onDone) = 0;
        // Chains and a glow on the target's portrait; `onDone` at once, before the chains come in.
        virtual void silence(Actor* target, Callback onDone) = 0;
        // Takes a silence off the target; nothing is called back.
        virtual void cancelSilence(Actor* target) = 0;

        // ---- the battles' strikes at an enemy
        // The scale of `hexagon` (still on it) flies to the target; `onArrive` once, at the impact.
        virtual void scaleCombination(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer,
                                      const Hexagon& hexagon, Actor* target, Callback onArrive, bool withSound) = 0;
        // A bolt from above on the target, which jerks; `onDone` once, 0.5 s after the call.
        virtual void zap(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer, Actor* target, Callback onDone,
                         bool withSound) = 0;
        // A potion effect flies from the healer to the healed; no model change, no completion.
        virtual void healing(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer, Actor* source,
                             Actor* destination) = 0;
        // A potion taken from `cell` reaches the target; the board is not changed; `onDone` once,
        // 2.0 s after the call.
        virtual void gotPotion(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer, const Hexagon& cell,
                               Actor* target, Callback onDone) = 0;

        // ---- cells out of play: on the first frame the cell is released and hidden
        // (`takeOutOfPlay`); `onDone` once, 2.0 s after the call. The last cell plays the sound.
        virtual void invisible(const Views& views, Hexagon& cell, bool isLast, Callback onDone) = 0;
        virtual void nonPlayable(const Views& views, Hexagon& cell, bool isLast, Callback onDone) = 0;

        // ---- drops: each takes one lock of the lock table, released when the flight ends; the
        // lock's follow-up lands the scale or token (`landScale`, `landToken`), then runs
        // `onLand`. The last drop plays the landing sound.
        virtual void runScaleToBoard(const Views& views, Hexagon& cell, ScaleKind kind, float startX, float startY,
                                     float duration, float delay, bool last, Callback onLand) = 0;
        // `token` is `ROCK_NON_GOAL` or `POTION`.
        virtual void runToken(const Views& views, Hexagon& cell, Trigger token, float duration, float delay,
                              bool last, Callback onLand) = 0;

        // ---- destructions
        // A projectile from the start point; at its arrival the scale breaks (`breakScale`), then
        // `callback` runs. The last one plays the break sound. No lock.
        virtual void runDestroySingle(const Views& views, Hexagon& cell, float startX, float startY, float duration,
                                      float delay, bool last, Callback callback) = 0;
        // One strike per column of the cells; one lock, released `delay` after the call; its
        // follow-up breaks every cell in order, then runs `onDone`.
        virtual void runSlayer(const Views& views, HexagonSet cells, float delay, Callback onDone) = 0;
        // A burst over the board, which shakes; one lock, released `delay` after the call; its
        // follow-up breaks every cell in order, then runs `onDone`.
        virtual void runBerserk(const Views& views, HexagonSet cells, float delay, Callback onDone) = 0;

    protected:
        ~AttackDecoration() = default;
    };

    // `decoration` outlives the performer.
    explicit AttackPerformer(AttackDecoration& decoration) : decoration_(decoration) {}
    AttackPerformer(const AttackPerformer&) = delete;
    AttackPerformer& operator=(const AttackPerformer&) = delete;

    // Binds the performer to a level: the host is kept, the decoration finds its widgets again,
    // and the cells remembered by the non-accumulating attacks are forgotten (they may belong to
    // a board that is gone).
    void init(Host& host);
    bool isBound() const { return host_ != nullptr; }
    Host& getHost() const;
    AttackDecoration& getDecoration() const { return decoration_; }

    // Runs the kind's operation and returns; the callbacks come as the operation says. A null
    // actor is fine for the kinds that use none.
    void doAttack(Attack attack, int count, Actor* attacker, Actor* target, Hit onHit, Callback onDone);
    // Calls `onDone`.
    static void none(const Callback& onDone) { onDone(); }

    // ---- cells out of play
    bool invisible(int count, Callback onDone);
    bool invisibleNonAccumulative(int count, Callback onDone);
    bool nonPlayable(int count, Callback onDone);
    bool nonPlayableNonAccumulative(int count, Callback onDone);
    // ---- tokens and scales dropped on the board
    bool potion(int count, Callback onDone);
    bool rocks(int count, Callback onDone);
    bool randomScale(Actor* attacker, int count, Callback onDone);
    // `rowOffset`: -2 for the downward gravity rules, +2 for the upward ones.
    bool randomScaleGravity(Actor* attacker, int count, int rowOffset, Callback onDone);
    // ---- destructions
    bool destroySingle(Actor* attacker, int count, Callback onDone);
    bool destroySingleGravity(Actor* attacker, int count, int rowOffset, Callback onDone);
    bool destroySlayer(Callback onDone);
    bool destroySlayerGravity(int rowOffset, Callback onDone);
    bool destroyBerserk(Callback onDone);
    // ---- portraits
    void directHit(Actor* attacker, Actor* target, float offsetX, float offsetY, Hit onHit, Callback onDone);
    void scaleStorm(Actor* attacker, Actor* target, Hit onHit, Callback onDone);
    void scaleStormFlip(Actor* attacker, Actor* target, Hit onHit, Callback onDone);
    void silence(Actor* target, Callback onDone);
    void cancelSilence(Actor* target);
    // ---- potions of the battles
    // The potion on `cell` reaches the target (the bound level's registry and layer).
    void gotPotion(const Hexagon& cell, Actor* target, Callback onDone);

    // ---- the choices; none changes the board
    void placeRandomInvisible(Board& board, int count);
    void placeRandomNonPlayable(Board& board, int count);
    void placeRandomScale(Board& board, int count);
    void placeRandomScaleGravity(Board& board, int count, int rowOffset);
    void placeRandomTokens(Board& board, int count);
    // One colour of the level's play chain, drawn with the game's random source.
    ScaleKind getBasicRandomScaleKind(Board& board);
    bool adjacentHasInvisible(const Board& board, const Hexagon& cell);
    bool adjacentHasScale(const Board& board, const Hexagon& cell, ScaleKind kind);
    // The cells the last cell-choosing step chose, in choice order.
    const std::vector<Placement>& getRandomHexagonPlacements() const { return randomHexagonPlacements_; }
    // The cells the last destruction chose, in choice order.
    const HexagonSet& getChosenHexagons() const { return chosenHexagons_; }
    // The cells the non-accumulating attacks will give back at their next use.
    const HexagonSet& getInvisibleNonAccum() const { return invisibleNonAccum_; }
    const HexagonSet& getNonPlayableNonAccum() const { return nonPlayableNonAccum_; }

    // ---- the model changes of the animations (both decorations call them)
    // The cell loses its scale (and a taken item) and leaves play: invisible, or not playable.
    static void takeOutOfPlay(Hexagon& cell, bool invisible);
    static void landScale(Hexagon& cell, ScaleKind kind) { cell.take(kind); }
    // A rock also makes its cell react to a conquest next to it; a potion leaves that as it was.
    static void landToken(Hexagon& cell, Trigger token);
    // Breaks the scale: only the cell is released; no goal, no chain, no settling.
    static void breakScale(Hexagon& cell) { cell.release(); }

private:
    enum class Walk { SHUFFLED, IN_ORDER };
    // Fills `chosenHexagons_` with up to `limit` taken cells (no limit below 0) that pass the
    // goal test and the gravity test (row offset 0: none).
    void chooseScales(Board& board, Walk walk, int limit, bool skipGoals, int rowOffset);
    // The shuffled copy of every present cell of the board.
    std::vector<Hexagon*> shuffledCells(Board& board);
    bool cellState(int count, bool invisible, HexagonSet* remembered, Callback onDone);
    bool dropScales(Actor* attacker, Callback onDone);
    bool dropTokens(int count, Trigger token, Callback onDone);
    bool destroySingles(Actor* attacker, Callback onDone);

    AttackDecoration& decoration_;
    Host* host_ = nullptr;
    std::vector<ScaleKind> availableScales_;
    Board::Coordinates adjacentRow_{};
    Board::Coordinates adjacentCol_{};
    std::vector<Placement> randomHexagonPlacements_;
    HexagonSet invisibleNonAccum_;
    HexagonSet nonPlayableNonAccum_;
    HexagonSet chosenHexagons_;
};

} // namespace tessaria6::scenes::ui
