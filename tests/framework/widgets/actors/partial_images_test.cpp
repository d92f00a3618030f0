// Bars and gauges: the part of an image each partial image draws, the fill actions, overlays and
// the shader fill.

#include "framework/widgets/WidgetFixture.h"

#include "framework/widgets/actors/FillHorizontalAction.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "framework/widgets/actors/Overlay.h"
#include "framework/widgets/actors/ShaderFill.h"
#include "platform/scene/Actions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace widgettest;
using namespace zoltra::actors;
using platform::gfx::Color;
using platform::gfx::TextureRegion;

// A 64 x 32 region at (64, 32) of a 256 x 256 page: u 0.25..0.5, v 0.125..0.25 (top to bottom).
struct Bar {
    // The members build on one another: the region is cut from the page, and the drawable wraps
    // the region.
    platform::gfx::Texture page = platform::gfx::Texture::detached(256, 256, "bar");
    TextureRegion region{page, 64, 32, 64, 32};
    DrawableRef drawable = std::make_shared<platform::ui::TextureRegionDrawable>(region);
};

// The edges of that region as shared constants. V grows downwards, so V_TOP is the smaller number.
constexpr float U_LEFT = 0.25f, U_RIGHT = 0.5f, V_TOP = 0.125f, V_BOTTOM = 0.25f;

// Sets both fills before asking for the quad, which is worked out without a batch. The temporary
// Bar has the same coordinates as the test's own and lives until the return expression is done.
template <class T> PartialQuad quadOf(T& image, float hF, float vF) {
    image.setHorizontalFillFactor(hF);
    image.setVerticalFillFactor(vF);
    return image.quad(Bar().region);
}

// Compares field by field, so a failure names both the case and the edge that is off.
void expectQuad(const PartialQuad& got, const PartialQuad& want, const char* what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.width, want.width) << what;
    EXPECT_FLOAT_EQ(got.height, want.height) << what;
    EXPECT_FLOAT_EQ(got.u, want.u) << what;
    EXPECT_FLOAT_EQ(got.u2, want.u2) << what;
    EXPECT_FLOAT_EQ(got.v, want.v) << what << " (v at the bottom edge)";
    EXPECT_FLOAT_EQ(got.v2, want.v2) << what << " (v at the top edge)";
}

TEST(ImagePartial, DrawsThePartOfTheImageItsFillsSay) {
    Bar bar;
    // A 200 x 100 actor at (10, 20), filled 0.5 across and 0.25 up.
    const float x = 10, y = 20, W = 200, H = 100, hF = 0.5f, vF = 0.25f;
    // 0.25 + 0.25 * 0.5 = 0.375, the middle of the region.
    const float uFill = U_LEFT + (U_RIGHT - U_LEFT) * hF;
    // 0.125 + 0.125 * 0.25 = 0.15625.
    const float vDown = V_TOP + (V_BOTTOM - V_TOP) * vF;  // a quarter down from the top row
    // 0.25 - 0.125 * 0.25 = 0.21875.
    const float vUp = V_BOTTOM - (V_BOTTOM - V_TOP) * vF; // a quarter up from the bottom row

    ImagePartial partial(bar.drawable, x, y, W, H);
    // The v at the bottom edge is V_TOP, so the top quarter of the picture is drawn upside down.
    expectQuad(quadOf(partial, hF, vF), {x, y, W * hF, H * vF, U_LEFT, V_TOP, uFill, vDown}, "ImagePartial");
    partial.setFlipY(true);
    // flipY swaps the two v values only: the same rows, now upright, in the same rectangle.
    expectQuad(quadOf(partial, hF, vF), {x, y, W * hF, H * vF, U_LEFT, vDown, uFill, V_TOP}, "ImagePartial flipY");

    ImagePartial2 second(bar.drawable, x, y, W, H);
    // This one starts from the picture's bottom rows and is upright without a flip.
    expectQuad(quadOf(second, hF, vF), {x, y, W * hF, H * vF, U_LEFT, V_BOTTOM, uFill, vUp}, "ImagePartial2");

    ImagePartialInverted inverted(bar.drawable, x, y, W, H);
    // The inverted image hangs from the actor's top edge: 20 + 100 - 25 = 95. A growing fill
    // therefore moves its lower edge down, while the rows still come from the bottom of the
    // picture.
    const float hanging = y + H - H * vF;
    expectQuad(quadOf(inverted, hF, vF), {x, hanging, W * hF, H * vF, U_LEFT, V_BOTTOM, uFill, vUp},
               "ImagePartialInverted");
    inverted.setFlipY(true);
    expectQuad(quadOf(inverted, hF, vF), {x, hanging, W * hF, H * vF, U_LEFT, vUp, uFill, V_BOTTOM},
               "ImagePartialInverted flipY");

    // Full fills draw the whole region over the actor (upside down for an ImagePartial without
    // flipY); empty ones an empty rectangle.
    ImagePartial whole(bar.drawable, x, y, W, H);
    expectQuad(quadOf(whole, 1, 1), {x, y, W, H, U_LEFT, V_TOP, U_RIGHT, V_BOTTOM}, "full");
    const PartialQuad empty = quadOf(whole, 0, 0);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
}

