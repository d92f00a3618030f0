/*
 * Shows a boss's minions as clones of hidden template widgets and moves them with the frames. One
 * index ties together a minion's entry in the actors, its target and its visual in the model, and
 * callers pass that index to every per-minion call. The model decides position, energy and
 * activity; a ticker on the stage advances it and place copies the result to the widgets. Arrows
 * reach a minion through its target, while its own attacks go out by announce and then strike
 * through the attack performer. The hit effect, turn marker and attack label are single widgets
 * shared by the minions.
 */
#include "game/scenes/ui/hud/battle/ComponentBattleMinion.h"

#include "game/battle/AttackPerformer.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/battle/ComponentBattleAvatar.h"
#include "game/scenes/ui/hud/HudHost.h"

#include <fmt/format.h>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

ComponentBattleMinion::ComponentBattleMinion(BoardUI& ui, AttackPerformer& attacks, platform::Random& game,
                                             platform::Random& display)
    : Component(ui), performer(attacks), model(game, display) {
    group = &find<SuperGroup>(GROUP);
    imgEnergyBar = &find<SuperImage>(IMG_ENERGY_BAR);
    imgEnergyBarFill = &find<SuperImage>(IMG_ENERGY_FILL);
    partHit = &find<SuperParticles>(PART_HIT);
    partExplosion = &find<SuperParticles>(PART_EXPLOSION);
    partTravel = &find<SuperParticles>(PART_TRAVEL);
    partGotTurn = &find<SuperParticles>(PART_GOT_TURN);
    imgGotTurnBg = &find<SuperImage>(IMG_GOT_TURN_BG);
    lblAttack = &find<SuperLabel>(LBL_ATTACK);
    for (const auto& kind : BattleSystem::Minion::values()) find<SuperImage>(*group, kind.getImgName());
    group->setTouchable(Touchable::disabled);
    // The portraits in the group are templates to clone from, so they stay hidden; show makes only
    // the clones visible.
    for (platform::scene::Actor* child : group->getChildren()) child->setVisible(false);
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             group, imgEnergyBar, imgEnergyBarFill, partHit, partExplosion, partTravel, partGotTurn, imgGotTurnBg,
             lblAttack}) {
        actor->setTouchable(Touchable::disabled);
        actor->setVisible(false);
    }
    // The ticker belongs to the stage's root and captures this object, which is why the destructor
    // has to take it off.
    auto tick = std::make_unique<FrameTicker>([this](float delta) { update(delta); });
    ticker = &stageUI().getRoot().addActor(std::move(tick));
}

ComponentBattleMinion::~ComponentBattleMinion() {
    if (ticker) ticker->remove();
    removeClones();
}

// Takes the clones off the stage and forgets them, leaving the templates alone. The targets go
// too, since each is only an index into the actors; pointers given out earlier by getTargets are
// dead after this.
void ComponentBattleMinion::removeClones() {
    for (const Actors& made : actors)
        for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
                 made.portrait, made.bar, made.fill, made.travel, made.explosion})
            if (actor) actor->remove();
    actors.clear();
    targets.clear();
}

// Clearing the group's actions also drops the waits queued by after, so a pending resume or
// callback does not run once the window is hidden. The clones stay in the hidden group until the
// next show or the destructor.
void ComponentBattleMinion::hide() {
    Component::hide();
    group->clearActions();
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             group, imgGotTurnBg, partHit, partExplosion, partTravel, partGotTurn, lblAttack})
        actor->setVisible(false);
}

