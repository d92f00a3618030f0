/*
 * Joins a build's power system to the level hub, passing the system's questions and orders on to
 * the hub's profile, board, mainVM and HUD components. build makes an idle system, start activates
 * it with this object as both its host and its effects, and update refreshes it each frame;
 * between those calls control runs the other way, from the system into the methods here. The
 * interface and the profile can both be absent, so getters fall back to fixed values or null,
 * while two that must return a reference throw. Effects that carry a callback run it from a scene
 * action or hand it on, so a power can continue once its animation is over. The HUD actors are
 * cached by prepareBlade and shared by the blade and the designer's dimming.
 */
#include "game/scenes/board/BoardPowers.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/profile/User.h"
#include "game/scenes/board/BattleStartUp.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/ui/hud/powers/ComponentPlayChainDesigner.h"
#include "game/battle/AttackPerformer.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/Component.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/VillageRules.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/scene/Actions.h"
#include "series/boards/PlayChainMorphology.h"
#include "series/views/SFX.h"

#include <stdexcept>

namespace tessaria6::scenes {

namespace {
const platform::Logger boardPowersLog{"BoardPowers"};
using Type = ui::BoardUI::ComponentType;
using platform::scene::Actor;
using platform::scene::Touchable;
using zoltra::widgets::SuperWidget;
using ID = tessaria::views::SFX::ID;

// Anything that is not one of the four kinds tested falls through to the mystic gauge, so a new
// kind of power needs its own line here or it would share that gauge.
Type gaugeType(FPUSystem::FPU power) {
    if (power == FPUSystem::FPU::BLADE) return Type::FPU_BLADE;
    if (power == FPUSystem::FPU::ZAP) return Type::FPU_ZAP;
    if (power == FPUSystem::FPU::PRESCIENCE) return Type::FPU_PRESCIENCE;
    if (power == FPUSystem::FPU::TIME_WARP) return Type::FPU_TIME_WARP;
    return Type::FPU_MYSTIC;
}

// Null has three causes: no interface yet, no actor of that name, or an actor of another class,
// which the dynamic_cast turns into null. Callers therefore test every result before use.
template <class T> T* hudActor(BoardHub& hub, std::string_view name) {
    ui::BoardUI* ui = hub.getBoardUI();
    if (ui == nullptr) return nullptr;
    return dynamic_cast<T*>(ui->getHost().getStageUI().getRoot().findActor(name));
}

// Does nothing for an actor that is not a particle widget, so the setup lambdas can call it
// whatever widget the registry gives them.
void restart(Actor& actor) {
    if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticles*>(&actor)) {
        particles->reset();
        particles->start();
    }
}
} // namespace

// A system is created at once, so getSystem has something to dereference even before the first
// build.
BoardPowers::BoardPowers(BoardHub& hub, Sounds sounds)
    : hub_(hub), sounds_(std::move(sounds)), system_(FPUSystem::create()) {}

BoardPowers::~BoardPowers() = default;

// The old blade effect is cancelled before its system is replaced. The new system stays inactive
// until start, which is why the full-at-start flags are stored here instead of being applied. Both
// arrays are read by position: available[2] belongs to FPU::values()[2], so the two orders must
// agree.
void BoardPowers::build(const PowerStartUp::Flags& available, const PowerStartUp::Flags& fullAtStart) {
    if (blade_) blade_->cancelSFX();
    system_ = FPUSystem::create();
    fullAtStart_ = fullAtStart;
    for (std::size_t i = 0; i < available.size(); ++i)
        system_->setAvailable(FPUSystem::FPU::values()[i], available[i]);
}

