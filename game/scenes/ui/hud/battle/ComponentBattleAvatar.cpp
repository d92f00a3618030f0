/*
 * Shows one fighter of the boss battle: portrait, name, energy bar, talk box and turn and barrier
 * particles, for the hero or the boss depending on the actor names given. The entrance slides the
 * group in, then reveals the details, reports completion and lets the fighter speak. The energy
 * bars are created at the first showing, so energy updates before that reach only the number. An
 * attack is prepared by the model and, after a delay, handed to the bound performer. Entrance and
 * attack both run as actions of the group, so clearing those actions cancels them.
 */
#include "game/scenes/ui/hud/battle/ComponentBattleAvatar.h"

#include "game/battle/AttackPerformer.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <fmt/format.h>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

namespace {
const platform::Logger battleAvatarLog("battle-avatar");
constexpr float TALK_SECONDS = 5.0f;
} // namespace

// The order is a contract: the constructor reads these names by index. Entries 1 to 10 are looked
// up inside the group, entries 11 to 14 outside it.
ComponentBattleAvatar::Names ComponentBattleAvatar::heroNames() {
    return {"groupBattleAvatar", "imgBattleAvatar",       "imgBattleAvatarArmed", "imgBattleNamePlate",
            "lblBattleName",     "imgBattleEnergyBar",    "imgBattleEnergyFill",  "imgBattleEnergyFillRed",
            "imgBattleEnergyIcon", "imgBattleHP",         "lblBattleHP",          "partBattleBarrier",
            "partBattleGotTurn", "lblBattleTalk",         "imgBattleTalkBox"};
}

// The boss's actors carry the hero's names with the suffix added, so a name added to the hero's
// list needs a suffixed actor as well.
ComponentBattleAvatar::Names ComponentBattleAvatar::bossNames() {
    Names boss = heroNames();
    for (auto& name : boss) name += BOSS_SUFFIX;
    return boss;
}

// The number is ignored; this factory gives the hero's side.
std::unique_ptr<ComponentBattleAvatar> ComponentBattleAvatar::create(int, BoardUI& ui) {
    return std::make_unique<ComponentBattleAvatar>(ui, heroNames());
}

ComponentBattleAvatar::ComponentBattleAvatar(BoardUI& ui, const Names& actorNames) : Component(ui), names(actorNames) {
    group = &find<SuperGroup>(names[0]);
    imgAvatar = &find<SuperImage>(*group, names[1]);
    // Optional, unlike the lookups through find: the pointer stays null when there is no armed
    // portrait, so it is checked before use.
    imgAvatarArmed = group->findActor<SuperImage>(names[2]);
    imgNameContainer = &find<SuperImage>(*group, names[3]);
    lblName = &find<SuperLabel>(*group, names[4]);
    imgEnergyBar = &find<SuperImage>(*group, names[5]);
    imgEnergyBarFill = &find<SuperImage>(*group, names[6]);
    imgEnergyBarFillRed = &find<SuperImage>(*group, names[7]);
    imgEnergyIcon = &find<SuperImage>(*group, names[8]);
    imgHP = &find<SuperImage>(*group, names[9]);
    lblHP = &find<SuperLabel>(*group, names[10]);
    partBattleBarrier = &find<SuperParticles>(names[11]);
    partBattleGotTurn = &find<SuperParticles>(names[12]);
    lblTalk = &find<SuperLabel>(names[13]);
    imgTalkBox = &find<SuperImage>(names[14]);
    // Also optional. The name is built on the finished portrait name, so for the boss the suffix
    // comes before "Defeat".
    imgDefeatEmptyCircle = group->findActor<SuperImage>(names[1] + "Defeat");
    group->setTouchable(Touchable::disabled);
    for (platform::scene::Actor* actor : group->getChildren()) {
        actor->setTouchable(Touchable::disabled);
        actor->setVisible(false);
    }
    // Bars left by an earlier registry go with it.
    for (std::string_view suffix : {GREEN_SUFFIX, RED_SUFFIX})
        if (auto* old = group->findActor(names[0] + std::string(suffix))) old->remove();
    group->setVisible(false);
    // These four are not looked up in the group, so hiding the group cannot be relied on to hide
    // them. They are switched off one by one here and in hide.
    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{partBattleBarrier, partBattleGotTurn, lblTalk, imgTalkBox}) {
        actor->setTouchable(Touchable::disabled);
        actor->clearActions();
        actor->setVisible(false);
    }
    lblTalk->setWrap(true);
}

