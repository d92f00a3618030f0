// The code-made actors of the toolkit: state animations, the modal group, the hover buttons.

#include "framework/widgets/WidgetFixture.h"

#include "framework/widgets/actors/HoverImage.h"
#include "framework/widgets/actors/JynSpecialGroup.h"
#include "framework/widgets/actors/RainbowAnimation.h"
#include "framework/widgets/actors/WidgetAnimation.h"

#include <gtest/gtest.h>

namespace {

using namespace widgettest;
using namespace zoltra::actors;
using zoltra::types::AnimationExt;

// World is a base class, so its registry already exists when the atlas below is put into it. The
// numbered frames are all 8 x 8, while the two button pictures differ in size and can be told
// apart by it.
struct Strip : World {
    platform::gfx::TextureAtlas& fx = atlas("fx", {{"f", 0, 0, 0, 8, 8},
                                                   {"f", 1, 8, 0, 8, 8},
                                                   {"f", 2, 16, 0, 8, 8},
                                                   {"f", 3, 24, 0, 8, 8},
                                                   {"up", -1, 0, 16, 20, 10},
                                                   {"hover", -1, 0, 32, 22, 12}});
    AnimationExt::Frames frames() {
        AnimationExt::Frames all;
        for (auto* r : fx.findRegions("f")) all.push_back(r);
        return all;
    }
};

TEST(RainbowAnimation, PlaysTheFramesOfItsCurrentState) {
    Strip world;
    RainbowAnimation anim(AnimationExt(0.1f, world.frames()), world.clock);
    EXPECT_EQ(anim.getStateFrames(RainbowAnimation::DEFAULT_STATE), (std::vector<int>{0, 1, 2, 3}));
    anim.addState(1);
    // A range may run backwards: from 3 to 1 gives 3, 2, 1.
    anim.addStateFrames(1, 3, 1);
    anim.addStateFrames(9, 0, 1); // never added: ignored
    EXPECT_FALSE(anim.hasState(9));
    anim.addState(2);
    // Three passes over 0 to 1, each turning round: 0 1, then 1 0, then 0 1. The end frames are
    // repeated at the turns.
    anim.addStateFrames(2, 0, 1, RainbowAnimation::Action::REPEATYOYO, 3);
    EXPECT_EQ(anim.getStateFrames(1), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(anim.getStateFrames(2), (std::vector<int>{0, 1, 1, 0, 0, 1}));

    anim.setState(1);
    anim.update(0.15f);
    // Two indices are in play: the position within the state's list and the key frame found there.
    // 0.15 seconds is position 1, and the list 3, 2, 1 holds key frame 2 there.
    EXPECT_EQ(anim.getCurrentFrameIndex(), 1);
    EXPECT_EQ(anim.getCurrentKeyFrameIndex(), 2);
    // The clock is at 0.35, which gives position 3 in a list of three.
    anim.update(0.2f); // looping: position 3 wraps to 0
    EXPECT_EQ(anim.getCurrentKeyFrameIndex(), 3);
    anim.setLoop(false);
    // At 1.35 seconds without looping, the position stays at 2, the last, which holds key frame 1.
    anim.update(1);
    EXPECT_EQ(anim.getCurrentKeyFrameIndex(), 1) << "held at the state's end";
    EXPECT_TRUE(anim.isDone());
    EXPECT_FLOAT_EQ(anim.getProgress(), 1);
    anim.reset();
    anim.nextFrame();
    anim.nextFrame();
    EXPECT_EQ(anim.getCurrentFrameIndex(), 2);
    anim.previousFrame();
    EXPECT_EQ(anim.getCurrentFrameIndex(), 1);

    // Drawn while visible; once done, not looping and not staying, it hides.
    anim.setOffsetX({0, 0, 5, 0});
    anim.setPosition(10, 10);
    world.clock.tick(0.05f);
    world.batch.begin();
    anim.draw(world.batch, 1);
    world.batch.end();
    ASSERT_EQ(world.backend.quads().size(), 1u);
    // Offsets are listed by key frame, not by position: position 1 shows key frame 2, whose offset
    // is 5, so x is 10 + 5.
    EXPECT_FLOAT_EQ(world.backend.quads()[0].bounds().x, 15);
    anim.update(5);
    world.batch.begin();
    anim.draw(world.batch, 1);
    world.batch.end();
    EXPECT_FALSE(anim.isVisible());

    auto copy = RainbowAnimation::createCopy(anim, "copy", 0.2f);
    EXPECT_EQ(copy->getName(), "copy");
    // The copy arrives without frames, so they have to be set on it before it can play.
    EXPECT_EQ(copy->getAnimation().getFrameCount(), 0);
    anim.addGlobalOffsetX(1);
    copy->getAnimation().setFrames(world.frames());
    // The loop flag is copied, and it was turned off on the original above.
    EXPECT_FALSE(copy->getLoop());
}

TEST(RainbowAnimationVariableFrame, AListedFrameLastsItsOwnTime) {
    Strip world;
    RainbowAnimationVariableFrame anim(AnimationExt(0.1f, world.frames()), world.clock);
    anim.setFrameDuration(1, 0.5f);
    anim.update(0.1f);
    EXPECT_EQ(anim.getCurrentFrameIndex(), 1);
    // Four steps add up to 0.4 seconds on this frame, still short of its own 0.5.
    for (int i = 0; i < 4; ++i) anim.update(0.1f);
    EXPECT_EQ(anim.getCurrentFrameIndex(), 1) << "the clock stands still on frame 1";
    // This makes 0.51, clear of any rounding in the summed steps.
    anim.update(0.11f);
    EXPECT_EQ(anim.getCurrentFrameIndex(), 2);
}

TEST(JynSpecialGroup, AModalGroupCatchesEveryTouch) {
    World world;
    JynSpecialGroup group;
    group.setBounds(100, 100, 50, 50);
    auto& inside = group.addActor(std::make_unique<platform::scene::Actor>());
    inside.setBounds(10, 10, 20, 20);
    // Points are in the group's own coordinates, so its position of 100, 100 does not matter: 15,
    // 15 lies in the child's 10 to 30.
    EXPECT_EQ(group.hit(15, 15, true), &inside);
    EXPECT_EQ(group.hit(500, 500, true), nullptr);
    group.setModal(true);
    // A modal group answers for points far outside its bounds, but a child under the point still
    // comes first.
    EXPECT_EQ(group.hit(500, 500, true), &group);
    EXPECT_EQ(group.hit(15, 15, true), &inside);

    JynSpecialGroup window;
    window.setPosition(10, 10);
    window.addActor(std::make_unique<platform::scene::Actor>()).setBounds(5, 6, 10, 10);
    window.addActor(std::make_unique<platform::scene::Actor>()).setBounds(25, 16, 5, 5);
    // Shrinks the group to the box around its children, here x 5 to 30 and y 6 to 21, so 25 x 15.
    // The group moves by 5, 6 and the children move back by as much, which keeps them in place on
    // screen: 10 + 5 = 15 + 0.
    window.setupGroupWindow();
    EXPECT_EQ(window.getX(), 15);
    EXPECT_EQ(window.getY(), 16);
    EXPECT_EQ(window.getWidth(), 25);
    EXPECT_EQ(window.getHeight(), 15);
    EXPECT_EQ(window.getChild(0)->getX(), 0);
}

TEST(HoverImage, HoverPictureWhilePressedOrOver) {
    Strip world;
    HoverImage hover("hover", "up", "hover", world.fx);
    EXPECT_EQ(hover.getName(), "hover");
    EXPECT_EQ(hover.getStyle().imageUp->getMinWidth(), 20);
    // Over and down share one drawable, not two equal ones.
    EXPECT_EQ(hover.getStyle().imageOver, hover.getStyle().imageDown);
    EXPECT_THROW(HoverImage("x", "up", "missing", world.fx), platform::Error);
    hover.dispose();
    EXPECT_EQ(hover.getStyle().imageUp, nullptr);

    platform::ui::TextButtonStyle style;
    style.font = world.skinFont.get();
    style.down = &world.skin.getPlaceholder();
    // Set on purpose, to show that the button's own style drops it.
    style.checked = &world.skin.getPlaceholder();
    HoverButton button("Go", style);
    // The hover look is taken from the pressed one, as the style given here sets no over picture.
    EXPECT_EQ(button.getStyle().over, style.down);
    EXPECT_EQ(button.getStyle().checked, nullptr);

    HoverToggleImage toggle(world.fx, "up", "hover", "hover", "up");
    EXPECT_TRUE(toggle.isToggle());
    EXPECT_EQ(toggle.getAtlas(), &world.fx);
}

TEST(WidgetAnimation, PlaysItsFramesCentredOverItsPicture) {
    Strip world;
    WidgetAnimation widget(world.ctx().placeholder(), world.clock);
    // Odd sizes leave a half when the 8 x 8 frame is centred, 11.5 and 16.5, so the checks below
    // show that it is dropped, not rounded up.
    widget.setBounds(0, 0, 31, 41);
    EXPECT_TRUE(widget.isDrawable());
    std::vector<platform::gfx::TextureRegion*> frames;
    for (auto* r : world.fx.findRegions("f")) frames.push_back(r);
    widget.setAnimation(platform::fx::Animation(0.1f, frames), "fx/f");
    EXPECT_EQ(widget.getRegionName(), "fx/f");
    // The widget takes its time step from this shared clock when it draws, which is why the state
    // time ends at 0.1.
    world.clock.tick(0.1f);
    world.batch.begin();
    widget.draw(world.batch, 1);
    world.batch.end();
    const auto quads = world.backend.quads();
    // The picture is drawn first and the animation frame over it, so index 1 is the frame.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].bounds().x, 11); // (int)(31 / 2 - 8 / 2)
    EXPECT_FLOAT_EQ(quads[1].bounds().y, 16); // (int)(41 / 2 - 8 / 2)
    EXPECT_FLOAT_EQ(widget.getStateTime(), 0.1f);
}

} // namespace
