/*
 * Joins the level's enemy column to the board interface. activate hands this object to the column
 * as both its view and its host, and from then on the column calls back in: view calls are mostly
 * forwarded to the floater component by view index, while host calls read the player's figures
 * from the hub and report fallen enemies. Boss scenes and debris go to effects_. ui_ is the shared
 * state: activate sets it, floaters() reads through it, and the calls that can do without an
 * interface test it for null first.
 */
#include "game/scenes/board/BattleStartUp.h"

#include "framework/app/GameHub.h"
#include "game/profile/User.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/battle/ComponentHeroAvatarQyr6.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/VillageRules.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/core/Log.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/SFX.h"
#include "series/views/SFXActions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessaria6::scenes {

namespace {
using T = ui::BoardUI::ComponentType;
const platform::Logger battleStartUpLog{"BattleStartUp"};

// Null when there is no hub or no user store; callers also test the result, since the conversion
// of the active user may yield null.
User* activeUser(zoltra::app::GameHub* gameHub) {
    if (gameHub == nullptr) return nullptr;
    auto* users = gameHub->getUsers();
    return users != nullptr ? User::of(users->getActiveUser()) : nullptr;
}
} // namespace

BattleStartUp::BattleStartUp(BoardHub& hub, zoltra::app::GameHub* gameHub, Sounds sounds, platform::Random& display)
    : hub_(hub), gameHub_(gameHub), sounds_(std::move(sounds)), display_(display), effects_(hub, display) {}

int BattleStartUp::completedPitBattles(zoltra::app::GameHub* gameHub) {
    const User* user = activeUser(gameHub);
    return user != nullptr ? user->getCompletedPitBattles() : 0;
}

// Does nothing on a level without a column. Otherwise the order matters: ui_ comes first because
// floaters() reads through it, and the column is activated last.
void BattleStartUp::activate(ui::BoardUI& ui) {
    EnemyFloaterSystem* column = hub_.models().enemyFloaterSystem.get();
    if (column == nullptr) return;
    if (!ui.has(T::ENEMY_FLOATER)) {
        // Without its views the column cannot fight: it stays out, and its turns pass.
        battleStartUpLog.error("the board interface has no enemy column component: the level's enemies take no part");
        // With ui_ null, refreshTopBar does nothing and message returns the bare key.
        ui_ = nullptr;
        return;
    }
    ui_ = &ui;
    effects_.activate(ui);
    // The boss's opening brings the hero's portrait in beside the column, and her bow's shots at
    // the boss take its attack pose.
    if (ui.has(T::HERO_AVATAR_QYR6)) {
        // The three callbacks hold the portrait component by reference, so it must live as long as
        // effects_ can call them. The hero's name is looked up when the portrait is shown, not
        // here.
        auto& hero = ui.get<ui::ComponentHeroAvatarQyr6>(T::HERO_AVATAR_QYR6);
        effects_.setHeroPortrait({[this, &hero](float x, float y, Callback settled) {
                                      hero.show(message("battle.hero.name"), x, y, std::move(settled));
                                  },
                                  [&hero] { hero.showAttackPose(); }, [&hero] { hero.cancelAttackPose(); }});
    }
    // A picked floater gets its effect first and then becomes the column's target. The callback
    // holds the raw column pointer, which belongs to the hub's models.
    floaters().onTargetPicked = [this, column](int view) {
        showTargetSet(view);
        column->setTarget(view);
    };
    // This object is passed twice, once as the view and once as the host. By now the interface,
    // the effects and the pick callback are in place, so the column may call back at once.
    column->activate({*this, hub_.getAttackPerformer(), *this, hub_.target(), hub_.board(), hub_.playChain(), display_,
                      ui::ComponentEnemyFloater::COLUMN_LAYOUT});
}

// The hero arm is asked only when the level has a column; otherwise the count is 0.
int BattleStartUp::getHeroFiringCount() const {
    if (hub_.models().enemyFloaterSystem == nullptr) return 0;
    return hub_.mainVM().getHeroArm().getFiringCount();
}

int BattleStartUp::getEnemyArrowHitsReceived() const {
    const EnemyFloaterSystem* column = hub_.models().enemyFloaterSystem.get();
    return column != nullptr ? column->getArrowHitsReceived() : 0;
}

// Needs ui_ to be set and to have the ENEMY_FLOATER component. activate checks both before it
// starts the column, so the column's own calls meet this.
ui::ComponentEnemyFloater& BattleStartUp::floaters() const {
    return ui_->get<ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
}

void BattleStartUp::later(float seconds, Callback done) { floaters().after(seconds, std::move(done)); }

// ---- the view

void BattleStartUp::clear() { floaters().clear(); }
int BattleStartUp::createVisual(EnemyFloater kind) { return floaters().createVisual(kind); }
void BattleStartUp::setEnergy(int view, float ratio) { floaters().setEnergy(view, ratio); }
void BattleStartUp::setPosition(int view, Point position) { floaters().setPosition(view, position.x, position.y); }
void BattleStartUp::movePosition(int view, Point position) {
    floaters().movePosition(view, position.x, position.y);
}
void BattleStartUp::show(int view) { floaters().showVisual(view); }

