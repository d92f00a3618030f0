#pragma once
// The story launcher, a developer's page: the 21 stories in a list; the run button plays the one
// chosen in the story player with the script read afresh, which returns here when it ends; the
// back button leads to the world map. Reached from the mode selection with left Shift and D held,
// in a build that allows cheats.

#include "game/scenes/SuperSceneQyr.h"

#include <memory>

namespace platform::ui {
class List;
class ScrollPane;
} // namespace platform::ui

namespace tessaria6::scenes {

class SceneCidiTest : public SuperSceneQyr {
public:
    // The skin's drawable behind the chosen story.
    static constexpr std::string_view SELECTION_DRAWABLE = "selection";

    explicit SceneCidiTest(zoltra::app::JynApplicationListener& listener);
    ~SceneCidiTest() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    void runCIDI();
    void leave();

    platform::ui::List* getList() const { return cidiList; }

private:
    void setup() override;

    platform::ui::List* cidiList = nullptr;
};

} // namespace tessaria6::scenes
