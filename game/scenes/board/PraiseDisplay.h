#pragma once
// The play rewarder's texts on the board screen: its praise, points and cascade sounds go to the
// interface's congratulations component, which floats them over the conquered cells.

#include "game/scenes/board/PlayRewarder.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tessaria6::scenes {

class PraiseDisplay final : public PlayRewarder::Display {
public:
    // A sound by name at a pitch (1 as recorded).
    using PitchedSound = std::function<void(std::string_view name, float pitch)>;

    PraiseDisplay(ui::ComponentCongratulations& praise, PitchedSound sound)
        : praise_(praise), sound_(std::move(sound)) {}

    PlayRewarder::Point getBounds(const tessaria::boards::FindChainResults& results) override {
        platform::gfx::Vector2 centre;
        praise_.getBounds(results, centre);
        return {centre.x, centre.y};
    }
    void showFloatingMessage(const std::string& text, std::string_view sound, PlayRewarder::Point at) override {
        praise_.showFloatingMessage(at.x, at.y, text, sound);
    }
    void showFloatingScore(const std::string& text, PlayRewarder::Point at) override {
        praise_.showFloatingScore(at.x, at.y, text);
    }
    void playSound(std::string_view sound, float pitch) override {
        if (sound_) sound_(sound, pitch);
    }

private:
    ui::ComponentCongratulations& praise_;
    PitchedSound sound_;
};

} // namespace tessaria6::scenes
