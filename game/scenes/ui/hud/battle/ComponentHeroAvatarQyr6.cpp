/*
 * Stages the hero's portrait as a group of actors driven by timed actions. The constructor looks
 * the actors up by name and hides them; show() resets the portrait and queues two parallel
 * sequences, one moving the group and one shrinking the portrait inside it, and the group's last
 * step runs the caller's callback and then opens the speech box. Visibility serves as state: the
 * turn marker tells whether a turn was announced, and the two portraits swap for the attack pose.
 */
#include "game/scenes/ui/hud/battle/ComponentHeroAvatarQyr6.h"

#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Log.h"

#include <cassert>

namespace tessaria6::scenes::ui {

using platform::scene::Touchable;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;

namespace {
const platform::Logger heroAvatarLog{"HeroAvatar"};
} // namespace

std::unique_ptr<ComponentHeroAvatarQyr6> ComponentHeroAvatarQyr6::create(BoardUI& ui) {
    // All eight names are string views, so two swapped by mistake still compile; the order must
    // follow the constructor's.
    return std::make_unique<ComponentHeroAvatarQyr6>(ui, GROUP, AVATAR, AVATAR_ARMED, NAME_PLATE, NAME, TURN_MARKER,
                                                     TALK, TALK_BOX);
}

ComponentHeroAvatarQyr6::ComponentHeroAvatarQyr6(BoardUI& ui, std::string_view groupName, std::string_view avatar,
                                                 std::string_view avatarArmed, std::string_view namePlate,
                                                 std::string_view name, std::string_view turnMarker,
                                                 std::string_view talk, std::string_view talkBox)
    : Component(ui), stage(&stageUI()) {
    group = &find<SuperGroup>(groupName);
    bindAvatars(avatar, avatarArmed);
    lblName = &find<SuperLabel>(*group, name);
    imgNameContainer = &find<SuperImage>(*group, namePlate);
    partArrowEnemyHit = &find<SuperParticles>(ARROW_HIT);
    imgDefeatEmptyCircle = &find<SuperImage>(DEFEAT_RING);
    imgTalkBox = &find<SuperImage>(talkBox);
    lblTalk = &find<SuperLabel>(talk);
    partBattleAvatarBg = &find<SuperParticles>(AVATAR_BG);
    partBattleDefeatExplosion = &find<SuperParticles>(DEFEAT_EXPLOSION);
    partBattleDefeatExplosionShatter = &find<SuperParticles>(DEFEAT_SHATTER);
    partBattleDefeatSmoke = &find<SuperParticles>(DEFEAT_SMOKE);
    partActivation = &find<SuperParticles>(turnMarker);
    partBattleGotTurn = &find<SuperParticles>(GOT_TURN);

    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{group, lblName, partArrowEnemyHit, imgDefeatEmptyCircle,
                                                       partBattleAvatarBg, partBattleDefeatExplosion,
                                                       partBattleDefeatExplosionShatter, partBattleDefeatSmoke,
                                                       partActivation, partBattleGotTurn, lblTalk, imgTalkBox})
        actor->setTouchable(Touchable::disabled);
    group->clearActions();
    group->setVisible(false);
    // The children are hidden one by one as well, so when show() reveals the group only those it
    // turns on itself appear.
    for (platform::scene::Actor* child : group->getChildren()) child->setVisible(false);
    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{partArrowEnemyHit, imgDefeatEmptyCircle, partBattleAvatarBg,
                                                       partBattleDefeatExplosion, partBattleDefeatExplosionShatter,
                                                       partBattleDefeatSmoke, partActivation, partBattleGotTurn})
        actor->setVisible(false);
    lblTalk->clearActions();
    lblTalk->setVisible(false);
    imgTalkBox->setVisible(false);
    lblTalk->setWrap(true);
}

void ComponentHeroAvatarQyr6::bindAvatars(std::string_view avatar, std::string_view avatarArmed) {
    imgAvatar = &find<SuperImage>(*group, avatar);
    // The attack pose is optional: without its portrait it changes nothing.
    imgAvatarArmed = nullptr;
    if (platform::scene::Actor* armed = group->findActor(avatarArmed)) {
        imgAvatarArmed = dynamic_cast<SuperImage*>(armed);
        if (imgAvatarArmed == nullptr)
            layoutError(stageUIFile(), "the actor " + std::string(avatarArmed) + " must be a " +
                                           kindName(typeid(SuperImage).name()));
    }
}

