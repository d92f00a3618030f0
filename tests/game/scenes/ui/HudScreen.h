#pragma once
// The board screen with its interface in a real window: the showcase board with its chain and
// goals over a chapter backdrop, and over it the interface stage built from the baked stage file
// for a fake level whose player has 1250 coins and a score of 4380. A test says what the profile
// holds before the interface is built (`prepare`) and what the interface shows once it is
// (`started`).

#include "HudFixture.h"
#include "platform/app/Application.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "series/views/ShowcaseLevel.h"
#include "series/views/TargetView.h"
#include "series/views/ViewsFixture.h"

#include <memory>

namespace hudtest {

struct HudScreen : platform::app::ApplicationListener, viewstest::ShowcaseScreen {
    std::unique_ptr<platform::scene::Stage> hud;
    tessaria6::StringsTableQyr texts;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<tessaria6::scenes::ui::BoardUI> ui;

    virtual void prepare(FakeHost&) {}
    virtual void started() {}

    void create(platform::app::Application& app) override {
        // The goals sit under the bar, left of the counters.
        build(app, {960, 540, 40, 962, 1240, 140, 1012, 100});
        goalPanel->setName("imgGoalPanel");
        goals->resetGroups([] {});
        hud = std::make_unique<platform::scene::Stage>(std::make_unique<platform::gfx::FitViewport>(1920, 1200), *batch,
                                                       world.actionPools);
        addStageWidgets(*scene, world.widgets, std::string(tessaria::views::names::BOARD_STAGE));
        addHudWidgets(*hud, world.widgets);
        loadMessages(texts);
        host = std::make_unique<FakeHost>(*scene, *hud);
        host->messages.init(&texts, "messages");
        host->headless = false;
        host->player.setCoins(1250);
        host->player.setScore(4380);
        prepare(*host);
        ui = std::make_unique<tessaria6::scenes::ui::BoardUI>(*host);
        started();
    }
    void resize(int width, int height) override {
        scene->getViewport().update(width, height, true);
        hud->getViewport().update(width, height, true);
    }
    void render(float delta) override {
        world.widgets.clock.tick(delta);
        batch->backend().clear(platform::gfx::Color::BLACK);
        scene->act(delta);
        hud->act(delta);
        scene->getViewport().apply(*batch);
        scene->draw();
        hud->getViewport().apply(*batch);
        hud->draw();
    }
    void dispose() override {
        ui.reset();
        scene->getRoot().clearChildren();
    }
};

} // namespace hudtest
