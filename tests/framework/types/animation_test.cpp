/*
 * Treats an Animation as a list of borrowed region pointers with a clock: the tests add frames,
 * ask which frame a given time selects, and move the clock by drawing. Frames are compared by
 * address, so each test declares its regions before the animation that points at them. The tests
 * outside the TESSARIA_TEST_SPRITE_BATCH block need no textures, while the one inside it draws
 * through a real batch into a recording backend.
 */
#include "framework/types/Animation.h"

#include "platform/gfx/TextureRegion.h"

#ifdef TESSARIA_TEST_SPRITE_BATCH
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#endif

#include <gtest/gtest.h>

namespace {

using zoltra::types::Animation;

// Four frames; the frame rule only hands them back, so they need no texture.
struct KeyFrames {
    platform::gfx::TextureRegion regions[4];
    void into(Animation& animation) {
        for (auto& r : regions) animation.addKeyFrame(&r);
    }
};

TEST(Animation, EachFrameAddedLengthensIt) {
    KeyFrames f;
    Animation a("spark", 0.1f);
    EXPECT_FALSE(a.isDrawable());
    EXPECT_EQ(a.getKeyFrame(0), nullptr);
    a.addKeyFrame(&f.regions[0]);
    EXPECT_TRUE(a.isDrawable());
    a.addKeyFrame(&f.regions[1]);
    EXPECT_EQ(a.getFrameCount(), 2);
    EXPECT_FLOAT_EQ(a.getAnimationDuration(), 0.2f);
    EXPECT_EQ(a.getKeyFrame(1), &f.regions[1]);
    EXPECT_EQ(a.getKeyFrame(2), nullptr);
    EXPECT_EQ(a.getKeyFrame(-1), nullptr);
    EXPECT_EQ(a.getID(), "spark");
    a.setID("glow");
    EXPECT_EQ(a.getID(), "glow");
}

TEST(Animation, TheFrameRuleHoldsTheLastFrameOrLoops) {
    KeyFrames f;
    Animation a("spark", 0.1f);
    f.into(a);
    const struct {
        float time;
        bool looping;
        int frame;
    } cases[] = {{0.0f, false, 0}, {0.15f, false, 1}, {0.45f, false, 3}, {9.0f, false, 3},
                 {0.45f, true, 0}, {0.55f, true, 1}, {-1.0f, false, 0}};
    // Dividing by 0.1 gives the raw index. 0.45 gives 4, which is held at 3 without looping and
    // wraps to 4 mod 4 = 0 with it; 0.55 gives 5 and wraps to 1. A negative time falls back to
    // frame 0.
    for (const auto& c : cases)
        EXPECT_EQ(a.getKeyFrame(c.time, c.looping), &f.regions[c.frame]) << c.time << (c.looping ? " looping" : "");
    // Lookups with an explicit time leave the animation's own clock at 0.
    EXPECT_EQ(a.getCurrentFrame(), &f.regions[0]);
}

TEST(Animation, ItIsDoneJustAfterItsDurationUnlessItLoops) {
    KeyFrames f;
    Animation a("spark", 0.25f);
    f.into(a); // one second
    // Animation draws into any type with these four members, so a counter can replace the sprite
    // batch.
    struct Batch {
        int drawn = 0;
        void enableBlending() {}
        void begin() {}
        void draw(const platform::gfx::TextureRegion&, float, float) { ++drawn; }
        void end() {}
    } batch;
    // 0.25 is exact in binary, so four frames last exactly 1.0 and this step lands on the boundary
    // itself.
    a.draw(batch, 0, 0, 1.0f);
    EXPECT_FLOAT_EQ(a.getStateTime(), 1.0f);
    EXPECT_FALSE(a.isDone()) << "at its duration exactly it is still playing";
    a.draw(batch, 0, 0, 0.01f);
    EXPECT_TRUE(a.isDone());
    // Being done is worked out from the loop flag on each call, not remembered: the clock still
    // stands past the end here.
    a.setLoop(true);
    EXPECT_FALSE(a.isDone());
    a.reset();
    EXPECT_EQ(a.getStateTime(), 0);
    EXPECT_EQ(batch.drawn, 2);
}

TEST(Animation, CopyingTakesTheFramesAndTheLoopAndRestartsTheClock) {
    KeyFrames f;
    Animation source("spark", 0.1f);
    f.into(source);
    source.setLoop(true);
    Animation fresh("fresh", 0.2f);
    fresh.copyValues(source);
    EXPECT_EQ(fresh.getFrameCount(), 4);
    EXPECT_EQ(fresh.getKeyFrame(3), &f.regions[3]);
    EXPECT_TRUE(fresh.getLoop());
    EXPECT_EQ(fresh.getStateTime(), 0);
    // Each copied frame lasts this animation's own frame duration.
    EXPECT_FLOAT_EQ(fresh.getAnimationDuration(), 0.8f);
}

#ifdef TESSARIA_TEST_SPRITE_BATCH
TEST(Animation, DrawingShowsTheCurrentFrameBlendedThenMovesTheClock) {
    const platform::gfx::Texture sheet = platform::gfx::Texture::detached(64, 32);
    platform::gfx::TextureRegion first(sheet, 0, 0, 16, 32);
    platform::gfx::TextureRegion second(sheet, 16, 0, 16, 32);
    Animation a("walk", 0.1f);
    a.addKeyFrame(&first);
    a.addKeyFrame(&second);
    EXPECT_EQ(a.getWidth(), 16);
    EXPECT_EQ(a.getHeight(), 32);

    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch(backend);
    // Blending starts off, so finding it on afterwards shows that the draw enabled it.
    batch.disableBlending();
    // The batch has not been begun, because the animation begins and ends it itself.
    a.draw(batch, 10, 20, 0.15f);
    EXPECT_FALSE(batch.isDrawing());
    EXPECT_TRUE(batch.isBlendingEnabled());
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_TRUE(backend.draws()[0].blend.enabled);
    EXPECT_EQ(backend.draws()[0].quadCount(), 1);
    EXPECT_FLOAT_EQ(backend.spriteVertices()[backend.draws()[0].firstVertex].x, 10.0f);
    EXPECT_FLOAT_EQ(a.getStateTime(), 0.15f);
    // 0.15 / 0.1 lies in the second frame, so the moved clock now selects it.
    EXPECT_EQ(a.getCurrentFrame(), &second);
}
#endif

} // namespace