// Returns early when already active, so a repeated call neither activates twice nor refills the
// gauges. The order matters: the enemy floaters are set before activation, the gauges' right edge
// is read after it, and the full charges come last, on a system that is already running.
void BoardPowers::start() {
    if (system_->isActive() || !hasUI()) return;
    system_->set(hub_.getEnemyFloaterSystem());
    system_->activate(*this, *this);
    // A right edge of zero or less leaves the chain where it is.
    if (const float right = system_->getGaugesRight(); right > 0) hub_.placeChainBeside(right);
    hub_.mainVM().set(*system_);
    for (std::size_t i = 0; i < fullAtStart_.size(); ++i)
        if (fullAtStart_[i]) system_->setFullCharge(FPUSystem::FPU::values()[i]);
}

void BoardPowers::update() {
    if (hasUI() && system_->isActive()) system_->updateUI();
}

// ---- the level

User* BoardPowers::profile() const { return hub_.getPlayer(); }

// Without a working profile each getter answers with a fixed value: no fill, upgrade level 1, fill
// rate 1, zap power 100 and one extra turn. The setters then drop what they are given.
int BoardPowers::getStoredFill(FPU power) const {
    const User* user = profile();
    return user != nullptr ? user->getFPUFill(power) : 0;
}

void BoardPowers::storeFill(FPU power, int fill) {
    if (User* user = profile()) user->setFPUFill(power, fill);
}

int BoardPowers::getUpgradeLevel(FPU power) const {
    const User* user = profile();
    return user != nullptr ? user->getPowerImprovementLevel(power.ordinal()) : 1;
}

int BoardPowers::getFillRate(FPU power) const {
    const User* user = profile();
    return user != nullptr ? VillageRules::getFillRate(*user, power) : 1;
}

int BoardPowers::getZapPower() const {
    const User* user = profile();
    return user != nullptr ? VillageRules::getZapPower(*user) : 100;
}

int BoardPowers::getTimeWarpExtraTurns() const {
    const User* user = profile();
    return user != nullptr ? VillageRules::getTimeWarpExtraTurns(*user) : 1;
}

void BoardPowers::usedPowerUp() {
    if (User* user = profile()) user->usedPowerUp();
}

int BoardPowers::getChapter() const { return hub_.getPlace().chapter; }
int BoardPowers::getSublevel() const { return hub_.getPlace().sublevel; }
bool BoardPowers::allowsPowers() const { return hub_.currentLevel().allowsPowers; }
bool BoardPowers::inSpecialClickMode() const { return hub_.mainVM().getSpecialClickMode() != nullptr; }
bool BoardPowers::isTargetAnimating() const { return hub_.targetView().isDoingAnimation(); }

// Both conditions are needed: the view may allow clicks while its actor has touch disabled, and
// the reverse.
bool BoardPowers::boardTakesClicks() const {
    const tessaria::views::BoardView& view = hub_.boardView();
    return view.isClickAllowed() && view.getTouchable() != Touchable::disabled;
}

tessaria::boards::Board& BoardPowers::getBoard() { return hub_.board(); }
void BoardPowers::enableBoardTouch() { hub_.boardView().enableTouch(); }
void BoardPowers::disableBoardTouch() { hub_.boardView().disableTouch(); }

// Before the interface exists the key itself is returned, so the caller still gets a text.
std::string BoardPowers::message(std::string_view key) const {
    ui::BoardUI* ui = hub_.getBoardUI();
    return ui != nullptr ? ui->getHost().getMessages().get(key) : std::string(key);
}

bool BoardPowers::isBanditBladeActivated() const { return hub_.mainVM().isBanditBladeActivated(); }

void BoardPowers::activateBanditBlade(FPUCallback onDestroy, FPUCallback onDone) {
    hub_.mainVM().activateBanditBlade(std::move(onDestroy), std::move(onDone));
}

void BoardPowers::cancelBanditBlade(bool skipPlayChainGeneration) {
    hub_.mainVM().cancelBanditBlade(skipPlayChainGeneration);
}

void BoardPowers::afterPowerCheckVictory() { hub_.mainVM().afterPowerCheckVictory(); }

bool BoardPowers::hasUI() const { return hub_.getBoardUI() != nullptr; }

