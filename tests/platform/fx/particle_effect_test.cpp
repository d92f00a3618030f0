/*
 * Checks particle effects from their text to the drawn quads: parsing and writing, emission over
 * time, completion, scaling, copying, drawing and pooling. Small effect texts are loaded with an
 * image lookup and a seeded random source, started, and stepped at a fixed 1/60 s; the tests then
 * compare live particle counts or the quads that a recording backend received. A loaded effect
 * stays idle until start() is called, and a zero-length update after that lets the opening burst
 * be seen without moving time. The expected numbers follow from the rate, duration and life in the
 * text.
 */
#include "TestPaths.h"
#include "FxFixture.h"

#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ParticleEffectPool.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using platform::fx::ParticleEffect;
using platform::fx::ParticleEffectData;
using platform::gfx::BlendState;
using platform::gfx::Color;

// Time advances in whole frames of this length, so a moment that a test names is reached to within
// half a frame.
constexpr float STEP = 1.0f / 60.0f;

// A continuous stream, a one-shot burst with a tail, and a delayed one-shot: long lives so that
// counts show only what was emitted.
constexpr const char* EMISSIONS = R"(
// emission test
{
  emitters: [
    { name: stream, images: [spark], maxParticles: 200, continuous: true, duration: 1, emission: 20, life: 10 },
    { name: shot, images: [spark, dot], maxParticles: 200, duration: 0.5, burst: 5, emission: 20, life: 10 },
    { name: late, images: [dot], maxParticles: 200, delay: 0.5, duration: 0.25, emission: 40, life: 10 },
  ],
}
)";

// googletest builds a new fixture for each test, so the random source starts from the same seed
// whichever tests ran before.
class ParticleEffectTest : public ::testing::Test {
protected:
    // Parses text held in memory; source is just the name that errors report. Effects loaded
    // within one test draw on the same random source, so the order of loads can change their
    // random values.
    ParticleEffect load(const char* text, const char* source = "test.effect") {
        return ParticleEffect::load(text, source, images.lookup(), random);
    }
    static void run(ParticleEffect& effect, float seconds) {
        // Rounds to the nearest step because the float quotient can fall just below a whole
        // number, and truncating would then lose a frame. 0.25 s gives 15 steps and 0 s gives
        // none.
        const int steps = static_cast<int>(std::lround(seconds / STEP));
        for (int i = 0; i < steps; ++i) effect.update(STEP);
    }
    static int count(const ParticleEffect& effect, std::size_t emitter) {
        return effect.getEmitters()[emitter].getActiveCount();
    }

    // The images and the random source belong to the fixture, so they outlive the effects that a
    // test body holds as locals.
    fxtest::Images images;
    platform::Random random{5};
};

// A failed check of an emitter's blending or spawn shape names it.
TEST(ParticleEffectNames, BlendingAndSpawnShapesPrintAsTheirNames) {
    // googletest prints values this way in failure messages; an enum class without a printer of
    // its own would not show its name.
    EXPECT_EQ(::testing::PrintToString(platform::fx::Blending::ADDITIVE), "additive");
    EXPECT_EQ(::testing::PrintToString(platform::fx::SpawnShape::ELLIPSE), "ellipse");
}

TEST_F(ParticleEffectTest, EmissionCountsOverTime) {
    struct Case {
        float seconds;
        int stream, shot, late;
    };
    // stream: 20 per second, forever; shot: 5 at once, then 20 per second for half a second;
    // late: nothing for half a second, then 40 per second for a quarter of a second.
    const Case cases[] = {
        {0.0f, 0, 5, 0}, {0.25f, 5, 10, 0}, {0.5f, 10, 15, 0}, {0.75f, 15, 15, 10}, {2.0f, 40, 15, 10},
    };
    // The life of 10 s outlasts the longest case, so no death lowers a count. At 0.75 s the stream
    // has 20 x 0.75 = 15, the shot stopped at 5 + 20 x 0.5 = 15, and the late one has 40 x 0.25 =
    // 10.
    for (const Case& c : cases) {
        // A new effect per case, so that the times are measured from a start and do not add up.
        ParticleEffect effect = load(EMISSIONS);
        effect.start();
        // The case at 0 s gets no steps from run(), so this is its one update, and the shot's
        // burst of 5 must show after it.
        effect.update(0.0f);
        run(effect, c.seconds);
        EXPECT_EQ(count(effect, 0), c.stream) << "stream at " << c.seconds << " s";
        EXPECT_EQ(count(effect, 1), c.shot) << "shot at " << c.seconds << " s";
        EXPECT_EQ(count(effect, 2), c.late) << "late at " << c.seconds << " s";
    }
}

