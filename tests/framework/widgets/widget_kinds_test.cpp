// The behaviour of the widget kinds on their own: groups, images, labels, frame animations and
// particle widgets.

#include "framework/widgets/WidgetFixture.h"

#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/fx/ParticleEffectData.h"
#include "platform/gfx/Align.h"

#include <gtest/gtest.h>

namespace {

using namespace widgettest;
using namespace zoltra::widgets;
using platform::gfx::Align;
using platform::gfx::Color;

// An image with fixed bounds that serves as a group's child. It is handed over as a unique_ptr, so
// the group becomes its owner.
std::unique_ptr<SuperImage> child(World& world, float x, float y, float w, float h) {
    auto image = std::make_unique<SuperImage>(world.ctx());
    image->setBounds(x, y, w, h);
    return image;
}

TEST(SuperGroup, AutoSizeFitsTheChildrenWithoutMovingThemOnScreen) {
    World world;
    SuperGroup group(world.ctx());
    group.setPosition(100, 100);
    // addActor returns a reference to the child the group now owns, which is how its new position
    // can be read after fitting.
    auto& a = group.addActor(child(world, 10, 20, 30, 40));
    auto& b = group.addActor(child(world, 50, 5, 10, 10));
    // The children span x from 10 to 60 and y from 5 to 60, hence 50 by 55. The group moves by
    // (10, 5) to that corner and each child moves back by the same amount: `a` stays at 110 on
    // screen, first as 100 + 10, then as 110 + 0.
    group.onAutoSize();
    EXPECT_EQ(group.getWidth(), 50);
    EXPECT_EQ(group.getHeight(), 55);
    EXPECT_EQ(group.getX(), 110);
    EXPECT_EQ(group.getY(), 105);
    EXPECT_EQ(a.getX(), 0);
    EXPECT_EQ(a.getY(), 15);
    EXPECT_EQ(b.getX(), 40);
    EXPECT_EQ(b.getY(), 0);

    // With every child at negative coordinates, the box is x from -50 to -25 and y from -40 to
    // -30. If the fitting started from the origin, the width would wrongly come out as 50.
    SuperGroup negative(world.ctx());
    negative.addActor(child(world, -50, -40, 10, 10));
    negative.addActor(child(world, -30, -35, 5, 5));
    negative.onAutoSize();
    EXPECT_EQ(negative.getWidth(), 25);
    EXPECT_EQ(negative.getHeight(), 10);

    SuperGroup empty(world.ctx());
    empty.setPosition(3, 4);
    // There are no bounds to fit without children, so the group neither collapses to zero nor
    // moves.
    empty.onAutoSize();
    EXPECT_EQ(empty.getWidth(), 200);
    EXPECT_EQ(empty.getX(), 3);
}

// The image reads the drawable it had while it takes the next: one the widget alone held must
// last until the switch is done (the sanitizer tree catches the read).
TEST(SuperImage, TakesANewDrawableOverOneItAloneHeld) {
    World world;
    platform::gfx::TextureAtlas& ui = world.atlas("ui", {{"arrow", -1, 0, 0, 32, 16}, {"wide", -1, 0, 16, 64, 16}});
    SuperImage image(world.ctx());
    // The temporary pointer ends with this statement and leaves the image as the only owner, which
    // the switch below depends on.
    image.setDrawableRef(std::make_shared<platform::ui::TextureRegionDrawable>(*ui.findRegion("arrow")));
    auto wide = std::make_shared<platform::ui::TextureRegionDrawable>(*ui.findRegion("wide"));
    image.setDrawableRef(wide);
    EXPECT_EQ(image.getDrawableRef(), wide);
    // The shared reference and the plain pointer are two views of one drawable and must change
    // together.
    EXPECT_EQ(image.getDrawable(), wide.get());
}

TEST(SuperImage, DrawsMirroredAsItsFlagsSayAndLeavesTheRegionAlone) {
    World world;
    platform::gfx::TextureAtlas& ui = world.atlas("ui", {{"arrow", -1, 0, 0, 32, 16}});
    SuperImage image(world.ctx());
    image.setDrawableRef(std::make_shared<platform::ui::TextureRegionDrawable>(*ui.findRegion("arrow")));
    image.setFlipX(true);
    // The cast to a reference throws if the image holds another kind of drawable. The region is
    // the one being drawn, so a flip left on it would show.
    auto& region = dynamic_cast<platform::ui::TextureRegionDrawable&>(*image.getDrawableRef()).getRegion();
    // Two draws are needed: a flip left behind by the first would make the second undo it and come
    // out unmirrored.
    for (int i = 0; i < 2; ++i) {
        world.batch.begin();
        image.draw(world.batch, 1);
        world.batch.end();
        EXPECT_FALSE(region.isFlipX()) << "draw " << i;
    }
    const auto quads = world.backend.quads();
    ASSERT_EQ(quads.size(), 2u);
    // Mirrored: the left corners carry the region's right edge.
    EXPECT_FLOAT_EQ(quads[0].corners[0].u, region.u2());
    image.onAutoSize();
    EXPECT_EQ(image.getWidth(), 32);
}

TEST(SuperLabel, ANewFontTakesTheActorsColourAlone) {
    World world;
    SuperLabel label(world.ctx());
    platform::ui::LabelStyle coloured;
    coloured.font = world.skinFont.get();
    coloured.fontColor = Color::RED;
    label.setStyle(coloured);
    auto other = plainFont("other");
    // The style's red is dropped along with the old font, leaving its font colour empty. The text
    // is not touched.
    label.setFont(other.get());
    EXPECT_EQ(label.getFont(), other.get());
    EXPECT_FALSE(label.getStyle().fontColor.has_value());
    EXPECT_EQ(label.getTextAsString(), "Label");
}

struct Frames : World {
    // Three frames of 10 by 20 lie side by side, with indices 0 to 2 giving their order. The base
    // World is built before this member, so its atlas function can be used here.
    platform::gfx::TextureAtlas& fx =
        atlas("fx", {{"f", 0, 0, 0, 10, 20}, {"f", 1, 10, 0, 10, 20}, {"f", 2, 20, 0, 10, 20}});
    // Returns pointers to the atlas's own regions, not copies, so a change made through them is
    // seen by whatever else uses the atlas.
    std::vector<platform::gfx::TextureRegion*> regions() {
        std::vector<platform::gfx::TextureRegion*> all;
        for (auto* r : fx.findRegions("f")) all.push_back(r);
        return all;
    }
    // Clears the recorder first, so the quads returned come from this call alone. Each pass is a
    // batch of its own and also counts as one step of an animation's clock.
    std::vector<platform::gfx::RecordingRenderBackend::Quad> draw(platform::scene::Actor& actor, int times = 1) {
        backend.reset();
        for (int i = 0; i < times; ++i) {
            batch.begin();
            actor.draw(batch, 1);
            batch.end();
        }
        return backend.quads();
    }
};

TEST(SuperAnimation, DrawsTheFrameScaledAboutItsCornerWithItsOffset) {
    Frames world;
    SuperAnimation animation(world.ctx(), 0.1f, world.regions());
    animation.setOffsetX({3, 0, 0});
    animation.setOffsetY({-4, 0, 0});
    animation.setScale(2, 2);
    animation.setPosition(100, 50);
    // The offset is scaled with the frame: x = 100 + 3*2 = 106 and y = 50 - 4*2 = 42, and the 10
    // by 20 frame becomes 20 by 40.
    const auto quads = world.draw(animation);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].bounds().x, 106);
    EXPECT_FLOAT_EQ(quads[0].bounds().y, 42);
    EXPECT_FLOAT_EQ(quads[0].bounds().width, 20);
    EXPECT_FLOAT_EQ(quads[0].bounds().height, 40);
    // Reading an offset past the end gives 0, while asking for a frame past the end throws.
    EXPECT_EQ(animation.getOffsetXAtIndex(7), 0) << "a frame without an offset";
}

