#pragma once
// The gauge of one hero power on the board screen (FPU_ZAP, FPU_BLADE, FPU_PRESCIENCE,
// FPU_TIME_WARP, FPU_MYSTIC): the power's avatar, an energy bar that fills in units up to
// FULL, the power's upgrade level and a hint with its description while the pointer is over the
// info button. Full, the avatar becomes a button; pressed, it runs the power's action and the
// gauge empties. A full gauge takes no more charge until it is used.
//
// In a build made with cheats, holding left Shift and C while any charge arrives fills the gauge
// at once.
//
// Each power's actors are named <actor prefix><power name> (HudNames.h). The gauge owns its
// particles: a copy of each stage template is put in its group once, as is the bar's fill.

#include "game/battle/FPUParts.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/ImagePartial.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessaria6::scenes::ui {

// It is the power system's gauge (FPUGauge) of its kind.
class ComponentFillablePowerUp : public Component, public FPUGauge {
public:
    static constexpr int FULL = 1000;
    // What one fill brings while the cheat keys are held.
    static constexpr int CHEAT_FILL = 1250;
    // Hints shorter than this many characters fit the small box.
    static constexpr int SHORT_HINT = 40;
    static constexpr float SHORT_HINT_HEIGHT = 80, LONG_HINT_HEIGHT = 124;
    // From this upgrade level on the badge reads as the highest.
    static constexpr int MAX_LEVEL = 4;
    // How far the level badge hangs below the gauge: a gauge never stands lower than this, so
    // the badge stays whole on the screen.
    static constexpr float BADGE_DEPTH = 28;

    // The names one power's gauge binds.
    struct Names {
        std::string group, avatar, info, nameContainer, energyBar, energyBarFill, locked, disabled, infoImage,
            levelImage, infoLabel, levelLabel, avatarName;
    };

    // The gauge of one of the five power kinds; any other kind is a caller error (none is made).
    static std::unique_ptr<ComponentFillablePowerUp> create(BoardUI& ui, BoardUI::ComponentType type);
    static Names namesOf(std::string_view powerName);

    ComponentFillablePowerUp(BoardUI& ui, std::string msgID, const Names& names);

    void show() override { Component::show(); }
    void hide() override;

    virtual void disableButtons();
    virtual void enableButtons();
    void enableButtons(bool enabled) override;
    int getFill() const override { return fillFactor; }
    virtual zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    virtual void restoreFill() { updateFill(FULL, false); }
    void setAction(std::function<void()> callback) override { action = std::move(callback); }
    // Lays the gauge out at (x, y), empty, with the badge of its upgrade level.
    void show(float x, float y, int level) override;
    virtual void uncharge();
    virtual void updateFill(int amount) { updateFill(amount, true); }
    // Adds charge; `feedback` plays the charged effect and sound when it becomes full.
    void updateFill(int amount, bool feedback) override;
    float getWidth() const override;
    float getX() const override;
    float getY() const override;
    bool isShown() const override;

    bool isChargedUp() const { return chargedUp; }
    // The avatar's press, as its listener runs it.
    void press();
    void showHint();
    void hideHint();

    zoltra::widgets::SuperImageButton& getAvatar() const { return *btnAvatar; }
    zoltra::widgets::SuperImageButton& getInfo() const { return *btnInfo; }
    zoltra::widgets::SuperImage& getDisabled() const { return *imgDisabled; }
    zoltra::widgets::SuperImage& getLocked() const { return *imgLocked; }
    zoltra::widgets::SuperImage& getHintImage() const { return *imgInfo; }
    zoltra::widgets::SuperLabel& getHintLabel() const { return *lblInfo; }
    zoltra::widgets::SuperLabel& getLevelLabel() const { return *lblLevel; }
    // The bar's fill, once the gauge has been shown.
    zoltra::actors::ImagePartialInverted* getFillImage() const;
    zoltra::widgets::SuperParticles& getPartJustCharged() const { return *partFPUJustCharged; }
    zoltra::widgets::SuperParticles& getPartBorder() const { return *partFPUBorder; }
    zoltra::widgets::SuperParticles& getPartActivated() const { return *partFPUActivated; }

private:
    zoltra::widgets::SuperParticles& particles(std::string_view name);
    static void startParticles(zoltra::widgets::SuperParticles& particles, float x, float y);
    void showPartSet();
    void showPartJustCharged();
    void showPartUsed();
    bool cheatHeld() const;

    bool chargedUp = false;
    platform::scene::Stage* stage;
    std::function<void()> action;
    std::function<int(int)> basicUpdater;
    std::function<int(int)> fillUpdater;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperImageButton* btnAvatar;
    zoltra::widgets::SuperImageButton* btnInfo;
    zoltra::widgets::SuperImage* imgNameContainer;
    zoltra::widgets::SuperImage* imgEnergyBar;
    zoltra::widgets::SuperImage* imgEnergyBarFill;
    zoltra::widgets::SuperImage* imgLocked;
    zoltra::widgets::SuperImage* imgDisabled;
    zoltra::widgets::SuperImage* imgInfo;
    zoltra::widgets::SuperImage* imgLevel;
    zoltra::widgets::SuperLabel* lblInfo;
    zoltra::widgets::SuperLabel* lblLevel;
    std::string msgID;
    int fillFactor = 0;
    std::string avatarName;
    zoltra::widgets::SuperParticles* partFPUBorder;
    zoltra::widgets::SuperParticles* partFPUJustCharged;
    zoltra::widgets::SuperParticles* partFPUReady;
    zoltra::widgets::SuperParticles* partFPUSet;
    zoltra::widgets::SuperParticles* partFPUActivated;
};

} // namespace tessaria6::scenes::ui
