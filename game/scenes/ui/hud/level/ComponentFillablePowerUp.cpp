/*
 * Runs a power gauge that fills by the amounts given to updateFill() and fires its power when the
 * full gauge's avatar is pressed. create() turns a component type into a hint key and a set of
 * actor names; the constructor finds those actors, and show() must follow to place them, attach
 * the listeners and empty the gauge. From there updateFill() raises fillFactor up to FULL and sets
 * chargedUp, and press() spends the charge and runs the action. The avatar and the disabled image
 * trade places as chargedUp changes.
 */
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"

#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cassert>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

namespace {
// The avatar's press runs the gauge's; a touch on it goes no further.
class AvatarListener : public UIListener {
public:
    // The listener borrows the gauge, so it has to be removed from the avatar before it can be
    // called for a gauge that is gone.
    explicit AvatarListener(ComponentFillablePowerUp& gauge) : gauge(gauge) {}
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        gauge.press();
        event.stop();
        // The touch is claimed even when press() does nothing because the gauge is not charged.
        return true;
    }

private:
    ComponentFillablePowerUp& gauge;
};

// The hint shows while the pointer is over the info button.
class HintListener : public UIListener {
public:
    explicit HintListener(ComponentFillablePowerUp& gauge) : gauge(gauge) {}
    void enter(platform::scene::InputEvent&, float, float, int pointer, platform::scene::Actor*) override {
        // Pointers numbered 1 and up are ignored here and in exit(), so a second finger cannot
        // close the hint that the first holds open.
        if (pointer <= 0) gauge.showHint();
    }
    void exit(platform::scene::InputEvent&, float, float, int pointer, platform::scene::Actor*) override {
        if (pointer <= 0) gauge.hideHint();
    }

private:
    ComponentFillablePowerUp& gauge;
};

// Two string_views cannot be added with +, so both become strings first.
std::string join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }
} // namespace

// The values follow the order of the fields in Names. A prefix "bar" with the power "zap" would
// give "barzap"; the last value is the power alone, which getFillImage() later uses to name the
// fill image.
ComponentFillablePowerUp::Names ComponentFillablePowerUp::namesOf(std::string_view power) {
    return Names{join(hud::GROUP_FPU, power),
                 join(hud::BTN_FPU_AVATAR, power),
                 join(hud::BTN_FPU_INFO, power),
                 join(hud::IMG_FPU_NAME_CONTAINER, power),
                 join(hud::IMG_FPU_ENERGY_BAR, power),
                 join(hud::IMG_FPU_ENERGY_BAR_FILL, power),
                 join(hud::IMG_FPU_LOCKED, power),
                 join(hud::IMG_FPU_DISABLED, power),
                 join(hud::IMG_FPU_INFO, power),
                 join(hud::IMG_FPU_LEVEL, power),
                 join(hud::LBL_FPU_INFO, power),
                 join(hud::LBL_FPU_LEVEL, power),
                 std::string(power)};
}

std::unique_ptr<ComponentFillablePowerUp> ComponentFillablePowerUp::create(BoardUI& ui, BoardUI::ComponentType type) {
    using T = BoardUI::ComponentType;
    std::string_view power, hint;
    switch (type) {
    case T::FPU_ZAP: power = hud::FPU_ZAP_NAME, hint = hud::MSG_FPU_HINT_ZAP; break;
    case T::FPU_BLADE: power = hud::FPU_BLADE_NAME, hint = hud::MSG_FPU_HINT_BLADE; break;
    case T::FPU_PRESCIENCE: power = hud::FPU_PRESCIENCE_NAME, hint = hud::MSG_FPU_HINT_PRESCIENCE; break;
    case T::FPU_TIME_WARP: power = hud::FPU_TIME_WARP_NAME, hint = hud::MSG_FPU_HINT_TIME_WARP; break;
    case T::FPU_MYSTIC: power = hud::FPU_MYSTIC_NAME, hint = hud::MSG_FPU_HINT_MYSTIC; break;
    // A debug build stops at the assert; with asserts off the caller gets a null pointer for any
    // other type.
    default: assert(false && "a power gauge is made only for the five power kinds"); return nullptr;
    }
    return std::make_unique<ComponentFillablePowerUp>(ui, std::string(hint), namesOf(power));
}

