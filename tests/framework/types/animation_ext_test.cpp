/*
 * Checks how AnimationExt turns an elapsed time into a frame index, and how durations, the looping
 * switch and extreme times behave. Each test owns an ExtFrames whose regions supply the frame
 * pointers, so it has to outlive the animations built from it. With 0.1 a frame, the times for the
 * index cases sit mid-frame, where float rounding cannot tip them into a neighbour.
 */
#include "framework/types/AnimationExt.h"

#include "platform/core/Random.h"
#include "platform/gfx/TextureRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using zoltra::types::AnimationExt;

// Four distinct frames; the animation only hands them back, so they need no texture.
struct ExtFrames {
    platform::gfx::TextureRegion regions[4];
    // Every call points at the same regions, so pointers from separate calls compare equal.
    AnimationExt::Frames list() {
        AnimationExt::Frames frames;
        for (auto& r : regions) frames.push_back(&r);
        return frames;
    }
};

TEST(AnimationExt, KeyFrameIndexPerPlayMode) {
    ExtFrames f;
    // With four frames, 0.45 is step 4: NORMAL clamps it to 3, LOOP wraps it to 0, and
    // LOOP_PINGPONG, running 0 1 2 3 2 1, gives 2. Its period is 6 steps, so 0.65 is back at 0.
    const struct {
        int mode;
        float time;
        int index;
    } cases[] = {
        {AnimationExt::NORMAL, 0.45f, 3},        {AnimationExt::REVERSED, 0.45f, 0},
        {AnimationExt::LOOP, 0.45f, 0},          {AnimationExt::LOOP_REVERSED, 0.45f, 3},
        {AnimationExt::LOOP_PINGPONG, 0.45f, 2}, {AnimationExt::LOOP_PINGPONG, 0.25f, 2},
        {AnimationExt::LOOP_PINGPONG, 0.35f, 3}, {AnimationExt::LOOP_PINGPONG, 0.65f, 0},
        {AnimationExt::NORMAL, 0.15f, 1},        {42, 0.25f, 2}, // an unknown mode plays as NORMAL
    };
    for (const auto& c : cases) {
        AnimationExt a(0.1f, f.list(), c.mode);
        EXPECT_EQ(a.getKeyFrameIndex(c.time), c.index) << "mode " << c.mode << " at " << c.time;
    }
    // For a single frame the ping-pong period 2 * n - 2 is zero, which must not end up as a
    // divisor.
    AnimationExt one(0.1f, {f.list()[0]}, AnimationExt::LOOP_PINGPONG);
    EXPECT_EQ(one.getKeyFrameIndex(5), 0);
    platform::Random random(1);
    AnimationExt shuffled(0.1f, f.list(), AnimationExt::LOOP_RANDOM, &random);
    for (int i = 0; i < 20; ++i) {
        const int index = shuffled.getKeyFrameIndex(static_cast<float>(i));
        // The picks depend on the generator, so only their range is checked.
        EXPECT_TRUE(index >= 0 && index < 4);
    }
}

TEST(AnimationExt, DurationsFramesAndFinishing) {
    ExtFrames f;
    AnimationExt a(0.1f, f.list(), AnimationExt::LOOP);
    EXPECT_FLOAT_EQ(a.getAnimationDuration(), 0.4f);
    EXPECT_FALSE(a.isAnimationFinished(0.39f));
    EXPECT_TRUE(a.isAnimationFinished(0.41f)) << "a loop is finished after its first pass";
    a.setFrameDuration(0.2f);
    EXPECT_FLOAT_EQ(a.getAnimationDuration(), 0.8f);
    a.setFrames({});
    EXPECT_EQ(a.getAnimationDuration(), 0);
    // The copy takes over the mode but no frames; its duration becomes 4 * 0.05 only after
    // setFrames.
    AnimationExt copy = AnimationExt(0.1f, f.list(), AnimationExt::REVERSED).createCopy(0.05f);
    EXPECT_EQ(copy.getFrameCount(), 0);
    EXPECT_EQ(copy.getPlayMode(), AnimationExt::REVERSED);
    EXPECT_FLOAT_EQ(copy.getFrameDuration(), 0.05f);
    copy.setFrames(f.list());
    EXPECT_FLOAT_EQ(copy.getAnimationDuration(), 0.2f);
}

TEST(AnimationExt, TheLoopingSwitchKeepsItsMode) {
    ExtFrames f;
    const struct {
        int mode;
        bool looping;
        int after;
    } cases[] = {
        {AnimationExt::NORMAL, true, AnimationExt::LOOP},
        {AnimationExt::REVERSED, true, AnimationExt::LOOP_REVERSED},
        {AnimationExt::LOOP_PINGPONG, true, AnimationExt::LOOP_PINGPONG},
        {AnimationExt::LOOP_REVERSED, false, AnimationExt::REVERSED},
        {AnimationExt::LOOP_RANDOM, false, AnimationExt::NORMAL},
        {AnimationExt::LOOP, false, AnimationExt::NORMAL},
        {AnimationExt::REVERSED, false, AnimationExt::REVERSED},
    };
    for (const auto& c : cases) {
        AnimationExt a(0.1f, f.list(), c.mode);
        // Called for its side effect: the looping flag rewrites the stored play mode, hence a new
        // animation for each case.
        a.getKeyFrame(0.05f, c.looping);
        EXPECT_EQ(a.getPlayMode(), c.after) << c.mode << (c.looping ? " looping" : "");
    }
    AnimationExt a(0.1f, f.list());
    // The 2 is a frame number; as a time it would be step 20, which loops to frame 0.
    EXPECT_EQ(a.getKeyFrameNoRounding(2, true), f.list()[2]);
    EXPECT_EQ(a.getPlayMode(), AnimationExt::LOOP);
}

TEST(AnimationExt, FramesOfNoDurationOrAnEndlessTimeStillCount) {
    ExtFrames f;
    // Dividing by this duration gives infinity for 0.5 and NaN for 0.
    AnimationExt instant(0.0f, f.list());
    EXPECT_TRUE(instant.isAnimationFinished(0.5f)) << "frames that last no time are all behind it";
    EXPECT_FALSE(instant.isAnimationFinished(0.0f)) << "no time has passed";
    const float endless = std::numeric_limits<float>::infinity();
    AnimationExt normal(0.1f, f.list());
    EXPECT_TRUE(normal.isAnimationFinished(endless));
    EXPECT_FALSE(normal.isAnimationFinished(std::nanf("")));
    // Converting an infinite step to int is undefined in C++, so the end frame has to be settled
    // before any cast.
    EXPECT_EQ(normal.getKeyFrameIndex(endless), 3);
    AnimationExt reversed(0.1f, f.list(), AnimationExt::REVERSED);
    EXPECT_EQ(reversed.getKeyFrameIndex(endless), 0);
}

} // namespace
