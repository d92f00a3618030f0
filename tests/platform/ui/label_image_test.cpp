// Labels size themselves from their glyph layout and place their text by their alignments;
// images fit their drawable by their scaling rule.

#include "UiFixture.h"

#include "platform/gfx/Align.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;
using platform::gfx::Align;

// The expected size comes from laying out the same text with the same font apart from the label,
// so the test holds for another font too.
TEST(Label, PreferredSizeIsTheGlyphLayoutsWithRoomForDescenders) {
    UiFixture f;
    ui::Label label("Night sky", *f.skin);
    gfx::BitmapFont& font = f.skin->getFont("default");
    const gfx::GlyphLayout expected(font, "Night sky");
    EXPECT_FLOAT_EQ(label.getPrefWidth(), expected.width);
    // The descent is a negative number, so subtracting it twice makes the label taller: a height
    // of 10 and a descent of -2 would give 14.
    EXPECT_FLOAT_EQ(label.getPrefHeight(), expected.height - 2 * font.getDescent());
    EXPECT_FLOAT_EQ(label.getWidth(), label.getPrefWidth()) << "made at its preferred size";

    label.setFontScale(2);
    EXPECT_FLOAT_EQ(label.getPrefWidth(), 2 * expected.width);
    // The font belongs to the skin and is shared by whatever else uses it. A scale left on it by
    // one label would change the size of other text.
    EXPECT_FLOAT_EQ(font.getScaleX(), 1) << "the font's own scale is put back";

    label.setFontScale(1);
    label.setText("Two\nlines");
    // The first line counts with its cap height and the second adds one line height; the room for
    // descenders is added once for the block, not per line.
    EXPECT_FLOAT_EQ(label.getPrefHeight(), font.getCapHeight() + font.getLineHeight() - 2 * font.getDescent());
}

TEST(Label, WrapFollowsTheWidthGiven) {
    UiFixture f;
    ui::Label label("one two three four five six", *f.skin);
    // Taken before wrapping is on, since afterwards the preferred height depends on the width the
    // label has at that moment.
    const float oneLine = label.getPrefHeight();
    label.setWrap(true);
    EXPECT_EQ(label.getPrefWidth(), 0) << "a wrapped label takes the width it is given";
    label.setWidth(60);
    const float wrapped = label.getPrefHeight();
    EXPECT_GT(wrapped, oneLine * 2);
    // The height has to follow the width: the wrapped preferred height is worked out for the 60
    // set above, and the label then gets just that much room for its lines.
    label.setHeight(wrapped);
    EXPECT_GT(label.getGlyphLayout().lineCount(), 2);
    EXPECT_LE(label.getGlyphLayout().width, 60);
}

TEST(Label, AnEllipsisCutsALineTooLongForTheLabel) {
    UiFixture f;
    ui::Label label("A rather long caption", *f.skin);
    const float full = label.getPrefWidth();
    // The full width was read before this call, so both checks below compare with the uncut
    // caption.
    label.setEllipsis(true);
    EXPECT_LT(label.getMinWidth(), full) << "it may shrink now";
    label.setWidth(full / 2);
    const gfx::GlyphLayout& l = label.getGlyphLayout();
    EXPECT_LE(l.width, full / 2);
    // The lower bound keeps a label from passing by dropping its text altogether.
    EXPECT_GT(l.width, 0);
}

// One row of the alignment table: the flags name the edges the text should touch. With neither top
// nor bottom set, the text is expected in the middle vertically; across, a row without right is
// checked as left or centred by its align value.
struct TextPlace {
    int align;
    bool right, top, bottom;
};