// Only the addresses are kept, so all three objects must outlive their use here. The game random
// decides attacks and the display random picks talk; with two separate sources a spoken line does
// not shift the draws of the battle.
void ComponentBattleAvatar::bind(AttackPerformer& attacks, platform::Random& gameRandom,
                                 platform::Random& displayRandom) {
    performer = &attacks;
    game = &gameRandom;
    display = &displayRandom;
}

// The function captures the host and not this avatar, so it stays usable as long as the host
// lives.
BattleAvatarModel::Message ComponentBattleAvatar::messages() const {
    HudHost* hudHost = &host();
    return [hudHost](std::string_view key) { return hudHost->message(key); };
}

platform::Random& ComponentBattleAvatar::displayRandom() const { return display ? *display : host().getDisplayRandom(); }

// Clearing the group's actions also drops an entrance or attack still waiting in them. Its
// completion callback is then not called, so a caller waiting for it must not hide the avatar in
// between.
void ComponentBattleAvatar::hide() {
    Component::hide();
    group->clearActions();
    group->setVisible(false);
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             partBattleBarrier, partBattleGotTurn, lblTalk, imgTalkBox, imgEnergyBar, imgNameContainer, imgEnergyIcon})
        actor->setVisible(false);
}

// Makes the bar on the first call and returns the same one afterwards. The group owns it and the
// caller's pointer only refers to it. The name matters: the constructor finds bars of an earlier
// avatar by it and removes them.
zoltra::actors::ImagePartial& ComponentBattleAvatar::bar(zoltra::actors::ImagePartial*& made, SuperImage& picture,
                                                         std::string_view suffix) {
    if (made == nullptr) {
        auto partial = std::make_unique<zoltra::actors::ImagePartial>(picture);
        partial->setName(names[0] + std::string(suffix));
        partial->setTouchable(Touchable::disabled);
        made = &group->addActor(std::move(partial));
    }
    return *made;
}