TEST_F(ParticleEffectTest, ContinuousCyclesBurstAgain) {
    ParticleEffect effect = load(R"({ emitters: [ { images: [dot], maxParticles: 50, continuous: true,
        duration: 0.5, burst: 3, life: 10 } ] })");
    effect.start();
    // Four cycle starts with a burst of 3 make 12. Stopping 0.1 s after the fourth start and 0.4 s
    // before the fifth keeps rounding in the summed steps from changing the count.
    run(effect, 1.6f); // cycles begin at 0, 0.5, 1.0 and 1.5 s
    EXPECT_EQ(count(effect, 0), 12);
}

TEST_F(ParticleEffectTest, AFullEmitterDropsWhatItCannotHold) {
    ParticleEffect effect = load(R"({ emitters: [ { images: [dot], maxParticles: 4, continuous: true,
        duration: 1, burst: 3, emission: 100, life: 0.5 } ] })");
    effect.start();
    // The burst fills 3 of the 4 places and the stream, at 100 per second, fills the last within a
    // frame. Without the limit there would be about 3 + 20 = 23 particles by now.
    run(effect, 0.2f);
    EXPECT_EQ(count(effect, 0), 4);
    run(effect, 0.5f); // the first four die; the stream refills at once
    EXPECT_EQ(count(effect, 0), 4);
}

TEST_F(ParticleEffectTest, TheHighestRateAndBurstFillTheEmitterInOneUpdate) {
    // The largest values the reader takes; a rate due in one update far beyond what the emitter
    // holds costs no more than filling it.
    const std::string max = std::to_string(static_cast<long>(ParticleEffectData::MAX_EMISSION));
    // The third text is the hardest: a cycle of 0.001 s within an update of 1000 s makes a million
    // cycles due at once, each with its own burst.
    const std::string cases[] = {
        "{ emitters: [ { images: [dot], maxParticles: 3, emission: " + max + ", life: 100000 } ] }",
        "{ emitters: [ { images: [dot], maxParticles: 3, burst: 3, life: 100000 } ] }",
        "{ emitters: [ { images: [dot], maxParticles: 3, continuous: true, duration: 0.001, burst: 3, emission: " +
            max + ", life: 100000 } ] }",
    };
    for (const std::string& text : cases) {
        ParticleEffect effect = load(text.c_str());
        effect.start();
        effect.update(1000.0f);
        EXPECT_EQ(count(effect, 0), 3) << text;
        // The particles live 100000 s, far beyond the 2000 s simulated, so the emitter is still
        // full and this update must add nothing.
        effect.update(1000.0f);
        EXPECT_EQ(count(effect, 0), 3) << text;
    }
}

TEST_F(ParticleEffectTest, ALoadedEffectIsIdleUntilStarted) {
    ParticleEffect effect = load(EMISSIONS);
    // Idle counts as complete, so a caller that waits for isComplete() has to call start() first.
    EXPECT_TRUE(effect.isComplete());
    run(effect, 1.0f);
    EXPECT_EQ(count(effect, 0) + count(effect, 1) + count(effect, 2), 0);
    effect.start();
    EXPECT_FALSE(effect.isComplete());
}

