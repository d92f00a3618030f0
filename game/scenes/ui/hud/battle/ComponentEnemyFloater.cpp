/*
 * Keeps a column of enemy views whose widgets are copied from a hidden template group into
 * `groupRT`. The run-time group owns the copies, while `visuals` holds plain pointers to them, so
 * `clear` has to empty both together. A view is created hidden, then placed, then shown, and its
 * index stays valid until `clear`. Delays, attacks and entrances are stage actions on the group or
 * its children, so clearing the group also drops their callbacks. The second component is a
 * separate plate that reads its count from the battle system at each refresh.
 */
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"

#include "game/battle/EnemyFloaterSystem.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"

#include <algorithm>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

namespace {

// A touch on a portrait picks it, unless it is still on its way somewhere.
class TargetListener final : public UIListener {
public:
    // The portrait owns this listener, so the reference cannot outlive the actor it points to.
    TargetListener(platform::scene::Actor& portrait, std::function<void()> pick)
        : portrait_(portrait), pick_(std::move(pick)) {}
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        // `movePosition` and `startShow` animate the portrait through actions, so any pending
        // action means it is moving. Returning false leaves the touch to whatever else listens.
        if (portrait_.hasActions()) return false;
        pick_();
        // Taken here: the board under the column does not see it.
        event.stop();
        return true;
    }

private:
    platform::scene::Actor& portrait_;
    std::function<void()> pick_;
};

} // namespace

// The widgets found inside `group` are only models for cloning, which is why the group itself is
// hidden. `lblCritical` is used directly: there is one for all the views, so a new critical hit
// replaces the one still showing.
ComponentEnemyFloater::ComponentEnemyFloater(BoardUI& ui) : Component(ui) {
    group = &find<SuperGroup>(hud::GROUP_ENEMY_FLOATER);
    groupRT = &find<SuperGroup>(hud::GROUP_ENEMY_FLOATER_RT);
    imgTarget = &find<SuperImage>(*group, hud::IMG_FLOATER_TARGET);
    imgEnergyBar = &find<SuperImage>(*group, hud::IMG_FLOATER_ENERGY_BAR);
    imgEnergyBarFill = &find<SuperImage>(*group, hud::IMG_FLOATER_ENERGY_FILL);
    imgEnergyBarFillRed = &find<SuperImage>(*group, hud::IMG_FLOATER_ENERGY_FILL_RED);
    imgMsgBox = &find<SuperImage>(*group, hud::IMG_FLOATER_MSG_BOX);
    lblMsgBox = &find<SuperLabel>(*group, hud::LBL_FLOATER_MSG_BOX);
    partExplosion = &find<SuperParticles>(*group, hud::PART_FLOATER_EXPLOSION);
    partArrowHit = &find<SuperParticles>(*group, hud::PART_FLOATER_ARROW_HIT);
    partOnAttack = &find<SuperParticles>(*group, hud::PART_FLOATER_ATTACK);
    // In the column's own coordinates, like the views.
    lblCritical = &find<SuperLabel>(hud::LBL_FLOATER_CRITICAL);
    lblCritical->setTouchable(Touchable::disabled);
    lblCritical->setVisible(false);
    lblCritical->setFontScale(0.7f);
    group->setVisible(false);
    clear();
}

// The list goes first because its pointers refer to the children removed below. Clearing the
// group's actions drops the callbacks waiting in `after` and `startAttack` without running them.
// With childrenOnly the group's own area takes no touches, but the portraits in it still can.
void ComponentEnemyFloater::clear() {
    visuals.clear();
    groupRT->clearActions();
    groupRT->clearChildren();
    groupRT->setPosition(0, 0);
    groupRT->setTouchable(Touchable::childrenOnly);
    groupRT->setVisible(true);
}

// The copy is owned by the run-time group, and the reference is good until `clear`. It starts
// hidden and deaf to touches; `createVisual` turns touches back on for the portrait alone.
template <class T> T& ComponentEnemyFloater::clone(const T& templ) {
    T& made = groupRT->addActor(templ.superCloneKind());
    made.setTouchable(Touchable::disabled);
    made.setVisible(false);
    return made;
}

