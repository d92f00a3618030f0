/*
 * Plays the attack animations of a battle scene and hands their results back through callbacks at
 * set moments. init binds the named widgets of the interface; the portrait attacks reuse those,
 * while cell effects, flights and strikes come from the effect pools through act. Cell effects
 * share botLeft_ and scale_, so anchor must run before placeAtCell, and a step that plays later
 * takes a copy or anchors again. Where the widget that carries a callback is missing, the same
 * delay runs on the layer instead, so the attack still finishes. Drops, slayer and berserk finish
 * through a lock of the toolkit, released by the last step of their animation.
 */
#include "game/scenes/ui/battle/AttackDecorationAnimated.h"

#include "framework/widgets/SuperAnimationBase.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"
#include "game/scenes/ui/battle/AttackNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "series/actions/MoveSpline.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"
#include "series/views/SFXRegistrations.h"
#include "series/views/ViewContext.h"

#include <cassert>

namespace tessaria6::scenes::ui {

namespace names = attack_names;
using platform::gfx::Color;
using platform::scene::Actions;
using platform::scene::Group;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using tessaria::decorations::DecorationsAnimated;
using tessaria::views::HexagonView;
using tessaria::views::SFX;
using zoltra::widgets::SuperAnimationBase;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperParticles;
using zoltra::widgets::SuperWidget;
using ID = SFX::ID;

namespace {

const platform::Logger& attacksLog() {
    // Built on the first call and kept for the rest of the run, so no logger is constructed until
    // an attack has something to report.
    static const platform::Logger log("attacks");
    return log;
}

// The platform's standard grey of a silenced portrait.
constexpr Color SILENCED{127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1};

// An effect centred on a point: a particle source without a box of its own, at the cell's scale,
// in front and untouchable.
void centreOn(platform::scene::Actor& e, float scale, float x, float y) {
    // With a one-unit box and its origin in the middle, scaling grows the effect around the point
    // instead of pushing it away from a corner.
    e.setSize(1, 1);
    e.setOrigin(0.5f, 0.5f);
    e.toFront();
    e.setScale(scale);
    e.setTouchable(Touchable::disabled);
    e.setPosition(x, y);
}

// A widget that is not a frame animation is left as it is, so the caller need not know which kind
// the effect pool delivered.
void restartAnimation(SuperWidget& widget) {
    if (auto* animation = dynamic_cast<SuperAnimationBase*>(&widget)) animation->reset();
}

} // namespace

// Looks up no widgets; that is the work of init. The file name serves the log lines of init, so
// that a missing widget can be traced to its interface.
AttackDecorationAnimated::AttackDecorationAnimated(DecorationsAnimated& toolkit, std::string hudFile)
    : toolkit_(toolkit), hudFile_(std::move(hudFile)), views_(toolkit.getContext()) {}

// ---- binding

void AttackDecorationAnimated::init(const Views& views) {
    // Every pointer is cleared before the null check, so binding to no interface leaves nothing
    // that points into the previous one. The attacks then find null widgets and run on their
    // delays alone. The layer kept in bound_ is the one directHit and storm fall back to.
    bound_ = views;
    widgets_.fill(nullptr);
    potion_ = nullptr;
    if (views.ui == nullptr) return;
    for (std::size_t i = 0; i < names::WIDGETS.size(); ++i) {
        platform::scene::Actor* actor = views.ui->findActor(names::WIDGETS[i]);
        auto* widget = dynamic_cast<SuperWidget*>(actor);
        // The position in names::WIDGETS decides the expected kind: the first PARTICLE_WIDGETS
        // names must be particles, the rest images. A name added to the table has to go into the
        // right part, or its widget is refused.
        const bool fits = i < names::PARTICLE_WIDGETS ? dynamic_cast<SuperParticles*>(actor) != nullptr
                                                      : dynamic_cast<SuperImage*>(actor) != nullptr;
        // A name that is not found and a widget of the wrong kind end here alike, since a cast of
        // null gives null. The slot stays null and the loop goes on, so one binding reports all
        // the gaps.
        if (widget == nullptr || !fits) {
            attacksLog().error("{}: no {} widget named '{}' for the attacks", hudFile_,
                           i < names::PARTICLE_WIDGETS ? "particle" : "image", names::WIDGETS[i]);
            continue;
        }
        widgets_[i] = widget;
    }
    // Untouchable, then stopped, then hidden, even when an attack of the last binding still ran.
    for (SuperWidget* w : widgets_)
        if (w != nullptr) w->actor().setTouchable(Touchable::disabled);
    // The hits of directHit and storm are steps queued on these widgets, so binding again in the
    // middle of such an attack cancels its callbacks along with its movement.
    for (SuperWidget* w : widgets_)
        if (w != nullptr) w->actor().clearActions();
    for (SuperWidget* w : widgets_)
        if (w != nullptr) w->actor().setVisible(false);
    // Kept apart from the table and bound by its own lookup. healing and gotPotion use the pointer
    // directly and test it for null; getWidget knows its name too.
    potion_ = views.ui->findActor<SuperParticles>(names::PART_ENEMY_POTION);
    if (potion_ == nullptr)
        attacksLog().error("{}: no particle widget named '{}': potions show without their burst", hudFile_,
                       names::PART_ENEMY_POTION);
}

// Searches the table by name; widgets_ runs parallel to names::WIDGETS, so the index found in one
// is valid in the other. A known name whose widget was not bound gives null, just like an unknown
// name.
SuperWidget* AttackDecorationAnimated::getWidget(std::string_view name) const {
    for (std::size_t i = 0; i < names::WIDGETS.size(); ++i)
        if (names::WIDGETS[i] == name) return widgets_[i];
    return name == names::PART_ENEMY_POTION ? potion_ : nullptr;
}

// Null when the name is unknown, unbound or belongs to an image, so each caller must test the
// result before using it.
SuperParticles* AttackDecorationAnimated::particles(std::string_view name) const {
    return dynamic_cast<SuperParticles*>(getWidget(name));
}

SuperImage* AttackDecorationAnimated::image(std::string_view name) const {
    return dynamic_cast<SuperImage*>(getWidget(name));
}

// Checks that the effects listed below have a prototype widget of the kind they are registered
// with. It does not stop at the first gap but logs each one and returns false at the end. An
// attack that starts using another effect needs its id added to this list to be covered.
bool AttackDecorationAnimated::checkEffects(const SFX& sfx, std::string_view stageFile) {
    static constexpr std::array<ID, 15> USED{
        ID::ATTACK_INVISIBLE, ID::ATTACK_NON_PLAYABLE, ID::ATTACK_COMBINED_SCALE, ID::ZAP,
        ID::ZAP_EXPLOSION,    ID::SKULL_LANDING,       ID::RIVAL_ATTACK,          ID::POTION_LAND,
        ID::POTION_ACTIVATED, ID::DESTROY_SINGLE,      ID::SLAYER,                ID::BERSERK,
        ID::BERSERK_ANIM,     ID::TINY_EXPLOSION,      ID::BROKEN_SCALE};
    bool complete = true;
    for (ID id : USED) {
        const SuperWidget* prototype = nullptr;
        if (const auto* pool = sfx.getPool(id)) prototype = &pool->getBaseActor();
        // An effect without a registration row counts as a particle effect.
        tessaria::views::EffectKind kind = tessaria::views::EffectKind::PARTICLES;
        for (const auto& row : tessaria::views::EFFECT_REGISTRATIONS)
            if (row.id == id) kind = row.kind;
        // The kind matters because the attacks cast the widget they receive: a particle effect of
        // the wrong class would skip its restart or colouring without any message.
        const bool fits = prototype != nullptr &&
                          (kind == tessaria::views::EffectKind::ANIMATION
                               ? dynamic_cast<const SuperAnimationBase*>(prototype) != nullptr
                               : dynamic_cast<const SuperParticles*>(prototype) != nullptr);
        if (!fits) {
            attacksLog().error("{}: the attack effect {} has no {} widget", stageFile, SFX::name(id),
                           kind == tessaria::views::EffectKind::ANIMATION ? "frame animation" : "particle");
            complete = false;
        }
    }
    return complete;
}

// ---- shared steps

void AttackDecorationAnimated::restart(SuperParticles* particles) {
    // Takes null, so callers can pass on an optional widget. The reset comes first so that an
    // effect still running from an earlier attack begins again from its start.
    if (particles == nullptr) return;
    particles->reset();
    particles->start();
}

// Stores the stage position and scale of the cell's view for placeAtCell and the effect positions.
// The next call overwrites both, whichever attack makes it, so code that runs after a delay cannot
// rely on them.
void AttackDecorationAnimated::anchor(const Actor& view) {
    botLeft_ = DecorationsAnimated::stagePosition(view);
    scale_ = DecorationsAnimated::stageScale(view);
}

// Needs anchor(view) first. The effect goes to the right edge of the cell at half its height. For
// a view of 100 by 80 at stage point (200, 300) with scale 0.5, the point is (200 + 50, 300 + 20)
// = (250, 320) and the size 30 by 7.5.
void AttackDecorationAnimated::placeAtCell(SuperWidget& widget, const Actor& view) {
    Actor& e = widget.actor();
    e.setSize(60 * scale_.x, 15 * scale_.y);
    e.setPosition(botLeft_.x, botLeft_.y);
    e.toFront();
    // The size above already includes the cell's scale; any other factor here would apply it
    // twice.
    e.setScale(1);
    e.setTouchable(Touchable::disabled);
    e.moveBy(view.getWidth() * scale_.x, view.getHeight() * 0.5f * scale_.y);
}

SuperWidget* AttackDecorationAnimated::act(SFX* sfx, ID id, const SFX::Place& place, float lifetime, Group& layer,
                                           bool showFirst) {
    // The action handed over does nothing but wait for the lifetime, after a show step if
    // showFirst is set; callers add movement and callbacks as separate actions on the returned
    // widget. Their place functions capture locals by reference and so must run within this call.
    // Callers that need the widget test the result for null.
    return toolkit_.act(
        sfx, id, place,
        [lifetime, showFirst](const Actions& a, Actor&) -> platform::scene::ActionPtr {
            if (showFirst) return a.sequence(a.show(), a.delay(lifetime));
            return a.delay(lifetime);
        },
        layer);
}

// Keeps time without a widget. Each call adds an action of its own to the layer, so several steps
// with different delays run side by side, as the two that storm queues.
void AttackDecorationAnimated::onLayer(Group& layer, float delay, Callback step) {
    const Actions a = toolkit_.actions();
    layer.addAction(a.sequence(a.delay(delay), a.run(std::move(step))));
}

// Ties the step to the widget when there is one and to the layer otherwise. runSlayer and
// runBerserk pass null to get the layer.
void AttackDecorationAnimated::after(SuperWidget* widget, Group& layer, float delay, Callback step) {
    if (widget == nullptr) {
        onLayer(layer, delay, std::move(step));
        return;
    }
    const Actions a = toolkit_.actions();
    widget->actor().addAction(a.sequence(a.delay(delay), a.run(std::move(step))));
}

// Looks one level up, and counts a parent only if it is a SuperGroup; any other parent, or none,
// adds nothing.
AttackDecorationAnimated::Vector2 AttackDecorationAnimated::parentOffset(const Actor& target) {
    if (auto* group = dynamic_cast<const zoltra::widgets::SuperGroup*>(target.getParent()))
        return {group->getX(), group->getY()};
    return {0, 0};
}

std::pair<float, float> AttackDecorationAnimated::startPoint(const Views& views, Actor* attacker, float dx,
                                                             float dy) {
    // Without an attacker the offsets are themselves the starting point.
    if (attacker == nullptr) return {dx, dy};
    // The attacker's position is in its parent's coordinates, on the interface stage; the
    // flights run in the board's layer.
    Vector2 p{attacker->getX(), attacker->getY()};
    // The order matters: first from the parent's coordinates to the stage, then from the stage
    // into the layer. The offsets are added last and are therefore in the layer's units. Without a
    // layer the point stays in stage coordinates.
    if (const Group* parent = attacker->getParent()) p = parent->localToStageCoordinates(p);
    if (views.layer != nullptr) p = views.layer->stageToLocalCoordinates(p);
    return {p.x + dx, p.y + dy};
}

// ---- portraits

void AttackDecorationAnimated::directHit(Actor* attacker, Actor* target, float offsetX, float offsetY, Hit onHit,
                                         Callback onDone) {
    // Sends the flight from the attacker's middle to the target's and delivers the damage on
    // arrival. Both actors are read at the call, so a target that moves during the flight is not
    // followed.
    assert(attacker != nullptr && target != nullptr);
    toolkit_.playSound(names::SOUND_DIRECT_HIT);
    const float startX = attacker->getX() + attacker->getWidth() * 0.5f + offsetX;
    const float startY = attacker->getY() + attacker->getHeight() * 0.5f + offsetY;
    const Vector2 parent = parentOffset(*target);
    // The target's drawn size and its group's position both count. With x 100, width 80, scale
    // 0.5, a group at x 300 and an offset of 10, the end is 100 + 20 + 300 + 10 = 430.
    const float endX = target->getX() + target->getWidth() * 0.5f * target->getScaleX() + parent.x + offsetX;
    const float endY = target->getY() + target->getHeight() * 0.5f * target->getScaleY() + parent.y + offsetY;
    SuperParticles* flight = particles(names::PART_DIRECT_HIT);
    SuperParticles* impact = particles(names::PART_DIRECT_HIT_EXPLOSION);
    // An impact still showing from the last hit must go before the new flight starts, or it would
    // burn at the old place while the flight is on its way.
    if (impact != nullptr) {
        impact->setTouchable(Touchable::disabled);
        impact->clearActions();
        impact->setVisible(false);
    }
    const Actions a = toolkit_.actions();
    // The damage comes before the completion, so whoever continues in onDone finds it already
    // dealt. Both are called without a test and must be set.
    auto hit = [onHit = std::move(onHit), onDone = std::move(onDone)] {
        onHit(AttackPerformer::DIRECT_HIT_DAMAGE);
        onDone();
    };
    // Without the flight widget the hit comes after the same time, on the layer given to init,
    // which must not be null then.
    if (flight == nullptr) {
        onLayer(*bound_.layer, DIRECT_HIT_FLIGHT, std::move(hit));
        return;
    }
    flight->setTouchable(Touchable::disabled);
    // Stops the steps of an earlier hit; its last one would otherwise hide this flight halfway.
    flight->clearActions();
    flight->toFront();
    flight->setPosition(startX, startY);
    restart(flight);
    flight->setVisible(true);
    // The impact appears before the damage is reported, so the two are seen together. The last
    // step hides both widgets after DIRECT_HIT_STAY, which is why the impact needs no action of
    // its own.
    flight->addAction(a.sequence(a.moveTo(endX, endY, DIRECT_HIT_FLIGHT), a.run([impact, endX, endY] {
                                     if (impact == nullptr) return;
                                     impact->setPosition(endX, endY);
                                     restart(impact);
                                     impact->toFront();
                                     impact->setVisible(true);
                                 }),
                                 a.run(std::move(hit)), a.delay(DIRECT_HIT_STAY), a.run([flight, impact] {
                                     flight->setVisible(false);
                                     if (impact != nullptr) impact->setVisible(false);
                                 })));
}

void AttackDecorationAnimated::storm(Actor* target, bool hero, Hit onHit, Callback onDone) {
    // The shared body of both storms. The hero flag picks the band widget and the direction, and
    // adds the shake of the target. The strike is timed by STORM_IMPACT, not by where the band is,
    // so changing the sweep's distance or duration means tuning that delay again.
    assert(target != nullptr);
    toolkit_.playSound(names::SOUND_STORM);
    const float y = target->getY() + STORM_HEIGHT;
    SuperParticles* band = particles(hero ? names::PART_SCALE_STORM : names::PART_SCALE_STORM_FLIP);
    SuperParticles* impact = particles(names::PART_SCALE_STORM_EXPLOSION);
    if (impact != nullptr) {
        impact->setTouchable(Touchable::disabled);
        impact->clearActions();
        impact->setVisible(false);
    }
    const float impactX = target->getX() + target->getWidth() * 0.5f;
    // Runs partway through the sweep, so the target must still exist then. The positions were
    // computed at the call and are copied in.
    auto strike = [this, impact, impactX, y, target, hero] {
        if (impact != nullptr) {
            impact->setPosition(impactX, y);
            restart(impact);
            impact->setVisible(true);
            impact->toFront();
        }
        if (hero) toolkit_.shakeActor(*target, DecorationsAnimated::SHAKE_INTENSITY, DecorationsAnimated::SHAKE_DURATION, true);
        toolkit_.playSound(names::SOUND_STORM_IMPACT);
    };
    auto hit = [onHit = std::move(onHit), onDone = std::move(onDone)] {
        onHit(AttackPerformer::SCALE_STORM_DAMAGE);
        onDone();
    };
    const Actions a = toolkit_.actions();
    // Two separate delays on the layer keep the timing of the sweep: strike at STORM_IMPACT,
    // damage at STORM_SWEEP.
    if (band == nullptr) {
        onLayer(*bound_.layer, STORM_IMPACT, std::move(strike));
        onLayer(*bound_.layer, STORM_SWEEP, std::move(hit));
        return;
    }
    const float from = hero ? STORM_FAR_RIGHT : STORM_FAR_LEFT;
    const float to = hero ? STORM_FAR_LEFT : STORM_FAR_RIGHT;
    band->setTouchable(Touchable::disabled);
    band->clearActions();
    band->toFront();
    band->setPosition(from, y);
    restart(band);
    band->setVisible(true);
    // The parallel step ends with the longer of its two parts, and the damage follows it. The band
    // is hidden next but goes on running its sequence, since the wait that hides the impact is
    // still queued on it.
    band->addAction(a.sequence(a.parallel(a.moveTo(to, y, STORM_SWEEP), a.delay(STORM_IMPACT, a.run(std::move(strike)))),
                               a.run(std::move(hit)), a.hide(), a.delay(STORM_IMPACT_STAY), a.run([impact] {
                                   if (impact != nullptr) impact->setVisible(false);
                               })));
}

void AttackDecorationAnimated::scaleStorm(Actor* attacker, Actor* target, Hit onHit, Callback onDone) {
    // The attacker serves just this check that the storm blows the right way: he stands to the
    // right of the target, and the band sweeps from right to left. Either actor may be null for
    // the check, but storm itself needs the target.
    assert(attacker == nullptr || target == nullptr || attacker->getX() > target->getX());
    storm(target, true, std::move(onHit), std::move(onDone));
}

void AttackDecorationAnimated::scaleStormFlip(Actor* attacker, Actor* target, Hit onHit, Callback onDone) {
    // The mirror case: the attacker stands on the left and the band sweeps to the right, without
    // the shake.
    assert(attacker == nullptr || target == nullptr || attacker->getX() < target->getX());
    storm(target, false, std::move(onHit), std::move(onDone));
}

// The parts are numbered from 1 without gaps. The first missing number ends the walk: with parts
// 1, 2 and 4, part 4 is not reached. A hidden part is skipped but does not end it. A target that
// is not a group has no parts, and nothing happens.
template <class F> void AttackDecorationAnimated::forEachPart(Actor* target, F f) {
    auto* group = dynamic_cast<Group*>(target);
    if (group == nullptr) return;
    for (int i = 1; i <= names::AVATAR_PARTS; ++i) {
        Actor* part = group->findActor(fmt::format(fmt::runtime(names::AVATAR_PART), i));
        if (part == nullptr) return;
        if (part->isVisible()) f(*part);
    }
}

void AttackDecorationAnimated::silence(Actor* target, Callback onDone) {
    // Puts the glow and two chains over the portrait and greys its parts. The state stays until
    // cancelSilence, which undoes each of the three.
    assert(target != nullptr);
    const float x = target->getX(), y = target->getY(), w = target->getWidth(), h = target->getHeight();
    if (SuperParticles* glow = particles(names::PART_SILENCE_ACTIVATED)) {
        glow->setPosition(x + w * 0.25f + 50, y + h * 0.25f);
        glow->toFront();
        restart(glow);
        glow->setVisible(true);
    }
    SuperImage* chains[2] = {image(names::IMG_SILENCE_CHAIN_1), image(names::IMG_SILENCE_CHAIN_2)};
    const Vector2 rest[2] = {{x + 30, y + 110}, {x + 42, y + 110}};
    const float side[2] = {-200, 200};
    const Actions a = toolkit_.actions();
    // Brought forward after the glow and in order, so the chains lie over the glow and the second
    // over the first.
    for (SuperImage* chain : chains)
        if (chain != nullptr) {
            chain->setScale(SILENCE_CHAIN_SCALE);
            chain->toFront();
        }
    for (int i = 0; i < 2; ++i) {
        if (chains[i] == nullptr) continue;
        chains[i]->clearActions();
        // The first two moves have no duration and set the starting place before the chain is
        // shown. For a target at (100, 50) the first chain rests at (130, 160), starts at (-70,
        // -40) and slides in; the second comes from the other side. Alpha is set first because
        // clearActions may have cut off a fade of cancelSilence.
        chains[i]->addAction(a.sequence(a.alpha(1), a.moveTo(rest[i].x, rest[i].y), a.moveBy(side[i], -200), a.show(),
                                        a.moveTo(rest[i].x, rest[i].y, SILENCE_SLIDE)));
    }
    forEachPart(target, [](Actor& part) { part.setColor(SILENCED); });
    // Runs within this call, while the chains are still sliding in; the caller does not wait for
    // the animation.
    onDone();
}

void AttackDecorationAnimated::cancelSilence(Actor* target) {
    // Fades the chains out along the way they came, shakes the portrait loose and ends with a
    // burst. There is no callback, so a caller cannot learn from here when the shake ends.
    assert(target != nullptr);
    if (SuperParticles* glow = particles(names::PART_SILENCE_ACTIVATED)) glow->setVisible(false);
    const Actions a = toolkit_.actions();
    const float side[2] = {-200, 200};
    SuperImage* chains[2] = {image(names::IMG_SILENCE_CHAIN_1), image(names::IMG_SILENCE_CHAIN_2)};
    for (int i = 0; i < 2; ++i) {
        if (chains[i] == nullptr) continue;
        chains[i]->clearActions();
        // Alpha goes back to 1 after hiding, so the chain does not flash up and is opaque again
        // for its next use.
        chains[i]->addAction(a.sequence(a.delay(SILENCE_CHAIN_WAIT),
                                        a.parallel(a.alpha(0, SILENCE_SLIDE), a.moveBy(side[i], -200, SILENCE_SLIDE)),
                                        a.hide(), a.alpha(1)));
    }
    const float x = target->getX(), y = target->getY(), w = target->getWidth(), h = target->getHeight();
    platform::Random& random = toolkit_.getContext().getRandom();
    SuperParticles* release = particles(names::PART_SILENCE_DEACTIVATED);
    auto shake = a.sequence();
    // Each offset lies within SILENCE_JITTER either way: a draw of 0.75 gives 0.75 * 2 - 1 = 0.5
    // times the jitter. The numbers are drawn while the sequence is built, ten in all for the five
    // jerks, not while it plays.
    const auto jitter = [&] {
        const float dx = random.nextFloat() * 2 * SILENCE_JITTER - SILENCE_JITTER;
        const float dy = random.nextFloat() * 2 * SILENCE_JITTER - SILENCE_JITTER;
        return a.moveBy(dx, dy, SILENCE_JITTER_STEP);
    };
    for (int i = 0; i < 4; ++i) {
        shake->addAction(jitter());
        // The jump back to the rest position keeps the jerks from adding up and carrying the
        // portrait away.
        shake->addAction(a.moveTo(x, y));
    }
    shake->addAction(jitter());
    // The burst takes the target's position at this moment, after the fifth jerk and before the
    // final return, so it appears where the portrait is seen.
    shake->addAction(a.run([target, release, w, h] {
        if (release == nullptr) return;
        release->setPosition(target->getX() + w * 0.25f, target->getY() + h * 0.25f);
        release->toFront();
        restart(release);
        release->setVisible(true);
    }));
    shake->addAction(a.moveTo(x, y));
    // Whitens the target itself at the end of the shake; its parts turn white at once, in the call
    // below.
    shake->addAction(a.color(Color::WHITE));
    shake->addAction(a.delay(SILENCE_RELEASE_STAY));
    shake->addAction(a.run([release] {
        if (release != nullptr) release->setVisible(false);
    }));
    target->addAction(std::move(shake));
    forEachPart(target, [](Actor& part) { part.setColor(Color::WHITE); });
}

// ---- strikes and potions

void AttackDecorationAnimated::scaleCombination(SFX* sfx, tessaria::actors::Layer* layer, const Hexagon& hexagon,
                                                Actor* target, Callback onArrive, bool withSound) {
    // Sends a coloured scale from its cell to the portrait, where it bursts. The hit point is 35
    // percent across and 27 percent up: a target of 200 by 300 at (100, 50) is hit at (170, 131).
    assert(layer != nullptr && target != nullptr);
    const float hitX = target->getX() + target->getWidth() * 0.35f;
    const float hitY = target->getY() + target->getHeight() * 0.27f;
    SuperParticles* burst = particles(names::PART_SCALE_HIT_EXPLOSION);
    if (burst != nullptr) {
        burst->setTouchable(Touchable::disabled);
        // An earlier chain leaves a delayed hide on the burst, which would cut this one short if
        // it stayed queued.
        burst->clearActions();
        burst->setVisible(false);
    }
    const HexagonView& view = DecorationsAnimated::viewOf(hexagon);
    // Must come before act, whose place function reads botLeft_ and scale_ through placeAtCell.
    anchor(view);
    const Color colour = DecorationsAnimated::colorOf(hexagon.getScaleKind());
    SuperWidget* widget = act(sfx, ID::ATTACK_COMBINED_SCALE, [&](SuperWidget& w) {
        placeAtCell(w, view);
        auto* p = dynamic_cast<SuperParticles*>(&w);
        if (p == nullptr) return;
        p->setScaleEffect(scale_.x);
        // The colour goes on between reset and start, so the effect begins with the colour of its
        // scale.
        p->reset();
        p->colorize(colour);
        p->setColor(colour);
        p->start();
        p->setVisible(true);
    }, EFFECT_LIFETIME, *layer);
    auto impact = [this, burst, hitX, hitY, target, withSound, onArrive = std::move(onArrive)] {
        if (burst != nullptr) {
            burst->setPosition(hitX, hitY);
            restart(burst);
            burst->toFront();
            burst->setVisible(true);
            // The burst stays a moment after the impact, hidden by its own step.
            const Actions a = toolkit_.actions();
            burst->clearActions();
            burst->addAction(a.sequence(a.delay(CHAIN_BURST), a.hide()));
        }
        toolkit_.shakeActor(*target, DecorationsAnimated::SHAKE_INTENSITY, DecorationsAnimated::SHAKE_DURATION, true);
        if (withSound) toolkit_.playSound(names::SOUND_SCALE_HIT);
        onArrive();
    };
    if (widget == nullptr) {
        onLayer(*layer, CHAIN_FLIGHT, std::move(impact));
        return;
    }
    const Actions a = toolkit_.actions();
    Actor& e = widget->actor();
    // Capturing e by reference is sound after this method returns, because e is itself a reference
    // and the capture binds to the actor, not to a local variable.
    e.addAction(a.sequence(a.run([&e] { e.toFront(); }), a.moveTo(hitX, hitY, CHAIN_FLIGHT), a.run(std::move(impact))));
}

void AttackDecorationAnimated::zap(SFX* sfx, tessaria::actors::Layer* layer, Actor* target, Callback onDone,
                                   bool withSound) {
    // Drops a bolt on the portrait and jerks it. The hit point is the same as in scaleCombination,
    // so both kinds of strike land on one spot.
    assert(layer != nullptr && target != nullptr);
    const float hitX = target->getX() + target->getWidth() * 0.35f;
    const float hitY = target->getY() + target->getHeight() * 0.27f;
    // Clears away the burst of an earlier chain; the zap shows its own explosion from the effect
    // pool instead.
    if (SuperParticles* burst = particles(names::PART_SCALE_HIT_EXPLOSION)) {
        burst->setTouchable(Touchable::disabled);
        burst->clearActions();
        burst->setVisible(false);
    }
    // The jerk: from the display's random source, back to where the target stood at the call.
    const float restX = target->getX(), restY = target->getY();
    platform::Random& random = toolkit_.getContext().getRandom();
    const Actions a = toolkit_.actions();
    auto jerk = a.sequence(a.delay(ZAP_JERK_DELAY));
    for (int i = 0; i < 5; ++i) {
        // A draw of 0.25 gives 0.5 - 1 = -0.5 times ZAP_JERK, so the jerk goes either way. All
        // draws are made here, before the sequence plays.
        const float dx = 2 * ZAP_JERK * random.nextFloat() - ZAP_JERK;
        const float dy = 2 * ZAP_JERK * random.nextFloat() - ZAP_JERK;
        jerk->addAction(a.moveBy(dx, dy, ZAP_JERK_STEP));
        jerk->addAction(a.moveTo(restX, restY));
    }
    target->addAction(std::move(jerk));
    // Returns the place function for a given point. The coordinates are copied, so the inner
    // function does not depend on the arguments of the outer one.
    const auto setUp = [](float x, float y) {
        return [x, y](SuperWidget& w) {
            Actor& e = w.actor();
            e.setPosition(x, y);
            e.toFront();
            e.setScale(1);
            e.setTouchable(Touchable::disabled);
            if (auto* p = dynamic_cast<SuperParticles*>(&w)) restart(p);
            e.setVisible(true);
        };
    };
    SuperWidget* bolt = act(sfx, ID::ZAP, setUp(hitX + 30, hitY + 500), EFFECT_LIFETIME, *layer);
    act(sfx, ID::ZAP_EXPLOSION, setUp(hitX, hitY + 60), EFFECT_LIFETIME, *layer);
    // The bolt's crack, which the callers ask for on the first enemy of a strike.
    if (withSound) toolkit_.playSound(names::SOUND_ZAP);
    // Completion hangs on the bolt alone. A missing explosion changes nothing in the timing, and a
    // missing bolt moves the delay to the layer.
    if (bolt == nullptr) {
        onLayer(*layer, ZAP_DELAY, std::move(onDone));
        return;
    }
    Actor& e = bolt->actor();
    e.addAction(a.sequence(a.run([&e] { e.toFront(); }), a.delay(ZAP_DELAY), a.run(std::move(onDone))));
}

void AttackDecorationAnimated::healing(SFX* sfx, tessaria::actors::Layer* layer, Actor* source, Actor* destination) {
    // Flies from the middle of the source to the middle of the destination. It uses no cell, so
    // the effect gets a fixed size and neither calls for nor changes the anchor.
    assert(layer != nullptr && source != nullptr && destination != nullptr);
    const float xs = source->getX() + source->getWidth() * 0.5f, ys = source->getY() + source->getHeight() * 0.5f;
    const float xd = destination->getX() + destination->getWidth() * 0.5f;
    const float yd = destination->getY() + destination->getHeight() * 0.5f;
    SuperWidget* widget = act(sfx, ID::POTION_ACTIVATED, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(60, 15);
        e.setPosition(xs, ys);
        e.toFront();
        e.setScale(1);
        e.setTouchable(Touchable::disabled);
        if (auto* p = dynamic_cast<SuperParticles*>(&w)) restart(p);
        e.setVisible(true);
        toolkit_.playSound(names::SOUND_POTION);
    }, EFFECT_LIFETIME, *layer);
    if (widget != nullptr) {
        const Actions a = toolkit_.actions();
        // The wait after the flight is as long as the flight, so the effect stays at the
        // destination for that time before it is hidden.
        widget->actor().addAction(a.sequence(
            tessaria::actions::MoveSpline::moveTo(a, toolkit_.getContext().getRandom(), xd, yd, HEALING_FLIGHT,
                                                  Interpolation::pow2),
            a.delay(HEALING_FLIGHT), a.hide()));
    }
    // Starts with the call, not with the arrival of the flight.
    if (potion_ != nullptr) {
        potion_->toFront();
        potion_->setPosition(xd - 180, yd);
        restart(potion_);
        potion_->setVisible(true);
    }
}