TEST_F(ParticleEffectTest, OneShotCompletesWhenItsLastParticleDies) {
    ParticleEffect effect = load(R"({ emitters: [ { images: [dot], maxParticles: 10, duration: 0.2,
        burst: 3, life: 0.5 } ] })");
    effect.start();
    // Emission ends at 0.2 s, but the burst born at 0 lives until 0.5 s. The checks at 0.4 s and
    // 0.55 s lie on either side of that death, at least three frames away.
    run(effect, 0.4f);
    EXPECT_FALSE(effect.isComplete()) << "emission over, particles still alive";
    run(effect, 0.15f);
    EXPECT_TRUE(effect.isComplete());
}

TEST_F(ParticleEffectTest, ContinuousCompletesOnlyWhenAllowed) {
    ParticleEffect effect = load(R"({ emitters: [ { images: [dot], maxParticles: 100, continuous: true,
        duration: 1, emission: 10, life: 0.3 } ] })");
    effect.start();
    run(effect, 5.5f);
    EXPECT_FALSE(effect.isComplete());
    effect.allowCompletion(); // halfway through the sixth cycle: it ends at 6 s, its last particles at 6.3 s
    // Now at 5.9 s, still inside the sixth cycle: allowing completion lets the running cycle
    // finish and does not cut it short. The next run reaches 6.4 s, just past the last death.
    run(effect, 0.4f);
    EXPECT_FALSE(effect.isComplete());
    run(effect, 0.5f);
    EXPECT_TRUE(effect.isComplete());
    EXPECT_EQ(count(effect, 0), 0);
}

TEST_F(ParticleEffectTest, ResetEmptiesTheEffectAndKeepsTheScaleWhenAsked) {
    ParticleEffect effect = load(EMISSIONS);
    effect.scaleEffect(2.0f);
    // Relative factors multiply: 2 x 1.5 = 3. Given one argument, scaleEffect applies it to the
    // motion scale as well, as the checks after reset() show.
    effect.scaleEffect(1.5f);
    EXPECT_FLOAT_EQ(effect.getSizeScale(), 3.0f);
    effect.start();
    run(effect, 0.5f);
    ASSERT_GT(count(effect, 0), 0);

    effect.reset();
    EXPECT_EQ(count(effect, 0) + count(effect, 1) + count(effect, 2), 0);
    EXPECT_TRUE(effect.isComplete()) << "a reset effect is idle";
    EXPECT_FLOAT_EQ(effect.getSizeScale(), 3.0f);
    EXPECT_FLOAT_EQ(effect.getMotionScale(), 3.0f);

    // The argument decides whether the scale survives: without it the scale of 3 was kept, with
    // false both scales return to 1.
    effect.reset(false);
    EXPECT_FLOAT_EQ(effect.getSizeScale(), 1.0f);
    EXPECT_FLOAT_EQ(effect.getMotionScale(), 1.0f);

    effect.start(); // replays from its beginning
    effect.update(0.0f);
    EXPECT_EQ(count(effect, 1), 5);
}

