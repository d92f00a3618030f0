#pragma once
// The opening of a level on the interface stage: a dragon's head slides in from the left edge
// with two flames and a sound, the level's caption flashes above it (white warming to gold), a small panel shows which
// goal objects the board holds (star, key, locked door), then the head closes its jaws and slides
// out, and the level's continuation runs.
//
// Timeline of one activation with a closing delay d: caption seen from 0.25 s to 2.45 s, goal
// panel from 0.7 s to 2.7 s, the head rests from 0.4 s, swaps at 2.4 s and leaves by 3.1 s; the
// continuation runs at 2.4 s + d. A new activation drops what is left of the one before,
// its continuation included; so does a component built again over the same actors, which starts
// with them hidden.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/gfx/Color.h"

#include <functional>
#include <string>
#include <vector>

namespace tessaria6::scenes::ui {

class ComponentStartLevel : public Component {
public:
    // The caption and the heads stand at this share of the stage's height.
    static constexpr float HEIGHT_SHARE = 0.54f;
    static constexpr float CAPTION_FONT_SCALE = 1.5f;
    static constexpr float HEAD_REST_SECONDS = 2.0f;
    static constexpr float PANEL_CENTRE_X = 960, PANEL_CENTRE_Y = 570;
    static constexpr float ICON_GAP = 30;
    // The caption warms from white to the interface's gold while it is up: a dark tint would sink
    // into the grey cells behind it.
    static constexpr platform::gfx::Color CAPTION_TINT{1, 0.83f, 0.3f, 1};

    explicit ComponentStartLevel(BoardUI& ui);

    virtual void activate(const std::string& caption, std::function<void()> continuation, float closingDelay);
    void showInfo();

    zoltra::widgets::SuperLabel& getCaption() const { return *lblLevelID; }
    zoltra::widgets::SuperGroup& getInfo() const { return *groupStartLevelInfo; }
    zoltra::widgets::SuperImage& getFirstHead() const { return *dragonHeadChamberID1; }
    zoltra::widgets::SuperImage& getSecondHead() const { return *dragonHeadChamberID2; }
    const std::vector<zoltra::widgets::SuperImage*>& getVisibleImages() const { return visibleImages; }

private:
    void swapHeads(float width);

    platform::scene::Stage* stage;
    zoltra::widgets::SuperLabel* lblLevelID;
    zoltra::widgets::SuperImage* dragonHeadChamberID1;
    zoltra::widgets::SuperImage* dragonHeadChamberID2;
    zoltra::widgets::SuperParticles* particlesFlameChamber;
    zoltra::widgets::SuperParticles* particlesDragonFlameMouth;
    zoltra::widgets::SuperGroup* groupStartLevelInfo;
    std::vector<zoltra::widgets::SuperImage*> visibleImages;
};

} // namespace tessaria6::scenes::ui