// The has test comes before get, so a board without this power's gauge yields null and not a
// failed lookup. The caller must expect null.
FPUGauge* BoardPowers::getGauge(FPU power) {
    ui::BoardUI* ui = hub_.getBoardUI();
    if (ui == nullptr || !ui->has(gaugeType(power))) return nullptr;
    return &ui->get<ui::ComponentFillablePowerUp>(gaugeType(power));
}

// Calling an empty std::function throws, so a host built without a sound callback is simply
// silent.
void BoardPowers::sound(std::string_view name) const {
    if (sounds_) sounds_(name);
}

// Colour, scale, touch and visibility are all set afresh, so the effect does not depend on the
// state the widget was left in. The position is that of the actor's corner, not its centre; only
// the origin, used for scaling, is centred. Touch is disabled so the effect cannot take a click
// meant for the board.
void BoardPowers::particlesAt(int id, float x, float y, bool restartParticles) {
    hub_.getSFX().act(
        static_cast<ID>(id),
        [x, y, restartParticles](SuperWidget& widget) {
            Actor& actor = widget.actor();
            actor.setColor(1, 1, 1, 1);
            actor.setScale(1);
            actor.setOrigin(actor.getWidth() / 2, actor.getHeight() / 2);
            actor.setPosition(x, y);
            actor.toFront();
            actor.setTouchable(Touchable::disabled);
            actor.setVisible(true);
            if (restartParticles) restart(actor);
        },
        [](const platform::scene::Actions& actions, Actor&) -> platform::scene::ActionPtr {
            return actions.delay(EFFECT_SECONDS);
        },
        hub_.getLayer(0));
}

// ---- the blade

void BoardPowers::prepareBlade(FPUCallback onCancel) {
    // These four pointers stay null until this method has run, and showBlade, hideBlade,
    // openDesigner and closeDesigner all rely on them. The dimming image is looked up here too,
    // although only the designer uses it, so a designer opened earlier than this would not dim the
    // stage.
    description_ = hudActor<zoltra::widgets::SuperLabel>(hub_, DESCRIPTION);
    cancel_ = hudActor<zoltra::widgets::SuperTextButton>(hub_, CANCEL);
    bladeParticles_ = hudActor<zoltra::widgets::SuperParticles>(hub_, BLADE_PARTICLES);
    dim_ = hudActor<zoltra::widgets::SuperImage>(hub_, DIM);
    // One missing actor is enough for the message, but the others are still set up and used. A
    // missing dimming image is not reported.
    if (description_ == nullptr || cancel_ == nullptr || bladeParticles_ == nullptr)
        boardPowersLog.error("the interface stage lacks the blade's {}, {} or {}: the blade shows no message",
                             DESCRIPTION, CANCEL, BLADE_PARTICLES);
    if (description_ != nullptr) {
        description_->setTouchable(Touchable::disabled);
        description_->setVisible(false);
        // Centres the label on its fixed point: a label 400 wide and 80 high goes to x 960 - 200 =
        // 760 and y 300 - 40 = 260.
        description_->setPosition(DESCRIPTION_X - description_->getWidth() / 2,
                                  DESCRIPTION_Y - description_->getHeight() / 2);
    }
    if (bladeParticles_ != nullptr) {
        bladeParticles_->setTouchable(Touchable::disabled);
        bladeParticles_->setVisible(false);
        // Follows the label's vertical centre. With the 80 high label above that is 260 + 40 =
        // 300, the same as the fallback, so the particles end at y 290 either way.
        const float y = description_ != nullptr ? description_->getY() + description_->getHeight() / 2 : DESCRIPTION_Y;
        bladeParticles_->setPosition(450, y - 10);
    }
    if (cancel_ != nullptr) {
        cancel_->setTouchable(Touchable::enabled);
        cancel_->setVisible(false);
        // The button starts at the label's right edge, 760 + 400 = 1160 for a 400 wide label.
        // Without the label it stays where the stage put it.
        if (description_ != nullptr)
            cancel_->setPosition(description_->getX() + description_->getWidth(), description_->getY());
        ui::HudTouchListener::attach(*cancel_, std::move(onCancel));
    }
    // The previous effect is cancelled before its owner is replaced, as build does, so it is not
    // destroyed while still running.
    if (blade_) blade_->cancelSFX();
    blade_ = std::make_unique<tessaria::powers::BanditBladeSFX>();
}

