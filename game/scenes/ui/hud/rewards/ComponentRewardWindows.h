#pragma once
// Two reward pieces of the board screen that no level opens yet: the window announcing that a
// colosseum boss was unlocked (its portrait, a text naming its battle, sparkles and an OK
// button, over a dimming backdrop of its stage), and the bonus blade's small counter of chains
// left before its refill.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"

#include <functional>
#include <string_view>
#include <vector>

namespace tessaria6::scenes::ui {

class ComponentBossUnlocked : public Component {
public:
    static constexpr int BOSS_COUNT = 20;
    static constexpr std::string_view OVERLAY_NAME = "overlayBossUnlocked";
    static constexpr float BACKDROP_ALPHA = 0.65f;

    explicit ComponentBossUnlocked(BoardUI& ui);

    void show() override { Component::show(); }
    // Colosseum boss 1..20; the first callback (when set) is the OK button's. A number outside
    // 1..20 is a caller error: nothing is shown.
    virtual void show(int boss, const std::vector<std::function<void()>>& callbacks);
    void hide() override;
    void hideAllImages();

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperLabel& getDescription() const { return *lblDesc; }
    zoltra::widgets::SuperTextButton& getOK() const { return *btnOK; }
    zoltra::widgets::SuperImage& getPortrait(int boss) const { return *imgBoss.at(static_cast<std::size_t>(boss - 1)); }
    zoltra::actors::Overlay& getOverlay() const { return *overlay; }

private:
    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblDesc;
    zoltra::widgets::SuperParticles* partNewAch;
    zoltra::widgets::SuperTextButton* btnOK;
    std::vector<zoltra::widgets::SuperImage*> imgBoss;
    zoltra::actors::Overlay* overlay = nullptr;
};

class ComponentBonusBlade : public Component {
public:
    // Chains between two refills of the bonus blade.
    static constexpr int refillThreshold = 5;
    static constexpr float X = 1700, Y = 300;

    explicit ComponentBonusBlade(BoardUI& ui);

    void show() override;
    // Shows how many chains are left before the refill, `count` having been made.
    virtual void update(int count);

    zoltra::widgets::SuperGroup& getGroup() const { return *groupBonusBlade; }
    zoltra::widgets::SuperLabel& getCounter() const { return *lblBonusBladeCounter; }

private:
    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* groupBonusBlade;
    zoltra::widgets::SuperImage* imgBar;
    zoltra::widgets::SuperLabel* lblBonusBladeCounter;
};

} // namespace tessaria6::scenes::ui
