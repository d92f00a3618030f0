// Windows and dialogs: title bar, moving, modality, results and the fades of show and hide.

#include "UiFixture.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <any>

namespace {

using namespace uitest;

TEST(Window, TheTitleSitsAboveTheContentAndItsBarMovesTheWindow) {
    UiFixture f;
    ui::Window& window = f.stage.addActor(std::make_unique<ui::Window>("Options", *f.skin));
    window.add("Music volume");
    window.pack();
    window.setPosition(100, 100);
    const ui::Label& title = window.getTitleLabel();
    EXPECT_EQ(title.getText(), "Options");
    EXPECT_FLOAT_EQ(window.getPadTop(), 8 + title.getPrefHeight() + ui::Window::TITLE_GAP) << "panel rim + title";
    // Layout has to be up to date before stage coordinates are read, because the title and the
    // first cell get their places from it.
    window.validate();
    EXPECT_GT(title.localToStageCoordinates({0, 0}).y, window.getCells()[0]->getActor()->localToStageCoordinates({0, 0}).y);
    // A drag of the title bar moves it; a drag of the content does not.
    const float barY = 100 + window.getHeight() - 4;
    // The press is 4 units under the top edge, inside the title bar. The pointer then travels 30
    // right and 30 down, and the window follows by the same amount, from 100, 100 to 130, 70.
    f.press(150, barY);
    f.drag(180, barY - 30);
    f.release(180, barY - 30);
    EXPECT_FLOAT_EQ(window.getX(), 130);
    EXPECT_FLOAT_EQ(window.getY(), 70);
    // With the window now at y 70, a press at y 80 lands in the content near the bottom edge. The
    // pointer travels 100 to the right, yet x has to stay at 130.
    f.press(150, 80);
    f.drag(250, 80);
    f.release(250, 80);
    EXPECT_FLOAT_EQ(window.getX(), 130);
    // Never dragged off the stage.
    f.press(140, window.getTop() - 4);
    // The pointer goes from 140 to -500, which would carry the window from 130 to -510. It is
    // expected at 0 once a frame has been drawn.
    f.drag(-500, window.getTop() - 4);
    f.release(-500, window.getTop() - 4);
    f.draw();
    EXPECT_FLOAT_EQ(window.getX(), 0);
}

TEST(Window, AModalWindowTakesEveryTouchOfTheStage) {
    UiFixture f;
    ui::TextButton& below = f.stage.addActor(std::make_unique<ui::TextButton>("Below", *f.skin));
    below.setPosition(10, 10);
    ChangeCounter& clicks = below.addListener(std::make_unique<ChangeCounter>());
    ui::Window& window = f.stage.addActor(std::make_unique<ui::Window>("Modal", *f.skin));
    // The window lies well away from the button, so a click that fails later is stopped by
    // modality and not by the window covering the button.
    window.setBounds(300, 300, 200, 100);
    f.clickOn(below);
    EXPECT_EQ(clicks.count, 1) << "not modal yet";
    window.setModal(true);
    f.clickOn(below);
    EXPECT_EQ(clicks.count, 1);
    // The point 20, 20 is outside the window's bounds, yet the modal window itself is what the hit
    // test returns there.
    EXPECT_EQ(f.stage.hit(20, 20, true), &window);
    // Its dimming layer covers the whole stage under it.
    f.draw();
    const auto quads = f.backend.quads();
    bool covered = false;
    // One quad that is large enough on its own is sufficient; several smaller quads that cover the
    // stage together would not count.
    for (const auto& q : quads)
        covered |= q.bounds().x <= 0 && q.bounds().y <= 0 && q.bounds().width >= 800 && q.bounds().height >= 600;
    EXPECT_TRUE(covered);
}

// The dialog is a plain member, not handed over to the stage like the other actors here, so tests
// can still inspect it after it has left the stage. The base class is built first, so the skin
// exists when the dialog needs it.
struct DialogFixture : UiFixture {
    ui::Dialog dialog{"Delete player?", *skin};
    std::vector<std::any> results;
    DialogFixture() {
        // Escape carries the same result as the "No" button. The results are stored as int, and
        // std::any_cast<int> in the tests needs exactly that type.
        dialog.text("Really delete Ada?").button("Yes", 1).button("No", 2).key(platform::app::Key::Escape, 2);
        // The listener captures this, so the fixture must stay at its address for as long as the
        // dialog can answer.
        dialog.setResultListener([this](const std::any& r) { results.push_back(r); });
    }
    // The index follows the order of the button calls: 0 is "Yes" and 1 is "No". The cell's actor
    // is dereferenced unchecked, so the index must name an existing button.
    ui::TextButton& button(int index) const {
        return *dialog.getButtonTable().getCells()[static_cast<std::size_t>(index)]->getActor<ui::TextButton>();
    }
};

TEST(Dialog, ShowFadesInCentredAndAButtonAnswersAndHides) {
    DialogFixture f;
    f.dialog.show(f.stage);
    EXPECT_EQ(f.dialog.getStage(), &f.stage);
    EXPECT_TRUE(f.dialog.isModal());
    // The position is rounded to a whole number: a width of 301 would give 249.5 and so an x of
    // 250.
    EXPECT_FLOAT_EQ(f.dialog.getX(), std::round((800 - f.dialog.getWidth()) / 2));
    // No frame has run since show, so the fade is still at its very start.
    EXPECT_FLOAT_EQ(f.dialog.getColor().a, 0);
    f.frames(30); // the fade's 0.4 s and more
    EXPECT_FLOAT_EQ(f.dialog.getColor().a, 1);
    EXPECT_EQ(f.stage.getKeyboardFocus(), &f.dialog);

    f.clickOn(f.button(0));
    ASSERT_EQ(f.results.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(f.results[0]), 1);
    EXPECT_EQ(f.dialog.getTouchable(), scene::Touchable::disabled) << "fading out";
    f.frames(30);
    EXPECT_EQ(f.dialog.getStage(), nullptr) << "off the stage after its fade";
    EXPECT_FLOAT_EQ(f.dialog.getColor().a, 0);
    // The dialog has left the stage, so a further click on its button must not add a second
    // result.
    f.clickOn(f.button(0));
    EXPECT_EQ(f.results.size(), 1u);
}

TEST(Dialog, AKeyAnswersAndCancelKeepsItOpen) {
    DialogFixture f;
    f.dialog.show(f.stage);
    f.frames(30);
    bool keepOpen = true;
    // This listener replaces the one from the fixture. If both ran, Escape would leave two results
    // instead of one.
    f.dialog.setResultListener([&](const std::any& r) {
        f.results.push_back(r);
        // The cancel comes from inside the listener, while the answer is being handled, and stops
        // the hide that would follow. It holds for that answer only: the next one, given without a
        // cancel, closes the dialog.
        if (keepOpen) f.dialog.cancel();
    });
    f.tap(platform::app::Key::Escape);
    ASSERT_EQ(f.results.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(f.results[0]), 2);
    f.frames(30);
    EXPECT_EQ(f.dialog.getStage(), &f.stage) << "cancelled: still shown";
    keepOpen = false;
    f.clickOn(f.button(1));
    f.frames(30);
    EXPECT_EQ(f.dialog.getStage(), nullptr);
    EXPECT_EQ(f.results.size(), 2u);
}

TEST(Dialog, AModalDialogKeepsTheKeyboard) {
    DialogFixture f;
    ui::TextField& outside = f.stage.addActor(std::make_unique<ui::TextField>("", *f.skin));
    f.dialog.getContentTable().row();
    ui::TextField& inside = *f.dialog.getContentTable().add(std::make_unique<ui::TextField>("", *f.skin)).getActor<ui::TextField>();
    f.dialog.show(f.stage);
    f.frames(30);
    EXPECT_TRUE(f.stage.setKeyboardFocus(&inside));
    // A refused request returns false and leaves the focus where it was, on the field inside the
    // dialog.
    EXPECT_FALSE(f.stage.setKeyboardFocus(&outside));
    EXPECT_EQ(f.stage.getKeyboardFocus(), &inside);
    f.dialog.hide();
    // The focus is tried again only after the fade has had time to finish and the dialog is gone.
    f.frames(30);
    EXPECT_TRUE(f.stage.setKeyboardFocus(&outside));
}

} // namespace