// Needs prepareBlade first, since whatever that did not find or create is skipped here. The
// particles are raised first, so among siblings the label and the button come to lie over them.
// The text is looked up on each showing.
void BoardPowers::showBlade() {
    if (bladeParticles_ != nullptr) {
        bladeParticles_->reset();
        bladeParticles_->start();
        bladeParticles_->setVisible(true);
        bladeParticles_->toFront();
    }
    if (description_ != nullptr) {
        description_->setText(message(MSG_BLADE_DESCRIPTION));
        description_->toFront();
        description_->setVisible(true);
    }
    if (cancel_ != nullptr) {
        cancel_->setVisible(true);
        cancel_->toFront();
    }
    sound(FPUSystem::SOUND_BLADE);
    // The board view, the effects and the layer are attached before activation, which works with
    // them. The isActive test keeps a second showing from starting the effect again.
    if (blade_) {
        blade_->attach(hub_.boardView());
        blade_->attach(hub_.getSFX());
        blade_->attach(hub_.getLayer(1));
        if (!blade_->isActive()) blade_->activateSFX();
    }
}

// The cancel button's visibility is the only record that the blade is shown, so code that shows or
// hides that button also changes this answer.
bool BoardPowers::isBladeShown() const { return cancel_ != nullptr && cancel_->isVisible(); }

// The effect is cancelled but the object is kept, so showBlade can use it again without another
// prepareBlade. The cancel sound depends on that object existing, not on the blade being visible.
void BoardPowers::hideBlade() {
    if (cancel_ != nullptr) cancel_->setVisible(false);
    if (description_ != nullptr) description_->setVisible(false);
    if (bladeParticles_ != nullptr) bladeParticles_->setVisible(false);
    if (blade_) {
        sound(FPUSystem::SOUND_BLADE_CANCEL);
        blade_->cancelSFX();
    }
}

// ---- the zap

void BoardPowers::zapImmune(int view, const std::string& text) { hub_.getBattleStartUp().talk(view, text); }

// The offsets are added to the gauge's position: for a gauge at 100, 40 the two effects stand at
// 155, 190 and 160, 40.
void BoardPowers::zapBegin(float gaugeX, float gaugeY) {
    sound(FPUSystem::SOUND_ZAP_START_1);
    sound(FPUSystem::SOUND_ZAP_START_2);
    particlesAt(static_cast<int>(ID::ZAP_BEGIN_1), gaugeX + 55, gaugeY + 150, true);
    particlesAt(static_cast<int>(ID::ZAP_BEGIN_2), gaugeX + 60, gaugeY, true);
}

void BoardPowers::zap(int view, FPUCallback arrived) {
    // The bolt is the attack performer's, struck at the floater's portrait as a chain's zap is.
    ui::AttackPerformer& performer = hub_.getAttackPerformer();
    const ui::AttackPerformer::Views views = performer.getHost().getViews();
    // The arrival callback is moved into the decoration, so nothing here can run it afterwards.
    performer.getDecoration().zap(views.sfx, views.layer, hub_.getBattleStartUp().getAvatar(view), std::move(arrived),
                                  true);
}

void BoardPowers::zapHit() { sound(FPUSystem::SOUND_ZAP_HIT); }

// ---- prescience

