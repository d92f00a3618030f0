/*
 * Drives two reward displays of the board screen through actors the stage already holds: a window
 * for an unlocked colosseum boss and a counter for the bonus blade. Both constructors look their
 * actors up once, keep plain pointers and leave them hidden. Opening the boss window picks
 * portrait and text, rewires the button and then starts the growing-in, which hide() cuts off. The
 * blade's show() hides the number, so update() has to follow it.
 */
#include "game/scenes/ui/hud/rewards/ComponentRewardWindows.h"

#include "game/battle/BattleSystem.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

#include <cassert>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;

ComponentBossUnlocked::ComponentBossUnlocked(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    group = &find<SuperGroup>(hud::GROUP_BOSS_UNLOCKED);
    lblDesc = &find<SuperLabel>(*group, hud::LBL_BOSS_UNLOCKED_DESC);
    partNewAch = &find<SuperParticles>(hud::PART_NEW_ACH);
    btnOK = &find<SuperTextButton>(*group, hud::BTN_BOSS_UNLOCKED_OK);
    // Portraits are stored from boss 1 up, so a boss sits at its number minus one, which
    // getPortrait relies on.
    for (int boss = 1; boss <= BOSS_COUNT; ++boss)
        imgBoss.push_back(&find<SuperImage>(*group, std::string(hud::IMG_BOSS_PREFIX) + std::to_string(boss)));
    lblDesc->setWrap(true);
    overlay = &stageOverlay(OVERLAY_NAME);
    group->setVisible(false);
    partNewAch->setVisible(false);
}

void ComponentBossUnlocked::hideAllImages() {
    for (SuperImage* portrait : imgBoss) portrait->setVisible(false);
}

void ComponentBossUnlocked::show(int boss, const std::vector<std::function<void()>>& callbacks) {
    assert(boss >= 1 && boss <= BOSS_COUNT && "the colosseum has twenty bosses");
    if (boss < 1 || boss > BOSS_COUNT) return;
    hideAllImages();
    playSound(hud::SOUND_REWARD_WINDOW);
    // Battles are found by position in the table: boss 1 takes _C1 itself, boss 20 the entry 19
    // after it. These entries must stay together and in order.
    const BattleSystem::BattleTable battle =
        BattleSystem::BattleTable::values()[static_cast<std::size_t>(BattleSystem::BattleTable::_C1.ordinal() + boss - 1)];
    lblDesc->setText(hud::fill(host().message(hud::MSG_BOSS_UNLOCKED), host().message(battle.getName())));

    group->clearActions();
    group->setPosition((stage->getWidth() - group->getWidth()) / 2, (stage->getHeight() - group->getHeight()) / 2);
    SuperImage& portrait = getPortrait(boss);
    portrait.setVisible(true);
    portrait.setPosition(349, 185);
    portrait.setScale(0.5f);

    // The sparkles are placed from the group's corner, so the group has to be centred first.
    partNewAch->setPosition(group->getX() + 450, group->getY() + 300);
    partNewAch->reset();
    partNewAch->start();
    partNewAch->setTouchable(platform::scene::Touchable::disabled);
    partNewAch->setVisible(true);
    portrait.toFront();
    lblDesc->toFront();

    // The button outlives each showing; without this, callbacks of earlier bosses could run too.
    UIListener::removeListeners(*btnOK);
    if (!callbacks.empty() && callbacks.front()) HudTouchListener::attach(*btnOK, callbacks.front());
    btnOK->setVisible(true);

    overlay->toFront();
    overlay->setAlpha(BACKDROP_ALPHA);
    overlay->clearActions();
    partNewAch->toFront();
    group->toFront();
    overlay->setVisible(true);

    platform::scene::Actions a = actions();
    group->setOrigin(group->getWidth() / 2, group->getHeight() / 2);
    // After 0.1 s the group is cut to 0.3 of its size and shown, then takes 0.5 s to grow around
    // its centre.
    group->addAction(a.sequence(a.delay(0.1f), a.scaleTo(0.3f, 0.3f), a.show(),
                                a.scaleTo(1, 1, 0.5f, platform::scene::Interpolation::swing)));
    displayed = true;
}

void ComponentBossUnlocked::hide() {
    displayed = false;
    partNewAch->setVisible(false);
    // A pending sequence still holds a show step, which would bring the group back after it was
    // hidden.
    group->clearActions();
    group->setVisible(false);
    overlay->setVisible(false);
}

ComponentBonusBlade::ComponentBonusBlade(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    groupBonusBlade = &find<SuperGroup>(hud::GROUP_BONUS_BLADE);
    groupBonusBlade->setTouchable(platform::scene::Touchable::disabled);
    imgBar = &find<SuperImage>(hud::IMG_BONUS_BLADE_BAR);
    lblBonusBladeCounter = &find<SuperLabel>(hud::LBL_BONUS_BLADE_COUNTER);
    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{groupBonusBlade, imgBar, lblBonusBladeCounter})
        actor->setVisible(false);
}

void ComponentBonusBlade::show() {
    lblBonusBladeCounter->setVisible(false);
    groupBonusBlade->setPosition(X, Y);
    groupBonusBlade->setVisible(true);
    displayed = true;
}

// With a threshold of 5, a count of 2 prints 3 and a count of 5 prints 0. The first call after
// show() also reveals the counter.
void ComponentBonusBlade::update(int count) {
    lblBonusBladeCounter->setText(hud::fill(host().message(hud::MSG_BONUS_BLADE), refillThreshold - count));
    if (!lblBonusBladeCounter->isVisible()) lblBonusBladeCounter->setVisible(true);
}

} // namespace tessaria6::scenes::ui
