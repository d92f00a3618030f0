// Buttons: clicks fire change events, check boxes toggle, states pick drawables, font colours and
// content offsets.

#include "UiFixture.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/TextButton.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

// The cases share one counter that is not reset in between, so the expected number is a running
// total: 1 after the click, and still 1 after the press that leaves the button and after the click
// on the disabled one. The stage owns the button and the button owns the listener; the references
// just look into them.
TEST(Button, AClickFiresOneChangeEvent) {
    UiFixture f;
    ui::TextButton& button = f.stage.addActor(std::make_unique<ui::TextButton>("OK", *f.skin));
    button.setPosition(100, 100);
    ChangeCounter& changes = button.addListener(std::make_unique<ChangeCounter>());
    f.clickOn(button);
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(button.isChecked()) << "a plain button does not toggle";
    // Pressed on the button, released elsewhere: no click.
    const gfx::Vector2 c = UiFixture::centre(button);
    f.press(c.x, c.y);
    // The release has to land off the button. From the centre, 200 to the right is outside as long
    // as the button is less than 400 wide.
    f.drag(c.x + 200, c.y);
    f.release(c.x + 200, c.y);
    EXPECT_EQ(changes.count, 1);
    button.setDisabled(true);
    f.clickOn(button);
    EXPECT_EQ(changes.count, 1) << "disabled";
}

TEST(CheckBox, AClickTogglesItAndACancelledChangeUndoesIt) {
    UiFixture f;
    ui::CheckBox& box = f.stage.addActor(std::make_unique<ui::CheckBox>("Full screen", *f.skin));
    box.setPosition(50, 50);
    bool refuse = false;
    // The listener reads refuse by reference, so flipping the local changes how the next event is
    // answered, without a second listener.
    ChangeCounter& changes = box.addListener(std::make_unique<ChangeCounter>([&](scene::ChangeEvent& e) {
        if (refuse) e.cancel();
    }));
    EXPECT_EQ(box.getImage().getDrawable(), f.skin->findDrawable("check-off"));
    f.clickOn(box);
    EXPECT_TRUE(box.isChecked());
    // The picture is read after a draw, so the check holds whether the image is swapped at the
    // toggle or while drawing.
    f.draw();
    EXPECT_EQ(box.getImage().getDrawable(), f.skin->findDrawable("check-on"));
    f.clickOn(box);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(changes.count, 2);
    refuse = true;
    // The counter counts events delivered, cancelled ones too: the box stays unchecked, yet the
    // count goes from 2 to 3.
    f.clickOn(box);
    EXPECT_FALSE(box.isChecked()) << "the listener refused";
    EXPECT_EQ(changes.count, 3);
    refuse = false;
    // From code: an event unless turned off, and none when nothing changes.
    box.setChecked(true);
    EXPECT_EQ(changes.count, 4);
    box.setChecked(true);
    EXPECT_EQ(changes.count, 4);
    // Turning the events off silences the change but does not block it: the box goes from checked
    // to unchecked while the count stays at 4.
    box.setProgrammaticChangeEvents(false);
    box.setChecked(false);
    EXPECT_EQ(changes.count, 4);
    EXPECT_FALSE(box.isChecked());
    // The box comes before the caption.
    EXPECT_LT(box.getImage().getX(), box.getLabel().getX());
}