void AttackDecorationAnimated::gotPotion(SFX* sfx, tessaria::actors::Layer* layer, const Hexagon& cell,
                                         Actor* target, Callback onDone) {
    assert(layer != nullptr && target != nullptr);
    const HexagonView& view = DecorationsAnimated::viewOf(cell);
    anchor(view);
    SuperWidget* widget = act(sfx, ID::POTION_ACTIVATED, [&](SuperWidget& w) {
        placeAtCell(w, view);
        DecorationsAnimated::startParticles(w, scale_.x);
        w.actor().setVisible(true);
        toolkit_.playSound(names::SOUND_POTION);
    }, EFFECT_LIFETIME, *layer);
    const Actions a = toolkit_.actions();
    // Either branch takes over the callback, and both wait POTION_SECONDS, so onDone comes once
    // and at the same time with or without the effect.
    if (widget != nullptr) {
        widget->actor().addAction(a.sequence(a.delay(POTION_SECONDS), a.hide(), a.run(std::move(onDone))));
    } else {
        onLayer(*layer, POTION_SECONDS, std::move(onDone));
    }
    if (potion_ != nullptr) {
        potion_->toFront();
        potion_->setPosition(target->getX() - 50, target->getY() + target->getWidth() * 0.5f);
        restart(potion_);
        potion_->setVisible(true);
    }
}