// A kind with no image name, or with the reserved one, is a normal case and yields -1 before
// anything is built. A name that the template lacks is treated as a layout error instead.
int ComponentEnemyFloater::createVisual(EnemyFloater kind) {
    const std::string_view name = kind.getUiImageName();
    if (name.empty() || name == PLACEHOLDER) return -1;
    auto* portrait = group->findActor<SuperImage>(name);
    if (portrait == nullptr) {
        layoutError(stageUIFile(), "the floater template has no portrait named " + std::string(name));
    }
    // Taken before the push at the end, so it equals the place the view will get. The touch
    // callback can keep it because single views are never removed from the list.
    const int index = static_cast<int>(visuals.size());
    EnemyFloaterVisual v;
    v.imgTarget = &clone(*imgTarget);
    v.imgAvatar = &clone(*portrait);
    v.imgAvatar->setTouchable(Touchable::enabled);
    // The old marker is cleared first so that one view at most is marked after a touch.
    // `onTargetPicked` is looked up at the time of the touch, so it may be assigned after the
    // views are created.
    v.imgAvatar->addListener(std::make_unique<TargetListener>(*v.imgAvatar, [this, index] {
        cancelTarget();
        target(index);
        playSound(hud::SOUND_CLICK);
        onTargetPicked(index);
    }));
    v.imgEnergyBar = &clone(*imgEnergyBar);
    // The fills are partial images built from plain template images, so they cannot go through
    // `clone`. Their touch and visibility settings are therefore made by hand, here and below.
    auto fill = std::make_unique<zoltra::actors::ImagePartial>(*imgEnergyBarFill);
    fill->setTouchable(Touchable::disabled);
    v.imgEnergyBarFill = &groupRT->addActor(std::move(fill));
    auto red = std::make_unique<zoltra::actors::ImagePartial>(*imgEnergyBarFillRed);
    red->setTouchable(Touchable::disabled);
    v.imgEnergyBarFillRed = &groupRT->addActor(std::move(red));
    v.partExplosion = &clone(*partExplosion);
    v.partArrowHit = &clone(*partArrowHit);
    v.partOnAttack = &clone(*partOnAttack);
    v.imgMsgBox = &clone(*imgMsgBox);
    v.lblMsgBox = &clone(*lblMsgBox);
    v.lblMsgBox->setWrap(true);
    v.imgEnergyBarFill->setVisible(false);
    v.imgEnergyBarFillRed->setVisible(false);
    visuals.push_back(v);
    return index;
}

// The marker's visibility is the only record of the target. A view hidden by `explode` or at the
// start of `startShow` thus stops counting as the target.
int ComponentEnemyFloater::getTargetVisual() const {
    for (std::size_t i = 0; i < visuals.size(); ++i)
        if (visuals[i].isTarget()) return static_cast<int>(i);
    return -1;
}

// Both fills get the new height, and the ratio decides which one shows: 0.3 gives the red fill,
// 0.31 the normal one. On a hidden portrait only the values are stored, so a defeated view's bar
// does not reappear; `showVisual` applies the stored ratio later.
void ComponentEnemyFloater::setEnergy(int view, float ratio) {
    EnemyFloaterVisual& v = visual(view);
    v.ratio = ratio;
    v.imgEnergyBarFill->setVerticalFillFactor(ratio);
    v.imgEnergyBarFillRed->setVerticalFillFactor(ratio);
    if (!v.imgAvatar->isVisible()) return;
    v.imgEnergyBarFill->setVisible(ratio > RED_AT);
    v.imgEnergyBarFillRed->setVisible(ratio <= RED_AT);
}

