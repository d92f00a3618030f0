#pragma once
// The counters on the right of the board screen: turns until the next wave of the flood (and of
// the flood of minions), and the enemy turns left in the pit, red when few remain. All start
// hidden and show only when the level has what they count.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/gfx/Color.h"

#include <string_view>

namespace tessaria::generators {
class GeneratorFlood;
}

namespace tessaria6::scenes::ui {

// The two flood counters differ only in their actors, places and generator.
class ComponentFloodCounterBase : public Component {
public:
    // The figure stands right-aligned against the bar's inner rim, so that it grows to the left
    // and two or three digits stay inside the bar's frame.
    struct Layout {
        std::string_view bar, counter, description;
        float barX, barY, counterY, descriptionX, descriptionY;
    };

    // Between the counter and the goal panel's frame.
    static constexpr float FRAME_GAP = 12;
    // The depth of the bar's gold rim, and the room left between it and the figure.
    static constexpr float BAR_RIM = 11, FIGURE_MARGIN = 10;
    // About the width of a figure of two digits: where time flies to, at its left end.
    static constexpr float FIGURE_REACH = 56;

    virtual void activate(const tessaria::generators::GeneratorFlood& generator);
    // The counter stands right of the goal panel's frame; a frame that reaches its place (three
    // goals or more) puts it under the frame's right end instead.
    void standClearOf(const platform::scene::Actor& frame);
    virtual float getEndX() const { return lblFloodCounter->getX() + lblFloodCounter->getWidth() - FIGURE_REACH; }
    virtual float getEndY() const { return lblFloodCounter->getY(); }
    virtual void refresh();
    void refresh(int turns);

    zoltra::widgets::SuperImage& getBar() const { return *imgBar; }
    zoltra::widgets::SuperLabel& getCounter() const { return *lblFloodCounter; }
    zoltra::widgets::SuperLabel& getDescription() const { return *lblFloodDescription; }

protected:
    ComponentFloodCounterBase(BoardUI& ui, const Layout& layout);

private:
    // Where the figure's right-aligned box begins.
    float counterX() const;

    Layout layout;
    platform::scene::Stage* stage;
    zoltra::widgets::SuperImage* imgBar;
    zoltra::widgets::SuperLabel* lblFloodCounter;
    zoltra::widgets::SuperLabel* lblFloodDescription;
    const tessaria::generators::GeneratorFlood* generator = nullptr;
};

class ComponentFloodCounter : public ComponentFloodCounterBase {
public:
    explicit ComponentFloodCounter(BoardUI& ui);
};

class ComponentFloodMinionCounter : public ComponentFloodCounterBase {
public:
    explicit ComponentFloodMinionCounter(BoardUI& ui);
};

class ComponentPitCounter : public Component {
public:
    static constexpr int ALERT_AT = 3;
    static constexpr platform::gfx::Color normalColor{1, 0.83f, 0.3f, 1};
    static constexpr platform::gfx::Color alertColor{0.95f, 0.25f, 0.2f, 1};

    explicit ComponentPitCounter(BoardUI& ui);
    virtual void activate(int enemyTurnsLeft);
    virtual void refresh(int enemyTurnsLeft);

    zoltra::widgets::SuperImage& getBar() const { return *imgBar; }
    zoltra::widgets::SuperLabel& getCounter() const { return *lblPitCounter; }

private:
    platform::scene::Stage* stage;
    zoltra::widgets::SuperImage* imgBar;
    zoltra::widgets::SuperLabel* lblPitCounter;
    zoltra::widgets::SuperLabel* lblPitDescription;
    zoltra::widgets::SuperParticles* partPitCounter;
};

} // namespace tessaria6::scenes::ui