// Sets everything to a hidden start state first, so that a repeated showing does not inherit
// leftovers, then queues the entrance. Nothing has moved yet when this returns; the details appear
// and done runs at the end of the slide.
void ComponentBattleAvatar::show(const std::string& name, float fill, int energy, float x, float y,
                                 BossCallback done) {
    Component::show();
    auto a = actions();
    lblName->setText(name);
    lblName->setVisible(false);
    for (SuperImage* portrait : {imgAvatar, imgAvatarArmed}) {
        if (!portrait) continue;
        portrait->toFront();
        portrait->setVisible(false);
    }
    imgEnergyBarFill->setVisible(false);
    imgEnergyBarFillRed->setVisible(false);
    imgHP->setVisible(false);
    lblHP->setText(fmt::format("{}", energy));
    lblHP->setVisible(false);
    imgEnergyBar->setVisible(false);
    // Each toFront lifts its actor over those lifted before, so the order of the calls stacks the
    // bar, the two fills, the icon and finally the portrait.
    imgEnergyBar->toFront();
    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{imgNameContainer, imgEnergyIcon, lblTalk, imgTalkBox})
        actor->setVisible(false);
    // The fill sits 8 in from the bar's corner. It has to be placed before the loop, which copies
    // its position to both partial bars.
    imgEnergyBarFill->setPosition(imgEnergyBar->getX() + 8, imgEnergyBar->getY() + 8);
    for (auto* made : {&bar(greenBar, *imgEnergyBarFill, GREEN_SUFFIX), &bar(redBar, *imgEnergyBarFillRed, RED_SUFFIX)}) {
        made->clearActions();
        made->setPosition(imgEnergyBarFill->getX(), imgEnergyBarFill->getY());
        made->toFront();
        made->setHorizontalFillFactor(fill);
        made->setVisible(false);
    }
    imgEnergyIcon->toFront();
    partBattleGotTurn->setPosition(x + 140, y + 200);
    partBattleGotTurn->setScale(0.7f);
    partBattleGotTurn->toFront();
    partBattleBarrier->toFront();
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{group, imgAvatar}) {
        actor->clearActions();
        actor->setScale(1);
        actor->setVisible(false);
        actor->toFront();
    }
    // The side follows from the final x, and with it the path: the hero enters from the lower
    // right, the boss from the upper left, and both pause at a hold point.
    const bool hero = BattleAvatarModel::isHeroSide(x);
    const float startX = hero ? 2520.0f : -600.0f, startY = hero ? -600.0f : 1800.0f;
    const float holdX = hero ? 1520.0f - group->getWidth() : 280.0f, holdY = hero ? 50.0f : 400.0f;
    auto settle = [this, hero, fill, done = std::move(done)] {
        for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
                 lblName, imgEnergyBarFill, imgHP, lblHP, imgEnergyBar, imgNameContainer, imgEnergyIcon})
            actor->setVisible(true);
        // The loop above has just shown the full picture as well. It is only the source for the
        // partial bars, and left visible it would cover up how much energy is missing.
        imgEnergyBarFill->setVisible(false);
        // Exactly one bar shows; a fill equal to the limit already counts as red.
        greenBar->setVisible(fill > BattleAvatarModel::RED_BAR_LIMIT);
        redBar->setVisible(fill <= BattleAvatarModel::RED_BAR_LIMIT);
        // An empty callback is allowed here. It runs before the opening talk, so the caller does
        // not wait for the fighter to finish speaking.
        if (done) done();
        if (hero) {
            showTalk(BattleAvatarModel::heroStartTalk(messages()));
        } else {
            showTalk(BattleAvatarModel::enemyStartTalk(messages(), lblName->getText(), displayRandom()));
            playTalk(getEnemyStartSound());
        }
    };
    // The first move has no duration: it puts the hidden group at its start point before the
    // delay, and only then is it shown.
    group->addAction(a.sequence(a.moveTo(startX, startY), a.delay(BattleSystem::avatarAppearanceDelay), a.show(),
                                a.moveTo(holdX, holdY, SLIDE_TIME), a.delay(BattleSystem::avatarHoldDelay),
                                a.moveTo(x, y, SLIDE_TIME), a.run(std::move(settle))));
    // Runs beside the group's slide: the portrait appears at full size, then jumps to its place
    // within the group and shrinks to half size.
    imgAvatar->addAction(a.sequence(a.delay(BattleSystem::avatarAppearanceDelay), a.show(), a.delay(1.5f),
                                    a.moveTo(hero ? 36.0f : 27.0f, hero ? 100.0f : 90.0f),
                                    a.scaleTo(0.5f, 0.5f, SLIDE_TIME)));
}

// The portraits are exchanged before the other show runs, so that the new ones get its reset and
// animation. A name not found in the group keeps the current portrait. The white colour undoes the
// grey of an earlier defeat.
void ComponentBattleAvatar::show(const std::string& name, const std::string& avatar, const std::string& avatarArmed,
                                 float fill, int energy, float x, float y, BossCallback done) {
    if (auto* portrait = group->findActor<SuperImage>(avatar)) imgAvatar = portrait;
    if (auto* armed = group->findActor<SuperImage>(avatarArmed)) imgAvatarArmed = armed;
    for (SuperImage* portrait : {imgAvatar, imgAvatarArmed})
        if (portrait) portrait->setColor(platform::gfx::Color::WHITE);
    show(name, fill, energy, x, y, std::move(done));
}