// Clearing the group's actions also drops an entry still under way, and with it the caller's
// callback, which then does not run.
void ComponentHeroAvatarQyr6::hide() {
    group->clearActions();
    group->setVisible(false);
    // The name plate is in this list because show() turns it on at the end of an entry and does
    // not turn it off at the start.
    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{partArrowEnemyHit, imgDefeatEmptyCircle, partBattleAvatarBg,
                                                       partBattleDefeatExplosion, partBattleDefeatExplosionShatter,
                                                       partBattleDefeatSmoke, partActivation, partBattleGotTurn,
                                                       imgNameContainer})
        actor->setVisible(false);
    lblTalk->clearActions();
    lblTalk->setVisible(false);
    imgTalkBox->setVisible(false);
}

void ComponentHeroAvatarQyr6::show(const std::string& name, std::string_view avatar, std::string_view avatarArmed,
                                   float x, float y, Callback callback) {
    bindAvatars(avatar, avatarArmed);
    imgAvatar->setColor(platform::gfx::Color::WHITE);
    if (imgAvatarArmed != nullptr) imgAvatarArmed->setColor(platform::gfx::Color::WHITE);
    show(name, x, y, std::move(callback));
}

void ComponentHeroAvatarQyr6::show(const std::string& name, float x, float y, Callback callback) {
    lblName->setText(name);
    lblName->setVisible(false);
    imgAvatar->toFront();
    imgAvatar->setVisible(false);
    if (imgAvatarArmed != nullptr) {
        imgAvatarArmed->toFront();
        imgAvatarArmed->setVisible(false);
    }
    lblTalk->setVisible(false);
    imgTalkBox->setVisible(false);
    // The marker is placed from the final position, not from the moving group: x = 1600, y = 50
    // puts it at (1740, 250).
    partActivation->setPosition(x + 140, y + 200);
    partActivation->setScaleEffect(TURN_MARKER_SCALE);
    partActivation->toFront();
    // A repeated show() starts over: the old sequences go, an earlier callback still waiting goes
    // with them, and the portrait's scale returns from 0.412 to 1. The portrait is brought forward
    // last, so it lies over the armed one.
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{group, imgAvatar}) {
        actor->clearActions();
        actor->setScale(1);
        actor->setVisible(false);
        actor->toFront();
    }
    // x = 960 still counts as left. The callback then runs before show() returns, and no opening
    // line follows.
    if (x <= SCREEN_MIDDLE) {
        // The portrait has no place on the left half; the battle must still go on.
        heroAvatarLog.error("the hero portrait was asked to stand at x {}, left of the middle: it stays hidden", x);
        if (callback) callback();
        return;
    }
    const platform::scene::Actions a = actions();
    // The standing place is reckoned from the right edge: a group 400 wide stops at x = 1520 - 400
    // = 1120. The first moveTo has no duration and puts the group at its start while it is hidden.
    group->addAction(a.sequence(a.moveTo(ENTRY_X, ENTRY_Y), a.delay(ENTRY_WAIT), a.show(),
                                a.moveTo(STAND_RIGHT - group->getWidth(), STAND_Y, ENTRY_MOVE), a.delay(ENTRY_STAND),
                                a.moveTo(x, y, SETTLE_MOVE), a.run([this] {
                                    lblName->setVisible(true);
                                    imgNameContainer->setVisible(true);
                                }),
                                a.run([this, callback = std::move(callback)] {
                                    // The speech box is placed from the group's current position,
                                    // so it opens only after the last move.
                                    if (callback) callback();
                                    showTalk(getHeroStartTalk());
                                })));
    // AVATAR_WAIT must stay the sum of ENTRY_MOVE and ENTRY_STAND, 0.3 + 1.2 = 1.5, so that the
    // portrait starts to shrink just as the group starts to settle, at 2.4 s. Its own moveTo is
    // within the group and takes no time.
    imgAvatar->addAction(a.sequence(a.delay(ENTRY_WAIT), a.show(), a.delay(AVATAR_WAIT),
                                    a.moveTo(AVATAR_X, AVATAR_Y),
                                    a.scaleTo(AVATAR_SCALE, AVATAR_SCALE, SETTLE_MOVE)));
}