// Lays out a view from its portrait's lower left corner. With a portrait of 150 by 170 at (100,
// 200) and a bar 130 high, the bar stands at (254, 220), the fills at (259, 226) and the marker at
// (79, 188).
void ComponentEnemyFloater::placeParts(EnemyFloaterVisual& v, float x, float y, bool move) {
    const platform::scene::Actions a = actions();
    const float barX = x + v.imgAvatar->getWidth() + 4;
    const float barY = y + (v.imgAvatar->getHeight() - v.imgEnergyBar->getHeight()) / 2;
    const auto place = [&](platform::scene::Actor& actor, float px, float py) {
        // An earlier move still running would pull the actor away from its new place. This also
        // drops an entrance in progress on the portrait, together with its callback.
        actor.clearActions();
        if (move) actor.addAction(a.moveTo(px, py, MOVE_SECONDS));
        else actor.setPosition(px, py);
    };
    place(*v.imgAvatar, x, y);
    place(*v.imgTarget, x + TARGET_OFFSET_X, y + TARGET_OFFSET_Y - 10);
    place(*v.imgEnergyBar, barX, barY);
    place(*v.imgEnergyBarFill, barX + 5, barY + 6);
    place(*v.imgEnergyBarFillRed, barX + 5, barY + 6);
}

void ComponentEnemyFloater::setPosition(int view, float x, float y) { placeParts(visual(view), x, y, false); }

void ComponentEnemyFloater::movePosition(int view, float x, float y) {
    EnemyFloaterVisual& v = visual(view);
    const platform::scene::Actions a = actions();
    // The speech box may have slid down from its usual place, so it is shifted by the portrait's
    // change in height rather than placed afresh. A portrait going from y 200 to 380 lifts a box
    // at 290 to 470. A change in x does not move the box.
    const float dy = y - v.imgAvatar->getY();
    v.imgMsgBox->addAction(a.moveBy(0, dy, MOVE_SECONDS));
    v.lblMsgBox->addAction(a.moveBy(0, dy, MOVE_SECONDS));
    placeParts(v, x, y, true);
}

void ComponentEnemyFloater::showVisual(int view) {
    EnemyFloaterVisual& v = visual(view);
    v.imgAvatar->setVisible(true);
    v.imgEnergyBar->setVisible(true);
    // The bar comes forward before the fills, so that they are drawn over it.
    v.imgEnergyBar->toFront();
    v.imgEnergyBarFill->toFront();
    v.imgEnergyBarFillRed->toFront();
    // Must follow the portrait's `setVisible`: with a hidden portrait `setEnergy` returns before
    // choosing a fill.
    setEnergy(view, v.ratio);
}

void ComponentEnemyFloater::hideVisual(EnemyFloaterVisual& v) {
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             v.imgTarget, v.imgAvatar, v.imgEnergyBar, v.imgEnergyBarFill, v.imgEnergyBarFillRed, v.partExplosion,
             v.partArrowHit, v.partOnAttack, v.imgMsgBox})
        actor->setVisible(false);
    // Drops the speech timer, so it cannot fire later and hide a newer line.
    v.lblMsgBox->clearActions();
    v.lblMsgBox->setVisible(false);
}