TEST_F(ParticleEffectTest, RelativeScalingUndoesExactlyAndAbsoluteScalingReplaces) {
    ParticleEffect effect = load(EMISSIONS);
    effect.scaleEffect(0.1f);
    // The product of 0.1f and 10 may miss 1 by a rounding error, hence the tolerance.
    effect.scaleEffect(10.0f);
    EXPECT_NEAR(effect.getSizeScale(), 1.0f, 1e-6f);
    effect.setScale(2.0f);
    effect.setScale(2.0f);
    EXPECT_FLOAT_EQ(effect.getSizeScale(), 2.0f);
    // Two factors scale size and motion apart. Both stood at 2 after setScale, so the size becomes
    // 2 x 2 = 4 and the motion 2 x 0.5 = 1.
    effect.scaleEffect(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(effect.getSizeScale(), 4.0f);
    EXPECT_FLOAT_EQ(effect.getMotionScale(), 1.0f);
}

TEST_F(ParticleEffectTest, ACopySharesNothingButTheImages) {
    ParticleEffect original = load(EMISSIONS);
    original.start();
    run(original, 0.25f);
    // Copied in mid-run, so the live particles must come along: 20 per second for 0.25 s gives 5
    // in both.
    ParticleEffect copy = original.copy();
    ASSERT_EQ(count(copy, 0), count(original, 0));

    const float red[] = {1, 0, 0};
    copy.getEmitters()[0].getTint().setColors(red);
    copy.getEmitters()[0].getAngle().setHigh(10.0f);
    copy.setPosition(50, 60);
    copy.scaleEffect(3.0f);
    run(copy, 1.0f);
    copy.getEmitters()[1].setAdditive(true);

    // The text sets neither tint nor angle, so white and 90 are the defaults, and finding them
    // here shows that the changes stayed in the copy.
    EXPECT_EQ(original.getEmitters()[0].getTint().getColors(), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(original.getEmitters()[0].getAngle().high.max, 90.0f);
    EXPECT_EQ(original.getX(), 0.0f);
    EXPECT_EQ(original.getSizeScale(), 1.0f);
    // The copy ran on for 1 s, which adds about 20 particles to its stream, while the original
    // must keep its 5.
    EXPECT_EQ(count(original, 0), 5);
    EXPECT_FALSE(original.getEmitters()[1].isAdditive());
    EXPECT_GT(count(copy, 0), 5);
    EXPECT_EQ(copy.getEmitters()[1].getRegions(), original.getEmitters()[1].getRegions());
}

// ---- drawing ------------------------------------------------------------------------------------

class ParticleDrawTest : public ParticleEffectTest {
protected:
    // Clears the recording first, so the result holds the quads of this draw alone. The draw takes
    // no time step and leaves the effect's time where it was; batch.end() has to come before the
    // quads are read, as it sends out what is still batched.
    std::vector<platform::gfx::RecordingRenderBackend::Quad> drawn(const ParticleEffect& effect) {
        backend.reset();
        batch.begin();
        effect.draw(batch);
        batch.end();
        return backend.quads();
    }
    platform::gfx::RecordingRenderBackend backend;
    // Must stay below backend: members are built in the order they are declared, and the batch is
    // built on the backend.
    platform::gfx::SpriteBatch batch{backend, 256};
};

// One still particle, born at the effect's position, that moves right at 100 units per second.
constexpr const char* MOVER = R"({ emitters: [ { images: [spark], maxParticles: 1, duration: 0, burst: 1,
    life: 1, angle: 0, velocity: 100, scale: {from: 1, to: 3}, tint: [[0, ff0000], [1, "0000ff"]],
    transparency: [[0, 1], [1, 0]] } ] })";

TEST_F(ParticleDrawTest, AParticleIsDrawnCentredOnItsPlaceWithItsSizeColourAndOpacity) {
    ParticleEffect effect = load(MOVER);
    effect.setPosition(200, 100);
    effect.start();
    effect.update(0.0f);
    auto quads = drawn(effect);
    ASSERT_EQ(quads.size(), 1u);
    // The spark image is 8 x 8, so centring it on (200, 100) puts its corner at (196, 96).
    EXPECT_EQ(quads[0].bounds(), (platform::gfx::Rectangle{196, 96, 8, 8}));
    // The expected colour goes through the packed form and back, so that it carries the same
    // rounding as a colour stored in a vertex.
    EXPECT_EQ(quads[0].color(), Color::fromPacked(Color(1, 0, 0, 1).toPacked()));

    run(effect, 0.5f); // halfway: 50 units on, twice the size, purple, half transparent
    quads = drawn(effect);
    ASSERT_EQ(quads.size(), 1u);
    const auto b = quads[0].bounds();
    EXPECT_NEAR(b.x + b.width / 2, 250, 0.5f);
    EXPECT_NEAR(b.y + b.height / 2, 100, 1e-3f);
    // Scale runs from 1 to 3 over the life, so it is 2 at the half: 8 x 2 = 16. The vertical
    // tolerance above is much tighter because a particle at angle 0 does not move up or down.
    EXPECT_NEAR(b.width, 16, 0.1f);
    const Color c = quads[0].color();
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
}

