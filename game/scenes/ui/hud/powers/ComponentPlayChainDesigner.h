#pragma once
// The window in which the player designs the next play chain when the prescience power fires:
// a row of empty slots (one per scale of the chain) over a row of the chain's colours. Its rules
// are `PlayChainDesign`'s; this component shows them with cell views and plays the sounds.
// While it is open the board takes no clicks.
//
// It needs the level's board and views (`HudHost::getPowerHost`) from `show` on. A chain whose
// first scale is already laid cannot be designed: `show` then runs the close callback at once,
// so that the caller gives the power back.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/scenes/ui/hud/powers/PlayChainDesign.h"
#include "game/scenes/ui/hud/Component.h"
#include "series/powers/PowerHost.h"
#include "series/views/HexagonView.h"

#include <memory>
#include <vector>

namespace tessaria6::scenes::ui {

class ComponentPlayChainDesigner : public Component, public tessaria::powers::ChainDesigner {
public:
    static constexpr float TARGET_Y = 314, SOURCE_Y = -30;
    static constexpr float GREYED_ALPHA = 0.3f;

    explicit ComponentPlayChainDesigner(BoardUI& ui);
    ~ComponentPlayChainDesigner() override;

    using Component::show;
    void show(tessaria::powers::Callback onDone, tessaria::powers::Callback onClose) override;
    void hide() override;
    bool isVisible() const override { return displayed; }
    void loadPlayChain(tessaria::boards::PlayChain& playChain) override;
    virtual void createTargetHexagons(const tessaria::boards::PlayChain& playChain);
    virtual void createSourceHexagons();

    // A click on the source cell at that index, as its listener makes it.
    void clickSource(int index);
    void startOver();

    const PlayChainDesign& getDesign() const { return design; }
    const std::vector<tessaria::views::HexagonView*>& getTargetViews() const { return hexagonTargetViews; }
    const std::vector<tessaria::views::HexagonView*>& getSourceViews() const { return hexagonSourceViews; }
    zoltra::widgets::SuperGroup& getWindow() const { return *groupWindow; }
    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperTextButton& getDone() const { return *btnDonePlayChainDesigner; }
    zoltra::widgets::SuperTextButton& getClose() const { return *btnClosePlayChainDesigner; }
    zoltra::widgets::SuperTextButton& getStartOver() const { return *btnStartOverPlayChainDesigner; }
    zoltra::widgets::SuperParticles& getParticles() const { return *partUltimateTargetLoad; }

private:
    class SourceListener;

    tessaria::powers::PowerHost& level() const;
    void releaseCells();
    // One cell view over a fresh model, in the group at (x, y).
    tessaria::views::HexagonView& addCell(std::vector<tessaria::views::HexagonView*>& views,
                                          std::vector<tessaria::boards::Hexagon*>& models, float x, float y);
    void centreRow(const std::vector<tessaria::views::HexagonView*>& views, float rowWidth);
    void refreshSources();
    void refreshDone();

    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperGroup* groupWindow;
    zoltra::widgets::SuperTextButton* btnDonePlayChainDesigner;
    zoltra::widgets::SuperTextButton* btnClosePlayChainDesigner;
    zoltra::widgets::SuperTextButton* btnStartOverPlayChainDesigner;
    zoltra::widgets::SuperParticles* partUltimateTargetLoad;
    zoltra::widgets::SuperLabel* lblPlayChainDesigner;
    PlayChainDesign design;
    std::vector<tessaria::views::HexagonView*> hexagonTargetViews;
    std::vector<tessaria::boards::Hexagon*> modelsForTargetViews;
    std::vector<tessaria::views::HexagonView*> hexagonSourceViews;
    std::vector<tessaria::boards::Hexagon*> modelsForSourceViews;
    tessaria::views::ViewContext* cellContext = nullptr;
    std::unique_ptr<SourceListener> sourceListener;
};

} // namespace tessaria6::scenes::ui