TEST(SuperAnimation, ClockRunsOnlyWhileVisibleAndHidesWhenDoneIfAsked) {
    Frames world;
    // Sets the step that each later draw adds to the animation's clock.
    world.clock.tick(0.1f);
    SuperAnimation animation(world.ctx(), 0.1f, world.regions());
    // Two draws bring the clock to 0.2, and 0.2 / 0.1 is frame 2, the last one.
    world.draw(animation, 2);
    EXPECT_EQ(animation.getCurrentFrameIndex(), 2);
    animation.setVisible(false);
    // Draws while hidden leave the clock at 0.2, so the animation resumes where it stopped.
    world.draw(animation, 5);
    EXPECT_FLOAT_EQ(animation.getStateTime(), 0.2f);
    animation.setVisible(true);
    world.draw(animation, 5);
    EXPECT_TRUE(animation.isVisible()) << "NORMAL holds its last frame";
    EXPECT_EQ(animation.getCurrentFrameIndex(), 2);

    animation.setStayInLastFrame(false);
    animation.setPlayMode(platform::fx::PlayMode::LOOP);
    animation.reset();
    // Three draws reach about 0.3, the length of one pass, and the animation still shows. The next
    // two carry the clock past the end and it hides, although LOOP would go on.
    world.draw(animation, 3);
    EXPECT_TRUE(animation.isVisible());
    world.draw(animation, 2);
    EXPECT_FALSE(animation.isVisible()) << "a loop is finished after its first pass";
    // Asking for the last frame to stay also brings back an animation that had hidden itself.
    animation.setStayInLastFrame(true);
    EXPECT_TRUE(animation.isVisible());

    animation.setFrameDuration(0.05f);
    EXPECT_EQ(animation.getStateTime(), 0) << "a new frame duration restarts";
    EXPECT_EQ(animation.getPlayMode(), platform::fx::PlayMode::LOOP);
    EXPECT_THROW(animation.getFrameAtIndex(3), platform::Error);
    EXPECT_THROW(animation.getFrameAtIndex(-1), platform::Error);
    EXPECT_EQ(animation.getFrameAtIndex(2), world.regions()[2]);
}