TEST_F(ParticleDrawTest, FlipAndMotionScaleChangeTheCourse) {
    struct Case {
        bool flipX;
        float motion;
        float expectedX;
    };
    // After 0.5 s at 100 units per second the plain course is 200 + 50 = 250. The flip mirrors it
    // to 200 - 50 = 150, motion 2 doubles the way to 300, and a flip with motion 0.5 gives 200 -
    // 25 = 175.
    for (const Case c : {Case{false, 1, 250}, Case{true, 1, 150}, Case{false, 2, 300}, Case{true, 0.5f, 175}}) {
        ParticleEffect effect = load(MOVER);
        effect.setPosition(200, 100);
        effect.setFlip(c.flipX, false);
        effect.setFlip(c.flipX, false); // flags are absolute: twice is once
        effect.setScale(1.0f, c.motion);
        effect.start();
        effect.update(0.0f);
        run(effect, 0.5f);
        const auto quads = drawn(effect);
        ASSERT_EQ(quads.size(), 1u);
        const auto b = quads[0].bounds();
        EXPECT_NEAR(b.x + b.width / 2, c.expectedX, 0.5f) << "flip " << c.flipX << " motion " << c.motion;
    }
}

TEST_F(ParticleDrawTest, AttachedParticlesFollowTheEffectFreeOnesStay) {
    for (const bool attached : {true, false}) {
        std::string text = R"({ emitters: [ { images: [spark], maxParticles: 1, duration: 0, burst: 1, life: 1,
            attached: ATTACHED } ] })";
        // The search is case-sensitive, so it passes over the key and finds the capitals; 8 is
        // their length.
        text.replace(text.find("ATTACHED"), 8, attached ? "true" : "false");
        ParticleEffect effect = ParticleEffect::load(text, "attached.effect", images.lookup(), random);
        effect.setPosition(10, 10);
        effect.start();
        effect.update(0.0f);
        // Moved after the birth at x = 10, with no time passing in between, so a difference in the
        // drawn place comes from the attachment alone.
        effect.setPosition(110, 10);
        const auto quads = drawn(effect);
        ASSERT_EQ(quads.size(), 1u);
        // Adding 4, half the spark's width, turns the left edge into the centre.
        EXPECT_FLOAT_EQ(quads[0].bounds().x + 4, attached ? 110.0f : 10.0f) << "attached " << attached;
    }
}

TEST_F(ParticleDrawTest, AdditiveEmittersBlendAdditivelyAndTheBatchIsLeftAsItWas) {
    ParticleEffect effect = load(R"({ emitters: [
        { name: light, images: [spark], maxParticles: 4, duration: 0, burst: 2, life: 1, blend: additive },
        { name: smoke, images: [dot], maxParticles: 4, duration: 0, burst: 3, life: 1 } ] })");
    effect.start();
    effect.update(0.0f);

    // A blending of the caller's own, different from additive, so that a batch left in the
    // emitter's state would show.
    const BlendState own{true, platform::gfx::BlendFactor::One, platform::gfx::BlendFactor::OneMinusSrcAlpha,
                         platform::gfx::BlendFactor::One, platform::gfx::BlendFactor::OneMinusSrcAlpha};
    batch.setBlendState(own);
    batch.setColor(0.2f, 0.3f, 0.4f, 0.5f);
    backend.reset();
    batch.begin();
    effect.draw(batch);
    // Checked before batch.end(), so it is draw() itself that must put the blending and colour
    // back.
    EXPECT_EQ(batch.getBlendState(), own);
    EXPECT_EQ(batch.getColor(), Color(0.2f, 0.3f, 0.4f, 0.5f));
    batch.end();

    const auto& draws = backend.draws();
    // A change of blending cannot share a draw call, so the two emitters arrive as two draws in
    // file order: 2 light quads, then 3 smoke quads.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].blend, BlendState::additive());
    EXPECT_EQ(draws[0].quadCount(), 2);
    EXPECT_EQ(draws[1].blend, own) << "alpha emitters draw with the caller's blending";
    EXPECT_EQ(draws[1].quadCount(), 3);
}