void ComponentBattleMinion::show(const std::vector<BattleStats>& minions,
                                 std::function<void(int, Arrow)> onImpact) {
    Component::show();
    onImpact_ = std::move(onImpact);
    // A battle shown again starts from its own minions: the last battle's clones would keep the
    // frame's update from matching actors to the model's visuals.
    removeClones();
    minionCloneCounter.clear();
    // The model must have its visuals before the loop, because place reads the visual of each
    // clone as soon as it is added.
    model.show(minions);
    for (std::size_t i = 0; i < minions.size(); ++i) {
        const auto kind = BattleSystem::Minion::values()[static_cast<std::size_t>(minions[i].index)];
        // Copies are numbered from 1 for each kind: two minions of one kind and one of another get
        // 1, 2 and 1, which keeps portraits of the same kind apart by name.
        const int copy = ++minionCloneCounter[kind.ordinal()];
        const auto named = [copy](std::string_view name) { return fmt::format("{}{}", name, copy); };
        auto& templ = find<SuperImage>(*group, kind.getImgName());
        Actors made;
        made.travel = &group->addActor(partTravel->superCloneKind());
        made.travel->setName(named(PART_TRAVEL));
        made.portrait = &group->addActor(templ.superCloneKind());
        made.portrait->setName(named(kind.getImgName()));
        made.bar = &group->addActor(imgEnergyBar->superCloneKind());
        made.bar->setName(named(IMG_ENERGY_BAR));
        // The fill is a partial image rather than a plain clone, so that it can be cut to the
        // energy left.
        auto fill = std::make_unique<zoltra::actors::ImagePartial>(*imgEnergyBarFill);
        fill->setName(named(IMG_ENERGY_FILL));
        made.fill = &group->addActor(std::move(fill));
        made.explosion = &group->addActor(partExplosion->superCloneKind());
        made.explosion->setName(named(PART_EXPLOSION));
        made.explosion->setVisible(false);
        // Raising them in this order sets how they overlap: travel effect at the back, then
        // portrait, bar and fill. The explosion is left out and stays hidden until explode.
        for (platform::scene::Actor* actor :
             std::initializer_list<platform::scene::Actor*>{made.travel, made.portrait, made.bar, made.fill}) {
            actor->setTouchable(Touchable::disabled);
            actor->toFront();
            actor->setVisible(true);
        }
        made.travel->reset();
        made.travel->start();
        actors.push_back(made);
        targets.push_back(std::make_unique<Target>(*this, static_cast<int>(actors.size()) - 1));
        place(static_cast<int>(actors.size()) - 1);
    }
    // With the group at the origin, the model's positions need no offset when place gives them to
    // the clones.
    group->setPosition(0, 0);
    group->toFront();
    group->setVisible(true);
}

// Puts one minion's widgets at the model's position. The bar hangs 3 units under the portrait:
// with the portrait at y 200 and a bar 10 high, it lies at 187. The fill lies exactly over the bar
// and is cut by the model's fill.
void ComponentBattleMinion::place(int visual) {
    const MinionVisual& minion = model.getVisuals().at(static_cast<std::size_t>(visual));
    const Actors& made = actors.at(static_cast<std::size_t>(visual));
    const MinionPoint pos = minion.getPosition();
    made.travel->setPosition(pos.x + 50, pos.y + 50);
    made.portrait->setPosition(pos.x, pos.y);
    made.bar->setPosition(pos.x, pos.y - made.bar->getHeight() - 3);
    made.fill->setPosition(made.bar->getX(), made.bar->getY());
    made.fill->setHorizontalFillFactor(minion.getFill());
}

// The targets come in the order of the minions given to show. They stay owned here and last until
// the next show or the destructor.
std::vector<ArrowHitable*> ComponentBattleMinion::getTargets() const {
    std::vector<ArrowHitable*> out;
    for (const auto& target : targets) out.push_back(target.get());
    return out;
}

// Tests whether two rectangles overlap, with the portrait's size scaled and its position shifted
// by the group's. Touching edges do not count: a portrait at x 100, 80 wide and scaled by 0.5,
// spans 100 to 140, and an arrow at x 90 that is 10 wide misses it.
bool ComponentBattleMinion::Target::hit(float x, float y, float width, float height) {
    const auto& portrait = *owner_.actors.at(static_cast<std::size_t>(visual_)).portrait;
    const float px = owner_.group->getX() + portrait.getX(), py = owner_.group->getY() + portrait.getY();
    const float pw = portrait.getWidth() * portrait.getScaleX(), ph = portrait.getHeight() * portrait.getScaleY();
    return x < px + pw && x + width > px && y < py + ph && y + height > py;
}

bool ComponentBattleMinion::Target::isActive() const {
    return owner_.model.getVisuals().at(static_cast<std::size_t>(visual_)).isActive();
}

// Does nothing unless actors and visuals match one to one, as place would otherwise use an index
// that one of them lacks. Inactive minions are not placed again, so an exploded one keeps its last
// position.
void ComponentBattleMinion::update(float delta) {
    if (actors.size() != model.getVisuals().size()) return;
    model.update(delta);
    for (std::size_t i = 0; i < actors.size(); ++i)
        if (model.getVisuals()[i].isActive()) place(static_cast<int>(i));
}

void ComponentBattleMinion::explodeDefeatAll() {
    for (std::size_t i = 0; i < actors.size(); ++i) explode(static_cast<int>(i));
}

int ComponentBattleMinion::getEnergy(int visual) const {
    return model.getVisuals().at(static_cast<std::size_t>(visual)).getEnergy();
}

void ComponentBattleMinion::setEnergy(int visual, int energy) {
    MinionVisual& minion = visualAt(visual);
    minion.setEnergy(energy);
    // The bar is cut at once instead of waiting for the next frame's place.
    actors.at(static_cast<std::size_t>(visual)).fill->setHorizontalFillFactor(minion.getFill());
}

