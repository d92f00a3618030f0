/*
 * Plays the lucky golden's effects: `show` starts the big bag, the coins and the blinking caption
 * together, and `showChests` puts a sparkle on each given chest. Bag, coins and sparkles go
 * through the effects player, which is handed one callback to set up the widget and one for the
 * action that times it. The caption is a label of the interface instead, which is why `stop` has
 * to clear it separately.
 */
#include "game/scenes/board/LuckyGoldenCelebration.h"

#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperWidget.h"
#include "platform/core/Log.h"
#include "platform/scene/Actions.h"
#include "series/decorations/Layer.h"
#include "series/views/HexagonView.h"
#include "series/views/ViewContext.h"

#include <utility>

namespace tessaria6::scenes {

namespace views = tessaria::views;
using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Touchable;
using zoltra::widgets::SuperWidget;

namespace {
// The level hub's log: the celebration is the hub's.
const platform::Logger celebrationLog{"BoardHub"};

// A particle effect starts over each time it is placed.
void startParticlesOver(Actor& actor) {
    // Actors of another type are left as they are. The reset comes before the start, so the effect
    // plays from its beginning.
    if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticles*>(&actor)) {
        particles->reset();
        particles->start();
    }
}
} // namespace

LuckyGoldenCelebration::LuckyGoldenCelebration(views::ViewContext& views, views::SFX& sfx,
                                               views::WidgetFinder hudWidgets, std::string hudFile)
    : views_(views), sfx_(sfx), hudWidgets_(std::move(hudWidgets)), hudFile_(std::move(hudFile)) {}

void LuckyGoldenCelebration::show(tessaria::actors::Layer& layer) {
    const Actions a = views_.actions();
    // Only sets how long the effect lasts; the bag's fade runs as an action of its own beside it.
    const auto waitAndReturn = [](const Actions& actions, Actor&) -> platform::scene::ActionPtr {
        return actions.delay(EFFECT_SECONDS);
    };

    // The big bag swells out of the board and fades.
    sfx_.act(views::SFX::ID::LUCKY_GOLDEN_BIG_BAG,
             [&](SuperWidget& widget) {
                 Actor& bag = widget.actor();
                 bag.setOrigin(bag.getWidth() / 2, bag.getHeight() / 2);
                 // The position is that of the actor's corner, so half the size is taken off to
                 // centre the bag: one 400 wide starts 200 left of `BIG_BAG_X`.
                 bag.setPosition(BIG_BAG_X - bag.getWidth() / 2, BIG_BAG_Y - bag.getHeight() / 2);
                 bag.toFront();
                 bag.setTouchable(Touchable::disabled);
                 bag.setVisible(true);
                 // The fade below ends at alpha 0 and hidden, so both are set back in case the
                 // widget has been shown before.
                 bag.setAlpha(1);
                 bag.clearActions();
                 bag.addAction(a.sequence(a.delay(BIG_BAG_WAIT), a.fadeOut(BIG_BAG_FADE), a.hide()));
             },
             waitAndReturn, layer);

    // Coins rain around it.
    for (const auto& [x, y] : COIN_SHOWER) {
        const float px = x, py = y;
        sfx_.act(views::SFX::ID::TRIGGER_COINS_DROP,
                 [px, py](SuperWidget& widget) {
                     Actor& coins = widget.actor();
                     // The widget shrinks to a single unit around its origin, so the coins burst
                     // from the given point whatever size the widget had.
                     coins.setSize(1, 1);
                     coins.setOrigin(0.5f, 0.5f);
                     coins.setPosition(px, py);
                     coins.toFront();
                     coins.setTouchable(Touchable::disabled);
                     startParticlesOver(coins);
                 },
                 [](const Actions& actions, Actor&) -> platform::scene::ActionPtr {
                     // The set-up above does not make the coins visible; this action does.
                     return actions.sequence(actions.show(), actions.delay(EFFECT_SECONDS));
                 },
                 layer);
    }

    // The caption blinks in over the interface, stays and fades.
    zoltra::widgets::SuperLabel* label = caption();
    if (label == nullptr) {
        // Bag and coins are already under way here, so a missing label costs only the caption.
        celebrationLog.error("{}: no caption label '{}' for the lucky golden", hudFile_, CAPTION);
        return;
    }
    label->setFontScale(CAPTION_FONT_SCALE);
    // Drops a run still in progress, so that two blink sequences never work on the label at once.
    label->clearActions();
    label->toFront();
    label->setVisible(false);
    label->setTouchable(Touchable::disabled);
    label->setWidth(1920);
    label->setPosition(0, CAPTION_Y);
    // Alpha goes back to 1 first because the previous run ended faded out. Three blinks of 0.1
    // seconds, 0.7 seconds of rest and a fade of 1 second make 2 seconds in all, after which the
    // label is hidden.
    label->addAction(a.sequence(a.show(), a.alpha(1), a.repeat(3, a.sequence(a.fadeOut(0.05f), a.fadeIn(0.05f))),
                                a.delay(0.7f), a.fadeOut(1.0f), a.hide()));
}

void LuckyGoldenCelebration::showChests(std::span<tessaria::boards::Hexagon* const> chests,
                                        tessaria::actors::Layer& layer) {
    for (tessaria::boards::Hexagon* chest : chests) {
        const views::HexagonView* view = views::HexagonView::of(chest);
        // A chest without a view has no place on the stage and gets no sparkle.
        if (view == nullptr) continue;
        const auto centre = view->localToStageCoordinates(
            {views::HexagonView::Dimensions::width / 2, views::HexagonView::Dimensions::height / 2});
        // The offset is measured in the cell's own units, while the sparkle is placed in stage
        // units. The scales of the view and all its parents are therefore multiplied: a view at
        // 0.5 in a parent at 0.8 gives 0.4, and the offset shrinks to that share.
        float scale = 1;
        for (const Actor* actor = view; actor != nullptr; actor = actor->getParent()) scale *= actor->getScaleX();
        const float x = centre.x + BAG_SPARKLE_OFFSET * scale, y = centre.y;
        sfx_.act(views::SFX::ID::LUCKY_GOLDEN_SET,
                 [x, y](SuperWidget& widget) {
                     Actor& sparkle = widget.actor();
                     sparkle.setPosition(x, y);
                     sparkle.toFront();
                     sparkle.setAlpha(1);
                     sparkle.setVisible(true);
                     sparkle.setTouchable(Touchable::disabled);
                     startParticlesOver(sparkle);
                 },
                 [](const Actions& actions, Actor&) -> platform::scene::ActionPtr {
                     return actions.delay(EFFECT_SECONDS);
                 },
                 layer);
    }
}

// Ends the caption at once; effects already handed to the player run out by themselves. Does
// nothing when there is no caption.
void LuckyGoldenCelebration::stop() {
    if (zoltra::widgets::SuperLabel* label = caption()) {
        label->clearActions();
        label->setVisible(false);
    }
}

zoltra::widgets::SuperLabel* LuckyGoldenCelebration::caption() const {
    // Looked up on each call and not stored, so no pointer to the label is held between calls. The
    // result is null both when no widget has the name and when its actor is no label.
    SuperWidget* found = hudWidgets_(CAPTION);
    return found != nullptr ? dynamic_cast<zoltra::widgets::SuperLabel*>(&found->actor()) : nullptr;
}

} // namespace tessaria6::scenes