// ---- cells out of play

void AttackDecorationAnimated::cellState(const Views& views, Hexagon& cell, bool isLast, bool invisible,
                                         Callback onDone) {
    // Shared by invisible and nonPlayable, which differ in the effect and in the flag passed to
    // takeOutOfPlay.
    assert(views.layer != nullptr);
    const HexagonView& view = DecorationsAnimated::viewOf(cell);
    anchor(view);
    SuperWidget* widget = act(views.sfx, invisible ? ID::ATTACK_INVISIBLE : ID::ATTACK_NON_PLAYABLE,
                              [&](SuperWidget& w) {
                                  placeAtCell(w, view);
                                  DecorationsAnimated::startParticles(w, scale_.x);
                                  w.actor().setVisible(true);
                              },
                              EFFECT_LIFETIME, *views.layer);
    // Once per attack, and only when a cell was chosen.
    if (isLast) toolkit_.playSound(names::SOUND_CELL_CURSE);
    const Actions a = toolkit_.actions();
    // The cell changes when the first action step runs, not during this call. It is captured by
    // reference and must live until then.
    auto change = [&cell, invisible] { AttackPerformer::takeOutOfPlay(cell, invisible); };
    if (widget == nullptr) {
        // A delay of zero keeps the change an action step, as with the widget, and it still comes
        // before onDone.
        onLayer(*views.layer, 0, std::move(change));
        onLayer(*views.layer, CELL_EFFECT_SECONDS, std::move(onDone));
        return;
    }
    widget->actor().addAction(a.sequence(a.run(std::move(change)), a.delay(CELL_EFFECT_SECONDS), a.hide(),
                                         a.run(std::move(onDone))));
}

