#pragma once
// The row view of the dealt chain: one cell view per slot, each over a pooled cell model of its
// own that holds the slot's colour and token. Slots already laid are hidden (their scales are on
// the board), the next slot is enlarged, and a newly dealt chain slides in from the right, cell
// after cell, with the chain-dealt sound from the second chain of a level on.
//
// Geometry (view units): cell i stands at x = i × (width + interHexagonGap), y = 0; the area is
// cells × (width + gap) + 10 wide and height + 10 high.

#include "framework/types/SimpleCallback.h"
#include "platform/scene/InputListener.h"
#include "series/views/HexagonView.h"
#include "series/views/PlayChainView.h"
#include "series/views/PlayChainViewStandardSettings.h"

#include <vector>

namespace tessaria::views {

class ViewContext;

class PlayChainViewStandard : public PlayChainView {
public:
    using Settings = PlayChainViewStandardSettings;

    explicit PlayChainViewStandard(ViewContext& context);
    ~PlayChainViewStandard() override;

    void attach(boards::PlayChain& chain) override;
    HexagonView* getCancelScaleView() override;
    float getHexagonAreaHeight() const override;
    float getHexagonAreaWidth() const override;
    HexagonView* getNextScaleView() override;
    void update(boards::PlayChain::Operation operation) override;
    void updateHighlighter() override;
    void dispose() override;

    // Tokens off every cell and every slot.
    virtual void clearTriggers();
    virtual void flatten();
    virtual float getHexagonX(int i) const;
    virtual float getHexagonY(int i) const;
    virtual int getIndex(const HexagonView* view) const;
    virtual float getLastHexagonRightX() const;
    virtual float getVisualWidth() const;
    // While any cell has a running action.
    virtual bool isFilling() const;
    virtual void restore() {}
    virtual void scaleAllToSize(float scale);
    // A callback that receives the touched cell view; NONE makes the cells untouchable.
    virtual void setClickCallback(zoltra::types::SimpleCallback callback);

    boards::PlayChain* getPlayChain() const { return playChain; }
    const std::vector<HexagonView*>& getHexagonViews() const { return hexagonViews; }
    const std::vector<boards::Hexagon*>& getModelsForViews() const { return modelsForViews; }
    ViewContext& getContext() const { return context; }

protected:
    virtual void createHexagons();
    virtual void slideAppear();
    // Kinds and tokens of the slots into the models (a chain of another length changes nothing
    // and is logged).
    virtual void updateGenerate();
    Settings& settings() const;

private:
    class CellListener : public platform::scene::InputListener {
    public:
        explicit CellListener(PlayChainViewStandard& owner) : owner(owner) {}
        bool touchDown(platform::scene::InputEvent& event, float x, float y, int pointer, int button) override;

    private:
        PlayChainViewStandard& owner;
    };

    void free();
    void setScales(const std::vector<boards::PlayChainScale>& scales);
    void updateVisibleScales();

    ViewContext& context;
    boards::PlayChain* playChain = nullptr;
    zoltra::types::SimpleCallback clickCallback = zoltra::types::SimpleCallback::NONE;
    std::vector<HexagonView*> hexagonViews;
    std::vector<boards::Hexagon*> modelsForViews;
    CellListener hexagonListener{*this};
};

} // namespace tessaria::views