bool BoardPowers::isDesignerDisplayed() const {
    ui::BoardUI* ui = hub_.getBoardUI();
    return ui != nullptr && ui->has(Type::PLAYCHAIN_DESIGNER) &&
           ui->get<ui::ComponentPlayChainDesigner>(Type::PLAYCHAIN_DESIGNER).isVisible();
}

void BoardPowers::openDesigner(FPUCallback done, FPUCallback close) {
    ui::BoardUI* ui = hub_.getBoardUI();
    if (ui == nullptr || !ui->has(Type::PLAYCHAIN_DESIGNER) || ui->getHost().getPowerHost() == nullptr) {
        // Without the designer the power cannot be used: its charge comes back.
        boardPowersLog.error("no play-chain designer on this board: prescience gives its charge back");
        // Runs at once, before this method returns, and the done callback is dropped. A caller
        // must therefore be ready for close to arrive during the call itself.
        if (close) close();
        return;
    }
    // Touch is enabled so that the image takes the touches meant for what lies beneath it. It is
    // raised before the designer is shown, and closeDesigner hides it again.
    if (dim_ != nullptr) {
        dim_->setTouchable(Touchable::enabled);
        dim_->setColor(0, 0, 0, DIM_ALPHA);
        dim_->setSize(1920, 1200);
        dim_->setPosition(0, 0);
        dim_->toFront();
        dim_->setVisible(true);
    }
    sound(FPUSystem::SOUND_PRESCIENCE);
    ui->get<ui::ComponentPlayChainDesigner>(Type::PLAYCHAIN_DESIGNER).show(std::move(done), std::move(close));
}

// Expects the designer to be on this interface, which openDesigner has checked; only the interface
// itself is tested here.
void BoardPowers::loadDesignedChain() {
    if (ui::BoardUI* ui = hub_.getBoardUI())
        ui->get<ui::ComponentPlayChainDesigner>(Type::PLAYCHAIN_DESIGNER).loadPlayChain(hub_.playChain());
}

// Can be called when the designer was never opened or does not exist. The dimming image is hidden
// in either case.
void BoardPowers::closeDesigner() {
    if (ui::BoardUI* ui = hub_.getBoardUI(); ui != nullptr && ui->has(Type::PLAYCHAIN_DESIGNER))
        ui->get<ui::ComponentPlayChainDesigner>(Type::PLAYCHAIN_DESIGNER).hide();
    if (dim_ != nullptr) dim_->setVisible(false);
}

// ---- the time warp