// Both bars take the new fill, also the hidden one, so a change between green and red shows the
// right length at once.
void ComponentBattleAvatar::updateEnergy(const BattleStats& stats) {
    const auto state = BattleAvatarModel::energyBar(stats);
    if (greenBar) {
        greenBar->setHorizontalFillFactor(state.fill);
        greenBar->setVisible(state.green);
    }
    if (redBar) {
        redBar->setHorizontalFillFactor(state.fill);
        redBar->setVisible(state.red);
    }
    lblHP->setText(state.hp);
}

// One game number is drawn even when no strike results. In that case onDone runs before this
// method returns; otherwise it is passed on after the delay. It is called without a check, so it
// must not be empty.
void ComponentBattleAvatar::attack(BattleStats& attacker, BattleStats& target, BossHit onImpactCallback,
                                   BossCallback onDone) {
    platform::Random& draws = game ? *game : host().getRandom();
    const auto strike = model.prepareAttack(attacker, target, draws.nextFloat());
    if (!strike) {
        onDone();
        return;
    }
    partBattleGotTurn->setPosition(group->getX() + 150, group->getY() + 210);
    partBattleGotTurn->reset();
    partBattleGotTurn->start();
    partBattleGotTurn->toFront();
    partBattleGotTurn->setVisible(true);
    showTalk(BattleAvatarModel::attackTalk(messages(), lblName->getText(), displayRandom()));
    auto a = actions();
    // The strike's kind and count are copied into the action and the stats are not captured, so
    // the delayed part does not touch them.
    group->addAction(a.sequence(
        a.delay(BattleAvatarModel::ATTACK_DELAY),
        a.run([this, kind = strike->kind, count = strike->count, onImpactCallback = std::move(onImpactCallback),
               onDone = std::move(onDone)] {
            partBattleGotTurn->setVisible(false);
            // Without a performer the turn still has to end, so onDone runs but onImpactCallback
            // does not.
            if (performer == nullptr) {
                battleAvatarLog.info("no attack performer is bound; the attack only completes");
                onDone();
                return;
            }
            // The blow is aimed at the hero's group, whichever names this avatar was built with.
            auto* target = stageUI().getRoot().findActor(heroNames()[0]);
            performer->doAttack(kind, count, group, target, onImpactCallback, onDone);
        })));
}

// The particles take the group's position at this moment and do not follow it later. They stay
// visible until lostTurn, hide or the end of the attack delay; the line is spoken on the hero's
// side alone.
void ComponentBattleAvatar::gotTurn(bool speak) {
    partBattleGotTurn->setPosition(group->getX() + 140, group->getY() + 200);
    partBattleGotTurn->reset();
    partBattleGotTurn->start();
    partBattleGotTurn->setVisible(true);
    if (speak && heroSide()) showTalk(BattleAvatarModel::heroGotTurnTalk(messages()));
}

void ComponentBattleAvatar::lostTurn() { partBattleGotTurn->setVisible(false); }

void ComponentBattleAvatar::activateBarrier() {
    partBattleBarrier->clearActions();
    partBattleBarrier->setScale(0.9f);
    partBattleBarrier->reset();
    partBattleBarrier->start();
    partBattleBarrier->setPosition(group->getX() + 140, group->getY() + 200);
    partBattleBarrier->toFront();
    partBattleBarrier->setVisible(true);
}

// Position and scale are copied so that the exchange shows no jump: after the entrance the
// portrait stands at half size. Without an armed portrait the method leaves early, before the
// plain one would be hidden.
void ComponentBattleAvatar::showAttackPose() {
    if (!imgAvatarArmed) return;
    imgAvatarArmed->setPosition(imgAvatar->getX(), imgAvatar->getY());
    imgAvatarArmed->setScale(imgAvatar->getScaleX());
    imgAvatarArmed->setVisible(true);
    imgAvatar->setVisible(false);
}

void ComponentBattleAvatar::cancelAttackPose() {
    imgAvatar->setVisible(true);
    if (imgAvatarArmed) imgAvatarArmed->setVisible(false);
}