TEST(TextButton, StatesPickBackgroundFontColourAndOffset) {
    UiFixture f;
    ui::TextButton& button = f.stage.addActor(std::make_unique<ui::TextButton>("Play", *f.skin));
    button.setPosition(200, 200);
    const auto& style = f.skin->get<ui::TextButtonStyle>();
    f.draw();
    EXPECT_EQ(button.getStateDrawable(), style.up);
    EXPECT_EQ(button.getFontColor(), style.fontColor);
    // The last quad of the frame is the caption's last glyph. Its place at rest is kept here, and
    // the pressed place is compared with it below, so both draws must end with the same glyph.
    const float labelX = f.backend.quads().back().bounds().x;
    const float labelY = f.backend.quads().back().bounds().y;

    const gfx::Vector2 c = UiFixture::centre(button);
    f.move(c.x, c.y);
    // One frame runs between the move and the reading of the hover state.
    f.frames(1);
    EXPECT_TRUE(button.isOver());
    EXPECT_EQ(button.getFontColor(), style.overFontColor);

    f.press(c.x, c.y);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.getStateDrawable(), style.down);
    EXPECT_EQ(button.getFontColor(), style.downFontColor);
    f.draw();
    // The caption's last glyph moved by the pressed offset; its colour is the down colour.
    EXPECT_FLOAT_EQ(f.backend.quads().back().bounds().x, labelX + 1);
    // The 3 comes from the default text button style, whose pressedOffsetY is -3; y grows upwards,
    // so the caption sinks. A new offset in the test skin has to be followed here and in the skin
    // test.
    EXPECT_FLOAT_EQ(f.backend.quads().back().bounds().y, labelY - 3);
    EXPECT_NEAR(f.backend.quads().back().color().r, style.downFontColor->r, 0.01f);
    f.release(c.x, c.y);
    EXPECT_FALSE(button.isPressed());

    button.setDisabled(true);
    // The pointer still rests on the button, but it is neither pressed nor enabled, so the
    // drawable falls back to up and the offset to 0.
    EXPECT_EQ(button.getStateDrawable(), style.up) << "no disabled drawable: up";
    EXPECT_EQ(button.getOffsetY(), 0);
}

TEST(TextButton, SizeIsTheCaptionInsideTheBackgroundsPadding) {
    UiFixture f;
    ui::TextButton button("Continue", *f.skin);
    const ui::Label& label = button.getLabel();
    const ui::Drawable& up = *f.skin->get<ui::TextButtonStyle>().up;
    // The up drawable pads 10 on the left and 10 on the right and is at least 24 wide, so a
    // caption of 4 or more decides the width by itself. That is why this line needs no max, while
    // the short caption below has one.
    EXPECT_FLOAT_EQ(button.getPrefWidth(), label.getPrefWidth() + up.getLeftWidth() + up.getRightWidth());
    EXPECT_FLOAT_EQ(button.getPrefHeight(),
                    std::max(label.getPrefHeight() + up.getTopHeight() + up.getBottomHeight(), up.getMinHeight()));
    button.setText("Go");
    EXPECT_FLOAT_EQ(button.getPrefWidth(),
                    std::max(button.getLabel().getPrefWidth() + up.getLeftWidth() + up.getRightWidth(), up.getMinWidth()));
}

TEST(ImageButton, ShowsThePictureOfItsState) {
    UiFixture f;
    ui::ImageButtonStyle style;
    // Three different drawables, so that a wrong state shows up as a wrong pointer.
    style.imageUp = f.skin->findDrawable("check-off");
    style.imageDown = f.skin->findDrawable("check-on");
    style.imageChecked = f.skin->findDrawable("knob");
    ui::ImageButton& button = f.stage.addActor(std::make_unique<ui::ImageButton>(style));
    button.setPosition(300, 300);
    EXPECT_EQ(button.getImage().getDrawable(), style.imageUp);
    const gfx::Vector2 c = UiFixture::centre(button);
    f.press(c.x, c.y);
    f.draw();
    EXPECT_EQ(button.getImage().getDrawable(), style.imageDown);
    f.release(c.x, c.y);
    // Toggling is turned on after the first press and release, so that pair leaves the button
    // unchecked and the single click that follows checks it.
    button.setToggle(true);
    f.clickOn(button);
    // The pointer leaves the button first, so neither the pressed nor the hover state can have a
    // say in the picture and the checked state alone picks it.
    f.move(0, 0);
    f.frames(1);
    f.draw();
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(button.getImage().getDrawable(), style.imageChecked);
}

} // namespace