ComponentFillablePowerUp::ComponentFillablePowerUp(BoardUI& ui, std::string hintKey, const Names& names)
    : Component(ui), stage(&stageUI()), msgID(std::move(hintKey)), avatarName(names.avatarName) {
    // With fillFactor at 30 an amount of 15 gives 45. The sum is not limited here; updateFill()
    // cuts it at FULL. Filling goes through fillUpdater, which starts as a copy of this plain
    // addition.
    basicUpdater = [this](int amount) { return fillFactor + amount; };
    fillUpdater = basicUpdater;
    group = &find<SuperGroup>(names.group);
    btnAvatar = &find<SuperImageButton>(*group, names.avatar);
    btnInfo = &find<SuperImageButton>(*group, names.info);
    imgNameContainer = &find<SuperImage>(*group, names.nameContainer);
    imgEnergyBar = &find<SuperImage>(*group, names.energyBar);
    imgEnergyBarFill = &find<SuperImage>(*group, names.energyBarFill);
    imgLocked = &find<SuperImage>(*group, names.locked);
    imgDisabled = &find<SuperImage>(names.disabled);
    imgInfo = &find<SuperImage>(*group, names.infoImage);
    imgLevel = &find<SuperImage>(*group, names.levelImage);
    lblInfo = &find<SuperLabel>(*group, names.infoLabel);
    lblLevel = &find<SuperLabel>(*group, names.levelLabel);
    // particles() searches and fills the group, so these calls must come after `group` is set.
    partFPUBorder = &particles(hud::PART_FPU_BORDER);
    partFPUJustCharged = &particles(hud::PART_FPU_JUST_CHARGED);
    partFPUReady = &particles(hud::PART_FPU_READY);
    partFPUSet = &particles(hud::PART_FPU_SET);
    partFPUActivated = &particles(hud::PART_FPU_ACTIVATED);
    // Everything starts untouchable; show() opens the avatar and the info button again.
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             btnAvatar, btnInfo, imgNameContainer, imgEnergyBar, imgEnergyBarFill, imgLocked, imgDisabled, imgInfo,
             imgLevel, lblInfo, lblLevel, partFPUBorder, partFPUJustCharged, partFPUReady, partFPUSet,
             partFPUActivated})
        actor->setTouchable(Touchable::disabled);
    // The listeners of a gauge built before over the same actors go now, not at the next show:
    // they would answer for a gauge that is gone.
    UIListener::removeListeners(*btnAvatar);
    UIListener::removeListeners(*btnInfo);
    group->clearActions();
    group->setVisible(false);
    for (platform::scene::Actor* child : group->getChildren()) child->setVisible(false);
}

SuperParticles& ComponentFillablePowerUp::particles(std::string_view name) {
    // A copy made by an earlier gauge over the same group is used again. Otherwise the shared
    // template is cloned, so that each gauge can place and run its effects without disturbing
    // another's.
    if (auto* own = group->findActor<SuperParticles>(name)) return *own;
    const SuperParticles& templ = find<SuperParticles>(name);
    auto copy = templ.superCloneKind();
    // The copy carries the template's name, which is how the search above finds it next time.
    copy->setName(std::string(name));
    return group->addActor(std::move(copy));
}

// The image is looked up at each call. It is null until the first show() has made it, so callers
// test the result.
zoltra::actors::ImagePartialInverted* ComponentFillablePowerUp::getFillImage() const {
    return group->findActor<zoltra::actors::ImagePartialInverted>(avatarName + std::string(hud::FPU_FILL_SUFFIX));
}

void ComponentFillablePowerUp::hide() {
    group->clearActions();
    group->setVisible(false);
    displayed = false;
}

