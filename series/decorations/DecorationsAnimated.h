#pragma once
// The board decorations drawn on the board screen: every animation of `Decorations` on surrogate
// cell views, effect widgets and timed actions, joined to the turn logic through the level's lock
// table. One instance belongs to one level's board screen, with the view context of its views;
// nothing is class-level, so a restart leaves nothing behind.
//
// Besides the decorations it holds their shared toolkit: the shake of a node (which the battle
// animations use too), board sounds by name, and the burst of a skull image into pieces.
//
// Timing, as the board screen runs a frame: the stages advance their actions (the last step of
// an animation releases its lock there), the turn controller steps, then the lock pass runs the
// cleanups of finished animations, which call the completions last. Only the completions written
// "at once" on the interface run inside their call.
//
// Effects whose id was never registered are skipped: the decoration keeps its timing and calls
// back all the same.

#include "platform/gfx/Vector2.h"
#include "platform/scene/Actions.h"
#include "series/decorations/Layer.h"
#include "series/decorations/headless/Decorations.h"
#include "series/decorations/headless/Locks.h"
#include "series/views/HexagonView.h"
#include "series/views/SFX.h"
#include "series/views/SurrogateHexagonViews.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperImage;
class SuperParticles;
class SuperWidget;
} // namespace zoltra::widgets

namespace tessaria::decorations {

class DecorationsAnimated final : public Decorations {
public:
    // The values of the one-argument shake.
    static constexpr float SHAKE_INTENSITY = 12;
    static constexpr float SHAKE_DURATION = 0.07f;

    DecorationsAnimated(views::ViewContext& context, Locks& locks);
    DecorationsAnimated(const DecorationsAnimated&) = delete;
    DecorationsAnimated& operator=(const DecorationsAnimated&) = delete;

    FlyFromPlayChainToBoard& flyFromPlayChainToBoard() override { return flyToBoard_; }
    ClickHighlight& clickHighlight() override { return clickHighlight_; }
    CancelScale& cancelScale() override { return cancel_; }
    DestroyScale& destroyScale() override { return destroy_; }
    HighlightChainFoundOnBoard& highlightChainFoundOnBoard() override { return highlightFound_; }
    HighlightPeriphery& highlightPeriphery() override { return highlightPeriphery_; }
    FlyFromBoardToTarget& flyFromBoardToTarget() override { return flyToTarget_; }
    StabilizeFall& stabilizeFall() override { return fall_; }
    StabilizeFallGroup& stabilizeFallGroup() override { return fallGroup_; }
    MoveColumnUp& moveColumnUp() override { return columnUp_; }
    MoveColumnDown& moveColumnDown() override { return columnDown_; }
    MoveColumnGhostArrow& moveColumnGhostArrow() override { return ghostArrow_; }
    SwapScale& swapScale() override { return swap_; }
    FallSingleClickMode& fallSingleClickMode() override { return singleClickFall_; }
    GotCoins& gotCoins() override { return coins_; }
    GotStar& gotStar() override { return star_; }
    GotKey& gotKey() override { return key_; }
    UnlockDoor& unlockDoor() override { return door_; }
    ExplodeBomb& explodeBomb() override { return bomb_; }
    ExplodeBlock& explodeBlock() override { return block_; }
    SingleClickHint& singleClickHint() override { return hint_; }
    NonClickable& nonClickable() override { return nonClickable_; }
    BanditBlade& banditBlade() override { return banditBlade_; }
    Prescience& prescience() override { return prescience_; }
    ScaleOnBoard& scaleOnBoard() override { return scaleOnBoard_; }
    ArrowForBossQyr6& arrowForBossQyr6() override { return arrowForBoss_; }
    // Every node may be shaken again at once, and the swap mark goes.
    void restart(const Views& views) override;

    // ---- the toolkit
    // Five quick random nudges of `intensity` units, `duration` seconds each, back to where the
    // node was; ignored while the node shakes already (sound included). The shake holds a lock
    // until it ends, or until its action is thrown away unfinished (the node's owner cleared the
    // node's actions or dropped the node), so that the turn never waits for a shake that no
    // longer runs.
    void shakeActor(platform::scene::Actor& node, float intensity = SHAKE_INTENSITY, float duration = SHAKE_DURATION,
                    bool sound = true);
    bool isShaking(const platform::scene::Actor& node) const;
    // A board sound by name (the player appends the sound files' suffix).
    void playSound(std::string_view name) const;
    // Bursts the skull image into 17 x 11 pieces that rise, swell and fade from `y` up, after
    // `delay`. The image itself is left as it is. An image too small to cut is left whole.
    void explodeSkull(platform::scene::Group& layer, zoltra::widgets::SuperImage& skull, float y,
                      platform::gfx::Vector2 scale, float delay);

