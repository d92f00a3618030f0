/*
 * Animates the short texts over the board and the celebration of a won level. A floating text is
 * obtained from a pool, sized to its words, added to the stage, listed, and given an action
 * sequence whose last step hands it back to the pool. The stage must come before the animation,
 * because the actions are made by the actor's stage. The celebration uses fixed widgets instead:
 * `activate` gives each its own sequence, all timed from the same first delay, and `hide` cancels
 * them together.
 */
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Log.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"
#include "series/boards/FindChainResults.h"
#include "series/boards/Hexagon.h"
#include "series/views/HexagonView.h"

#include <algorithm>
#include <cassert>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;

namespace {
const platform::Logger congratulationsLog{"Congratulations"};

// Throws before the caller has changed anything on the actor, so an actor must be added to a stage
// before either of the show functions gets it.
platform::scene::Actions actionsOf(platform::scene::Actor& actor) {
    platform::scene::Stage* stage = actor.getStage();
    if (stage == nullptr) throw platform::Error("", "a floating text plays only on a stage: " + actor.getName());
    return stage->actions();
}
} // namespace

ComponentCongratulations::ComponentCongratulations(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    auto& praise = find<SuperLabel>(hud::LBL_PRAISE);
    auto& score = find<SuperLabel>(hud::LBL_FLOATING_SCORE);
    auto& light = find<SuperImage>(hud::IMG_SPARKLE_LIGHT);
    // The layout's own widgets serve only as patterns for the clones, so they stay hidden
    // themselves.
    for (platform::scene::Actor* prototype : std::initializer_list<platform::scene::Actor*>{&praise, &score, &light})
        prototype->setVisible(false);
    // The pool for the bursts is built on this prototype, so it has to exist before
    // `sparkleLightsPool` is made.
    sparklePrototype = std::make_unique<SparkleLights>(light, SPARKLE_LIGHTS, host().getDisplayRandom());
    labelMessagePool = std::make_unique<tessaria::views::SuperWidgetPool>(praise);
    labelScorePool = std::make_unique<tessaria::views::SuperWidgetPool>(score);
    sparkleLightsPool = std::make_unique<tessaria::views::SuperWidgetPool>(*sparklePrototype);
}

ComponentCongratulations::~ComponentCongratulations() {
    // Texts still in flight leave the stage before their pools go.
    for (platform::scene::Actor* actor : instancesToFree) {
        // Clearing the actions drops their final steps too. Those steps capture `this` and would
        // hand a clone to a pool that is about to be destroyed.
        actor->clearActions();
        actor->remove();
    }
    instancesToFree.clear();
}

// Pools hand the same clone out again, so without the search a reused text would be listed once
// per showing and the list would grow with each message.
void ComponentCongratulations::listed(platform::scene::Actor& actor) {
    if (std::find(instancesToFree.begin(), instancesToFree.end(), &actor) == instancesToFree.end())
        instancesToFree.push_back(&actor);
}

// Finds the four outermost views by their own positions and converts just those to stage
// coordinates. This relies on the views sharing one parent and one size, since it compares lower
// left corners. Box edges at x 100 and 400 and y 200 and 600 give the centre (250, 400).
void ComponentCongratulations::getBounds(const tessaria::boards::FindChainResults& results,
                                         platform::gfx::Vector2& out) const {
    out = {0, 0};
    const tessaria::views::HexagonView *left = nullptr, *right = nullptr, *low = nullptr, *high = nullptr;
    for (const tessaria::boards::Hexagon* cell : results.getAllHexagons()) {
        const tessaria::views::HexagonView* view = tessaria::views::HexagonView::of(cell);
        if (view == nullptr) continue;
        // The first cell with a view becomes all four extremes, so the comparisons below have
        // something to compare with.
        if (left == nullptr) {
            left = right = low = high = view;
            continue;
        }
        if (view->getX() < left->getX()) left = view;
        if (view->getX() > right->getX()) right = view;
        if (view->getY() < low->getY()) low = view;
        if (view->getY() > high->getY()) high = view;
    }
    // Without a single view the result stays (0, 0), as set at the start.
    if (left == nullptr) return;
    // The box's corners: the leftmost view's left edge to the rightmost's right edge, the lowest
    // view's bottom to the highest's top.
    const float x1 = left->localToStageCoordinates({0, 0}).x;
    const float x2 = right->localToStageCoordinates({right->getWidth(), 0}).x;
    const float y1 = low->localToStageCoordinates({0, 0}).y;
    const float y2 = high->localToStageCoordinates({0, high->getHeight()}).y;
    out = {(x1 + x2) / 2, (y1 + y2) / 2};
}

