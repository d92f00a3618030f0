#pragma once
// The board screen with its interface in a real window: the showcase board with its chain and
// goals over a chapter backdrop, and over it the interface stage for a fake level whose player
// has 1250 coins and a score of 4380. A test says what the profile holds before the interface is
// built (`prepare`) and what the interface shows once it is (`started`).

#include "HudFixture.h"
#include "platform/app/Application.h"
#include "series/views/ShowcaseLevel.h"
#include "series/views/TargetView.h"
#include "series/views/ViewsFixture.h"

#include <memory>

namespace hudtest {

struct HudScreen : platform::app::ApplicationListener, viewstest::ShowcaseScreen, HudOverScene {
    std::unique_ptr<tessaria6::scenes::ui::BoardUI> ui;

    virtual void prepare(FakeHost&) {}
    virtual void started() {}

    void create(platform::app::Application& app) override {
        // The goals sit under the bar, left of the counters.
        ShowcaseScreen::build(app, {960, 540, 40, 962, 1240, 140, 1012, 100});
        goalPanel->setName("imgGoalPanel");
        goals->resetGroups([] {});
        HudOverScene::build(*scene, *batch, world.widgets, world.actionPools);
        host->player.setCoins(1250);
        host->player.setScore(4380);
        prepare(*host);
        ui = std::make_unique<tessaria6::scenes::ui::BoardUI>(*host);
        started();
    }
    void resize(int width, int height) override { resizeBoth(*scene, width, height); }
    void render(float delta) override {
        world.widgets.clock.tick(delta);
        frame(*scene, *batch, delta);
    }
    void dispose() override {
        ui.reset();
        scene->getRoot().clearChildren();
    }
};

} // namespace hudtest