TEST(Label, AlignmentPlacesTheTextBlock) {
    UiFixture f;
    for (const TextPlace p : {TextPlace{Align::topLeft, false, true, false}, TextPlace{Align::bottomRight, true, false, true},
                              TextPlace{Align::center, false, false, false}}) {
        ui::Label label("Gold", *f.skin);
        const float w = label.getPrefWidth(), h = label.getPrefHeight();
        label.setAlignment(p.align);
        // The spare 100 by 60 sets the alignments clearly apart: a text 40 wide starts at about 0
        // when left aligned, at 50 when centred and at 100 when right aligned, far more than the
        // tolerance of 2.
        label.setSize(w + 100, h + 60);
        const gfx::GlyphLayout& l = label.getGlyphLayout();
        // The first glyph has its own offset within the layout, so it is added to the text's place
        // to find where the line really starts.
        const float left = label.getTextX() + l.glyphs().front().x;
        const float capTop = label.getTextY();
        if (p.right)
            EXPECT_NEAR(left + l.width, w + 100, 2) << p.align;
        else if (Align::isLeft(p.align))
            EXPECT_NEAR(left, 0, 2) << p.align;
        else
            EXPECT_NEAR(left + l.width / 2, (w + 100) / 2, 2) << p.align;
        // The text's y is the top of its capitals, measured upwards from the label's bottom edge.
        // For the top that must lie within 10 of the upper edge at h + 60, for the bottom below h,
        // and for the centre half a text height above the middle.
        if (p.top)
            EXPECT_GT(capTop, h + 50) << p.align;
        else if (p.bottom)
            EXPECT_LT(capTop, h) << p.align;
        else
            EXPECT_NEAR(capTop - l.height / 2, (h + 60) / 2, 2) << p.align;
    }
}

TEST(Label, ANewColourLaysTheGlyphsOutAgainButNotTheSize) {
    UiFixture f;
    ui::Label& label = f.stage.addActor(std::make_unique<ui::Label>("Fade", *f.skin));
    f.draw();
    const std::size_t quads = f.backend.quads().size();
    // Stops the test when nothing was drawn, because front() on an empty list of quads is
    // undefined.
    ASSERT_GT(quads, 0u);
    EXPECT_EQ(f.backend.quads().front().color(), gfx::Color::WHITE);
    label.setColor(gfx::Color(1, 1, 1, 0.5f));
    f.draw();
    EXPECT_NEAR(f.backend.quads().front().color().a, 0.5f, 0.01f);
    // The actor's colour from above stays in force, but its red is 1 and leaves the red of the
    // font colour as it is. That is why red is compared here, and not alpha.
    label.setFontColor(f.skin->getColor("gold"));
    f.draw();
    EXPECT_NEAR(f.backend.quads().front().color().r, f.skin->getColor("gold").r, 0.01f);
    // No layout is left pending after the colour changes and the draws.
    EXPECT_FALSE(label.needsLayout());
}

TEST(Image, ScalingFitsTheDrawableIntoTheWidget) {
    UiFixture f;
    ui::Drawable& knob = f.skin->getDrawable("knob"); // 16 x 16
    ui::Image image(&knob, gfx::Scaling::Fit);
    EXPECT_FLOAT_EQ(image.getPrefWidth(), 16);
    // Fit keeps the proportions and takes the smaller factor: 100 / 16 is 6.25 and 40 / 16 is 2.5,
    // so the picture is 40 by 40. Centred, it starts at (100 - 40) / 2 = 30.
    image.setSize(100, 40);
    EXPECT_FLOAT_EQ(image.getImageWidth(), 40);
    EXPECT_FLOAT_EQ(image.getImageX(), 30);
    image.setAlign(Align::left);
    EXPECT_FLOAT_EQ(image.getImageX(), 0);
    image.setScaling(gfx::Scaling::Stretch);
    EXPECT_FLOAT_EQ(image.getImageWidth(), 100);
    // Unscaled, the picture keeps its 16 by 16, so the top right corner puts it at 100 - 16 = 84
    // and 40 - 16 = 24.
    image.setScaling(gfx::Scaling::None);
    image.setAlign(Align::topRight);
    EXPECT_FLOAT_EQ(image.getImageWidth(), 16);
    EXPECT_FLOAT_EQ(image.getImageX(), 84);
    EXPECT_FLOAT_EQ(image.getImageY(), 24);
}

TEST(Image, DrawsWithItsColourAndScale) {
    UiFixture f;
    ui::Image& image = f.stage.addActor(std::make_unique<ui::Image>(*f.skin, "knob"));
    image.setPosition(10, 20);
    image.setColor(gfx::Color(1, 0, 0, 1));
    // The 16 wide drawable doubles to 32, while its left edge stays at 10: the scale grows from
    // the actor's lower left corner.
    image.setScale(2);
    f.draw();
    const auto quads = f.backend.quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color(), gfx::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(quads[0].bounds().width, 32);
    EXPECT_FLOAT_EQ(quads[0].bounds().x, 10);
}

} // namespace
