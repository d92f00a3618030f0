// Progress bars and sliders: values on steps within the range, change notifications, and the
// drag flag while the knob is held.

#include "UiFixture.h"

#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

// The tests pin which value a slider ends up with for a requested one, whether listeners hear of
// it, and what the pointer and keys do to it. Each test builds its own UiFixture, whose skin the
// widgets are made from. Tests that call setValue directly keep the slider off the stage, while
// those for dragging, keys and animation add it, since input and frame time reach a widget through
// the stage.
struct Step {
    float min, max, step, set, expected;
};

class SliderSteps : public testing::TestWithParam<Step> {};

// Steps count from the minimum, and clamping comes after rounding. With 3 to 10 in steps of 2,
// setting 6 is 1.5 steps, which rounds up to 2 and gives 7; setting 10 is 3.5 steps, which rounds
// to 11 and is cut back to 10, a value off the grid.
TEST_P(SliderSteps, AValueIsRoundedToAStepAndKeptInRange) {
    const Step& s = GetParam();
    UiFixture f;
    ui::Slider slider(s.min, s.max, s.step, false, *f.skin);
    slider.setValue(s.set);
    EXPECT_FLOAT_EQ(slider.getValue(), s.expected);
}

INSTANTIATE_TEST_SUITE_P(Slider, SliderSteps,
                         testing::Values(Step{0, 100, 1, 73.4f, 73}, Step{0, 100, 1, 73.5f, 74}, Step{0, 100, 1, -5, 0},
                                         Step{0, 100, 1, 150, 100}, Step{0, 100, 5, 12, 10}, Step{0, 100, 5, 13, 15},
                                         Step{0, 1, 0.25f, 0.6f, 0.5f}, Step{3, 10, 2, 6, 7}, Step{3, 10, 2, 10, 10},
                                         Step{-1, 1, 0.5f, -0.8f, -1}));

TEST(Slider, EveryChangeNotifiesAtOnceAndTheSameValueNobody) {
    UiFixture f;
    ui::Slider slider(0, 100, 1, false, *f.skin);
    std::vector<float> seen;
    // The listener reads the value back from the slider, so the test also proves that the new
    // value is in place before listeners are told.
    slider.addListener(std::make_unique<ChangeCounter>([&](scene::ChangeEvent&) { seen.push_back(slider.getValue()); }));
    EXPECT_TRUE(slider.setValue(40));
    EXPECT_FALSE(slider.setValue(40));
    EXPECT_FALSE(slider.setValue(40.2f)) << "rounds to the same value";
    EXPECT_TRUE(slider.setValue(41));
    EXPECT_EQ(seen, (std::vector<float>{40, 41}));
    // With these events off setValue still moves the value, but silently: seen stays at two
    // entries.
    slider.setProgrammaticChangeEvents(false);
    slider.setValue(10);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(slider.getValue(), 10);
    EXPECT_FLOAT_EQ(slider.getPercent(), 0.1f);
}

TEST(Slider, ACancelledChangeKeepsTheOldValue) {
    UiFixture f;
    ui::Slider slider(0, 10, 1, false, *f.skin);
    // Set before the cancelling listener is added, or this change would be refused too.
    slider.setValue(4);
    slider.addListener(std::make_unique<ChangeCounter>([](scene::ChangeEvent& e) { e.cancel(); }));
    EXPECT_FALSE(slider.setValue(7));
    EXPECT_FLOAT_EQ(slider.getValue(), 4);
}

TEST(Slider, DraggingTheKnobMovesTheValueAndIsTold) {
    UiFixture f;
    ui::Slider& slider = f.stage.addActor(std::make_unique<ui::Slider>(0, 100, 1, false, *f.skin));
    slider.setBounds(100, 100, 216, 20); // the bar's 3-unit insets leave the 16-unit knob a 194-unit run
    std::vector<bool> draggingWhenTold;
    slider.addListener(std::make_unique<ChangeCounter>([&](scene::ChangeEvent&) { draggingWhenTold.push_back(slider.isDragging()); }));
    const float y = 110;
    // Gives the stage x of the knob's centre for a value: left edge 100, inset 3, half a knob 8,
    // then a share of the 194-unit run. A value of 25 lies at 111 + 48.5 = 159.5.
    const auto at = [&](float value) { return 100 + 3 + 8 + (216 - 6 - 16) * value / 100; };
    EXPECT_FALSE(slider.isDragging());
    f.press(at(25), y);
    EXPECT_TRUE(slider.isDragging());
    EXPECT_FLOAT_EQ(slider.getValue(), 25) << "a press on the track puts the knob there";
    f.drag(at(60), y);
    EXPECT_FLOAT_EQ(slider.getValue(), 60);
    EXPECT_TRUE(slider.isDragging());
    f.drag(at(60) + 1000, y);
    EXPECT_FLOAT_EQ(slider.getValue(), 100) << "beyond the end is the end";
    f.release(at(80), y);
    EXPECT_FALSE(slider.isDragging());
    EXPECT_FLOAT_EQ(slider.getValue(), 80);
    // Four changes were told: 25, 60, 100 and the 80 of the release. The last is true as well, so
    // the flag drops after the release has reported its value.
    EXPECT_EQ(draggingWhenTold, (std::vector<bool>{true, true, true, true}));
    slider.setValue(5);
    EXPECT_EQ(draggingWhenTold.back(), false);
    slider.setDisabled(true);
    f.press(at(50), y);
    EXPECT_FLOAT_EQ(slider.getValue(), 5);
    EXPECT_FALSE(slider.isDragging());
}

TEST(Slider, KeysStepTheValueWithTheFocus) {
    UiFixture f;
    ui::Slider& slider = f.stage.addActor(std::make_unique<ui::Slider>(0, 10, 2, false, *f.skin));
    f.stage.setKeyboardFocus(&slider);
    f.tap(platform::app::Key::Right);
    f.tap(platform::app::Key::Right);
    EXPECT_FLOAT_EQ(slider.getValue(), 4);
    f.tap(platform::app::Key::Left);
    EXPECT_FLOAT_EQ(slider.getValue(), 2);
}

TEST(ProgressBar, TheKnobGlidesWhenAnimated) {
    UiFixture f;
    ui::ProgressBar& bar = f.stage.addActor(std::make_unique<ui::ProgressBar>(0, 100, 1, false, *f.skin));
    bar.setAnimateDuration(0.5f);
    bar.setValue(100);
    EXPECT_FLOAT_EQ(bar.getValue(), 100);
    EXPECT_FLOAT_EQ(bar.getVisualValue(), 0);
    // At 60 frames a second 15 frames are 0.25 s, half the duration; the 20 after them pass its
    // end.
    f.frames(15);
    EXPECT_NEAR(bar.getVisualValue(), 50, 1);
    f.frames(20);
    EXPECT_FLOAT_EQ(bar.getVisualValue(), 100);
    EXPECT_FALSE(bar.isAnimating());
    bar.setRange(0, 50);
    EXPECT_FLOAT_EQ(bar.getValue(), 50) << "kept in the new range";
}

} // namespace