void ComponentEnemyFloater::startShow(int view, Callback done) {
    EnemyFloaterVisual& v = visual(view);
    SuperImage& portrait = *v.imgAvatar;
    // The resting place and the marker are read before `hideVisual` and the actions below change
    // them.
    const float x = portrait.getX(), y = portrait.getY();
    const bool targeted = v.isTarget();
    hideVisual(v);
    // The entrance's stops are points of the screen, while the views' group sits wherever the
    // layout puts the column: taken as the group's own points they would leave the enlarged
    // portrait half off the screen's left edge.
    const platform::scene::Group* parent = portrait.getParent();
    const auto onScreen = [parent](float sx, float sy) {
        return parent != nullptr ? parent->localToStageCoordinates({sx, sy}) : platform::gfx::Vector2{sx, sy};
    };
    const auto inGroup = [parent](float sx, float sy) {
        return parent != nullptr ? parent->stageToLocalCoordinates({sx, sy}) : platform::gfx::Vector2{sx, sy};
    };
    // A portrait on the right half enters from the right; the column's, beside the board, from
    // the middle.
    const bool right = onScreen(x, y).x > 960;
    // Converts screen points to the group's own. If an unscaled group stood at (-560, 303), the
    // stop at screen (500, 380) would become (1060, 77). Without a parent the points are used as
    // they are.
    const platform::gfx::Vector2 from = inGroup(right ? 2520.0f : 1800.0f, -600);
    const platform::gfx::Vector2 stop =
        inGroup(right ? 1520.0f - portrait.getWidth() : 500.0f, right ? 500.0f : 380.0f);
    const float scale = right ? 1.7f : 2.5f;
    const platform::scene::Actions a = actions();
    portrait.clearActions();
    // Scaling works around the origin, so the portrait grows and shrinks about its middle instead
    // of its corner.
    portrait.setOrigin(portrait.getWidth() / 2, portrait.getHeight() / 2);
    // Two timelines run side by side and must end together. The move waits 0.9 s, travels 0.3 s,
    // pauses 1.2 s and returns in 0.3 s, landing at 2.7 s. The scale is set at 0.9 s, held for 1.5
    // s and shrunk over the last 0.3 s, also ending at 2.7 s. ENTRANCE_SCALE_BACK therefore has to
    // equal ENTRANCE_MOVE plus ENTRANCE_PAUSE.
    portrait.addAction(a.parallel(
        a.sequence(a.moveTo(from.x, from.y), a.delay(ENTRANCE_WAIT), a.show(),
                   a.moveTo(stop.x, stop.y, ENTRANCE_MOVE, platform::scene::Interpolation::linear),
                   a.delay(ENTRANCE_PAUSE), a.moveTo(x, y, ENTRANCE_MOVE, platform::scene::Interpolation::linear),
                   a.run([this, view, targeted, done = std::move(done)] {
                       // The bar and fills return first, then the marker, which `target` brings to
                       // the front of them.
                       showVisual(view);
                       if (targeted) target(view);
                       if (done) done();
                   })),
        a.sequence(a.delay(ENTRANCE_WAIT), a.scaleTo(scale, scale), a.delay(ENTRANCE_SCALE_BACK),
                   a.scaleTo(1, 1, ENTRANCE_MOVE))));
}

// A negative index is accepted, so a result of -1 from `getTargetVisual` can be passed straight
// in. Other markers are left alone: call `cancelTarget` first to move the target.
void ComponentEnemyFloater::target(int view) {
    if (view < 0) return;
    EnemyFloaterVisual& v = visual(view);
    v.imgTarget->toFront();
    v.imgTarget->setVisible(true);
}

// Speech boxes go along with the markers, so picking another target also closes any open line.
void ComponentEnemyFloater::cancelTarget() {
    for (EnemyFloaterVisual& v : visuals) {
        v.imgTarget->setVisible(false);
        v.imgMsgBox->setVisible(false);
        v.lblMsgBox->setVisible(false);
    }
}

// The view is hidden but stays in the list, which keeps the other views' indices valid. The burst
// is centred 50 units in from the portrait's corner, whatever the portrait's size.
void ComponentEnemyFloater::explode(int view) {
    EnemyFloaterVisual& v = visual(view);
    const float cx = v.imgAvatar->getX() + 50, cy = v.imgAvatar->getY() + 50;
    for (SuperParticles* particles : {v.partExplosion}) {
        particles->setPosition(cx, cy);
        particles->reset();
        particles->start();
        particles->toFront();
        particles->setVisible(true);
    }
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             v.imgAvatar, v.imgTarget, v.imgEnergyBar, v.imgEnergyBarFill, v.imgEnergyBarFillRed, v.imgMsgBox,
             v.lblMsgBox})
        actor->setVisible(false);
    playSound(hud::SOUND_FLOATER_DESTROYED);
}