TEST_F(ParticleDrawTest, DrawWithATimeStepAdvancesTheEffect) {
    ParticleEffect effect = load(MOVER);
    effect.start();
    effect.update(0.0f);
    backend.reset();
    batch.begin();
    // Stands in for an update followed by a draw: from the default x of 0 the particle moves 100 x
    // 0.5 = 50 before it is drawn.
    effect.draw(batch, 0.5f);
    batch.end();
    ASSERT_EQ(backend.quads().size(), 1u);
    EXPECT_NEAR(backend.quads()[0].bounds().x + backend.quads()[0].bounds().width / 2, 50, 0.5f);
}

TEST_F(ParticleDrawTest, AnEmptyEffectDrawsNothingAndIsComplete) {
    // Built without loading, so it has no emitters; start, update and draw must all cope with
    // that, and nothing is left to wait for.
    ParticleEffect empty;
    empty.start();
    empty.update(1.0f);
    EXPECT_TRUE(empty.isComplete());
    EXPECT_TRUE(drawn(empty).empty());
}

// ---- the file -------------------------------------------------------------------------------------

TEST_F(ParticleEffectTest, AFileWrittenBackReadsTheSame) {
    const ParticleEffectData data = ParticleEffectData::parse(R"({ atlas: "fx.atlas", emitters: [ {
        name: embers, images: [spark, dot], animateImages: true, maxParticles: 30, continuous: true,
        attached: true, blend: additive, delay: 0.25, duration: 2, burst: [2, 4],
        emission: {from: 10, to: 0, curve: [[0, 0], [0.5, 1], [1, 0.25]]}, life: [0.5, 1],
        offset: {x: 3, y: -4}, spawn: {shape: ellipse, width: 20, height: 10}, angle: [60, 120],
        velocity: {from: [40, 80], to: 0}, rotation: {from: [0, 360], to: 90, relative: true},
        scale: {from: 1, to: 0.25}, gravity: -50, wind: [-5, 5],
        tint: [[0, ffe9a0], [0.6, ff7a00], [1, "7a1000"]], transparency: [[0, 0], [0.1, 1], [1, 0]] } ] })",
                                                              "embers.effect");
    const std::string text = data.write();
    // Compares the parsed data and not the text, so the writer is free to choose its layout and
    // number format. The text is printed on failure because it is what has to be read.
    EXPECT_EQ(ParticleEffectData::parse(text, "written.effect"), data) << text;
}

TEST_F(ParticleEffectTest, TheLargestNumbersTheReaderTakesAreWrittenSoThatTheyReadAgain) {
    // The float nearest to 1e30 lies slightly above it, at about 1.000000015e30, so writing more
    // digits can give a larger number than the one read. 1.00000001e30 rounds to that same float.
    for (const char* value : {"1e30", "-1e30", "1.00000001e30"}) {
        const std::string text =
            std::string("{ emitters: [ { images: [spark], maxParticles: 1, gravity: ") + value + ", wind: " + value + " } ] }";
        const ParticleEffectData data = ParticleEffectData::parse(text, "large.effect");
        const std::string written = data.write();
        EXPECT_EQ(ParticleEffectData::parse(written, "written.effect"), data) << written;
    }
}