    // What the flights to the goal panel need from the board stage.
    struct FlightSettings {
        // The prototype of every trail; the board scene sets it from its stage. Without one the
        // copies fly without trails.
        zoltra::widgets::SuperParticles* baseParticlesTrail = nullptr;
    };
    FlightSettings& getFlightSettings() { return flyToTarget_.settings; }

    views::ViewContext& getContext() const { return context_; }
    Locks& getLocks() const { return locks_; }

    // ---- geometry of the stage, shared with the generator decorations
    // The stage point of a node's bottom-left corner.
    static platform::gfx::Vector2 stagePosition(const platform::scene::Actor& node);
    // The product of the scales of the node and all its ancestors.
    static platform::gfx::Vector2 stageScale(const platform::scene::Actor& node);
    // Centres an effect on a cell: origin in its middle, placed at `botLeft` + `anchor` times its
    // size, scaled, untouchable, then moved by the cell view's scaled width and half height.
    static void placeOnCell(platform::scene::Actor& widget, platform::gfx::Vector2 botLeft,
                            platform::gfx::Vector2 scale, const platform::scene::Actor& view,
                            platform::gfx::Vector2 anchor = {-0.5f, -0.5f});
    // A particle widget's effect rescaled to `factor`, then, with `start`, restarted; nothing for
    // a widget of another kind.
    static void startParticles(zoltra::widgets::SuperWidget& widget, float factor, bool start = true);
    static platform::gfx::Color colorOf(boards::ScaleKind kind);
    static views::HexagonView& viewOf(const boards::Hexagon& hexagon);

    // ---- the joins of one decoration
    // A lock of this decoration's own, with its cleanup.
    std::int32_t join(Locks::Runnable cleanup);
    // A run action releasing a lock.
    platform::scene::ActionPtr releasing(std::int32_t lock) const;
    platform::scene::Actions actions() const;
    // A surrogate of `hexagon` in the layer, placed over `over`.
    views::HexagonView& surrogate(views::SurrogateHexagonViews& pool, platform::scene::Group& layer,
                                  const boards::Hexagon& hexagon, const platform::scene::Actor& over) const;
    // The break of a scale at a cell (its stage origin and scale), in the scale's colour: a small
    // explosion and the broken scale. No sound.
    void breakEffects(views::SFX* sfx, platform::scene::Group& layer, platform::gfx::Vector2 botLeft,
                      platform::gfx::Vector2 scale, platform::gfx::Color colour) const;
    // An effect when the registry has one: none without a registry or for an id not registered.
    zoltra::widgets::SuperWidget* act(views::SFX* sfx, views::SFX::ID id, const views::SFX::Place& place,
                                      const views::SFX::ActionFactory& action, platform::scene::Group& layer) const;

private:
    template <class Interface> struct Part : Interface {
        explicit Part(DecorationsAnimated& owner) : owner(owner), views(owner.context_) {}
        DecorationsAnimated& owner;
        // This decoration's own surrogates.
        views::SurrogateHexagonViews views;
    };

