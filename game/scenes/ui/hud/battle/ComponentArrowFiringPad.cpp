/*
 * Sets a bow and its pad beside a board cell, turns pointer positions into the bow's angle and
 * passes shots to heroArm. The show() overloads narrow down to the one taking an anchor, which
 * reads the arrow's targeting and the player's control scheme and then either fires at once or
 * gives the pad a listener. Aiming goes through rotate(), and firing through shot(), which reads
 * the angle off the bow image itself. The arrow count should be set before show(), since automatic
 * fire prepares its callbacks from it.
 */
#include "game/scenes/ui/hud/battle/ComponentArrowFiringPad.h"

#include "game/battle/BattleSystem.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Log.h"
#include "series/views/HexagonView.h"

#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <numbers>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

namespace {

const platform::Logger firingPadLog("firing-pad");

constexpr float degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

// The pointer over the pad, in the pad's coordinates: moves aim, a press shoots (or, by touch,
// aims).
class PadListener final : public UIListener {
public:
    using Point = std::function<void(float, float)>;
    PadListener(Point move, Point press) : move_(std::move(move)), press_(std::move(press)) {}
    // With no move callback the event is left unclaimed, which is how the touch scheme ignores
    // hovering.
    bool mouseMoved(platform::scene::InputEvent&, float x, float y) override {
        if (!move_) return false;
        move_(x, y);
        return true;
    }
    bool touchDown(platform::scene::InputEvent& event, float x, float y, int, int) override {
        if (press_) press_(x, y);
        // The press is stopped and claimed even when the callback declines to shoot, for instance
        // with no arrows left.
        event.stop();
        return true;
    }

private:
    Point move_, press_;
};

} // namespace

ComponentArrowFiringPad::ComponentArrowFiringPad(BoardUI& ui) : Component(ui) {
    imgBow = &find<SuperImage>(IMG_BOW);
    imgFiringPad = &find<SuperImage>(IMG_PAD);
    imgFiringPadGlow = &find<SuperImage>(IMG_GLOW);
    lblFiringPadCount = &find<SuperLabel>(LBL_COUNT);
    partFiringPadShown = &find<SuperParticles>(PART_SHOWN);
    // The parts are named by the prefix and a plain index counted from 0, so the stage file must
    // hold ARM_LINE_PARTS of them without a gap.
    for (int i = 0; i < ARM_LINE_PARTS; ++i)
        partArmLine[static_cast<std::size_t>(i)] = &find<SuperParticles>(fmt::format("{}{}", PART_ARM_LINE, i));
    // These are drawn on or around the pad, and show() raises the count label above it; if they
    // took touches they would keep the pointer from the pad.
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgBow, imgFiringPadGlow, lblFiringPadCount, partFiringPadShown})
        actor->setTouchable(Touchable::disabled);
    for (SuperParticles* part : partArmLine) part->setTouchable(Touchable::disabled);
    // The pad takes the pointer that aims and shoots.
    imgFiringPad->setTouchable(Touchable::enabled);
    // The bow turns about its own middle, so bowCenter() stays right at any angle.
    imgBow->setOrigin(imgBow->getWidth() / 2, imgBow->getHeight() / 2);
    hide();
}

ComponentArrowFiringPad::ControlScheme ComponentArrowFiringPad::currentScheme() const {
    return host().getPlayer().getMorphControlScheme() == 1 ? ControlScheme::TOUCH : ControlScheme::NORMAL;
}

void ComponentArrowFiringPad::hide() {
    // Copied before the base class's hide() can change it. The pose is cancelled only when a shown
    // pad goes away, not on a repeated hide.
    const bool wasShown = displayed;
    Component::hide();
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgBow, imgFiringPad, imgFiringPadGlow, lblFiringPadCount, partFiringPadShown})
        actor->setVisible(false);
    for (SuperParticles* part : partArmLine) part->setVisible(false);
    // Built hidden: the hero has taken no pose yet.
    if (wasShown && battle_ != nullptr) battle_->cancelHeroAttackPose();
}

// A count of zero or less also hides the pad, which in turn cancels the hero's attack pose. The
// count is stored first, so canFireExternal() refuses from then on.
void ComponentArrowFiringPad::setArrowCount(int count) {
    arrowCount = count;
    if (count > 0) {
        lblFiringPadCount->setText(std::to_string(count));
        return;
    }
    lblFiringPadCount->setText(std::string(NO_ARROWS_TEXT));
    hide();
}