TEST_F(ParticleEffectTest, ABadFileNamesItselfAndTheCause) {
    struct Case {
        const char* text;
        const char* cause;
    };
    // Each text is paired with a fragment of the message it must cause. For a range the upper end
    // counts: burst [1, 5] fails against 4 particles although 1 would fit. A curve counts too:
    // emission from 0 to 1 is small, but the curve value 2e6 lifts the rate over the limit.
    const Case cases[] = {
        {"{ emitters: [ { images: [spark], maxParticles: 4 } ", "line 1"},
        {"{ emitters: [] }", "at least one emitter"},
        {"{ emiters: [] }", "unknown key 'emiters'"},
        {"{ emitters: [ { maxParticles: 4 } ] }", "at least one image"},
        {"{ emitters: [ { images: [spark] } ] }", "maxParticles"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, colour: red } ] }", "unknown key 'colour'"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, continuous: true, duration: 0 } ] }", "duration above 0"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, life: [-1, 2] } ] }", "life"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, life: [2, 1] } ] }", "max is below its min"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, emission: {from: 5} } ] }", "both 'from' and 'to'"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, blend: glow } ] }", "'glow'"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, tint: [[0, fff0zz]] } ] }", "not a colour"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, transparency: [[0.5, 1], [0.2, 0]] } ] }", "must rise"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, scale: {from: 1, to: 2, curve: [[2, 1]]} } ] }",
         "outside 0 to 1"},
        {"{ emitters: [ { name: glitter, images: [spark, glint], maxParticles: 4 } ] }",
         "emitter 'glitter': image 'glint' is not in the atlas"},
        // More than an emitter can spawn: such files would stall the first update.
        {"{ emitters: [ { images: [spark], maxParticles: 1, emission: 1e30 } ] }", "emission rate must not exceed"},
        {"{ emitters: [ { images: [spark], maxParticles: 1, emission: 1000001 } ] }", "emission rate must not exceed"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, emission: {from: 0, to: 1, curve: [[0, 0], [1, 2e6]]} } ] }",
         "emission rate must not exceed"},
        {"{ emitters: [ { images: [spark], maxParticles: 1, burst: 1e15 } ] }", "burst must not exceed maxParticles"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, burst: [1, 5] } ] }", "burst must not exceed maxParticles"},
        {"{ emitters: [ { images: [spark], maxParticles: 4, gravity: 3e30 } ] }", "number out of range"},
    };
    for (const Case& c : cases) {
        try {
            load(c.text, "broken.effect");
            // Reached when load() returns without throwing. It records a failure and lets the loop
            // go on, so one run reports every text that was wrongly accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const platform::Error& e) {
            // The name given to load() must come back in the error, though no file of that name
            // was opened.
            EXPECT_EQ(e.file(), "broken.effect");
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.cause)) << c.text;
        }
    }
}

TEST_F(ParticleEffectTest, AMissingFileIsAnErrorNamingIt) {
    // The folder is missing as well as the file, so opening it cannot succeed.
    const platform::FileHandle missing(std::string(testpaths::buildDir()) + "/no-such-dir/missing.effect");
    EXPECT_THROW(ParticleEffect::load(missing, images.lookup(), random), platform::Error);
}

// ---- the pool ---------------------------------------------------------------------------------

TEST_F(ParticleEffectTest, PooledInstancesAreFreshCopiesOfThePrototypeAndAreReused) {
    // Starts with one instance, so the second obtain() below, while the first is still out, has to
    // make another.
    platform::fx::ParticleEffectPool pool(load(EMISSIONS), 1);
    ParticleEffect* a = pool.obtain();
    EXPECT_TRUE(a->isComplete()) << "handed out idle";
    a->setPosition(30, 40);
    a->scaleEffect(2);
    a->setFlip(true, false);
    a->getEmitters()[0].getTint().setColor(Color::RED);
    a->start();
    run(*a, 0.5f);
    ParticleEffect* b = pool.obtain();
    EXPECT_NE(a, b);
    EXPECT_EQ(count(*b, 0), 0);

    pool.free(a);
    // b is still out, so the instance just freed is the idle one and comes back at the same
    // address; created() stays at 2. From here a and again are the same object.
    ParticleEffect* again = pool.obtain();
    EXPECT_EQ(again, a);
    EXPECT_EQ(pool.created(), 2u);
    // Undoes what was done to a above: x from 30 to 0, scale from 2 to 1, the flip, the red tint
    // and the live particles. A leftover would leak from one user of the pool to the next.
    EXPECT_EQ(again->getX(), 0.0f);
    EXPECT_EQ(again->getSizeScale(), 1.0f);
    EXPECT_FALSE(again->isFlipX());
    EXPECT_EQ(again->getEmitters()[0].getTint().getColors(), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(count(*again, 0), 0);
    EXPECT_TRUE(again->isComplete());
}

} // namespace