// The old marker is cancelled before the new one is set, so the mark moves from one floater to the
// other.
void BattleStartUp::setTargetMarker(int view) {
    floaters().cancelTarget();
    floaters().target(view);
}

void BattleStartUp::explode(int view) {
    floaters().explode(view);
    effects_.debris(view);
}
// Collects the screen areas a speech must not cover and hands them over before the speech is made.
// They are measured afresh for each speech, because the board may have moved or changed scale
// since the last one.
void BattleStartUp::talk(int view, const std::string& text) {
    // The board as it is drawn now (it scales in at the start), the goal panel's frame and the
    // control panel.
    std::vector<platform::gfx::Rectangle> clear;
    // Adds an actor's box in stage coordinates, and skips one that is missing or not on a stage.
    // Taking the minimum and the absolute difference keeps the size positive when the corners come
    // out swapped: (900, 300) and (500, 700) give x 500, y 300, width 400, height 400.
    const auto boxOf = [&clear](const platform::scene::Actor* actor) {
        if (actor == nullptr || actor->getStage() == nullptr) return;
        const auto a = actor->localToStageCoordinates({0, 0});
        const auto b = actor->localToStageCoordinates({actor->getWidth(), actor->getHeight()});
        clear.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    };
    boxOf(&hub_.boardView());
    boxOf(hub_.boardRoot().findActor(ui::hud::IMG_GOAL_REFERENCE_BAR));
    boxOf(hub_.hudRoot().findActor(ui::hud::IMG_CONTROL_PANEL));
    floaters().keepSpeechClearOf(std::move(clear));
    floaters().talk(view, text);
}
void BattleStartUp::clearTalk() { floaters().clearTalk(); }
void BattleStartUp::startAttack(int view, Callback done) { floaters().startAttack(view, std::move(done)); }
void BattleStartUp::arrowImpact(int view) { floaters().arrowImpact(view); }

// An index outside the current visuals gives null, which showTargetSet relies on to leave quietly.
platform::scene::Actor* BattleStartUp::getAvatar(int view) const {
    if (view < 0 || view >= floaters().getVisualCount()) return nullptr;
    return floaters().getVisual(view).imgAvatar;
}

// Unlike getAvatar this does no range check: the view must be an index that createVisual gave and
// clear has not dropped.
FloaterBattleView::Point BattleStartUp::getAvatarPosition(int view) const {
    const auto& avatar = *floaters().getVisual(view).imgAvatar;
    return {avatar.getX(), avatar.getY()};
}

void BattleStartUp::refreshTopBar() {
    if (ui_ != nullptr) ui_->refreshTopBar();
}

// The counters are optional parts of the interface, so this call and the two pit counter calls do
// nothing when theirs is absent.
void BattleStartUp::activateActionCounter() {
    if (!ui_->has(T::ENEMY_ACTION_COUNTER)) return;
    ui_->get<ui::ComponentEnemyActionCounter>(T::ENEMY_ACTION_COUNTER).activate(
        hub_.models().enemyFloaterSystem.get());
}

void BattleStartUp::activatePitCounter(int enemyTurns) {
    if (ui_->has(T::PIT_COUNTER)) ui_->get<ui::ComponentPitCounter>(T::PIT_COUNTER).activate(enemyTurns);
}

void BattleStartUp::refreshPitCounter(int enemyTurns) {
    if (ui_->has(T::PIT_COUNTER)) ui_->get<ui::ComponentPitCounter>(T::PIT_COUNTER).refresh(enemyTurns);
}

// The mark is placed relative to the portrait's corner and is given a delay of 0.5 s.
void BattleStartUp::showCritical(int view) {
    const Point avatar = getAvatarPosition(view);
    const Point offset = ui::ComponentEnemyFloater::CRITICAL_OFFSET;
    floaters().showCritical(avatar.x + offset.x, avatar.y + offset.y, CRITICAL_DELAY);
}

void BattleStartUp::startBossIntroduction(int bossView, Callback done) {
    effects_.bossOpening(bossView, std::move(done));
}

void BattleStartUp::fireBossArrow(const tessaria::boards::Hexagon& from, int view, Callback impact,
                                  Callback finished) {
    effects_.fireBossArrow(from, view, std::move(impact), std::move(finished));
}

void BattleStartUp::playSound(std::string_view id) {
    // Calling an empty std::function throws, so a level built without a sound callback stays
    // silent instead.
    if (sounds_) sounds_(id);
}

namespace {

// A pooled effect put at its place on top of its layer, shown, deaf to the pointer, and started
// again from its first particle.
void showEffect(zoltra::widgets::SuperWidget& widget, float x, float y) {
    platform::scene::Actor& effect = widget.actor();
    effect.setPosition(x, y);
    effect.toFront();
    // A pooled widget can come back with the alpha and visibility its last use left, so both are
    // set again.
    effect.setAlpha(1);
    effect.setVisible(true);
    effect.setTouchable(platform::scene::Touchable::disabled);
    // Only particle effects have particles to restart; any other widget is simply shown.
    if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticles*>(&effect)) {
        particles->reset();
        particles->start();
    }
}

} // namespace

