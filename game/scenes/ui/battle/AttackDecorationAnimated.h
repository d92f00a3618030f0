#pragma once
// The attack animations drawn on the board screen: effect widgets of the level's registry,
// surrogate cell views in the first layer and the interface's own attack widgets, on timed
// actions, joined to the turn logic through the level's lock table. It uses the board
// decorations' toolkit (shake, sounds, surrogates, the break of a scale).
//
// Where the registry has no widget for an effect that carries a model change or a completion,
// that step rides on an action of the layer instead, at the same time: an incomplete stage file
// makes an attack invisible, never a turn that hangs. The level hub checks the registrations at
// level start and logs what is missing; `init` logs a missing interface widget by name, and the
// portrait attacks then complete on the same timing without it.

#include "game/battle/AttackPerformer.h"
#include "platform/gfx/Vector2.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/views/SFX.h"
#include "series/views/SurrogateHexagonViews.h"

#include <array>
#include <string>
#include <vector>

namespace zoltra::widgets {
class SuperImage;
class SuperParticles;
} // namespace zoltra::widgets

namespace tessaria6::scenes::ui {

class AttackDecorationAnimated final : public AttackPerformer::AttackDecoration {
public:
    using Callback = AttackPerformer::Callback;
    using Hit = AttackPerformer::Hit;
    using Views = AttackPerformer::Views;
    using Actor = AttackPerformer::Actor;
    using Hexagon = AttackPerformer::Hexagon;
    using HexagonSet = AttackPerformer::HexagonSet;
    using ScaleKind = AttackPerformer::ScaleKind;
    using Trigger = AttackPerformer::Trigger;

    // `hudFile` names the interface stage in the log lines of missing widgets.
    AttackDecorationAnimated(tessaria::decorations::DecorationsAnimated& toolkit, std::string hudFile);
    AttackDecorationAnimated(const AttackDecorationAnimated&) = delete;
    AttackDecorationAnimated& operator=(const AttackDecorationAnimated&) = delete;

    void init(const Views& views) override;
    std::pair<float, float> startPoint(const Views& views, Actor* attacker, float dx, float dy) override;
    void directHit(Actor* attacker, Actor* target, float offsetX, float offsetY, Hit onHit,
                   Callback onDone) override;
    void scaleStorm(Actor* attacker, Actor* target, Hit onHit, Callback onDone) override;
    void scaleStormFlip(Actor* attacker, Actor* target, Hit onHit, Callback onDone) override;
    void silence(Actor* target, Callback onDone) override;
    void cancelSilence(Actor* target) override;
    void scaleCombination(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer, const Hexagon& hexagon,
                          Actor* target, Callback onArrive, bool withSound) override;
    void zap(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer, Actor* target, Callback onDone,
             bool withSound) override;
    void healing(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer, Actor* source,
                 Actor* destination) override;
    void gotPotion(tessaria::views::SFX* sfx, tessaria::actors::Layer* layer, const Hexagon& cell, Actor* target,
                   Callback onDone) override;
    void invisible(const Views& views, Hexagon& cell, bool isLast, Callback onDone) override;
    void nonPlayable(const Views& views, Hexagon& cell, bool isLast, Callback onDone) override;
    void runScaleToBoard(const Views& views, Hexagon& cell, ScaleKind kind, float startX, float startY,
                         float duration, float delay, bool last, Callback onLand) override;
    void runToken(const Views& views, Hexagon& cell, Trigger token, float duration, float delay, bool last,
                  Callback onLand) override;
    void runDestroySingle(const Views& views, Hexagon& cell, float startX, float startY, float duration,
                          float delay, bool last, Callback callback) override;
    void runSlayer(const Views& views, HexagonSet cells, float delay, Callback onDone) override;
    void runBerserk(const Views& views, HexagonSet cells, float delay, Callback onDone) override;