TEST(SuperAnimation, MirrorsACopyOfTheSharedRegion) {
    Frames world;
    // Flips the region inside the atlas, which every user of it shares. The animation's own flags
    // alone decide how it is drawn, so the quad must come out unmirrored while the atlas keeps its
    // flip.
    world.regions()[0]->flip(true, false); // mirrored in the atlas
    SuperAnimation animation(world.ctx(), 0.1f, world.regions());
    const auto quads = world.draw(animation);
    EXPECT_LT(quads[0].corners[0].u, quads[0].corners[3].u) << "drawn unmirrored";
    EXPECT_TRUE(world.regions()[0]->isFlipX()) << "and left mirrored";
    animation.onAutoSize();
    EXPECT_EQ(animation.getWidth(), 10);
    // Without frames the widget has no preferred width and draws nothing, yet its clock still
    // advances.
    SuperAnimation empty(world.ctx(), 0.1f, std::vector<platform::gfx::TextureRegion*>{});
    EXPECT_EQ(empty.getPrefWidth(), 0);
    world.clock.tick(0.5f);
    EXPECT_TRUE(world.draw(empty).empty());
    EXPECT_FLOAT_EQ(empty.getStateTime(), 0.5f);
}

struct Effects : World {
    std::shared_ptr<platform::gfx::TextureAtlas> images = detachedAtlas({{"dot", -1, 0, 0, 4, 4}});
    // Builds a fresh effect on each call, so tests can change one without touching another.
    // Emitter a has a tint and an angle of its own, and only b is continuous, which lets the tests
    // tell the two apart.
    platform::fx::ParticleEffect twin() {
        const auto data = platform::fx::ParticleEffectData::parse(
            "{emitters: [{name: a, images: [dot], maxParticles: 8, tint: [[0, ff0000], [1, \"00ff00\"]], angle: [10, "
            "20]},"
            " {name: b, images: [dot], maxParticles: 8, continuous: true, duration: 1}]}",
            "twin");
        return platform::fx::ParticleEffect(data, platform::fx::ParticleEffect::atlasLookup(*images), random, "twin");
    }
};

TEST(SuperParticles, TheEffectStaysAtTheWidgetsPosition) {
    Effects world;
    SuperParticles particles(world.ctx(), world.twin());
    particles.setSize(40, 20);
    // Checks the effect and the widget together, so a move that reaches only one of them fails.
    const auto at = [&](float x, float y) {
        EXPECT_EQ(particles.getEffect().getX(), x);
        EXPECT_EQ(particles.getEffect().getY(), y);
        EXPECT_EQ(particles.getX(), x);
        EXPECT_EQ(particles.getY(), y);
    };
    particles.setPosition(10, 20);
    at(10, 20);
    // For a 40 by 20 widget centred on (100, 100) the corner is at (100 - 20, 100 - 10) = (80,
    // 90), so the size has to be set before.
    particles.setPosition(100, 100, Align::center);
    at(80, 90); // the widget's corner lies off the point by the alignment; the effect follows it
    particles.setX(5);
    at(5, 90);
    particles.moveBy(1, 2);
    at(6, 92);
    particles.getEffect().setPosition(0, 0);
    // The effect was moved away directly. Even a move by nothing puts it back, as the widget's
    // position is the one that counts.
    particles.moveBy(0, 0);
    at(6, 92);
    particles.setBounds(7, 8, 40, 20);
    at(7, 8);
    particles.onAutoSize();
    EXPECT_EQ(particles.getWidth(), 50);
}