void ComponentCongratulations::showFloatingMessage(float x, float y, std::string_view text) {
    showFloatingMessage(x, y, text, hud::NO_SOUND);
}

// Takes a label and a burst from their pools and ties the burst to the label: both go back when
// the label's animation ends, however long the lights themselves blink.
void ComponentCongratulations::showFloatingMessage(float x, float y, std::string_view text, std::string_view sound) {
    auto& lights = static_cast<SparkleLights&>(sparkleLightsPool->obtain());
    auto& label = static_cast<SuperLabel&>(labelMessagePool->obtain());
    label.setText(std::string(text));
    // The width must follow the new text before the label is centred, as a reused clone still has
    // the width of its last message. A width of 200 at x 960 puts the left edge at 860.
    label.setWidth(label.getPrefWidth());
    stage->addActor(label);
    listed(label);
    showSplashActor(label, x - label.getWidth() / 2, y, [this, &label, &lights] {
        labelMessagePool->free(label);
        sparkleLightsPool->free(lights);
    });
    stage->addActor(lights);
    listed(lights);
    // `showSplashActor` has just brought the label to the front, so the lights are raised after it
    // to sparkle over the text.
    lights.toFront();
    lights.blink(x, y + label.getHeight() / 2, label.getWidth(), label.getHeight(), SPARKLE_DRIFT, SPARKLE_DRIFT);
    if (!sound.empty() && sound != hud::NO_SOUND) {
        congratulationsLog.info("praise sound {}", sound);
        playSound(sound);
    }
}

// Same path as a praise text, but with the score pool, no lights and no sound.
void ComponentCongratulations::showFloatingScore(float x, float y, std::string_view text) {
    auto& label = static_cast<SuperLabel&>(labelScorePool->obtain());
    label.setText(std::string(text));
    label.setWidth(label.getPrefWidth());
    stage->addActor(label);
    listed(label);
    showFloatingActor(label, x - label.getWidth() / 2, y, [this, &label] { labelScorePool->free(label); });
}

