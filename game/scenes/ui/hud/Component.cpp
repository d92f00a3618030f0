#include "game/scenes/ui/hud/Component.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tessaria6::scenes::ui {

void Component::playSound(std::string_view name) { ui.playSound(name); }

HudHost& Component::host() const { return ui.getHost(); }

platform::scene::Stage& Component::stageUI() const { return ui.getHost().getStageUI(); }

std::string_view Component::stageUIFile() const { return ui.getHost().getStageUIFile(); }

void Component::layoutError(std::string_view file, std::string cause) {
    throw platform::Error(std::string(file), std::move(cause));
}

std::string Component::kindName(std::string_view mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(std::string(mangled).c_str(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : std::string(mangled);
    // The widget's own name, without its namespaces.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace tessaria6::scenes::ui