void BoardPowers::timeWarp(Counter counter, float fromX, float fromY, FPUCallback arrived) {
    sound(FPUSystem::SOUND_TIME_WARP);
    // The target is the end of the matching counter, shifted a little. For an end at 800, 1100 the
    // flood counters give 832, 1100 and the enemy action counter 832, 1120. If no branch matches,
    // the target stays at 0, 0.
    float x = 0, y = 0;
    ui::BoardUI* ui = hub_.getBoardUI();
    if (ui != nullptr && counter == Counter::FLOOD && ui->has(Type::FLOOD_COUNTER)) {
        auto& c = ui->get<ui::ComponentFloodCounter>(Type::FLOOD_COUNTER);
        x = c.getEndX() + 32;
        y = c.getEndY();
    } else if (ui != nullptr && counter == Counter::FLOOD_MINION && ui->has(Type::FLOOD_MINION_COUNTER)) {
        auto& c = ui->get<ui::ComponentFloodMinionCounter>(Type::FLOOD_MINION_COUNTER);
        x = c.getEndX() + 32;
        y = c.getEndY();
    } else if (ui != nullptr && counter == Counter::ENEMY_ACTION && ui->has(Type::ENEMY_ACTION_COUNTER)) {
        auto& c = ui->get<ui::ComponentEnemyActionCounter>(Type::ENEMY_ACTION_COUNTER);
        x = c.getEndX() + 32;
        y = c.getEndY() + 20;
    }
    // Builds a setup function that holds its own copies of the coordinates, so one recipe serves
    // the trail at its start and the two effects at the target.
    const auto place = [](float px, float py, bool restartParticles) {
        return [px, py, restartParticles](SuperWidget& widget) {
            Actor& actor = widget.actor();
            actor.setColor(1, 1, 1, 1);
            actor.setScale(1);
            actor.setOrigin(actor.getWidth() / 2, actor.getHeight() / 2);
            actor.setPosition(px, py);
            actor.toFront();
            actor.setTouchable(Touchable::disabled);
            actor.setVisible(true);
            if (restartParticles) restart(actor);
        };
    };
    // The trail carries the completion: without it the completion still runs, a frame later.
    SuperWidget* trail = hub_.getSFX().act(
        ID::FPU_JAGOS_TRAIL, place(fromX, fromY, true),
        [x, y, arrived](const platform::scene::Actions& a, Actor&) -> platform::scene::ActionPtr {
            // The trail travels for 0.5 seconds, then the callback runs, then the 5 second delay
            // keeps the widget for its particles. The callback is captured by copy because the
            // fallback below needs it when there is no trail; exactly one of the two is meant to
            // run it.
            return a.sequence(a.moveTo(x, y, TRAIL_SECONDS), a.run(arrived), a.delay(EFFECT_SECONDS));
        },
        hub_.getLayer(0));
    if (trail == nullptr) hub_.getLayer(0).addAction(hub_.actions().run(arrived));
    // Both effects are placed at the target straight away, not chained after the trail. The second
    // stands 8 to the left: 824 when the target is 832. Their particles are not restarted.
    for (const auto& [id, px] : {std::pair{ID::FPU_JAGOS_UPDATE, x}, std::pair{ID::SKULL_LANDING, x - 8}})
        hub_.getSFX().act(id, place(px, y, false),
                          [](const platform::scene::Actions& a, Actor&) -> platform::scene::ActionPtr {
                              return a.delay(EFFECT_SECONDS);
                          },
                          hub_.getLayer(0));
}

// A counter that this board lacks is passed over silently. The pairing of counter and component
// repeats the one in timeWarp, so a new kind of counter needs a branch in both.
void BoardPowers::refreshCounter(Counter counter) {
    ui::BoardUI* ui = hub_.getBoardUI();
    if (ui == nullptr) return;
    if (counter == Counter::FLOOD && ui->has(Type::FLOOD_COUNTER))
        ui->get<ui::ComponentFloodCounter>(Type::FLOOD_COUNTER).refresh();
    else if (counter == Counter::FLOOD_MINION && ui->has(Type::FLOOD_MINION_COUNTER))
        ui->get<ui::ComponentFloodMinionCounter>(Type::FLOOD_MINION_COUNTER).refresh();
    else if (counter == Counter::ENEMY_ACTION && ui->has(Type::ENEMY_ACTION_COUNTER))
        ui->get<ui::ComponentEnemyActionCounter>(Type::ENEMY_ACTION_COUNTER).refresh();
}

// ---- the mystic cat

void BoardPowers::mysticCat() {
    // The cat is centred on 960, 600: one that is 300 wide gets x 810. Its alpha is set on every
    // showing because the fade ends at zero, and a widget used again would otherwise stay
    // invisible.
    hub_.getSFX().act(
        ID::FPU_CAT,
        [](SuperWidget& widget) {
            Actor& cat = widget.actor();
            cat.setPosition(960 - cat.getWidth() / 2, 600 - cat.getHeight() / 2);
            cat.setAlpha(CAT_ALPHA);
            cat.toFront();
            cat.setTouchable(Touchable::disabled);
            cat.setVisible(true);
            restart(cat);
        },
        [](const platform::scene::Actions& a, Actor&) -> platform::scene::ActionPtr {
            return a.sequence(a.fadeOut(CAT_FADE), a.hide());
        },
        hub_.getLayer(0));
    sound(FPUSystem::SOUND_MYSTIC);
}