TEST(SuperParticles, ColoursAndAnglesChangeTheFirstEmitterOnly) {
    Effects world;
    SuperParticles particles(world.ctx(), world.twin());
    // The lambda returns the list by value, so `second` is a snapshot that later changes cannot
    // alter.
    const auto colours = [&](int e) { return particles.getEffect().getEmitters()[e].getTint().getColors(); };
    const std::vector<float> second = colours(1);
    // A tint holds three numbers for each point in time and no alpha. Both points of the first
    // emitter become blue, which gives six numbers.
    particles.colorize(Color{0, 0, 1, 1});
    EXPECT_EQ(colours(0), (std::vector<float>{0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(colours(1), second);
    particles.colorize(Color{1, 1, 1, 1});
    EXPECT_EQ(colours(0), (std::vector<float>{0, 0, 1, 0, 0, 1})) << "white leaves the colours";
    particles.colorize(std::array<float, 3>{1, 1, 0.9999995f});
    EXPECT_EQ(colours(0)[0], 0) << "within a millionth of white is white";
    // This blue is off by 0.00001, more than a millionth, so the colour is applied and the first
    // number goes from 0 to 1.
    particles.colorize(std::array<float, 3>{1, 1, 0.99999f});
    EXPECT_EQ(colours(0)[0], 1);
    // The colour goes two ways: red, green and blue into the emitter's tint, the alpha into the
    // widget's own colour.
    particles.setColor(Color{0.5f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(colours(0)[0], 0.5f);
    EXPECT_EQ(particles.getColor().a, 0.25f);
    particles.setAngle(45);
    EXPECT_EQ(particles.getEffect().getEmitters()[0].getAngle().high.min, 45);
    EXPECT_EQ(particles.getEffect().getEmitters()[1].getAngle().high.max, 90);
    // Only the second emitter is declared continuous, and one is enough for the whole widget.
    EXPECT_TRUE(particles.isContinuous());
    EXPECT_FALSE(particles.isAdditive());

    // A widget built without an effect accepts these calls and does nothing.
    SuperParticles empty(world.ctx());
    empty.colorize(Color::RED);
    empty.setAngle(3);
    EXPECT_FALSE(empty.isContinuous());
}

TEST(SuperParticles, ScalingIsRelativeOrAbsoluteAndTheWidgetsScaleApart) {
    Effects world;
    SuperParticles particles(world.ctx(), world.twin());
    particles.scaleEffect(2);
    // Relative scaling multiplies up to 2 * 2 = 4, but the factor remembers only the last step.
    // Undoing therefore takes back one step and leaves 2.
    particles.scaleEffect(2);
    EXPECT_FLOAT_EQ(particles.getEffect().getSizeScale(), 4);
    EXPECT_EQ(particles.getScaleFactor(), 2);
    particles.undoScaleEffect();
    EXPECT_FLOAT_EQ(particles.getEffect().getSizeScale(), 2);

    SuperParticles absolute(world.ctx(), world.twin());
    absolute.setScaleEffect(2);
    // Absolute refers to the factor: the effect is scaled by new over old, here 2 / 2 = 1. The
    // same rule explains the 4 below, where the factor goes from 1 to 2 on an effect already at 2.
    absolute.setScaleEffect(2);
    EXPECT_FLOAT_EQ(absolute.getEffect().getSizeScale(), 2) << "absolute";
    particles.setScaleEffect(2); // from 1: the effect at 4
    particles.setScale(3);
    EXPECT_EQ(particles.getScaleX(), 3);
    EXPECT_FLOAT_EQ(particles.getEffect().getSizeScale(), 4) << "the widget's scale leaves the effect's";

    // A clone has the same effect at the same scale, as a copy of its own.
    absolute.setPosition(4, 5);
    std::unique_ptr<SuperParticles> clone = absolute.superCloneKind();
    EXPECT_FLOAT_EQ(clone->getEffect().getSizeScale(), 2);
    EXPECT_EQ(clone->getScaleFactor(), 2);
    EXPECT_EQ(clone->getEffect().getX(), 4);
    // Recolouring the clone must not reach the source; shared emitters would make the two lists
    // equal.
    clone->colorize(Color::GREEN);
    EXPECT_NE(clone->getEffect().getEmitters()[0].getTint().getColors(),
              absolute.getEffect().getEmitters()[0].getTint().getColors());
    // Unlike the cloned widget, which keeps scale 2, a cloned effect starts at 1, so a caller has
    // to apply the factor itself if it wants the same size.
    EXPECT_FLOAT_EQ(absolute.cloneEffect().getSizeScale(), 1) << "the unscaled effect";
}

} // namespace
