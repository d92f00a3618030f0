#pragma once
// The buttons at the bottom left of the board screen: restart the level, skip it, choose
// another. Skipping wakes up only after the gauge over its button has filled, 100 steps of
// 1.8 s; in the pit there is neither skipping nor a level choice.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/ImagePartial.h"

#include <functional>

namespace tessaria6::scenes::ui {

class ComponentControlButtons : public Component {
public:
    using Callback = std::function<void()>;
    static constexpr int FILL_STEPS = 100;
    static constexpr float FILL_STEP = 1.8f;
    // The panel behind the buttons starts at the screen's left edge and ends this far past the
    // last button shown (the reset button alone in the pit).
    static constexpr float PANEL_X = 0, PANEL_MARGIN = 30;
    // The depth of the frame's rim, which no caption may reach.
    static constexpr float PANEL_RIM = 24;

    ComponentControlButtons(BoardUI& ui, Callback onReset, Callback onLevelSelect, Callback onSkip,
                            Callback onMissions);

    virtual void disableButtons();
    virtual void enableButtons();
    void activateSkipButton();
    void cancelButtonHover();
    void showButtonHover(platform::scene::Actor& actor, std::string_view text);

    bool isSkipActivated() const { return skipActivated; }
    int getFillSteps() const { return pct; }
    zoltra::widgets::SuperTextButton& getReset() const { return *btnReset; }
    zoltra::widgets::SuperTextButton& getSkip() const { return *btnSkipLevel; }
    zoltra::widgets::SuperTextButton& getLevelSelect() const { return *btnLevelSelect; }
    zoltra::widgets::SuperImage& getFill() const { return *btnSkipLevelFill; }
    zoltra::actors::ImagePartial2& getPartialFill() const { return *partialSkipLevelFill; }
    zoltra::widgets::SuperParticles& getSkipParticles() const { return *partSkipActivated; }
    zoltra::widgets::SuperImage& getPanel() const { return *imgPanel; }

private:
    void fillStep();

    platform::scene::Stage* stage;
    zoltra::widgets::SuperTextButton* btnReset;
    zoltra::widgets::SuperTextButton* btnSkipLevel;
    zoltra::widgets::SuperTextButton* btnLevelSelect;
    zoltra::widgets::SuperLabel* lblResetCaption;
    zoltra::widgets::SuperLabel* lblSkipCaption;
    zoltra::widgets::SuperLabel* lblLevelSelectCaption;
    zoltra::widgets::SuperImage* imgPanel;
    zoltra::widgets::SuperLabel* lblSkipLevelWait;
    zoltra::widgets::SuperImage* btnSkipLevelFill;
    zoltra::widgets::SuperImage* btnSkipLevelFillBg;
    zoltra::actors::ImagePartial2* partialSkipLevelFill = nullptr;
    zoltra::widgets::SuperParticles* partSkipActivated;
    zoltra::widgets::SuperLabel* lblButtonHover;
    zoltra::widgets::SuperImage* imgButtonHover;
    int pct = 0;
    bool skipActivated = false;
    float btnSkipX = 1500, btnSkipY = 50;
    float skipLevelDelay = FILL_STEPS * FILL_STEP;
};

} // namespace tessaria6::scenes::ui