void AttackDecorationAnimated::invisible(const Views& views, Hexagon& cell, bool isLast, Callback onDone) {
    cellState(views, cell, isLast, true, std::move(onDone));
}

void AttackDecorationAnimated::nonPlayable(const Views& views, Hexagon& cell, bool isLast, Callback onDone) {
    cellState(views, cell, isLast, false, std::move(onDone));
}

// ---- drops

void AttackDecorationAnimated::runScaleToBoard(const Views& views, Hexagon& cell, ScaleKind kind, float startX,
                                               float startY, float duration, float delay, bool last,
                                               Callback onLand) {
    assert(views.layer != nullptr);
    Group& layer = *views.layer;
    HexagonView& view = DecorationsAnimated::viewOf(cell);
    HexagonView& flying = toolkit_.surrogate(views_, layer, cell, view);
    // Read before the flying view is moved to its start: the copy is still at the cell, and that
    // is where it has to land.
    const Vector2 land{flying.getX(), flying.getY()};
    HexagonView& resting = toolkit_.surrogate(views_, layer, cell, view);
    // The token stays with the resting copy and the scale goes to the flying one, so a cell's
    // token does not fly along with the scale.
    resting.getHexagon()->setTrigger(cell.getTrigger());
    resting.getHexagon()->release();
    flying.getHexagon()->setTrigger(Trigger::DEFAULT);
    flying.getHexagon()->take(kind);
    flying.drawFlags = HexagonView::DrawFlags::all;
    view.drawFlags = 0;
    const std::int32_t lock = toolkit_.join([this, &flying, &resting, &view, &cell, kind, onLand = std::move(onLand)] {
        views_.release(&flying);
        views_.release(&resting);
        AttackPerformer::landScale(cell, kind);
        view.drawFlags = HexagonView::DrawFlags::all;
        onLand();
    });
    // Captured before the action that releases it is queued, so the release has a capture to
    // match.
    toolkit_.getLocks().capture(lock);
    const Actions a = toolkit_.actions();
    flying.setPosition(startX, startY);
    flying.toFront();
    flying.addAction(a.sequence(a.delay(delay), a.moveTo(land.x, land.y, duration, Interpolation::pow2In),
                                toolkit_.releasing(lock)));
    anchor(view);
    act(views.sfx, ID::SKULL_LANDING, [&](SuperWidget& w) {
        placeAtCell(w, view);
        DecorationsAnimated::startParticles(w, scale_.x, false);
        Actor& e = w.actor();
        // Stays hidden until delay plus duration, the moment the flying scale lands. The factor is
        // copied because scale_ may belong to another cell by then.
        e.setVisible(false);
        const float factor = scale_.x;
        e.addAction(a.sequence(a.delay(delay + duration), a.run([this, &w, last, factor] {
                                   DecorationsAnimated::startParticles(w, factor);
                                   w.actor().setVisible(true);
                                   if (last) toolkit_.playSound(names::SOUND_LANDING);
                               })));
    }, EFFECT_LIFETIME, layer);
    const Vector2 scale = scale_;
    act(views.sfx, ID::RIVAL_ATTACK, [&](SuperWidget& w) {
        // The trail uses the same delay, duration and curve as the flying scale, with a fixed
        // offset, so the two stay together. With a width of 100, a scale of 0.5 and a start at
        // (400, 900), it begins at (425, 930). It is not made visible here: the final true of act
        // adds the show step.
        Actor& e = w.actor();
        const float dx = flying.getWidth() * 0.5f * scale.x;
        centreOn(e, scale.x, startX + dx, startY + 60 * scale.y);
        flying.toFront();
        e.addAction(a.sequence(a.delay(delay), a.moveTo(land.x + dx, land.y + 60 * scale.y, duration, Interpolation::pow2In)));
        if (auto* p = dynamic_cast<SuperParticles*>(&w)) {
            p->setScaleEffect(scale.x);
            p->colorize(Color::WHITE);
            p->setColor(Color::WHITE);
            restart(p);
        }
    }, EFFECT_LIFETIME, layer, true);
}