TEST(ImagePartial, FillsAreClampedToOne) {
    Bar bar;
    ImagePartial partial(bar.drawable, 0, 0, 10, 10);
    const struct { float in, stored; } cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.3f, 0.3f}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        partial.setHorizontalFillFactor(c.in);
        EXPECT_FLOAT_EQ(partial.getHorizontalFillFactor(), c.stored) << c.in;
    }
    // NaN compares false with both bounds, so clamping must let it through instead of turning it
    // into 0 or 1.
    partial.setVerticalFillFactor(std::nanf(""));
    EXPECT_TRUE(std::isnan(partial.getVerticalFillFactor()));
}

TEST(ImageHorizontalRun, AStripSweepsAcrossTheImage) {
    Bar bar;
    ImageHorizontalRun run(bar.drawable, 0, 0, 200, 50);
    // The strip's width is in texture coordinates, not pixels. The region spans 0.25 of u, so 0.05
    // is a fifth of it, or 40 of the actor's 200 units.
    run.setAreaWidth(0.05f);
    const float du = U_RIGHT - U_LEFT;
    // The fill factor places the strip's centre: u = 0.25 + 0.125 = 0.375, so the strip covers
    // 0.35 to 0.4.
    run.setFillFactor(0.5f);
    const PartialQuad middle = run.quad(bar.region);
    EXPECT_FLOAT_EQ(middle.u, U_LEFT + du / 2 - 0.025f);
    EXPECT_FLOAT_EQ(middle.u2, U_LEFT + du / 2 + 0.025f);
    EXPECT_FLOAT_EQ(middle.width, 200 * 0.05f / du);
    EXPECT_FLOAT_EQ(middle.v, V_BOTTOM);
    EXPECT_FLOAT_EQ(middle.v2, V_TOP);
    // The centre now sits on the left edge and the half outside is cut off, which leaves 200 *
    // 0.025 / 0.25 = 20 units.
    run.setFillFactor(0);
    const PartialQuad start = run.quad(bar.region);
    EXPECT_FLOAT_EQ(start.x, 0) << "only the right half shows, at the left edge";
    EXPECT_FLOAT_EQ(start.u, U_LEFT);
    EXPECT_FLOAT_EQ(start.width, 200 * 0.025f / du);
    run.setFillFactor(1);
    const PartialQuad end = run.quad(bar.region);
    // The mirror case: the strip is cut at the region's right edge, and the quad ends where the
    // actor does.
    EXPECT_FLOAT_EQ(end.u2, U_RIGHT);
    EXPECT_FLOAT_EQ(end.x + end.width, 200);
}

TEST(ImagePartial, TintsWithItsColourAndPutsTheBatchColourBack) {
    World world;
    Bar bar;
    ImagePartial partial(bar.drawable, 0, 0, 64, 32);
    partial.setColor(Color::RED);
    ImagePartialInverted inverted(bar.drawable, 0, 0, 64, 32);
    inverted.setColor(Color::RED);
    Overlay overlay(100, 50, Color{0, 0, 0, 0.5f}, true);
    world.batch.begin();
    // Green differs from the actors' red, so the checks can tell a tint from the batch's own
    // colour and notice one that is not put back.
    world.batch.setColor(Color::GREEN);
    // The parent alpha of 0.2 must leave no trace: the recorded red is still fully opaque.
    partial.draw(world.batch, 0.2f);
    EXPECT_EQ(world.batch.getColor(), Color::GREEN);
    inverted.draw(world.batch, 1);
    overlay.draw(world.batch, 1);
    EXPECT_EQ(world.batch.getColor(), Color::GREEN);
    world.batch.end();
    const auto quads = world.backend.quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color(), Color::RED) << "no parent alpha";
    EXPECT_EQ(quads[1].color(), Color::GREEN) << "the inverted image takes the batch's colour";
    EXPECT_EQ(quads[2].bounds().width, 100);
    EXPECT_NEAR(quads[2].color().a, 0.5f, 0.01f);
}