bool ComponentArrowFiringPad::canFireExternal() const {
    return imgFiringPad->isVisible() && arrowCount > 0 && allowFire;
}

// Fires at the angle the bow already has. In the touch scheme the pad's listener only aims, so the
// shot has to be asked for separately, as here.
void ComponentArrowFiringPad::fireExternal() {
    if (!canFireExternal()) return;
    glow();
    shot();
}

void ComponentArrowFiringPad::show(tessaria::boards::Trigger token, const tessaria::boards::Hexagon& cell) {
    if (tessaria::views::HexagonView* view = tessaria::views::HexagonView::of(&cell)) {
        show(*view, token);
        return;
    }
    // The arm holds the turn until its volley is shot: a cell without a view still gets a pad,
    // in the middle of the stage.
    firingPadLog.error("the arrow token's cell ({}, {}) has no view: the bow's pad stands mid-screen", cell.getRow(),
                       cell.getCol());
    platform::scene::Stage& stage = stageUI();
    show({stage.getViewport().worldWidth() / 2, stage.getViewport().worldHeight() / 2}, token);
}

void ComponentArrowFiringPad::show(tessaria::views::HexagonView& cell, tessaria::boards::Trigger token) {
    // The anchor lies just past the cell's right edge at half its height: a cell 100 wide and 90
    // high gives (104, 45) in its own coordinates, which are then turned into the stage's.
    show(cell.localToStageCoordinates({1.04f * cell.getWidth(), 0.5f * cell.getHeight()}), token);
}

void ComponentArrowFiringPad::show(platform::gfx::Vector2 anchor, tessaria::boards::Trigger token) {
    Component::show();
    const Arrow arrow = Arrow::convert(token);
    // At most one of these two flags is set; any other targeting leaves both false and gives a pad
    // aimed by hand without a guide line.
    automaticEnemyFire = arrow.getTargetting() == ArrowTargetting::AUTOMATIC;
    automaticGuideLine = arrow.getTargetting() == ArrowTargetting::MANUAL_PLUS;

    // Each call raises its actor over the ones before, so the order matters: the glow ends up
    // behind the bow and the count on top.
    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{imgFiringPadGlow, imgBow, imgFiringPad, lblFiringPadCount})
        actor->toFront();
    imgBow->setRotation(0);

    // Two centres in different coordinates: hexagonCenter is the pad's middle in its own space,
    // where the listener's points arrive, while localCoords is the same spot on the stage.
    hexagonCenter = {imgFiringPad->getWidth() / 2, imgFiringPad->getHeight() / 2};
    localCoords = anchor;
    imgBow->setPosition(localCoords.x - imgBow->getWidth() / 2, localCoords.y - imgBow->getHeight() / 2);
    imgFiringPad->setPosition(localCoords.x - imgFiringPad->getWidth() / 2,
                              localCoords.y - imgFiringPad->getHeight() / 2);
    lblFiringPadCount->setWidth(imgFiringPad->getWidth());
    lblFiringPadCount->setPosition(imgFiringPad->getX(), localCoords.y - 18.0f - lblFiringPadCount->getHeight());
    partFiringPadShown->setPosition(imgFiringPad->getX() + 70, imgFiringPad->getY() + 50);

    for (platform::scene::Actor* actor :
         std::initializer_list<platform::scene::Actor*>{partFiringPadShown, imgBow, imgFiringPad, lblFiringPadCount})
        actor->setVisible(true);
    partFiringPadShown->reset();
    partFiringPadShown->start();
    // Must follow the loop that shows the bow, because drawGuideLine() keeps the line hidden while
    // the bow is invisible.
    drawGuideLine();
    controlScheme = currentScheme();
    // The pad is reused for every show, so an old listener left on it would make one press shoot
    // twice. Automatic fire returns before adding a new one, and the pointer then cannot aim.
    UIListener::removeListeners(*imgFiringPad);
    if (battle_ != nullptr) battle_->startHeroAttackPose(arrow);

    if (automaticEnemyFire) {
        const platform::gfx::Vector2 center = bowCenter();
        if (battle_ != nullptr) imgBow->setRotation(battle_->getRandomAttackAngle(center.x, center.y));
        // Holds one callback per arrow counted now; each picks a fresh angle and calls shot()
        // again. The list is a member because heroArm receives a pointer to it, not a copy.
        forAutomaticTarget.clear();
        for (int i = 0; i < arrowCount; ++i)
            forAutomaticTarget.emplace_back([this] {
                const platform::gfx::Vector2 from = bowCenter();
                if (battle_ != nullptr) imgBow->setRotation(battle_->getRandomAttackAngle(from.x, from.y));
                shot();
            });
        shot();
        playSound(SOUND_AUTOMATIC);
        return;
    }
    if (controlScheme == ControlScheme::NORMAL) {
        // The press ignores its own position and shoots where the last move aimed. The count and
        // allowFire are read at the press, so changes made after show() still count.
        imgFiringPad->addListener(std::make_unique<PadListener>([this](float x, float y) { rotate(x, y); },
                                                                [this](float, float) {
                                                                    if (arrowCount <= 0 || !allowFire) return;
                                                                    glow();
                                                                    shot();
                                                                }));
    } else {
        imgFiringPad->addListener(
            std::make_unique<PadListener>(nullptr, [this](float x, float y) { rotate(x, y); }));
    }
}