void AttackDecorationAnimated::runToken(const Views& views, Hexagon& cell, Trigger token, float duration,
                                        float delay, bool last, Callback onLand) {
    // Like runScaleToBoard but with a single copy: the copy draws just the glyph and the real view
    // just its base, so the cell stays put while the token falls onto it.
    assert(views.layer != nullptr);
    assert(cell.getTrigger() == Trigger::DEFAULT && "a token drops only onto a cell without one");
    Group& layer = *views.layer;
    HexagonView& view = DecorationsAnimated::viewOf(cell);
    HexagonView& copy = toolkit_.surrogate(views_, layer, cell, view);
    const Vector2 land{copy.getX(), copy.getY()};
    // Without a board view the token starts at its landing height, so it does not fall, but the
    // landing still comes after the same time.
    const float startY = views.boardView != nullptr
                             ? computeStartY(views.boardView->getY(), views.boardView->getHexagonAreaHeight(),
                                             views.boardView->getScaleY())
                             : land.y;
    // The token is set on the copy alone; the cell receives it from landToken at the landing.
    copy.getHexagon()->setTrigger(token);
    copy.drawFlags = HexagonView::DrawFlags::glyph;
    view.drawFlags = HexagonView::DrawFlags::base;
    SFX* sfx = views.sfx;
    const std::int32_t lock =
        toolkit_.join([this, &copy, &view, &cell, token, last, sfx, &layer, onLand = std::move(onLand)] {
            views_.release(&copy);
            view.drawFlags = HexagonView::DrawFlags::all;
            AttackPerformer::landToken(cell, token);
            // Anchored inside the callback, because other attacks may have changed the shared
            // position and scale during the fall.
            anchor(view);
            const bool rock = token == Trigger::ROCK_NON_GOAL;
            act(sfx, rock ? ID::SKULL_LANDING : ID::POTION_LAND, [&](SuperWidget& w) {
                placeAtCell(w, view);
                DecorationsAnimated::startParticles(w, scale_.x);
                w.actor().setVisible(true);
                if (last) toolkit_.playSound(rock ? names::SOUND_ROCK_LANDING : names::SOUND_POTION_LANDING);
            }, EFFECT_LIFETIME, layer);
            onLand();
        });
    toolkit_.getLocks().capture(lock);
    const Actions a = toolkit_.actions();
    copy.setPosition(land.x, startY);
    copy.toFront();
    copy.addAction(a.sequence(a.delay(delay), a.moveTo(land.x, land.y, duration, Interpolation::pow2In),
                              toolkit_.releasing(lock)));
}