void ComponentEnemyFloater::talk(int view, const std::string& text) {
    EnemyFloaterVisual& v = visual(view);
    const platform::scene::Actions a = actions();
    // Beside the portrait, past its bar, the tail towards the speaker; lower down beside it when
    // that covers the board or the goal panel, and where it stays in the way, where it was.
    const float x = v.imgEnergyBar->getX() + v.imgEnergyBar->getWidth() + SPEECH_GAP_X;
    const float y = v.imgAvatar->getY() + SPEECH_OFFSET_Y;
    const auto covers = [&](float at) {
        // The boxes to keep clear of are in stage coordinates, so the bubble's corner is converted
        // before the two are compared.
        const platform::gfx::Vector2 corner = v.imgMsgBox->getParent()->localToStageCoordinates({x, at});
        const platform::gfx::Rectangle bubble{corner.x, corner.y, v.imgMsgBox->getWidth(), v.imgMsgBox->getHeight()};
        for (const platform::gfx::Rectangle& box : speechClearOf)
            if (bubble.overlaps(box)) return true;
        return false;
    };
    float at = y;
    // Tries the usual height and then up to 24 lower ones, 10 units apart. With a portrait at y
    // 200 the first try is 320; if 320, 310 and 300 cover something and 290 does not, the bubble
    // stands at 290. If all 25 fail, it stays at 320. The parent is tested before each try because
    // `covers` needs it.
    for (float drop = 0; drop <= SPEECH_SLIDE && v.imgMsgBox->getParent() != nullptr; drop += SPEECH_STEP)
        if (!covers(y - drop)) {
            at = y - drop;
            break;
        }
    v.imgMsgBox->setPosition(x, at);
    v.lblMsgBox->setPosition(v.imgMsgBox->getX() + 14, v.imgMsgBox->getY() + 44);
    v.lblMsgBox->setText(text);
    v.imgMsgBox->toFront();
    v.lblMsgBox->toFront();
    v.imgMsgBox->setVisible(true);
    v.lblMsgBox->setVisible(true);
    // The callback keeps the actors themselves and not `v`, a reference into `visuals` that a
    // later `createVisual` could invalidate by growing the list.
    SuperImage* box = v.imgMsgBox;
    SuperLabel* label = v.lblMsgBox;
    label->addAction(a.sequence(a.delay(TALK_SECONDS), a.run([box, label] {
        box->setVisible(false);
        label->setVisible(false);
    })));
}

void ComponentEnemyFloater::clearTalk() {
    for (EnemyFloaterVisual& v : visuals) {
        v.imgMsgBox->setVisible(false);
        // Without this the old timer would go on running and could close the next line before its
        // full TALK_SECONDS.
        v.lblMsgBox->clearActions();
        v.lblMsgBox->setVisible(false);
    }
}

void ComponentEnemyFloater::startAttack(int view, Callback done) {
    EnemyFloaterVisual& v = visual(view);
    const platform::scene::Actions a = actions();
    SuperParticles* flash = v.partOnAttack;
    SuperImage* avatar = v.imgAvatar;
    // The flash comes after 0.5 s and `done` after 2 s. The sequence sits on the group, so
    // clearing or hiding the portrait does not stop it, but `clear` does. The flash is placed when
    // it fires, so it follows a portrait that has moved in the meantime.
    groupRT->addAction(a.sequence(a.delay(0.5f), a.run([this, flash, avatar] {
                                      playSound(hud::SOUND_FLOATER_ATTACK);
                                      flash->setPosition(avatar->getX() + 75, avatar->getY() + 70);
                                      flash->reset();
                                      flash->start();
                                      avatar->toFront();
                                      flash->toFront();
                                      flash->setVisible(true);
                                  }),
                                  a.delay(1.5f), a.run(std::move(done))));
}

void ComponentEnemyFloater::after(float seconds, Callback done) {
    const platform::scene::Actions a = actions();
    // Each call adds its own sequence to the group, so several delays can run at once without
    // replacing each other.
    groupRT->addAction(a.sequence(a.delay(seconds), a.run(std::move(done))));
}

