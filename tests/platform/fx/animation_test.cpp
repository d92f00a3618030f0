/*
 * Checks which frame an animation shows at a given time, for each play mode. Most tests share one
 * animation of four frames lasting 0.1 s each and set its mode before asking. The time divided by
 * the frame duration gives a frame number, which the mode turns into an index. Asking with a
 * looping flag can change the stored mode, so the order of calls matters in those tests.
 */
#include "FxFixture.h"

#include "platform/core/Random.h"
#include "platform/fx/Animation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::fx::Animation;
using platform::fx::PlayMode;

constexpr PlayMode ALL_MODES[] = {PlayMode::NORMAL,        PlayMode::REVERSED,      PlayMode::LOOP,
                                  PlayMode::LOOP_REVERSED, PlayMode::LOOP_PINGPONG, PlayMode::LOOP_RANDOM};

class AnimationTest : public ::testing::Test {
protected:
    // The members are initialized in this order: frames points into the regions held by images,
    // and four is built from frames and the random source, so both must come first.
    fxtest::Images images;
    platform::Random random{11};
    std::vector<platform::gfx::TextureRegion*> frames{images.region("frame0"), images.region("frame1"),
                                                      images.region("frame2"), images.region("frame3")};
    Animation four{0.1f, frames, PlayMode::NORMAL, &random};
};

TEST_F(AnimationTest, IndexAfterFourAndAHalfFramesFollowsThePlayMode) {
    struct Case {
        PlayMode mode;
        int index;
    };
    // 0.45 s is frame number 4. NORMAL stops at the last index 3 and REVERSED at 0; LOOP takes 4 %
    // 4 = 0 and LOOP_REVERSED counts that from the end, 3. Ping-pong repeats every 2 * 4 - 2 = 6
    // frame numbers, so 4 is on the way back at 6 - 4 = 2.
    for (const Case c : {Case{PlayMode::NORMAL, 3}, Case{PlayMode::REVERSED, 0}, Case{PlayMode::LOOP, 0},
                         Case{PlayMode::LOOP_REVERSED, 3}, Case{PlayMode::LOOP_PINGPONG, 2}}) {
        four.setPlayMode(c.mode);
        EXPECT_EQ(four.getKeyFrameIndex(0.45f), c.index) << "mode " << static_cast<int>(c.mode);
        EXPECT_EQ(four.getKeyFrame(0.45f), frames[static_cast<std::size_t>(c.index)]);
    }
}