// The steps add up to FLOATING_SECONDS: 0.2 to appear, four flashes of 0.1, 1.0 to rise, and a
// closing 0.2, which is 1.8. The text has already faded out during the second half of the rise, so
// the closing fade only delays `done`.
void ComponentCongratulations::showFloatingActor(platform::scene::Actor& actor, float x, float y,
                                                 std::function<void()> done) {
    platform::scene::Actions a = actionsOf(actor);
    actor.setPosition(x, y);
    // A reused actor may still carry actions, and two sequences would fight over its alpha and
    // position.
    actor.clearActions();
    actor.setOrigin(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.addAction(a.sequence(a.hide(), a.alpha(0), a.show(), a.alpha(1, 0.2f), a.alpha(0, 0.1f), a.alpha(1, 0.1f),
                               a.alpha(0, 0.1f), a.alpha(1, 0.1f),
                               a.parallel(a.moveBy(0, RISE, 1.0f), a.sequence(a.delay(0.5f), a.fadeOut(0.5f))),
                               a.fadeOut(0.2f), a.run([done = std::move(done)] {
                                   if (done) done();
                               })));
    actor.toFront();
}

// Differs from the score text by growing from half size while it fades in. Its steps add up to
// SPLASH_SECONDS: 0.2, four flashes of 0.1 and a rise of 1.0, which is 1.6.
void ComponentCongratulations::showSplashActor(platform::scene::Actor& actor, float x, float y,
                                               std::function<void()> done) {
    assert(actor.getParent() != nullptr && "a praise text pops up in a group");
    platform::scene::Actions a = actionsOf(actor);
    actor.clearActions();
    actor.setPosition(x, y);
    // Scaling works round the origin, so with the origin in the middle the text grows evenly on
    // all sides.
    actor.setOrigin(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.toFront();
    actor.addAction(a.sequence(a.hide(), a.alpha(0), a.scaleTo(0.5f, 0.5f), a.show(),
                               a.parallel(a.alpha(1, 0.2f), a.scaleTo(1, 1, 0.2f, Interpolation::circleOut)),
                               a.alpha(0, 0.1f), a.alpha(1, 0.1f), a.alpha(0, 0.1f), a.alpha(1, 0.1f),
                               a.parallel(a.moveBy(0, RISE, 1.0f), a.sequence(a.delay(0.5f), a.fadeOut(0.5f))),
                               a.run([done = std::move(done)] {
                                   if (done) done();
                               })));
}

// Looks up the widgets and leaves each of them hidden and without actions, whatever state the
// layout gave them. The text and its width are set once here, and `activate` relies on that width
// to centre it.
ComponentWellDone::ComponentWellDone(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    wellDonePart1 = &find<SuperLabel>(hud::LBL_WELL_DONE);
    imgRune = &find<SuperImage>(hud::IMG_RUNE);
    imgRuneCenter = &find<SuperImage>(hud::IMG_RUNE_CENTER);
    wellDoneToLeft = &find<SuperParticles>(hud::PART_WELL_DONE_TO_LEFT);
    wellDoneToRight = &find<SuperParticles>(hud::PART_WELL_DONE_TO_RIGHT);
    fireworks1 = &find<SuperParticles>(hud::PART_FIREWORKS_1);
    fireworks2 = &find<SuperParticles>(hud::PART_FIREWORKS_2);
    fireworks3 = &find<SuperParticles>(hud::PART_FIREWORKS_3);
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             wellDonePart1, imgRune, imgRuneCenter, wellDoneToLeft, wellDoneToRight}) {
        // These widgets are decoration and must not take clicks.
        actor->setTouchable(platform::scene::Touchable::disabled);
        actor->clearActions();
        actor->setVisible(false);
    }
    for (SuperParticles* firework : {fireworks1, fireworks2, fireworks3}) {
        firework->clearActions();
        firework->setVisible(false);
    }
    wellDonePart1->setText(host().message(hud::MSG_WELL_DONE));
    wellDonePart1->setWidth(wellDonePart1->getPrefWidth());

    overlay = &stageOverlay(OVERLAY_NAME);
}

// Index 0 and 1 give the first two fireworks; any other index gives the third.
SuperParticles& ComponentWellDone::getFirework(int index) const {
    return index == 0 ? *fireworks1 : index == 1 ? *fireworks2 : *fireworks3;
}