void ComponentArrowFiringPad::rotate(float x, float y) {
    // On a 200 by 200 pad the centre is (100, 100): a pointer at (100, 180) gives atan2(80, 0), or
    // 90 degrees, and one at (200, 100) gives 0.
    imgBow->setRotation(degrees(std::atan2(y - hexagonCenter.y, x - hexagonCenter.x)));
    drawGuideLine();
}

platform::gfx::Vector2 ComponentArrowFiringPad::bowCenter() const {
    return {imgBow->getX() + imgBow->getWidth() / 2, imgBow->getY() + imgBow->getHeight() / 2};
}

void ComponentArrowFiringPad::glow() {
    auto a = actions();
    // A finished glow is left at double scale and faded out, so scale, alpha and position are all
    // set back before it plays again.
    imgFiringPadGlow->clearActions();
    imgFiringPadGlow->setOrigin(imgFiringPadGlow->getWidth() / 2, imgFiringPadGlow->getHeight() / 2);
    imgFiringPadGlow->setScale(1);
    platform::gfx::Color color = imgFiringPadGlow->getColor();
    color.a = 1;
    imgFiringPadGlow->setColor(color);
    imgFiringPadGlow->setPosition(localCoords.x - imgFiringPadGlow->getWidth() / 2,
                                  localCoords.y - imgFiringPadGlow->getHeight() / 2);
    imgFiringPadGlow->setVisible(true);
    imgFiringPadGlow->addAction(a.parallel(a.scaleTo(2, 2, 0.3f), a.fadeOut(0.33f)));
}

void ComponentArrowFiringPad::shot() {
    if (heroArm == nullptr) return;
    const platform::gfx::Vector2 center = bowCenter();
    // The callbacks go along only for automatic fire. The flag is tested as well as the list
    // because a later pad aimed by hand does not clear the list, and old callbacks would otherwise
    // re-aim its bow.
    heroArm->fire(center.x, center.y, imgBow->getRotation(), fireSpeed,
                  forAutomaticTarget.empty() || !automaticEnemyFire ? nullptr : &forAutomaticTarget);
}

void ComponentArrowFiringPad::drawGuideLine() {
    const bool shown = automaticGuideLine && imgBow->isVisible();
    const platform::gfx::Vector2 center = bowCenter();
    const float angle = imgBow->getRotation() * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < ARM_LINE_PARTS; ++i) {
        SuperParticles& part = *partArmLine[static_cast<std::size_t>(i)];
        // Counting from i + 1 puts the first part one step from the bow's centre, not on it; at 90
        // degrees part 2 stands three steps along the y axis.
        const float along = ARM_LINE_STEP * static_cast<float>(i + 1);
        part.setPosition(center.x + along * std::cos(angle), center.y + along * std::sin(angle));
        // A part restarts only when it goes from hidden to shown. This runs on each aiming move,
        // and restarting there would keep the effect at its beginning; setVisible() therefore
        // comes after the test.
        if (shown && !part.isVisible()) {
            part.reset();
            part.start();
        }
        part.setVisible(shown);
    }
}

} // namespace tessaria6::scenes::ui
