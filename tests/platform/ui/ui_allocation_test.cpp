// Steady-state frames of a stage full of widgets allocate nothing: layouts and laid-out texts are
// kept until something changes. This file replaces the program's allocation functions with
// counting ones (armed only while a counter lives).

#include "CountingAllocator.h"
#include "UiFixture.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/SelectBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;
using allocationcount::AllocationCounter;

TEST(UiAllocation, SteadyFramesOfAWindowOfWidgetsAllocateNothing) {
    UiFixture f;
    ui::Window& window = f.stage.addActor(std::make_unique<ui::Window>("Everything", *f.skin));
    window.add("A label").left();
    window.add(std::make_unique<ui::TextButton>("A button", *f.skin));
    window.row();
    window.add(std::make_unique<ui::CheckBox>("A box", *f.skin));
    auto& field = *window.add(std::make_unique<ui::TextField>("typed", *f.skin)).getActor<ui::TextField>();
    window.row();
    auto& slider = *window.add(std::make_unique<ui::Slider>(0, 10, 1, false, *f.skin)).getActor<ui::Slider>();
    window.add(std::make_unique<ui::ProgressBar>(0, 10, 1, false, *f.skin));
    window.row();
    auto& select = *window.add(std::make_unique<ui::SelectBox>(*f.skin)).getActor<ui::SelectBox>();
    select.setItems({"one", "two", "three"});
    auto pane = std::make_unique<ui::ScrollPane>(*f.skin);
    auto& list = pane->setActor(std::make_unique<ui::List>(*f.skin));
    list.setItems({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    window.add(std::move(pane)).size(120, 60);
    window.pack();
    window.setPosition(50, 50);
    f.stage.setKeyboardFocus(&field);
    slider.setValue(4);

    // A few frames to warm up (pools, first layouts, the cursor's blink), then none may allocate.
    for (int i = 0; i < 40; ++i) {
        f.stage.act(FRAME);
        f.draw();
    }
    f.backend.reset();
    long counted = 0;
    const long long callsBefore = f.batch.totalRenderCalls();
    {
        AllocationCounter counter;
        for (int i = 0; i < 60; ++i) {
            f.stage.act(FRAME);
            f.stage.getViewport().apply(f.batch);
            f.stage.draw();
            f.backend.reset();
        }
        counted = counter.count();
    }
    EXPECT_EQ(counted, 0);
    EXPECT_GT(f.batch.totalRenderCalls() - callsBefore, 60) << "the frames did draw";
}

} // namespace