void BattleStartUp::showTargetSet(int view) {
    const platform::scene::Actor* portrait = getAvatar(view);
    if (portrait == nullptr) return;
    // This is the centre of the effect, while setPosition takes its corner, hence the half sizes
    // taken off below. A portrait at (100, 400) gives the centre (180, 470); an effect 60 wide and
    // 40 high then goes to (150, 450).
    const float x = portrait->getX() + TARGET_SET_DX, y = portrait->getY() + TARGET_SET_DY;
    // The lambda takes x and y by value, so it does not depend on this call's variables whenever
    // it is run.
    hub_.getSFX().act(tessaria::views::SFX::ID::FPU_FLOATER_TARGET_SET,
                      [x, y](zoltra::widgets::SuperWidget& widget) {
                          platform::scene::Actor& effect = widget.actor();
                          effect.setOrigin(effect.getWidth() / 2, effect.getHeight() / 2);
                          showEffect(widget, x - effect.getWidth() / 2, y - effect.getHeight() / 2);
                      },
                      tessaria::views::SFXActions::hold, hub_.getLayer(0));
}

// Puts one effect on each slot of the chain. It needs the screen's effects and layer, and does
// nothing without them.
void BattleStartUp::chainChanged(bool stone) {
    const tessaria::decorations::Decorations::Views& views = hub_.getScreenViews();
    if (views.sfx == nullptr || views.layer == nullptr) return;
    // The effects dress the strip of a plain chain; the column of shaped pieces has no strip.
    const auto* strip = dynamic_cast<const tessaria::views::PlayChainViewStandard*>(&hub_.chainView());
    if (strip == nullptr) return;
    const tessaria::views::PlayChainViewStandard& chain = *strip;
    // A cloud over every slot, grey or stone: dense enough to be seen over the bright foot of the
    // screen, where the chain stands.
    using D = tessaria::views::HexagonView::Dimensions;
    const tessaria::views::SFX::ID id = stone ? tessaria::views::SFX::ID::PLAYCHAIN_STONE : tessaria::views::SFX::ID::PLAYCHAIN_DARK;
    // The number of slots comes from the chain's model and the places from its view.
    for (int slot = 0; slot < hub_.playChain().getChainSize(); ++slot) {
        // The middle of the slot is worked out in the strip's own coordinates and then converted,
        // so the effect follows wherever the strip stands and however it is scaled.
        const auto centre = chain.localToStageCoordinates({chain.getHexagonX(slot) + D::width / 2, D::height / 2});
        views.sfx->act(id, [centre](zoltra::widgets::SuperWidget& widget) { showEffect(widget, centre.x, centre.y); },
                       tessaria::views::SFXActions::hold, *views.layer);
    }
}

// ---- the host

int BattleStartUp::getSingleScaleDamage() const {
    const User* user = hub_.getPlayer();
    return user != nullptr ? VillageRules::getSingleScaleDamage(*user) : VillageRules::getSingleScaleDamage(User());
}

float BattleStartUp::getCriticalProb() const {
    const User* user = hub_.getPlayer();
    return user != nullptr ? VillageRules::getCriticalProb(*user) : VillageRules::getCriticalProb(User());
}

int BattleStartUp::getZapPower() const {
    const User* user = hub_.getPlayer();
    return user != nullptr ? VillageRules::getZapPower(*user) : VillageRules::getZapPower(User());
}

// The kill is registered and reported before the top bar is refreshed, so the refresh comes after
// those changes. Without a player only the registration is skipped.
void BattleStartUp::floaterDestroyed(Point avatar) {
    if (User* user = hub_.getPlayer()) user->registerMonsterDestroyed();
    hub_.mainVM().onFloaterDestroyed(avatar.x, avatar.y);
    // With the last enemy fallen nobody strikes any more: the moves counter goes rather than show
    // its count restarted in full.
    const EnemyFloaterSystem* column = hub_.models().enemyFloaterSystem.get();
    // The column must have counted the fallen enemy out already, or the last one would not bring
    // the count to 0 here.
    if (ui_ != nullptr && column != nullptr && column->getAliveCount() == 0 && ui_->has(T::ENEMY_ACTION_COUNTER))
        ui_->get<ui::ComponentEnemyActionCounter>(T::ENEMY_ACTION_COUNTER).hide();
    refreshTopBar();
}

// Without an interface the key itself is returned, so callers always get some text.
std::string BattleStartUp::message(std::string_view key) const {
    return ui_ != nullptr ? ui_->getHost().message(key) : std::string(key);
}

void BattleStartUp::setBoardClicks(bool allowed) {
    if (allowed) hub_.boardView().enableTouch();
    else hub_.boardView().disableTouch();
}

} // namespace tessaria6::scenes