void ComponentBattleMinion::explode(int visual) {
    MinionVisual& minion = visualAt(visual);
    // Going inactive ends the frame's placing and makes the target report itself inactive. The
    // widgets are only hidden, not removed, so the indices of the other minions stay valid.
    minion.setActive(false);
    const Actors& made = actors.at(static_cast<std::size_t>(visual));
    made.explosion->setPosition(made.portrait->getX() + 50, made.portrait->getY() + 50);
    made.explosion->reset();
    made.explosion->start();
    made.explosion->setVisible(true);
    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{made.travel, made.portrait, made.bar, made.fill})
        actor->setVisible(false);
}

// Called when an arrow has struck: plays the shared hit effect at the portrait, halts the minion
// for one second and then tells the callback given to show.
void ComponentBattleMinion::impacted(int visual, Arrow arrow) {
    MinionVisual& minion = visualAt(visual);
    const Actors& made = actors.at(static_cast<std::size_t>(visual));
    auto a = actions();
    partHit->setPosition(made.portrait->getX() + 50, made.portrait->getY() + 50);
    partHit->reset();
    partHit->start();
    partHit->setVisible(true);
    partHit->addAction(a.sequence(a.delay(5.0f), a.hide()));
    minion.stop();
    after(1.0f, [this, visual] {
        visualAt(visual).resume();
    });
    if (onImpact_) onImpact_(visual, arrow);
}

// The wait is an action on the group, so it runs with the stage's frames and ends unfinished if
// hide clears them.
void ComponentBattleMinion::after(float seconds, BossCallback callback) {
    auto a = actions();
    group->addAction(a.sequence(a.delay(seconds), a.run(std::move(callback))));
}

// Marks the minion whose turn it is. The marker and label are shared, so their old actions are
// cleared first; otherwise the final hide of an earlier turn could cut this one short.
void ComponentBattleMinion::announce(int visual, bool sound) {
    auto a = actions();
    const Actors& made = actors.at(static_cast<std::size_t>(visual));
    const float cx = made.portrait->getX() + made.portrait->getWidth() / 2;
    const float cy = made.portrait->getY() + made.portrait->getHeight() / 2;
    imgGotTurnBg->clearActions();
    imgGotTurnBg->setPosition(cx - imgGotTurnBg->getWidth() / 2, cy - imgGotTurnBg->getHeight() / 2);
    imgGotTurnBg->setOrigin(imgGotTurnBg->getWidth() / 2, imgGotTurnBg->getHeight() / 2);
    imgGotTurnBg->setScale(0.5f);
    imgGotTurnBg->toFront();
    // Starts opaque again, since the last run faded it to 0, then grows from 0.5 to 1.2 about its
    // centre while fading for 1.5 seconds.
    imgGotTurnBg->addAction(a.sequence(a.alpha(1), a.show(), a.parallel(a.scaleTo(1.2f, 1.5f), a.alpha(0, 1.5f)), a.hide()));
    lblAttack->toFront();
    lblAttack->clearActions();
    lblAttack->setText(host().message("battle.minion.attack"));
    lblAttack->setPosition(cx - lblAttack->getWidth() / 2, made.portrait->getY() + made.portrait->getHeight() + 50);
    lblAttack->setVisible(true);
    // Blinks three times in six steps of 0.1 seconds, 0.6 in all, and then hides.
    lblAttack->addAction(a.sequence(a.alpha(1), a.alpha(0, 0.1f), a.alpha(1, 0.1f), a.alpha(0, 0.1f), a.alpha(1, 0.1f),
                                    a.alpha(0, 0.1f), a.alpha(1, 0.1f), a.hide()));
    partGotTurn->setPosition(made.portrait->getX() + 50, made.portrait->getY() + 50);
    partGotTurn->reset();
    partGotTurn->start();
    partGotTurn->toFront();
    partGotTurn->setVisible(true);
    group->toFront();
    if (sound) playSound(SOUND_TURN);
}

// Ends the turn effect that announce left running and launches the attack from the minion's
// portrait at the hero's group, found by its actor name. This onImpact is for the minion's attack;
// the stored onImpact_ is for arrows that hit a minion.
void ComponentBattleMinion::strike(int visual, BattleSystem::Attack kind, int count, BossHit onImpact,
                                   BossCallback done) {
    partGotTurn->setVisible(false);
    auto* heroGroup = stageUI().getRoot().findActor(ComponentBattleAvatar::heroNames()[0]);
    performer.doAttack(kind, count, actors.at(static_cast<std::size_t>(visual)).portrait, heroGroup,
                       std::move(onImpact), std::move(done));
}

} // namespace tessaria6::scenes::ui
