#pragma once
// The dimming backdrops of the interface's modal windows. A backdrop belongs to the stage it
// dims and is known there by its window's name: a window built again over the same stage (every
// restart of the level) takes up the one already there, and two stages never share one, so that
// neither can free the other's.

#include "framework/widgets/actors/Overlay.h"
#include "platform/scene/Stage.h"

#include <memory>
#include <string>
#include <string_view>

namespace tessaria6::scenes::ui::hud {

// The stage's backdrop of that name, made (transparent black, over the whole stage, hidden) when
// the stage has none yet.
inline zoltra::actors::Overlay& stageOverlay(platform::scene::Stage& stage, std::string_view name, bool headless) {
    if (auto* found = stage.getRoot().findActor<zoltra::actors::Overlay>(name)) return *found;
    auto made = std::make_unique<zoltra::actors::Overlay>(stage.getViewport().worldWidth(),
                                                          stage.getViewport().worldHeight(),
                                                          platform::gfx::Color{0, 0, 0, 0}, headless);
    made->setName(std::string(name));
    made->setVisible(false);
    return stage.addActor(std::move(made));
}

} // namespace tessaria6::scenes::ui::hud