void ComponentFillablePowerUp::show(float x, float y, int level) {
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             btnAvatar, imgDisabled, imgEnergyBar, imgEnergyBarFill, btnInfo, imgNameContainer, imgInfo, lblInfo,
             imgLevel, lblLevel, partFPUBorder, partFPUJustCharged, partFPUReady, partFPUSet, partFPUActivated})
        actor->setVisible(false);
    // The order counts: each actor raised later lies over those before it, so the lock covers both
    // the avatar and the disabled image.
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             btnAvatar, imgDisabled, imgLocked, imgEnergyBar, partFPUBorder, imgEnergyBarFill})
        actor->toFront();
    imgEnergyBarFill->setPosition(imgEnergyBar->getX() + 8, imgEnergyBar->getY() + 8);

    zoltra::actors::ImagePartialInverted* fill = getFillImage();
    // The first show() makes the partial image from imgEnergyBarFill and gives it to the group;
    // later ones find it by name and reset it.
    if (fill == nullptr) {
        auto made = std::make_unique<zoltra::actors::ImagePartialInverted>(*imgEnergyBarFill);
        made->setName(avatarName + std::string(hud::FPU_FILL_SUFFIX));
        made->setTouchable(Touchable::disabled);
        fill = &group->addActor(std::move(made));
    }
    fill->clearActions();
    fill->setPosition(13, 4);
    fill->toFront();
    fill->setHorizontalFillFactor(0);
    fill->setVisible(false);

    group->clearActions();
    group->setScale(1);
    btnAvatar->clearActions();
    btnAvatar->setVisible(true);
    // The level badge hangs below the group's lower edge, so a y under BADGE_DEPTH is raised to it
    // to leave the badge room.
    group->setPosition(x, std::max(y, BADGE_DEPTH));

    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{btnInfo, imgEnergyBar, imgNameContainer, fill})
        actor->setVisible(true);
    btnInfo->toFront();

    // In a group 190 wide the hint starts at x = 165 and its text at (179, 58). Taking 28 off the
    // text's width leaves 14 on either side.
    imgInfo->setPosition(group->getWidth() - 25, 38);
    lblInfo->setPosition(imgInfo->getX() + 14, imgInfo->getY() + 20);
    lblInfo->setWrap(true);
    lblInfo->setWidth(imgInfo->getWidth() - 28);
    lblInfo->setAlignment(platform::gfx::Align::left);
    const std::string hint = host().message(msgID);
    lblInfo->setText(hint);
    // The hint's length in characters: an accented letter is one, however many bytes it takes.
    const std::size_t characters = platform::ui::utf8::decode(hint).size();
    // A hint of exactly SHORT_HINT characters already gets the long height. The label's height is
    // taken from the image, so it is set afterwards.
    imgInfo->setHeight(characters < static_cast<std::size_t>(SHORT_HINT) ? SHORT_HINT_HEIGHT : LONG_HINT_HEIGHT);
    lblInfo->setHeight(imgInfo->getHeight() - 25);

    imgLevel->setPosition(0, -20);
    imgLevel->setHeight(20);
    lblLevel->setPosition(imgLevel->getX() + 20, imgLevel->getY() + imgLevel->getHeight() - 26);
    lblLevel->setWrap(true);
    lblLevel->setWidth(imgLevel->getWidth() - 40);
    lblLevel->setAlignment(platform::gfx::Align::center);
    // Levels at or above MAX_LEVEL share the text for the highest level, without a number.
    lblLevel->setText(level < MAX_LEVEL ? hud::fill(host().message(hud::MSG_FPU_LEVEL), level)
                                        : host().message(hud::MSG_FPU_LEVEL_MAX));
    lblLevel->toFront();
    lblLevel->setColor(platform::gfx::Color::BLACK);
    imgLevel->setVisible(true);
    lblLevel->setVisible(true);

    imgLocked->setPosition(btnAvatar->getX() + 12, btnAvatar->getY() + 19);

    group->setVisible(true);
    group->toFront();
    group->setTouchable(Touchable::childrenOnly);
    btnAvatar->setTouchable(Touchable::enabled);

    // Old listeners go before the new one is added, so after several calls of show() a touch still
    // runs press() once.
    UIListener::removeListeners(*btnAvatar);
    btnAvatar->addListener(std::make_unique<AvatarListener>(*this));
    btnInfo->setTouchable(Touchable::enabled);
    UIListener::removeListeners(*btnInfo);
    btnInfo->addListener(std::make_unique<HintListener>(*this));

    imgDisabled->setPosition(btnAvatar->getX(), btnAvatar->getY());
    displayed = true;
    showPartSet();
    // Emptying comes last: it hides the avatar shown above, puts the disabled image in its place
    // and draws the bar from zero.
    uncharge();
}

void ComponentFillablePowerUp::press() {
    if (!chargedUp) return;
    // The effects of use come before uncharge(), which can charge the gauge again at once while
    // the cheat keys are held. In the other order they would hide the border and ready effects of
    // that new charge.
    showPartUsed();
    // Spent before the power runs: a power that gives its charge back at once keeps it.
    uncharge();
    // Calling an empty std::function throws, hence the test. A gauge without an action still
    // spends its charge.
    if (action) action();
}

void ComponentFillablePowerUp::showHint() {
    // The text is raised after its image to stay readable, and the whole group after that, so the
    // hint lies over its neighbours.
    imgInfo->toFront();
    lblInfo->toFront();
    imgInfo->setVisible(true);
    lblInfo->setVisible(true);
    group->toFront();
}

void ComponentFillablePowerUp::hideHint() {
    imgInfo->setVisible(false);
    lblInfo->setVisible(false);
}

bool ComponentFillablePowerUp::cheatHeld() const {
    // The host's permission is asked as well as the keys, so holding C and left Shift does nothing
    // where cheats are not allowed.
    return host().allowsCheats() && host().isKeyHeld(platform::app::Key::C) &&
           host().isKeyHeld(platform::app::Key::ShiftLeft);
}

