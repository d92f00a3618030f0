#pragma once
// The boss battle's arrow selector: a row of five arrow buttons, one per kind, each with the
// player's count of that kind on a plate under it. The player presses the kind the next arrow
// token shoots; moves grant arrows at random, the stronger kinds less often. A kind the profile
// has not released stays hidden, a kind without arrows is greyed. Hovering a button names its
// kind; a press on a kind without arrows shows the not-enough notice and keeps the selection.
//
// Its rules run on ArrowSelectorModel, as the recording twin's do. Nothing in play builds it:
// only the boss battle's harness does.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "game/battle/boss/ArrowSelectorModel.h"
#include "game/battle/boss/BossBattleParts.h"
#include "game/scenes/ui/hud/Component.h"
#include "platform/gfx/Vector2.h"

#include <array>
#include <functional>
#include <string_view>

namespace tessaria::views {
class PlayChainViewStandard;
}

namespace tessaria6::scenes::ui {

class ComponentArrowSelector final : public Component, public ArrowSelectorSide {
public:
    static constexpr int KINDS = ArrowSelectorModel::KINDS;
    static constexpr std::string_view GROUP = "groupArrowSelector";
    // Per kind, in the order of the kinds.
    static constexpr std::array<std::string_view, KINDS> BTN_ARROWS{
        "btnArrowWood", "btnArrowIron", "btnArrowSilver", "btnArrowGold", "btnArrowEther"};
    static constexpr std::array<std::string_view, KINDS> IMG_PLATES{
        "imgArrowPlateWood", "imgArrowPlateIron", "imgArrowPlateSilver", "imgArrowPlateGold", "imgArrowPlateEther"};
    static constexpr std::array<std::string_view, KINDS> LBL_COUNTS{
        "lblArrowCountWood", "lblArrowCountIron", "lblArrowCountSilver", "lblArrowCountGold", "lblArrowCountEther"};
    static constexpr std::string_view IMG_SELECTED = "imgArrowSelected", LBL_NOT_ENOUGH = "lblArrowNotEnough",
                                      IMG_NOT_ENOUGH = "imgArrowNotEnough", IMG_NAME_BASE = "imgArrowNameBase",
                                      LBL_NAME = "lblArrowName", LBL_DESCRIPTION = "lblArrowDescription",
                                      IMG_DESCRIPTION_BASE = "imgArrowDescriptionBase",
                                      PART_LOADED = "partArrowLoaded", PART_IN_USE = "partArrowInUse";
    static constexpr std::string_view MSG_NOT_ENOUGH = "arrow.selector.not_enough";
    static constexpr std::string_view SOUND_GRANT = "coin";
    static constexpr float WIDTH = 390.0f, X = 1300.0f, Y = 920.0f;
    static constexpr float BUTTON_Y = 35.0f;
    static constexpr float GREYED = 0.3f;

    // The level's play-chain strip, whose token marks a new selection clears; none elsewhere.
    explicit ComponentArrowSelector(BoardUI& ui, tessaria::views::PlayChainViewStandard* chainView = nullptr);

    void hide() override;
    void show() override;
    void disableButtons() {}
    void enableButtons() {}
    Arrow getSelectedArrow() const { return Arrow::values()[static_cast<std::size_t>(model.getSelectedArrow())]; }
    platform::gfx::Vector2 getSelectedArrowPosition();
    void highlightSelector();
    bool isArrowAvailable(Arrow kind) const { return model.isArrowAvailable(kind.ordinal()); }
    bool playerCanUseArrow(Arrow kind) const { return model.isEnabled(kind.ordinal()); }
    void selectArrow(Arrow kind);
    void showNotEnoughCoins();
    void tryNewArrowGeneration() override;
    void updateArrowCount(Arrow kind, int delta);
    void useArrow(Arrow kind) override;
    void useArrowFinished() override;

    // A press on the kind's button, as the pointer gives it.
    ArrowSelectorModel::Press press(Arrow kind);

    const ArrowSelectorModel& getModel() const { return model; }
    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperImageButton& getButton(Arrow kind) const { return *btnArrows[index(kind)]; }
    zoltra::widgets::SuperLabel& getCountLabel(Arrow kind) const { return *lblCost[index(kind)]; }
    zoltra::widgets::SuperImage& getMarker() const { return *imgArrowSelected; }
    zoltra::widgets::SuperImage& getNotice() const { return *imgNotEnoughCoins; }
    zoltra::widgets::SuperLabel& getNameLabel() const { return *lblArrowName; }

private:
    static std::size_t index(Arrow kind) { return static_cast<std::size_t>(kind.ordinal()); }
    std::array<bool, KINDS> released() const;
    void updateArrowEnabled();
    void refreshCounts();
    // Every count shown, and the kind's button bounces under its new count.
    void showCountChange(Arrow kind);
    void showName(Arrow kind);
    ArrowSelectorModel::PressContext pressContext() const;

    tessaria::views::PlayChainViewStandard* chainView;
    ArrowSelectorModel model;
    zoltra::widgets::SuperGroup* group;
    std::array<zoltra::widgets::SuperImageButton*, KINDS> btnArrows{};
    std::array<zoltra::widgets::SuperImage*, KINDS> imgGoldBase{};
    std::array<zoltra::widgets::SuperLabel*, KINDS> lblCost{};
    zoltra::widgets::SuperImage* imgArrowSelected;
    zoltra::widgets::SuperLabel* lblNotEnoughCoins;
    zoltra::widgets::SuperImage* imgNotEnoughCoins;
    zoltra::widgets::SuperImage* imgArrowNameBase;
    zoltra::widgets::SuperLabel* lblArrowName;
    zoltra::widgets::SuperLabel* lblArrowDescription;
    zoltra::widgets::SuperImage* imgArrowDescriptionBase;
    zoltra::widgets::SuperParticles* partLoadedArrow;
    zoltra::widgets::SuperParticles* partArrowInUse;
    platform::gfx::Vector2 selPos{};
};

} // namespace tessaria6::scenes::ui