// ---- destructions

void AttackDecorationAnimated::breakCell(SFX* sfx, Group& layer, Hexagon& cell) {
    // Position and colour are read before breakScale changes the cell; afterwards the colour of
    // its scale could no longer be relied on.
    anchor(DecorationsAnimated::viewOf(cell));
    const Color colour = DecorationsAnimated::colorOf(cell.getScaleKind());
    AttackPerformer::breakScale(cell);
    toolkit_.breakEffects(sfx, layer, botLeft_, scale_, colour);
}

// With soundEach every cell sounds as it breaks, as for the slayer; berserk passes false and plays
// one sound for all.
void AttackDecorationAnimated::breakCells(SFX* sfx, Group& layer, const HexagonSet& cells, bool soundEach) {
    for (Hexagon* cell : cells) {
        breakCell(sfx, layer, *cell);
        if (soundEach) toolkit_.playSound(names::SOUND_BREAK);
    }
}

void AttackDecorationAnimated::runDestroySingle(const Views& views, Hexagon& cell, float startX, float startY,
                                                float duration, float delay, bool last, Callback callback) {
    assert(views.layer != nullptr);
    Group& layer = *views.layer;
    const HexagonView& view = DecorationsAnimated::viewOf(cell);
    anchor(view);
    SFX* sfx = views.sfx;
    // The cell keeps its scale until the flight arrives. breakCell anchors again by itself, so it
    // does not matter what other attacks did to the shared values in between.
    auto arrive = [this, sfx, &layer, &cell, last, callback = std::move(callback)] {
        breakCell(sfx, layer, cell);
        if (last) toolkit_.playSound(names::SOUND_BREAK);
        callback();
    };
    const Vector2 b = botLeft_, s = scale_;
    const float w = view.getWidth();
    const Actions a = toolkit_.actions();
    SuperWidget* widget = act(sfx, ID::DESTROY_SINGLE, [&](SuperWidget& sw) {
        Actor& e = sw.actor();
        centreOn(e, s.x, startX + w * 0.5f * s.x, startY + 60 * s.y);
        DecorationsAnimated::startParticles(sw, s.x);
        e.setVisible(true);
    }, EFFECT_LIFETIME, layer, true);
    if (widget == nullptr) {
        // The layer waits for the sum of both times, which is when the flight would have arrived.
        onLayer(layer, delay + duration, std::move(arrive));
        return;
    }
    // The end point lies 35 scaled units right of the cell's middle: with the cell at x 200, a
    // width of 100 and a scale of 0.5, it is 200 + 25 + 17.5 = 242.5.
    widget->actor().addAction(a.sequence(
        a.delay(delay), a.moveTo(b.x + w * 0.5f * s.x + 35 * s.x, b.y + 60 * s.y, duration, Interpolation::pow2In),
        a.run(std::move(arrive))));
}