    struct AnimatedFlyToBoard final : Part<FlyFromPlayChainToBoard> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& target, float duration, float delay, Callback onDone) override;
        void runImmediate(const Views&, boards::Board& board, boards::Hexagon& hexagon, float duration, float delay,
                          Callback onDone) override;
    };
    struct AnimatedClickHighlight final : Part<ClickHighlight> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon& hexagon) override;
    };
    struct AnimatedCancel final : Part<CancelScale> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon& hexagon, float duration, float delay, Callback onDone) override;
        void runExpired(const Views&, const boards::Hexagon& hexagon, float duration, float delay,
                        Callback onDone) override;
        // The cancel burst on the cell, in the colour of the scale it holds at the call.
        void burst(const Views& views, const boards::Hexagon& hexagon);
        // The token's own copy over the cell while the scale goes, when it has one; the real view
        // then hides its glyph.
        views::HexagonView* tokenCopy(platform::scene::Group& layer, const boards::Hexagon& hexagon);
    };
    struct AnimatedDestroy final : Part<DestroyScale> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& hexagon, Callback onDone) override;
        void runFireball(const Views&, const boards::Hexagon& hexagon, float x, float y) override;
    };
    struct AnimatedHighlightFound final : Part<HighlightChainFoundOnBoard> {
        using Part::Part;
        void run(const Views&, boards::Board&, const boards::FindChainResults& results, Callback onDone) override;
        void runChainClick(const Views&, boards::Board&, const boards::FindChainResults& results,
                           Callback onDone) override;
        void runCover(const Views& views, platform::scene::Group& layer, const views::HexagonView& view);
        void runCapture(const Views& views, platform::scene::Group& layer, const views::HexagonView& view,
                        platform::gfx::Color colour);
        void runFlower(const Views& views, platform::scene::Group& layer, const views::HexagonView& view);
        std::array<float, 6> sides{};
    };
    struct AnimatedHighlightPeriphery final : Part<HighlightPeriphery> {
        using Part::Part;
        void run(const Views&, const boards::FindChainResults& results, Callback onDone) override;
    };
    struct AnimatedFlyToTarget final : Part<FlyFromBoardToTarget> {
        explicit AnimatedFlyToTarget(DecorationsAnimated& owner);
        // Trails still flying leave their layer with their owner.
        ~AnimatedFlyToTarget();
        AnimatedFlyToTarget(const AnimatedFlyToTarget&) = delete;
        AnimatedFlyToTarget& operator=(const AnimatedFlyToTarget&) = delete;
        void runNormal(const Views&, const boards::FindChainResults& results, const boards::Target& target,
                       float duration, float delay) override;
        void runPeriphery(const Views&, const boards::FindChainResults& results, const boards::Target& target,
                          float duration, float delay) override;
        void runFFB(const Views&, const boards::Stabilizer::GravityStabilizer& stabilizer,
                    const boards::Target& target, float duration, float delay) override;
        void runEnemyDestroyed(const Views&, std::int32_t lock, const boards::Target& target, float x, float y,
                               float duration, float delay) override;
        // The conquered copies of one list that count for a goal fly; answers whether any did.
        bool fly(const Views& views, const boards::FindChainResults& results, const boards::Target& target,
                 float duration, float delay, bool periphery);
        // A trail from the pool, in the layer, set up at (x, y) in `colour`.
        zoltra::widgets::SuperParticles* trail(platform::scene::Group& layer, float x, float y, float effectScale,
                                               platform::gfx::Color colour, bool start);
        void freeTrail(zoltra::widgets::SuperParticles* trail);
        platform::gfx::Vector2 endPoint(const views::TargetView& panel, const boards::Goal& goal) const;
        FlightSettings settings;
        std::vector<std::unique_ptr<zoltra::widgets::SuperWidget>> trails;
        std::vector<zoltra::widgets::SuperParticles*> idleTrails;
    };
    struct AnimatedFall final : Part<StabilizeFall> {
        using Part::Part;
        void run(const Views&, const boards::Stabilizer::GravityStabilizer& stabilizer, float duration, float delay,
                 Callback onDone) override;
    };
    struct AnimatedFallGroup final : Part<StabilizeFallGroup> {
        using Part::Part;
        void run(const Views&, const boards::Stabilizer::GravityGroupStabilizer& stabilizer, boards::Board& board,
                 float duration, float delay, Callback onDone) override;
    };
    struct AnimatedMoveColumn final : Part<MoveColumnUp> {
        AnimatedMoveColumn(DecorationsAnimated& owner, int rowStep) : Part(owner), rowStep(rowStep) {}
        void run(const Views&, std::span<boards::Hexagon* const> column, const boards::Board& board, float duration,
                 float delay, Callback onDone) override;
        int rowStep;
    };
    struct AnimatedGhostArrow final : Part<MoveColumnGhostArrow> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon& hexagon, boards::Trigger arrow) override;
    };
    struct AnimatedSwap final : Part<SwapScale> {
        using Part::Part;
        void runStart(const Views&, const boards::Hexagon& hexagon) override;
        void runCancel(const Views&) override;
        void run(const Views&, boards::Hexagon& a, boards::Hexagon& b, float duration, float delay,
                 Callback onDone) override;
        views::HexagonView* highlightHexagon = nullptr;
        zoltra::widgets::SuperWidget* expansive = nullptr;
        views::SFX* expansiveSfx = nullptr;
    };
    struct AnimatedSingleClickFall final : Part<FallSingleClickMode> {
        using Part::Part;
        void run(const Views&, boards::Board& board, bool goingDown, std::span<boards::Hexagon* const> cells,
                 float duration, float delay, Callback onDone) override;
        void runClearBoard(const Views&, std::span<boards::Hexagon* const> cells, float duration, float delay,
                           Callback onDone) override;
    };
    struct AnimatedCoins final : Part<GotCoins> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon& hexagon, Callback onDone) override;
        void runLuckyGolden(const Views&, const boards::Hexagon& hexagon, Callback onDone) override;
        // The ring, burst, gold sprite and coin drop on the cell; the completion at 1.5 s.
        void celebrate(const Views& views, const boards::Hexagon& hexagon, views::SFX::ID sprite, Callback closing);
    };
    struct AnimatedGotItem final : Part<GotStar> {
        AnimatedGotItem(DecorationsAnimated& owner, views::SFX::ID sprite, std::string_view sound)
            : Part(owner), sprite(sprite), sound(sound) {}
        void run(const Views&, const boards::Hexagon& hexagon, Callback onDone) override;
        views::SFX::ID sprite;
        std::string_view sound;
    };
    struct AnimatedDoor final : Part<UnlockDoor> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& hexagon, Callback onDone) override;
    };
    struct AnimatedBomb final : Part<ExplodeBomb> {
        using Part::Part;
        void run(const Views&, const boards::Board& board, const boards::Hexagon& hexagon, Callback onDone) override;
    };
    struct AnimatedBlock final : Part<ExplodeBlock> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& hexagon, float duration, float delay, Callback onDone) override;
    };
    struct AnimatedHint final : Part<SingleClickHint> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon* hexagon, Callback onDone) override;
    };
    struct AnimatedPointerEffect final : Part<NonClickable> {
        AnimatedPointerEffect(DecorationsAnimated& owner, views::SFX::ID effect, std::string_view sound)
            : Part(owner), effect(effect), sound(sound) {}
        void run(const Views&, const boards::Hexagon& hexagon, Callback onDone) override;
        views::SFX::ID effect;
        std::string_view sound;
    };
    struct AnimatedPrescience final : Part<Prescience> {
        using Part::Part;
        void run(const Views&, Callback onDone) override;
    };
    struct AnimatedScaleOnBoard final : Part<ScaleOnBoard> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon& hexagon) override;
        void runCancelAll(const Views&, const boards::Board& board) override;
    };
    struct AnimatedArrowForBoss final : Part<ArrowForBossQyr6> {
        using Part::Part;
        void run(const Views&, const boards::Board&, const boards::Hexagon& hexagon, Callback onDone) override;
    };

    struct CellPlace;
    // The burst, the turning ring and the flash of a reward or a door on its cell.
    void burstRingAndFlash(views::SFX* sfx, platform::scene::Group& layer, const CellPlace& cell) const;

    // The ring that turns over a cell for 1.5 s (rewards, door, hint, flowers, minions).
    static void ring(const platform::scene::Actions& a, zoltra::widgets::SuperWidget& widget,
                     platform::gfx::Vector2 scale);

    views::ViewContext& context_;
    Locks& locks_;
    // Held by the releases of shakes thrown away unfinished, which release nothing once the
    // decorations (and the level's lock table with them) are gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<const platform::scene::Actor*> actorsShaking_;

    AnimatedFlyToBoard flyToBoard_{*this};
    AnimatedClickHighlight clickHighlight_{*this};
    AnimatedCancel cancel_{*this};
    AnimatedDestroy destroy_{*this};
    AnimatedHighlightFound highlightFound_{*this};
    AnimatedHighlightPeriphery highlightPeriphery_{*this};
    AnimatedFlyToTarget flyToTarget_{*this};
    AnimatedFall fall_{*this};
    AnimatedFallGroup fallGroup_{*this};
    AnimatedMoveColumn columnUp_{*this, 2};
    AnimatedMoveColumn columnDown_{*this, -2};
    AnimatedGhostArrow ghostArrow_{*this};
    AnimatedSwap swap_{*this};
    AnimatedSingleClickFall singleClickFall_{*this};
    AnimatedCoins coins_;
    AnimatedGotItem star_;
    AnimatedGotItem key_;
    AnimatedDoor door_{*this};
    AnimatedBomb bomb_{*this};
    AnimatedBlock block_{*this};
    AnimatedHint hint_{*this};
    AnimatedPointerEffect nonClickable_;
    AnimatedPointerEffect banditBlade_;
    AnimatedPrescience prescience_{*this};
    AnimatedScaleOnBoard scaleOnBoard_{*this};
    AnimatedArrowForBoss arrowForBoss_{*this};
};

} // namespace tessaria::decorations