TEST_F(AnimationTest, IndexSequencesOverTwoPasses) {
    struct Case {
        PlayMode mode;
        std::vector<int> indices; // at 0.05, 0.15, 0.25, ... seconds
    };
    const Case cases[] = {
        {PlayMode::NORMAL, {0, 1, 2, 3, 3, 3, 3, 3, 3}},
        {PlayMode::REVERSED, {3, 2, 1, 0, 0, 0, 0, 0, 0}},
        {PlayMode::LOOP, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
        {PlayMode::LOOP_REVERSED, {3, 2, 1, 0, 3, 2, 1, 0, 3}},
        {PlayMode::LOOP_PINGPONG, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        four.setPlayMode(c.mode);
        std::vector<int> got;
        // Each time lies in the middle of a frame, so float rounding cannot tip it into a
        // neighbour.
        for (int k = 0; k < 9; ++k) got.push_back(four.getKeyFrameIndex(0.05f + 0.1f * static_cast<float>(k)));
        EXPECT_EQ(got, c.indices) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(AnimationTest, PingPongOfTwoFramesAlternates) {
    // The repeat length is 2 * 2 - 2 = 2 here, so neither end frame is shown twice in a row.
    Animation two(0.1f, {frames[0], frames[1]}, PlayMode::LOOP_PINGPONG);
    std::vector<int> got;
    for (int k = 0; k < 5; ++k) got.push_back(two.getKeyFrameIndex(0.05f + 0.1f * static_cast<float>(k)));
    EXPECT_EQ(got, (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST_F(AnimationTest, OneFrameShowsFrameZeroInEveryMode) {
    // The random source is passed because the modes tried below include LOOP_RANDOM.
    Animation one(0.1f, {frames[2]}, PlayMode::NORMAL, &random);
    for (PlayMode mode : ALL_MODES) {
        one.setPlayMode(mode);
        for (float t : {0.0f, 0.05f, 0.45f, 7.3f}) {
            EXPECT_EQ(one.getKeyFrameIndex(t), 0) << "mode " << static_cast<int>(mode) << " at " << t;
            EXPECT_EQ(one.getKeyFrame(t), frames[2]);
        }
    }
}

TEST_F(AnimationTest, FinishedAfterTheLastFrameWhateverTheMode) {
    for (PlayMode mode : ALL_MODES) {
        four.setPlayMode(mode);
        EXPECT_FALSE(four.isAnimationFinished(0.0f));
        // 0.39 and 0.41 lie on either side of 4 * 0.1 = 0.4 s, away from the inexact boundary.
        // Looping modes too count as finished after one pass.
        EXPECT_FALSE(four.isAnimationFinished(0.39f)) << "mode " << static_cast<int>(mode);
        EXPECT_TRUE(four.isAnimationFinished(0.41f)) << "mode " << static_cast<int>(mode);
    }
    EXPECT_FLOAT_EQ(four.getAnimationDuration(), 0.4f);
}

TEST_F(AnimationTest, NegativeTimeShowsTheStartingFrame) {
    four.setPlayMode(PlayMode::LOOP);
    // A plain remainder of a negative frame number could give a negative index; the result must be
    // the frame shown at time zero.
    EXPECT_EQ(four.getKeyFrameIndex(-0.35f), 0);
    four.setPlayMode(PlayMode::REVERSED);
    EXPECT_EQ(four.getKeyFrameIndex(-0.35f), 3);
}

TEST_F(AnimationTest, RandomModeDrawsFromTheGivenSourceOncePerFrameNumber) {
    // With the same seed as the fixture's source, the twin foretells each draw.
    platform::Random twin{11};
    four.setPlayMode(PlayMode::LOOP_RANDOM);
    for (int k = 0; k < 50; ++k) {
        const int expected = twin.nextInt(4);
        // Several looks within one frame time give the same frame and draw nothing more.
        for (float within : {0.01f, 0.05f, 0.09f})
            ASSERT_EQ(four.getKeyFrameIndex(0.1f * static_cast<float>(k) + within), expected) << "frame number " << k;
    }
    // The next draws agree only if both sources have drawn equally often, so an extra draw on a
    // repeated look would show up here.
    EXPECT_EQ(random.nextLong(), twin.nextLong());
}

TEST_F(AnimationTest, LoopingFlagSwitchesThePlayModeForGood) {
    struct Case {
        PlayMode from;
        bool looping;
        PlayMode to;
    };
    const Case cases[] = {
        {PlayMode::NORMAL, true, PlayMode::LOOP},
        {PlayMode::REVERSED, true, PlayMode::LOOP_REVERSED},
        {PlayMode::LOOP_PINGPONG, true, PlayMode::LOOP_PINGPONG},
        {PlayMode::LOOP_RANDOM, true, PlayMode::LOOP_RANDOM},
        {PlayMode::LOOP, false, PlayMode::NORMAL},
        {PlayMode::LOOP_REVERSED, false, PlayMode::REVERSED},
        {PlayMode::LOOP_PINGPONG, false, PlayMode::NORMAL},
        {PlayMode::LOOP_RANDOM, false, PlayMode::NORMAL},
        {PlayMode::REVERSED, false, PlayMode::REVERSED},
    };
    for (const Case& c : cases) {
        four.setPlayMode(c.from);
        // Called for its effect on the mode; the frame it returns is not needed.
        four.getKeyFrame(0.45f, c.looping);
        EXPECT_EQ(four.getPlayMode(), c.to) << "from " << static_cast<int>(c.from) << " looping " << c.looping;
    }
    four.setPlayMode(PlayMode::NORMAL);
    // NORMAL would show frame 3 at 0.45 s; frame 0 shows that the flag took effect before the
    // frame was picked.
    EXPECT_EQ(four.getKeyFrame(0.45f, true), frames[0]);
    EXPECT_EQ(four.getKeyFrame(0.45f), frames[0]); // still looping
}

} // namespace