TEST(ImagePartial, AnyOtherDrawableIsDrawnWholeOverTheActor) {
    World world;
    Bar bar;
    const DrawableRef patch =
        std::make_shared<platform::ui::NinePatchDrawable>(platform::gfx::NinePatch(bar.region, 4, 4, 4, 4));
    ImagePartial partial(patch, 10, 20, 200, 100);
    partial.setHorizontalFillFactor(0.25f);
    partial.setVerticalFillFactor(0.5f);
    world.batch.begin();
    partial.draw(world.batch, 1);
    world.batch.end();
    // A nine-patch may draw as several quads, so their common bounds are gathered. The extreme
    // starting values make the first quad replace all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& q : world.backend.quads()) {
        const auto b = q.bounds();
        left = std::min(left, b.x);
        bottom = std::min(bottom, b.y);
        right = std::max(right, b.x + b.width);
        top = std::max(top, b.y + b.height);
    }
    // The bounds are the actor's, 10 to 210 by 20 to 120, so the fills of 0.25 and 0.5 had no
    // effect.
    EXPECT_FLOAT_EQ(left, 10);
    EXPECT_FLOAT_EQ(bottom, 20);
    EXPECT_FLOAT_EQ(right, 210);
    EXPECT_FLOAT_EQ(top, 120);
}

TEST(FillActions, MoveTheFillsAndTheWidthToTheirEndValues) {
    Bar bar;
    // Declared before the actor so that the pools outlive the actions it holds.
    platform::scene::ActionPools pools;
    const platform::scene::Actions actions(pools);
    ImagePartial partial(bar.drawable, 0, 0, 100, 10);
    partial.setHorizontalFillFactor(0.2f);
    partial.addAction(FillHorizontalAction::fillTo(actions, 0.8f, 0.5f));
    partial.addAction(FillVertical::fill(actions, 0.0f, 0.25f));
    partial.addAction(WidthAction::widthTo(actions, 160, 0.5f, platform::scene::Interpolation::pow2Out));
    // Half of the 0.5 second fill has passed: 0.2 + 0.6 * 0.5 = 0.5. The vertical fill lasts 0.25
    // seconds and is already at its end.
    partial.act(0.25f);
    EXPECT_NEAR(partial.getHorizontalFillFactor(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(partial.getVerticalFillFactor(), 0.0f);
    // Eight more steps bring the total to about 0.517 seconds, just past the longest action. The
    // end values must be hit without overshoot, and finished actions leave the actor.
    for (int i = 0; i < 8; ++i) partial.act(1.0f / 30);
    EXPECT_FLOAT_EQ(partial.getHorizontalFillFactor(), 0.8f);
    EXPECT_FLOAT_EQ(partial.getWidth(), 160);
    EXPECT_FALSE(partial.hasActions());
}

TEST(ShaderFill, DrawsTheBarWithItsProgramAndPutsTheBatchsBack) {
    World world;
    Bar bar;
    platform::gfx::ShaderProgram program = platform::gfx::ShaderProgram::detached("fill");
    ShaderFill fill(program, bar.region, 16);
    EXPECT_EQ(fill.getWidth(), 64);
    fill.setPosition(5, 6);
    fill.setWidth(120);
    fill.setHeight(999); // not used
    world.batch.begin();
    fill.draw(world.batch, 1);
    // The batch had no custom program before the draw, so null is what must come back.
    EXPECT_EQ(world.batch.getShader(), nullptr);
    world.batch.end();
    const auto origin = program.uniformValue(ShaderFill::REGION_ORIGIN_UNIFORM);
    EXPECT_FLOAT_EQ(origin[0], U_LEFT);
    EXPECT_FLOAT_EQ(origin[1], V_TOP);
    // The last constructor argument is taken off the region's width, and the rest is measured
    // against the page: 48 / 256 = 0.1875. The actor's width of 120 plays no part.
    EXPECT_FLOAT_EQ(program.uniformValue(ShaderFill::FILL_WIDTH_UNIFORM)[0], (64.0f - 16.0f) / 256.0f);
    ASSERT_EQ(world.backend.draws().size(), 1u);
    // The quad must reach the backend before the old program is restored, or it would be recorded
    // without this one.
    EXPECT_EQ(world.backend.draws()[0].shader, &program);
    const auto quad = world.backend.quads().at(0).bounds();
    // The width follows setWidth, but the height stays the region's 32 whatever setHeight was
    // given.
    EXPECT_FLOAT_EQ(quad.width, 120);
    EXPECT_FLOAT_EQ(quad.height, 32);
}

} // namespace