void BoardPowers::catSlash(int view, FPUCallback done) {
    // Used when the enemy's portrait cannot be found, so the slash still plays at mid-height.
    float y = 600;
    ui::BoardUI* ui = hub_.getBoardUI();
    if (ui != nullptr && ui->has(Type::ENEMY_FLOATER)) {
        const auto& floaters = ui->get<ui::ComponentEnemyFloater>(Type::ENEMY_FLOATER);
        // The index is checked against the visual count before the portrait is read, since a view
        // may have no floater. The portrait's corner is converted to stage coordinates because its
        // own are relative to its parent. A corner at y 430 gives 500, and a slash 200 high is
        // then placed at y 400.
        if (view >= 0 && view < floaters.getVisualCount() && floaters.getVisual(view).imgAvatar != nullptr)
            y = floaters.getVisual(view).imgAvatar->localToStageCoordinates({0, 0}).y + 70;
    }
    SuperWidget* slash = hub_.getSFX().act(
        ID::FPU_CAT_SLASH,
        [y](SuperWidget& widget) {
            Actor& actor = widget.actor();
            actor.setPosition(260 - actor.getWidth() / 2, y - actor.getHeight() / 2);
            actor.setAlpha(1);
            actor.setVisible(true);
            actor.setTouchable(Touchable::disabled);
            actor.toFront();
            restart(actor);
        },
        [done](const platform::scene::Actions& a, Actor&) -> platform::scene::ActionPtr {
            // The callback waits for the whole 1.5 second fade, so whatever follows the slash
            // starts once it is gone.
            return a.sequence(a.fadeOut(CAT_FADE), a.hide(), a.run(done));
        },
        hub_.getLayer(0));
    // No widget means no sequence to carry the callback, so the layer runs it instead and the
    // power is not left waiting.
    if (slash == nullptr) hub_.getLayer(0).addAction(hub_.actions().run(done));
}

void BoardPowers::catRefill(float toX, float toY) {
    hub_.getSFX().act(
        ID::FPU_CAT_REFILL,
        [](SuperWidget& widget) {
            Actor& actor = widget.actor();
            actor.setPosition(960 - actor.getWidth() / 2, 500 - actor.getHeight() / 2);
            actor.setVisible(true);
            restart(actor);
            actor.toFront();
            actor.setTouchable(Touchable::disabled);
        },
        [toX, toY](const platform::scene::Actions& a, Actor&) -> platform::scene::ActionPtr {
            // Moves the actor's corner to the given point in 0.3 seconds, although its start was
            // centred on 960, 500, then keeps it 5 seconds for the particles to finish.
            return a.sequence(a.moveTo(toX, toY, REFILL_SECONDS), a.delay(EFFECT_SECONDS));
        },
        hub_.getLayer(0));
}

// ---- the level as the designer and the cards reach it

int BoardPowers::getCardCount(tessaria::powers::CardType card) const {
    const User* user = profile();
    return user != nullptr ? user->getCardCount(card) : 0;
}

void BoardPowers::accumCard(tessaria::powers::CardType card, int delta) {
    if (User* user = profile()) user->accumCard(card, delta);
}

// Without a profile no card is available, in line with the count of zero above.
bool BoardPowers::hasCardAvailable(tessaria::powers::CardType card) const {
    const User* user = profile();
    return user != nullptr && user->hasCardAvailable(card);
}

void BoardPowers::increaseCountCardUsed() {
    if (User* user = profile()) user->increaseCountCardUsed();
}

int BoardPowers::getCoins() const {
    const User* user = profile();
    return user != nullptr ? user->getCoins() : 0;
}