void ComponentEnemyFloater::showCritical(float x, float y, float delay) {
    const platform::scene::Actions a = actions();
    lblCritical->setText(host().message(hud::MSG_FLOATER_CRITICAL));
    lblCritical->clearActions();
    // The given point is the label's centre, not its corner.
    lblCritical->setPosition(x - lblCritical->getWidth() / 2, y - lblCritical->getHeight() / 2);
    lblCritical->toFront();
    // Hidden at once, so a label still showing from an earlier hit does not linger through the
    // delay. It then flickers for 0.6 s and rises 55 units in 1 s, fading over the second half of
    // the rise. It is hidden 1.8 s after the delay ends.
    lblCritical->addAction(a.sequence(
        a.hide(), a.alpha(0), a.delay(delay), a.show(), a.alpha(1, 0.2f), a.alpha(0, 0.1f), a.alpha(1, 0.1f),
        a.alpha(0, 0.1f), a.alpha(1, 0.1f),
        a.parallel(a.moveBy(0, 55, 1.0f), a.sequence(a.delay(0.5f), a.alpha(0, 0.5f))), a.alpha(0, 0.2f), a.hide()));
}

void ComponentEnemyFloater::arrowImpact(int view) {
    EnemyFloaterVisual& v = visual(view);
    // Centred by the portrait's real size. The reset lets a second hit restart the effect while
    // the first is still playing.
    v.partArrowHit->setPosition(v.imgAvatar->getX() + v.imgAvatar->getWidth() / 2,
                                v.imgAvatar->getY() + v.imgAvatar->getHeight() / 2);
    v.partArrowHit->reset();
    v.partArrowHit->start();
    v.partArrowHit->toFront();
    v.partArrowHit->setVisible(true);
    playSound(hud::SOUND_FLOATER_ARROW_HIT);
}

ComponentEnemyActionCounter::ComponentEnemyActionCounter(BoardUI& ui) : Component(ui) {
    imgBar = &find<SuperImage>(hud::IMG_ENEMY_ACTION_BAR);
    lblCounter = &find<SuperLabel>(hud::LBL_ENEMY_ACTION_COUNTER);
    lblDescription = &find<SuperLabel>(hud::LBL_ENEMY_ACTION_DESCRIPTION);
    imgBar->setPosition(X, Y);
    lblCounter->setPosition(X + 100, Y + 52);
    // The caption under the plate says what the number counts.
    lblDescription->setPosition(X, Y - lblDescription->getHeight());
    lblDescription->setWrap(true);
    hidePlate();
}

void ComponentEnemyActionCounter::hide() {
    Component::hide();
    hidePlate();
}

void ComponentEnemyActionCounter::hidePlate() {
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{imgBar, lblCounter, lblDescription}) {
        // A fade-in still running contains a show step, which would bring the plate back after it
        // was hidden.
        actor->clearActions();
        actor->setVisible(false);
    }
}

// The battle is kept as a plain pointer and read again at each `refresh`, so it must stay alive
// until another is passed or null is given. Any earlier plate is hidden first, and it stays hidden
// if no enemy is alive or no turns are left to count at this moment.
void ComponentEnemyActionCounter::activate(const EnemyFloaterSystem* battle) {
    battle_ = battle;
    hidePlate();
    if (battle_ == nullptr || battle_->getAliveCount() <= 0 || battle_->getTurnsForNextAction() <= 0) return;
    const platform::scene::Actions a = actions();
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{imgBar, lblCounter, lblDescription}) {
        actor->addAction(a.sequence(a.alpha(0), a.show(), a.delay(0.5f), a.alpha(1, 0.5f)));
    }
    // `refresh` takes the counter's visibility as the sign that the plate is up. The show step in
    // the sequence runs only when the stage next acts, so without this line the first text would
    // not be set.
    lblCounter->setVisible(true);
    refresh();
}

void ComponentEnemyActionCounter::refresh() {
    if (battle_ == nullptr || !lblCounter->isVisible()) return;
    // The last enemy has fallen: nobody strikes any more. Until then the count stays, also at 0
    // while the enemies strike: it comes back in full with the player's turn.
    if (battle_->getAliveCount() <= 0) {
        hidePlate();
        return;
    }
    // Counts below zero are shown as 0.
    const int turns = std::max(0, battle_->getTurnsForNextAction());
    lblCounter->setText(hud::fill(host().message(hud::MSG_ENEMY_ACTION_TURNS), turns));
}

float ComponentEnemyActionCounter::getEndX() const { return lblCounter->getX(); }
float ComponentEnemyActionCounter::getEndY() const { return lblCounter->getY(); }

} // namespace tessaria6::scenes::ui