// Queues everything at once and returns; nothing here waits. The last firework carries `done`, so
// with `first` 0.5 and `last` 1 it runs after 0.5 + 2.5 + 1 = 4 seconds. Calling `hide` before
// then drops the action and `done` does not run.
void ComponentWellDone::activate(std::function<void()> done, float first, float last) {
    platform::scene::Actions a = actions();
    displayed = true;

    overlay->clearActions();
    overlay->toFront();
    overlay->setAlpha(0);
    overlay->setVisible(true);
    // With touch enabled, the backdrop takes the clicks meant for what lies behind it.
    overlay->setTouchable(platform::scene::Touchable::enabled);
    overlay->addAction(a.alpha(BACKDROP_TARGET, 3.0f));

    const float textX = (stage->getWidth() - wellDonePart1->getWidth()) / 2 + 7;
    const float textY = 0.45f * stage->getHeight();

    imgRune->clearActions();
    imgRune->toFront();
    imgRune->setScale(0.6f);
    imgRune->setPosition(400, 50);
    imgRune->setOrigin(imgRune->getWidth() / 2, imgRune->getHeight() / 2);
    // The turn lasts 12.8 seconds but the fades beside it take 1.8, so the rune is seen turning by
    // only about 51 degrees. The final `hide` waits for the whole turn to end.
    imgRune->addAction(a.sequence(a.delay(first), a.run([this] { playSound(hud::SOUND_RUNE); }), a.alpha(0),
                                  a.rotateTo(0), a.show(),
                                  a.parallel(a.rotateBy(-360, 12.8f),
                                             a.sequence(a.fadeIn(0.5f), a.delay(1.0f), a.fadeOut(0.3f))),
                                  a.hide()));
    imgRuneCenter->clearActions();
    imgRuneCenter->toFront();
    imgRuneCenter->setScale(0.6f);
    imgRuneCenter->setPosition(508, 159);
    imgRuneCenter->setOrigin(imgRuneCenter->getWidth() / 2 - 2, imgRuneCenter->getHeight() / 2);
    // Same timing as the outer rune with the opposite turn, so the two run against each other.
    imgRuneCenter->addAction(a.sequence(a.delay(first), a.alpha(0), a.rotateTo(0), a.show(),
                                        a.parallel(a.rotateBy(360, 12.8f),
                                                   a.sequence(a.fadeIn(0.5f), a.delay(1.0f), a.fadeOut(0.3f))),
                                        a.hide()));

    for (SuperParticles* sweep : {wellDoneToLeft, wellDoneToRight}) {
        sweep->reset();
        sweep->start();
        sweep->setVisible(false);
    }

    platform::Random& random = host().getDisplayRandom();
    const std::array<SuperParticles*, 3> fireworks{fireworks1, fireworks2, fireworks3};
    const std::array<float, 3> fromX{200, 1000, 1000};
    // Start points are drawn anew for each celebration: the first firework between x 200 and 920,
    // the others between 1000 and 1720, all between y 700 and 1000.
    for (std::size_t k = 0; k < fireworks.size(); ++k) {
        const float x = fromX[k] + 720 * random.nextFloat();
        const float y = 700 + 300 * random.nextFloat();
        fireworks[k]->setPosition(x, y);
    }
    const std::array<float, 3> waits{0, 1.5f, 2.5f};
    const std::array<std::string_view, 3> sounds{hud::SOUND_FIREWORK_1, hud::SOUND_FIREWORK_2, hud::SOUND_FIREWORK_3};
    for (std::size_t k = 0; k < fireworks.size(); ++k) {
        SuperParticles& firework = *fireworks[k];
        firework.clearActions();
        // The effect is reset and started before it is shown, so the burst begins from its first
        // moment.
        auto burst = a.sequence(a.delay(first + waits[k]), a.run([this, &firework, sound = sounds[k]] {
                                    firework.reset();
                                    firework.start();
                                    playSound(sound);
                                }),
                                a.show());
        // `done` is moved, which is right only because this branch is taken once, for the last
        // firework.
        if (k + 1 == fireworks.size())
            burst->addAction(platform::scene::ActionPtr(a.sequence(a.delay(last), a.run([done = std::move(done)] {
                if (done) done();
            }))));
        firework.toFront();
        firework.addAction(std::move(burst));
    }

    wellDonePart1->clearActions();
    // On a stage 1080 high `textY` is 486, so the text drops from 566 to 466. It is gone at
    // `first` + 3.4 seconds, which is after `done` when `last` is below 0.9.
    wellDonePart1->addAction(a.sequence(
        a.hide(), a.delay(first + 0.5f), a.alpha(0), a.moveTo(textX, textY + 80), a.show(), a.run([this] {
            // Raised when it appears, because the fireworks were brought to the front while the
            // celebration was being set up.
            wellDonePart1->toFront();
            playSound(hud::SOUND_WELL_DONE);
        }),
        a.parallel(a.moveTo(textX, textY - 20, 1.2f, Interpolation::swing), a.fadeIn(1.2f)), a.delay(1.5f),
        a.fadeOut(0.2f), a.hide()));

    wellDoneToLeft->clearActions();
    // Each sweep is put at its starting edge while hidden and crosses the 1920 units in 0.7
    // seconds, the two in opposite directions at different heights.
    wellDoneToLeft->addAction(a.sequence(a.delay(first + 0.9f), a.moveTo(1920, 900), a.show(), a.run([this] {
                                             wellDoneToLeft->reset();
                                             wellDoneToLeft->start();
                                         }),
                                         a.moveTo(0, 900, 0.7f)));
    wellDoneToRight->clearActions();
    wellDoneToRight->addAction(a.sequence(a.delay(first + 0.9f), a.moveTo(0, 500), a.show(), a.run([this] {
                                              wellDoneToRight->reset();
                                              wellDoneToRight->start();
                                          }),
                                          a.moveTo(1920, 500, 0.7f)));
}

// Clearing the actions matters as much as hiding: a sequence left running would show its widget
// again later.
void ComponentWellDone::hide() {
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             wellDonePart1, imgRune, imgRuneCenter, wellDoneToLeft, wellDoneToRight, fireworks1, fireworks2,
             fireworks3, overlay}) {
        actor->clearActions();
        actor->setVisible(false);
    }
    displayed = false;
}

} // namespace tessaria6::scenes::ui