    // The interface widget of that name found by the last `init`; none when the stage lacks it.
    zoltra::widgets::SuperWidget* getWidget(std::string_view name) const;
    // Logs, naming the stage, every attack effect whose registration is missing or of the wrong
    // kind; true when all are there.
    static bool checkEffects(const tessaria::views::SFX& sfx, std::string_view stageFile);

    // The zap's jerk and the silence's jitter.
    static constexpr float ZAP_DELAY = 0.5f, ZAP_JERK_DELAY = 0.3f, ZAP_JERK = 12, ZAP_JERK_STEP = 0.02f;
    static constexpr float CELL_EFFECT_SECONDS = 2.0f, EFFECT_LIFETIME = 5.0f;
    static constexpr float CHAIN_FLIGHT = 0.5f, CHAIN_BURST = 0.4f;
    static constexpr float DIRECT_HIT_FLIGHT = 0.5f, DIRECT_HIT_STAY = 2.0f;
    static constexpr float STORM_SWEEP = 0.5f, STORM_IMPACT = 0.3f, STORM_IMPACT_STAY = 2.7f;
    static constexpr float STORM_FAR_RIGHT = 2500, STORM_FAR_LEFT = -500, STORM_HEIGHT = 200;
    static constexpr float POTION_SECONDS = 2.0f, HEALING_FLIGHT = 1.3f, BERSERK_ANIMATION = 0.9f;
    static constexpr float SILENCE_CHAIN_SCALE = 0.7f, SILENCE_SLIDE = 0.2f, SILENCE_JITTER = 10;
    static constexpr float SILENCE_JITTER_STEP = 0.07f, SILENCE_RELEASE_STAY = 2.0f, SILENCE_CHAIN_WAIT = 0.5f;

private:
    using Vector2 = platform::gfx::Vector2;

    // The cell anchor of a view: its stage origin and accumulated scale.
    void anchor(const Actor& view);
    // The common set-up of an effect at the middle of a cell's right edge.
    void placeAtCell(zoltra::widgets::SuperWidget& widget, const Actor& view);
    // The effect, when the registry has it.
    zoltra::widgets::SuperWidget* act(tessaria::views::SFX* sfx, tessaria::views::SFX::ID id,
                                      const tessaria::views::SFX::Place& place, float lifetime,
                                      platform::scene::Group& layer, bool showFirst = false);
    // A step on the layer's own actions, for the effects that are missing.
    void onLayer(platform::scene::Group& layer, float delay, Callback step);
    // `step` after `delay`, on the widget when there is one, else on the layer.
    void after(zoltra::widgets::SuperWidget* widget, platform::scene::Group& layer, float delay, Callback step);
    void cellState(const Views& views, Hexagon& cell, bool isLast, bool invisible, Callback onDone);
    void breakCells(tessaria::views::SFX* sfx, platform::scene::Group& layer, const HexagonSet& cells,
                    bool soundEach);
    // The two break effects of a cell, in its scale's colour, then its release.
    void breakCell(tessaria::views::SFX* sfx, platform::scene::Group& layer, Hexagon& cell);
    void storm(Actor* target, bool hero, Hit onHit, Callback onDone);
    // A particle widget back to its start and playing.
    static void restart(zoltra::widgets::SuperParticles* particles);
    zoltra::widgets::SuperParticles* particles(std::string_view name) const;
    zoltra::widgets::SuperImage* image(std::string_view name) const;
    // The avatar group's visible numbered parts.
    template <class F> void forEachPart(Actor* target, F f);
    // The point (x, y) of the target's parent, in the stage.
    static Vector2 parentOffset(const Actor& target);

    tessaria::decorations::DecorationsAnimated& toolkit_;
    std::string hudFile_;
    tessaria::views::SurrogateHexagonViews views_;
    Views bound_;
    std::array<zoltra::widgets::SuperWidget*, 10> widgets_{};
    zoltra::widgets::SuperParticles* potion_ = nullptr;
    Vector2 botLeft_{0, 0};
    Vector2 scale_{0, 0};
    std::vector<int> columns_;
};

} // namespace tessaria6::scenes::ui
