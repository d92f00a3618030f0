#pragma once
// The attack animations without a display, for tests, the automatic player and the level tools.
// Each entry point makes the model changes of its animated twin and calls back as often: what
// the animated twin does at the call happens at the call, what it does on a later frame (the
// first frame of an effect, a landing, a break, a lock's release) happens on the owner's next
// `tick()`. Locks are taken from, and released into, the level's lock table exactly as the
// animated twin does, so the table's processing runs the same follow-ups in the same order.
// It also counts the calls of every entry point.

#include "game/battle/AttackPerformer.h"
#include "platform/core/json/Record.h"
#include "series/decorations/headless/CompletionQueue.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace tessaria6::scenes::ui {

class AttackDecorationHeadless final : public AttackPerformer::AttackDecoration {
public:
    using Callback = AttackPerformer::Callback;
    using Hit = AttackPerformer::Hit;
    using Views = AttackPerformer::Views;
    using Actor = AttackPerformer::Actor;
    using Hexagon = AttackPerformer::Hexagon;
    using HexagonSet = AttackPerformer::HexagonSet;
    using ScaleKind = AttackPerformer::ScaleKind;
    using Trigger = AttackPerformer::Trigger;

    // The entry points, in the order of the interface.
    enum class Kind {
        INIT,
        DIRECT_HIT,
        SCALE_STORM,
        SCALE_STORM_FLIP,
        SILENCE,
        CANCEL_SILENCE,
        SCALE_COMBINATION,
        ZAP,
        HEALING,
        GOT_POTION,
        INVISIBLE,
        NON_PLAYABLE,
        SCALE_TO_BOARD,
        TOKEN,
        DESTROY_SINGLE,
        SLAYER,
        BERSERK
    };
    static constexpr std::size_t KINDS = static_cast<std::size_t>(Kind::BERSERK) + 1;

    explicit AttackDecorationHeadless(tessaria::decorations::Locks& locks) : locks_(locks) {}
    AttackDecorationHeadless(const AttackDecorationHeadless&) = delete;
    AttackDecorationHeadless& operator=(const AttackDecorationHeadless&) = delete;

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

    // Runs, in call order, what was owed before this tick; what those runs owe waits for the next.
    void tick() { pending_.tick(); }
    bool isIdle() const { return pending_.isIdle(); }
    // Forgets what is owed (a level restart).
    void clear() { pending_.clear(); }
    int getCallCount(Kind kind) const { return callCounts_[static_cast<std::size_t>(kind)]; }
    // The sounds the animated twin would have played, by attack.
    int getSoundCount() const { return sounds_; }

private:
    void record(Kind kind) { ++callCounts_[static_cast<std::size_t>(kind)]; }
    void later(Callback step) { pending_.push(std::move(step)); }
    // A lock captured once, whose release comes on the next tick and whose follow-up is `landing`.
    void lockUntilNextTick(Callback landing);

    tessaria::decorations::Locks& locks_;
    tessaria::decorations::CompletionQueue pending_;
    std::array<int, KINDS> callCounts_{};
    int sounds_ = 0;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes::ui

template <> struct platform::json::EnumTraits<tessaria6::scenes::ui::AttackDecorationHeadless::Kind> {
    static constexpr std::string_view typeName = "tessaria6.scenes.ui.AttackDecorationHeadless.Kind";
    static std::span<const EnumConstant<tessaria6::scenes::ui::AttackDecorationHeadless::Kind>> constants() {
        using E = tessaria6::scenes::ui::AttackDecorationHeadless::Kind;
        static constexpr std::array<EnumConstant<E>, 17> table{{
            {"INIT", E::INIT},
            {"DIRECT_HIT", E::DIRECT_HIT},
            {"SCALE_STORM", E::SCALE_STORM},
            {"SCALE_STORM_FLIP", E::SCALE_STORM_FLIP},
            {"SILENCE", E::SILENCE},
            {"CANCEL_SILENCE", E::CANCEL_SILENCE},
            {"SCALE_COMBINATION", E::SCALE_COMBINATION},
            {"ZAP", E::ZAP},
            {"HEALING", E::HEALING},
            {"GOT_POTION", E::GOT_POTION},
            {"INVISIBLE", E::INVISIBLE},
            {"NON_PLAYABLE", E::NON_PLAYABLE},
            {"SCALE_TO_BOARD", E::SCALE_TO_BOARD},
            {"TOKEN", E::TOKEN},
            {"DESTROY_SINGLE", E::DESTROY_SINGLE},
            {"SLAYER", E::SLAYER},
            {"BERSERK", E::BERSERK},
        }};
        return table;
    }
};