// Amounts that arrive once the gauge is charged are dropped. Otherwise the updater's result is the
// new level: FULL - 5 plus 20 gives FULL + 15, which is cut to FULL. With `feedback` false the
// gauge charges without the effects and the sound.
void ComponentFillablePowerUp::updateFill(int amount, bool feedback) {
    if (cheatHeld()) amount = CHEAT_FILL;
    if (chargedUp) return;
    fillFactor = fillUpdater(amount);
    if (fillFactor >= FULL) {
        chargedUp = true;
        fillFactor = FULL;
        if (feedback) {
            showPartJustCharged();
            playSound(hud::SOUND_FPU_CHARGED);
        }
        btnAvatar->setVisible(true);
        imgDisabled->setVisible(false);
    }
    if (zoltra::actors::ImagePartialInverted* fill = getFillImage()) {
        // fillUpdater may be something other than the plain addition, so the drawn share is held
        // between 0 and 1 even if its result is negative. The cast keeps a part-filled gauge from
        // being rounded down to 0.
        fill->setHorizontalFillFactor(std::clamp(static_cast<float>(fillFactor) / FULL, 0.0f, 1.0f));
        fill->setVisible(true);
    }
}

void ComponentFillablePowerUp::uncharge() {
    btnAvatar->setVisible(false);
    imgDisabled->setVisible(true);
    // chargedUp must be false before updateFill(), which returns early for a charged gauge and
    // would leave the bar drawn full. The amount 0 redraws the bar, but held cheat keys replace it
    // with CHEAT_FILL.
    chargedUp = false;
    fillFactor = 0;
    updateFill(0);
}

void ComponentFillablePowerUp::enableButtons() {
    group->setTouchable(Touchable::childrenOnly);
    // The avatar takes touches whether or not it is charged; press() does the checking.
    btnAvatar->setTouchable(Touchable::enabled);
    imgLocked->setVisible(false);
}

void ComponentFillablePowerUp::disableButtons() {
    // The info button is left alone, so the hint still works on a locked gauge, and updateFill()
    // does not look at the lock, so charge keeps building.
    btnAvatar->setTouchable(Touchable::disabled);
    imgLocked->setVisible(true);
}

void ComponentFillablePowerUp::enableButtons(bool enabled) {
    if (enabled) enableButtons();
    else disableButtons();
}

void ComponentFillablePowerUp::startParticles(SuperParticles& particles, float x, float y) {
    // An effect may have run before, so it is reset before it starts again.
    particles.reset();
    particles.start();
    particles.setPosition(x, y);
    particles.setVisible(true);
}

void ComponentFillablePowerUp::showPartSet() {
    // Sent to the back, the burst plays behind the group's other actors.
    partFPUSet->toBack();
    startParticles(*partFPUSet, 95, 80);
}

void ComponentFillablePowerUp::showPartJustCharged() {
    partFPUSet->toBack();
    startParticles(*partFPUSet, 95, 80);
    partFPUReady->toBack();
    startParticles(*partFPUReady, 95, 75);
    startParticles(*partFPUBorder, 35, 40);
    platform::scene::Actions a = actions();
    // Six moves of 0.3 seconds make a lap of 1.8, and three laps last 5.4. A lap ends at (35, 40),
    // where the effect was started, so the laps join without a jump.
    const auto lap = [&a] {
        constexpr float STEP = 0.3f;
        return a.sequence(a.moveTo(7, 90, STEP), a.moveTo(35, 140, STEP), a.moveTo(105, 140, STEP),
                          a.moveTo(135, 90, STEP), a.moveTo(105, 40, STEP), a.moveTo(35, 40, STEP));
    };
    // Laps left from an earlier charge would pull against the new ones, and their closing hide()
    // would cut these short.
    partFPUBorder->clearActions();
    partFPUBorder->addAction(a.sequence(a.repeat(3, lap()), a.hide()));
}

void ComponentFillablePowerUp::showPartUsed() {
    partFPUSet->toBack();
    startParticles(*partFPUSet, 95, 80);
    partFPUJustCharged->toBack();
    startParticles(*partFPUJustCharged, 95, 28);
    partFPUActivated->toFront();
    startParticles(*partFPUActivated, 95, 55);
    // The border may still be on its laps when the power is used; dropping its actions and hiding
    // it ends them together with the ready effect.
    partFPUBorder->clearActions();
    partFPUBorder->setVisible(false);
    partFPUReady->setVisible(false);
}

float ComponentFillablePowerUp::getWidth() const { return group->getWidth(); }
float ComponentFillablePowerUp::getX() const { return group->getX(); }
float ComponentFillablePowerUp::getY() const { return group->getY(); }
// The answer comes from the group's own visibility, not from the `displayed` flag that show() and
// hide() set beside it.
bool ComponentFillablePowerUp::isShown() const { return group->isVisible(); }

} // namespace tessaria6::scenes::ui