// The grey tint stays on the portrait until the show that takes portrait names sets it to white
// again.
void ComponentBattleAvatar::explodeDefeat() {
    imgAvatar->setColor(platform::gfx::Color(0.35f, 0.35f, 0.35f, 1));
    if (imgDefeatEmptyCircle) {
        imgDefeatEmptyCircle->toFront();
        imgDefeatEmptyCircle->setVisible(true);
    }
    showTalk(heroSide() ? BattleAvatarModel::heroDefeatTalk(messages())
                        : BattleAvatarModel::enemyDefeatTalk(messages(), lblName->getText(), displayRandom()));
}

// The box opens towards the middle and overlaps the group. For a hero group at x 1500 and a box
// 400 wide, x is 1500 - 400 + 60 = 1160, so the box ends at 1560.
void ComponentBattleAvatar::showTalk(const std::string& text) {
    auto a = actions();
    lblTalk->setText(text);
    const float boxX = heroSide() ? group->getX() - imgTalkBox->getWidth() + 60 : group->getX() + group->getWidth() - 40;
    imgTalkBox->setPosition(boxX, group->getY() + group->getHeight() - 40);
    lblTalk->setPosition(imgTalkBox->getX() + 20, imgTalkBox->getY() + 20);
    lblTalk->setWidth(imgTalkBox->getWidth() - 40);
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{imgTalkBox, lblTalk}) {
        // Drops the timer of the previous line. Otherwise a line spoken four seconds after another
        // would vanish after one second.
        actor->clearActions();
        actor->toFront();
        actor->setVisible(true);
        actor->addAction(a.sequence(a.delay(TALK_SECONDS), a.hide()));
    }
}

void ComponentBattleAvatar::playTalk(std::string_view sound) {
    if (sound != BattleAvatarModel::NO_SOUND) playSound(sound);
}

// The steps add up to zero (12 - 24 + 12), so the portrait ends where it began, even when two
// shakes overlap. Running actions are not cleared, which would cut off the entrance.
void ComponentBattleAvatar::shakeAvatar() {
    auto a = actions();
    imgAvatar->addAction(a.sequence(a.moveBy(12, 0, 0.035f), a.moveBy(-24, 0, 0.07f), a.moveBy(12, 0, 0.035f)));
}

BossRect ComponentBattleAvatar::getGroupBounds() const {
    return {group->getX(), group->getY(), group->getWidth(), group->getHeight()};
}

// A visible red bar stands for low energy; before the first showing there is no bar and the answer
// is no.
std::string ComponentBattleAvatar::getHeroImpactedTalk() {
    return BattleAvatarModel::heroImpactedTalk(messages(), redBar != nullptr && redBar->isVisible());
}

std::string ComponentBattleAvatar::getEnemyImpactedTalk() {
    return BattleAvatarModel::enemyImpactedTalk(messages(), lblName->getText(), displayRandom());
}

std::string ComponentBattleAvatar::getEnemyImpactedSound() {
    return BattleAvatarModel::enemyImpactedSound(messages(), lblName->getText());
}

std::string ComponentBattleAvatar::getEnemyStartSound() {
    return BattleAvatarModel::enemyStartSound(messages(), lblName->getText());
}

void ComponentBattleAvatar::impacted(Arrow arrow, float, float) {
    shakeAvatar();
    if (onImpact) onImpact(arrow);
    // Checked after onImpact, so when that callback brings up the defeat, its last words are not
    // replaced by an impact line.
    if (!isDefeatVisible()) {
        showTalk(getEnemyImpactedTalk());
        playTalk(getEnemyImpactedSound());
    }
}

// Tests whether two rectangles overlap, using the portrait's scaled size. A portrait 300 wide at
// scale 0.5, at x 27 in a group at 100, spans 127 to 277; a shot starting at 277 only touches the
// edge and misses.
bool ComponentBattleAvatar::hit(float x, float y, float width, float height) {
    const float ax = imgAvatar->getX() + group->getX(), ay = imgAvatar->getY() + group->getY();
    const float aw = imgAvatar->getWidth() * imgAvatar->getScaleX(), ah = imgAvatar->getHeight() * imgAvatar->getScaleY();
    return x < ax + aw && x + width > ax && y < ay + ah && y + height > ay;
}

} // namespace tessaria6::scenes::ui
