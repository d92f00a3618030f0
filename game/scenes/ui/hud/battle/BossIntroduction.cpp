/*
 * Lays out a boss's entrance as timed action sequences on seven actors that the constructor finds
 * and play() sets going. play() only queues the work and returns; the sequences then run side by
 * side as the stage advances its actions. They are all queued in the same call, so the delays
 * BURST_AT and HERO_SET_AT count from that one moment and must be tuned together. The actors
 * belong to the stage, which has to outlive this object.
 */
#include "game/scenes/ui/hud/battle/BossIntroduction.h"

#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/Component.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {

// Derives from Component to reach its findOn, and is used without ever making an object. An actor
// it hands out takes no touches, has no actions left from earlier use and stays hidden until
// play() shows it.
struct Finder : Component {
    template <class T> static T& in(platform::scene::Stage& stage, std::string_view file, std::string_view name) {
        T& actor = findOn<T>(stage.getRoot(), file, name);
        actor.setTouchable(Touchable::disabled);
        actor.clearActions();
        actor.setVisible(false);
        return actor;
    }
};

void restart(SuperParticles& particles) {
    particles.reset();
    particles.start();
}

} // namespace

BossIntroduction::BossIntroduction(platform::scene::Stage& stage, std::string_view file, Sounds sounds)
    : stage_(stage), sounds_(std::move(sounds)) {
    streamLeft = &Finder::in<SuperParticles>(stage, file, hud::PART_BOSS_STREAM_LEFT);
    streamRight = &Finder::in<SuperParticles>(stage, file, hud::PART_BOSS_STREAM_RIGHT);
    versus = &Finder::in<SuperParticles>(stage, file, hud::PART_BOSS_VERSUS);
    imgTitle1 = &Finder::in<SuperImage>(stage, file, hud::IMG_BOSS_TITLE_1);
    imgTitle2 = &Finder::in<SuperImage>(stage, file, hud::IMG_BOSS_TITLE_2);
    heroSetLeft = &Finder::in<SuperParticles>(stage, file, hud::PART_HERO_SET_LEFT);
    heroSetRight = &Finder::in<SuperParticles>(stage, file, hud::PART_HERO_SET_RIGHT);
}

void BossIntroduction::play(Callback shake, Callback clicksBack) {
    const platform::scene::Actions a = stage_.actions();

    // Each stream travels for 0.9 s to (870, 540), lingers 0.3 s and hides at 1.2 s. The burst
    // starts at 1.0 s, so the two overlap for 0.2 s.
    for (auto [stream, x, y] : {std::tuple{streamLeft, 100.0f, 800.0f}, std::tuple{streamRight, 1720.0f, 400.0f}}) {
        stream->clearActions();
        stream->setPosition(x, y);
        stream->toFront();
        restart(*stream);
        stream->setVisible(true);
        stream->addAction(a.sequence(a.moveTo(870, 540, STREAMS_MEET, Interpolation::linear),
                                     a.delay(STREAMS_LINGER), a.hide()));
    }

    // Clearing first lets play() be called again midway: the earlier run's pending shake and hide
    // are dropped instead of firing inside the new one.
    versus->clearActions();
    versus->setPosition(960, 600);
    versus->toFront();
    SuperParticles* burst = versus;
    versus->addAction(a.sequence(a.delay(BURST_AT), a.run([burst, shake = std::move(shake)] {
                                     restart(*burst);
                                     burst->setVisible(true);
                                     if (shake) shake();
                                 }),
                                 a.delay(BURST_LASTS), a.hide()));

    // The offsets mirror each other: plate 1 jumps from (800, 500) to (700, 600), plate 2 from
    // (890, 340) to (990, 240). Only the first call asks for sounds, so that each is heard once
    // and not twice.
    titleIn(*imgTitle1, 800, 500, -100, 100, 0.09f, true);
    titleIn(*imgTitle2, 890, 340, 100, -100, 0.11f, false);

    for (auto [spark, x, y] : {std::tuple{heroSetLeft, 270.0f, 670.0f}, std::tuple{heroSetRight, 1670.0f, 678.0f}}) {
        spark->clearActions();
        spark->setPosition(x, y);
        spark->toFront();
        const bool right = spark == heroSetRight;
        // Both sparks run this step, but only the right one calls clicksBack, so the board gets
        // its clicks back once, at 2.52 s, while the sparks still burn until 4.52 s. The callback
        // is copied because the loop builds two closures, and "spark = spark" copies the pointer
        // out of the structured binding.
        spark->addAction(a.sequence(a.delay(HERO_SET_AT), a.run([spark = spark, right, clicksBack] {
                                        restart(*spark);
                                        spark->setVisible(true);
                                        if (right && clicksBack) clicksBack();
                                    }),
                                    a.delay(HERO_SET_LASTS), a.hide()));
    }
}

// The plate waits for the burst, jumps out by (dx, dy), snaps back in flickering, holds, then
// slips out the way it came.
void BossIntroduction::titleIn(SuperImage& title, float x, float y, float dx, float dy, float outSeconds,
                               bool sounds) {
    const platform::scene::Actions a = stage_.actions();
    title.clearActions();
    // An absolute position undoes any offset that a cut-short run's moveBy left behind; without it
    // the plate would drift on replay.
    title.setPosition(x, y);
    title.toFront();
    Sounds play = sounds ? sounds_ : Sounds{};
    // The jump out happens while the plate is hidden and transparent, so only the way back is
    // seen. The flicker takes 4 x 0.07 = 0.28 s, outlasting the 0.2 s move, and must end on alpha
    // 1 for the one-second hold.
    title.addAction(a.sequence(
        a.delay(BURST_AT), a.alpha(0), a.moveBy(dx, dy), a.show(), a.run([play] {
            if (play) play(hud::SOUND_BOSS_TITLE_1);
        }),
        a.parallel(a.moveBy(-dx, -dy, 0.2f, Interpolation::linear),
                   a.sequence(a.alpha(1), a.delay(0.07f), a.alpha(0), a.delay(0.07f), a.alpha(1), a.delay(0.07f),
                              a.alpha(0), a.delay(0.07f), a.alpha(1))),
        a.delay(1.0f), a.parallel(a.fadeOut(outSeconds), a.moveBy(dx, dy, outSeconds, Interpolation::linear)),
        a.hide(), a.run([play] {
            if (play) play(hud::SOUND_BOSS_TITLE_2);
        })));
}

} // namespace tessaria6::scenes::ui