void ComponentHeroAvatarQyr6::showTalk(const std::string& text) {
    // Without this the timer of an earlier line would close the new one: with lines at 0 s and 3
    // s, the second would vanish at 4 s rather than 7 s.
    lblTalk->clearActions();
    lblTalk->setText(text);
    // A group at (1500, 50) puts the box at (1388, 320) and the text at (1409, 385). The text is
    // placed from the box, so the box must move first.
    if (group->getX() > SCREEN_MIDDLE) imgTalkBox->setPosition(group->getX() - 112, group->getY() + 270);
    else imgTalkBox->setPosition(group->getX() - 100, group->getY() + 260);
    lblTalk->setPosition(imgTalkBox->getX() + 21, imgTalkBox->getY() + 65);
    // The text comes forward after the box, or the box would cover it.
    imgTalkBox->toFront();
    lblTalk->toFront();
    imgTalkBox->setVisible(true);
    lblTalk->setVisible(true);
    const platform::scene::Actions a = actions();
    lblTalk->addAction(a.sequence(a.delay(TALK_SECONDS), a.run([this] {
                                      imgTalkBox->setVisible(false);
                                      lblTalk->setVisible(false);
                                  })));
    heroAvatarLog.info("the hero says: {}", text);
}

void ComponentHeroAvatarQyr6::playTalk(std::string_view sound) {
    if (sound == NO_SOUND) return;
    playSound(sound);
}

void ComponentHeroAvatarQyr6::gotTurn(bool speak) {
    // A visible marker means the turn is already announced, so a second call neither restarts it
    // nor speaks until lostTurn() or hide() has hidden it.
    if (partActivation->isVisible()) return;
    partActivation->reset();
    partActivation->start();
    partActivation->setVisible(true);
    if (speak && group->getX() > SCREEN_MIDDLE) showTalk(getHeroGotTurnTalk());
}

void ComponentHeroAvatarQyr6::lostTurn() {
    if (partActivation->isVisible()) partActivation->setVisible(false);
}

void ComponentHeroAvatarQyr6::showAttackPose() {
    if (imgAvatarArmed == nullptr) return;
    imgAvatar->setVisible(false);
    // The armed portrait takes over the scale and place that the entry gave the plain one. They
    // are copied once, so a pose taken before the entry ends keeps the values of that moment.
    imgAvatarArmed->setScale(imgAvatar->getScaleX());
    imgAvatarArmed->setPosition(imgAvatar->getX(), imgAvatar->getY());
    imgAvatarArmed->setVisible(true);
}

void ComponentHeroAvatarQyr6::cancelAttackPose() {
    if (imgAvatarArmed == nullptr) return;
    imgAvatar->setVisible(true);
    imgAvatarArmed->setVisible(false);
}

void ComponentHeroAvatarQyr6::explodeDefeat() {
    // Nothing in the game defeats the hero here; a caller that does still sees it.
    heroAvatarLog.error("the hero portrait's defeat was asked for, which no battle plays");
    // The portrait's position is relative to its group, so the two are added to place the effects:
    // a group at (1500, 50) with the portrait at (58, 100) gives (1558, 150).
    const float px = group->getX() + imgAvatar->getX(), py = group->getY() + imgAvatar->getY();
    imgDefeatEmptyCircle->toFront();
    imgDefeatEmptyCircle->setSize(imgAvatar->getWidth(), imgAvatar->getHeight());
    imgDefeatEmptyCircle->setScale(0.5f);
    imgDefeatEmptyCircle->setPosition(px, py);
    imgDefeatEmptyCircle->setVisible(true);
    partBattleAvatarBg->setVisible(false);
    for (SuperParticles* particles : {partBattleDefeatExplosion, partBattleDefeatExplosionShatter}) {
        particles->toFront();
        particles->setPosition(px + 70, py + 80);
        particles->reset();
        particles->start();
        particles->setVisible(true);
    }
    partBattleDefeatSmoke->toFront();
    partBattleDefeatSmoke->setPosition(px + 45, py + 0.2f * imgAvatar->getHeight());
    partBattleDefeatSmoke->reset();
    partBattleDefeatSmoke->start();
    partBattleDefeatSmoke->setVisible(true);
    const platform::scene::Actions a = actions();
    imgAvatar->clearActions();
    // The portrait stays for half a second behind the explosion before it goes. The ring and the
    // particles are not hidden here; hide() does that.
    imgAvatar->addAction(a.sequence(a.delay(0.5f), a.hide()));
}

std::string ComponentHeroAvatarQyr6::getHeroStartTalk() const {
    return host().getMessages().get(MSG_START_TALK);
}

std::string ComponentHeroAvatarQyr6::getHeroGotTurnTalk() const {
    return host().getMessages().get(MSG_GOT_TURN_TALK);
}

} // namespace tessaria6::scenes::ui