// A negative delta spends and a positive one earns, but only earnings enter the lifetime total.
// From 100 coins, -30 leaves 70 with the total unchanged, while +50 gives 150 and adds 50 to the
// total. The saturating sum stops at the integer limit, where a plain one would overflow. The top
// bar is refreshed last, so it shows the new amount.
void BoardPowers::updatePlayerCoins(int delta) {
    if (User* user = profile()) {
        user->setCoins(platform::addSaturated(user->getCoins(), delta));
        if (delta > 0) user->accumulateTotalCoins(delta);
    }
    hub_.refreshTopBar();
}

// Compares addresses, not contents: only the shared DEFAULT object counts as having no morphology,
// and an equal copy of it would count as having one.
bool BoardPowers::hasMorphology() const {
    return &hub_.playChain().getMorphology() != &tessaria::boards::PlayChainMorphology::DEFAULT;
}

// The level's own play mode applies only while the special click mode is on; otherwise the answer
// is the standard one.
tessaria::boards::PlayMode BoardPowers::getPlayMode() const {
    return inSpecialClickMode() ? hub_.currentLevel().playMode : tessaria::boards::PlayMode::STANDARD;
}

// Hexagon::NONE stands for both a level without the mode and a board without such a cell, because
// a reference cannot be null. Callers compare with NONE.
const tessaria::boards::Hexagon& BoardPowers::getSpecialClickCombinationHexagon() {
    if (!hub_.models().specialClickMode) return tessaria::boards::Hexagon::NONE;
    const tessaria::boards::Hexagon* cell = hub_.models().specialClickMode->getSpecialClickCombinationHexagon(hub_.board());
    return cell != nullptr ? *cell : tessaria::boards::Hexagon::NONE;
}

tessaria::views::BoardView& BoardPowers::getBoardView() { return hub_.boardView(); }
tessaria::views::ViewContext& BoardPowers::getViewContext() { return hub_.getViewContext(); }
tessaria::views::SFX& BoardPowers::getSFX() { return hub_.getSFX(); }
tessaria::actors::Layer& BoardPowers::getLayer(int index) { return hub_.getLayer(index); }

// A reference cannot express a missing stage, so asking too early throws, whereas getStageUIFile
// returns an empty view. Check hasUI first when the interface may not be there.
platform::scene::Stage& BoardPowers::getStageUI() {
    ui::BoardUI* ui = hub_.getBoardUI();
    if (ui == nullptr) throw std::logic_error("the level's powers reach the interface stage before it exists");
    return ui->getHost().getStageUI();
}

std::string_view BoardPowers::getStageUIFile() const {
    ui::BoardUI* ui = hub_.getBoardUI();
    return ui != nullptr ? ui->getHost().getStageUIFile() : std::string_view{};
}

// The designed chain has landed on the strip: the prescience effect over it, with its own sound
// (the power's sound already played when the designer opened).
void BoardPowers::showPrescience() { hub_.decorations().prescience().run(hub_.getScreenViews(), [] {}); }

// This is the board's own generator, not a separate one, so each draw by a power or a card also
// advances the sequence the board draws from.
platform::Random& BoardPowers::getRandom() { return hub_.board().getContext().getRandom(); }

void BoardPowers::forceSuspend() { hub_.mainVM().forceSuspend(); }

// The completion runs immediately, so a card waiting for it can go on. The middle callback is
// never called.
void BoardPowers::doAttack(tessaria::powers::HeroAttack, std::function<void(int)>, tessaria::powers::Callback onDone) {
    // The board screen's cards order no attack: nothing to carry out.
    if (onDone) onDone();
}

// Throws for the same reason as getStageUI. The interface must also hold the designer component,
// which is not tested here; isDesignerDisplayed and openDesigner do test it.
tessaria::powers::ChainDesigner& BoardPowers::getChainDesigner() {
    ui::BoardUI* ui = hub_.getBoardUI();
    if (ui == nullptr) throw std::logic_error("the play-chain designer is asked for before the interface exists");
    return ui->get<ui::ComponentPlayChainDesigner>(Type::PLAYCHAIN_DESIGNER);
}

} // namespace tessaria6::scenes
