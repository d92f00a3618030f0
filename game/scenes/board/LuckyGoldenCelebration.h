#pragma once
// The celebration of a found lucky golden: over the board the big bag swells and fades while a
// shower of coins rains around it, and the caption blinks in over the interface; then every chest
// the lucky golden left sparkles as it appears. None of it holds a lock, so play goes on at once.
//
// The effects come from the level's effect registry and play in the layer the hub gives (its top
// one, so that neither the board nor the tokens' coats, the new chests among them, cover them).
// The caption is a label of the interface stage, which outlives the level: `stop` ends it with
// the level.

#include "series/views/SFXRegistrations.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tessaria::actors {
class Layer;
}
namespace tessaria::boards {
class Hexagon;
}
namespace tessaria::views {
class ViewContext;
}
namespace zoltra::widgets {
class SuperLabel;
}

namespace tessaria6::scenes {

class LuckyGoldenCelebration {
public:
    // In board-stage coordinates.
    static constexpr float BIG_BAG_X = 960, BIG_BAG_Y = 700;
    static constexpr float BIG_BAG_WAIT = 0.7f, BIG_BAG_FADE = 1.0f;
    static constexpr float EFFECT_SECONDS = 5.0f;
    static constexpr std::array<std::array<float, 2>, 7> COIN_SHOWER{
        {{1000, 800}, {1100, 750}, {800, 750}, {940, 650}, {1150, 650}, {820, 620}, {1050, 800}}};
    static constexpr std::string_view CAPTION = "lblLuckyGolden";
    static constexpr float CAPTION_Y = 500, CAPTION_FONT_SCALE = 0.8f;
    // The sparkle of a new chest sits a little right of the cell's centre (at the cell's scale).
    static constexpr float BAG_SPARKLE_OFFSET = 35;

    // The caption is looked up by name among the interface's widgets; `hudFile` names the
    // interface stage in the message of a stage without it.
    LuckyGoldenCelebration(tessaria::views::ViewContext& views, tessaria::views::SFX& sfx,
                           tessaria::views::WidgetFinder hudWidgets, std::string hudFile);

    // The big bag, the coin shower and the caption.
    void show(tessaria::actors::Layer& layer);
    // The sparkle over each new chest.
    void showChests(std::span<tessaria::boards::Hexagon* const> chests, tessaria::actors::Layer& layer);
    // The level ends: a caption still showing stops and hides.
    void stop();

private:
    // None in a stage without it.
    zoltra::widgets::SuperLabel* caption() const;

    tessaria::views::ViewContext& views_;
    tessaria::views::SFX& sfx_;
    tessaria::views::WidgetFinder hudWidgets_;
    std::string hudFile_;
};

} // namespace tessaria6::scenes