void AttackDecorationAnimated::runSlayer(const Views& views, HexagonSet cells, float delay, Callback onDone) {
    // Strikes each column that holds a chosen cell, all columns at once, and breaks the cells
    // together after the delay. The set must not be empty, since its first cell supplies the scale
    // and width for all the strikes.
    assert(views.layer != nullptr && !cells.empty());
    Group& layer = *views.layer;
    SFX* sfx = views.sfx;
    // The set is copied into the callback, because the cells break long after this method has
    // returned.
    const std::int32_t lock = toolkit_.join([this, sfx, &layer, cells, onDone = std::move(onDone)] {
        breakCells(sfx, layer, cells, true);
        onDone();
    });
    toolkit_.getLocks().capture(lock);
    columns_.clear();
    // Keeps each column once, in order of first appearance: cells in columns 3, 1, 3, 5 give 3, 1,
    // 5, and the strike on column 5 is the last.
    for (const Hexagon* cell : cells)
        if (std::find(columns_.begin(), columns_.end(), cell->getCol()) == columns_.end())
            columns_.push_back(cell->getCol());
    const HexagonView& first = DecorationsAnimated::viewOf(*cells.get(0));
    const float height = views.boardView != nullptr
                             ? computeStartY(views.boardView->getY(), views.boardView->getHexagonAreaHeight(),
                                             views.boardView->getScaleY())
                             : first.getY();
    toolkit_.playSound(names::SOUND_SLAYER);
    const Actions a = toolkit_.actions();
    // Tells whether the last strike exists, for that one carries the release of the lock. The
    // other strikes are for show and may be missing without harm to the timing.
    bool released = false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Hexagon* inColumn = getHexInCol(columns_[i], cells);
        assert(!inColumn->isNone());
        botLeft_ = DecorationsAnimated::stagePosition(DecorationsAnimated::viewOf(*inColumn));
        scale_ = DecorationsAnimated::stageScale(first);
        const bool lastColumn = i + 1 == columns_.size();
        SuperWidget* strike = act(sfx, ID::SLAYER, [&](SuperWidget& w) {
            Actor& e = w.actor();
            centreOn(e, scale_.x, botLeft_.x + first.getWidth() * 0.95f * scale_.x, height + 60 * scale_.y);
            if (lastColumn) e.addAction(a.sequence(a.delay(delay), toolkit_.releasing(lock)));
            DecorationsAnimated::startParticles(w, scale_.x);
            e.setVisible(true);
        }, EFFECT_LIFETIME, layer, true);
        if (lastColumn) released = strike != nullptr;
    }
    // Stands in for the missing last strike, so the lock is released once either way and the cells
    // still break.
    if (!released) after(nullptr, layer, delay, [this, lock] { toolkit_.getLocks().release(lock); });
}

