/*
 * Gives the components their way out to the level. Sounds go through BoardUI, while the interface
 * stage and its file name are asked of the host anew on each call. The rest readies the dimming
 * overlays and words the errors that the header's find templates raise.
 */
#include "game/scenes/ui/hud/Component.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "framework/widgets/actors/Overlay.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tessaria6::scenes::ui {

void Component::playSound(std::string_view name) { ui.playSound(name); }

HudHost& Component::host() const { return ui.getHost(); }

platform::scene::Stage& Component::stageUI() const { return ui.getHost().getStageUI(); }

std::string_view Component::stageUIFile() const { return ui.getHost().getStageUIFile(); }

zoltra::actors::Overlay& Component::stageOverlay(std::string_view name) const {
    platform::scene::Stage& stage = stageUI();
    auto* overlay = stage.getRoot().findActor<zoltra::actors::Overlay>(name);
    if (overlay == nullptr) {
        auto made = std::make_unique<zoltra::actors::Overlay>(stage.getViewport().worldWidth(),
                                                              stage.getViewport().worldHeight(),
                                                              platform::gfx::Color{0, 0, 0, 0}, host().isHeadless());
        made->setName(std::string(name));
        overlay = made.get();
        stage.addActor(std::move(made));
    }
    // Found and new overlays both pass here: only the alpha is overwritten, so one from the stage
    // keeps its own red, green and blue.
    platform::gfx::Color color = overlay->getColor();
    color.a = 0.85f;
    overlay->setColor(color);
    // An action left by an earlier component could otherwise go on changing the overlay.
    overlay->clearActions();
    overlay->setVisible(false);
    return *overlay;
}

void Component::layoutError(std::string_view file, std::string cause) {
    throw platform::Error(std::string(file), std::move(cause));
}

std::string Component::kindName(std::string_view mangled) {
    int status = 0;
    // __cxa_demangle hands over memory from malloc, hence std::free. When it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(std::string(mangled).c_str(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : std::string(mangled);
    // The widget's own name, without its namespaces.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace tessaria6::scenes::ui