void AttackDecorationAnimated::runBerserk(const Views& views, HexagonSet cells, float delay, Callback onDone) {
    // One burst over the middle of the board breaks all the cells after the delay. As in
    // runSlayer, the lock is released by the burst or, without it, by the layer.
    assert(views.layer != nullptr && !cells.empty());
    Group& layer = *views.layer;
    SFX* sfx = views.sfx;
    const std::int32_t lock = toolkit_.join([this, sfx, &layer, cells, onDone = std::move(onDone)] {
        breakCells(sfx, layer, cells, false);
        toolkit_.playSound(names::SOUND_BREAK);
        onDone();
    });
    toolkit_.getLocks().capture(lock);
    scale_ = DecorationsAnimated::stageScale(DecorationsAnimated::viewOf(*cells.get(0)));
    const Actions a = toolkit_.actions();
    const Actor* board = views.boardView;
    // Without a board view the effects are centred on the fixed point (960, 600).
    const float cx = board != nullptr ? board->getX() + board->getWidth() * 0.5f : 960;
    const float cy = board != nullptr ? board->getY() + board->getHeight() * 0.5f : 600;
    SuperWidget* burst = act(sfx, ID::BERSERK, [&](SuperWidget& w) {
        Actor& e = w.actor();
        centreOn(e, scale_.x, cx, cy);
        e.addAction(a.sequence(a.delay(delay), toolkit_.releasing(lock)));
        DecorationsAnimated::startParticles(w, scale_.x);
        e.setVisible(true);
    }, EFFECT_LIFETIME, layer, true);
    if (burst == nullptr) after(nullptr, layer, delay, [this, lock] { toolkit_.getLocks().release(lock); });
    act(sfx, ID::BERSERK_ANIM, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(899, 866);
        // Half the drawn size is taken off the centre. At scale 1 the animation is drawn 449.5
        // wide, so with cx 960 its left edge is at 960 - 224.75 = 735.25. The factor 0.5 must stay
        // the same as in setScale below.
        e.setPosition(cx - 899 * 0.5f * scale_.x * 0.5f, cy - 866 * 0.5f * scale_.y * 0.5f);
        e.toFront();
        e.setScale(0.5f * scale_.x);
        e.setTouchable(Touchable::disabled);
        e.setVisible(true);
        // A pooled animation may have played before, so it is set back to its beginning.
        restartAnimation(w);
        e.addAction(a.sequence(a.delay(BERSERK_ANIMATION), a.hide()));
        toolkit_.playSound(names::SOUND_BERSERK);
    }, EFFECT_LIFETIME, layer);
    // The shake starts with the call and not with the breaking of the cells, which waits for the
    // delay.
    if (views.boardView != nullptr)
        toolkit_.shakeActor(*views.boardView, DecorationsAnimated::SHAKE_INTENSITY, DecorationsAnimated::SHAKE_DURATION,
                            true);
}

} // namespace tessaria6::scenes::ui
