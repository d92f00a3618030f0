#pragma once
// The chain view of levels dealt as multi-scale pieces: the current piece on top and the queued
// pieces in a column below it, each a small group of surrogate cell views laid out in the
// piece's shape. The placement preview copies the current piece from it.
//
// Holds: PlayChainViewMorphologyEntry (one piece), PlayChainViewMorphology (the column).

#include "framework/types/SimplePair.h"
#include "platform/scene/Group.h"
#include "series/boards/PlayChainGeneratorPreAllocated.h"
#include "series/views/PlayChainView.h"
#include "series/views/SurrogateHexagonViews.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaria::views {

class ViewContext;

class PlayChainViewMorphologyEntry : public platform::scene::Group {
public:
    using ColourFunction = std::function<boards::ScaleKind(int slot)>;

    explicit PlayChainViewMorphologyEntry(ViewContext& context) : views(context) {}
    ~PlayChainViewMorphologyEntry() override;

    // Lays out each cell's place in the pattern and the views on it.
    virtual void adjust();
    virtual void arrange();
    virtual void arrange(const boards::PlayChainMorphology& morphology, int row, int col);
    virtual void attach(const boards::PlayChainMorphology& morphology, int count, ColourFunction colours);
    virtual void clearLastHighlight() { setVisible(false); }
    virtual void dispose() { free(); }
    // New colours and shape: cell i takes colours(i).
    virtual void update();

    void setMorphology(const boards::PlayChainMorphology& m) { morphology = &m; }
    void setColours(ColourFunction colours) { getScale = std::move(colours); }
    const std::vector<HexagonView*>& getHexagonViews() const { return hexagonViews; }

private:
    void free();

    SurrogateHexagonViews views;
    const boards::PlayChainMorphology* morphology = &boards::PlayChainMorphology::DEFAULT;
    ColourFunction getScale;
    std::vector<HexagonView*> hexagonViews;
    boards::PlayChainMorphology::RowCol rowCol{0, 0};
};

class PlayChainViewMorphology : public PlayChainView {
public:
    // The gap between two pieces of the column.
    static constexpr float ENTRY_GAP = 30;

    explicit PlayChainViewMorphology(ViewContext& context) : context(context) {}
    ~PlayChainViewMorphology() override;

    // The chain's dealer must deal ahead (PlayChainGeneratorPreAllocated): any other is refused
    // with std::invalid_argument.
    void attach(boards::PlayChain& chain) override;
    HexagonView* getCancelScaleView() override;
    float getHexagonAreaHeight() const override { return getHeight(); }
    float getHexagonAreaWidth() const override { return getWidth(); }
    HexagonView* getNextScaleView() override;
    // Only a deal changes the view.
    void update(boards::PlayChain::Operation operation) override;
    void updateHighlighter() override {}
    void dispose() override;

    virtual void adjust();
    virtual void arrange();
    virtual PlayChainViewMorphologyEntry& getCurrentPlayChainPlaceholder() { return *currentPlayChainPlaceholder; }
    // The deal animation: every entry moves up one place, the last rises from the screen's
    // bottom edge, the current piece rises above the column.
    virtual void update();

    // The band of its parent the column keeps to: the current piece's top at `top`, the column
    // drawn at `scale` unless its pieces are too tall for the band down to `bottom`, in which case
    // it shrinks to fit. Kept at every deal; without a band the column stands where it is put.
    void keepWithin(float bottom, float top, float scale);
    const std::vector<PlayChainViewMorphologyEntry*>& getEntries() const { return entries; }

private:
    void release();
    // Where the column stands and how large it is drawn for its pieces laid out from `lowest`
    // (the last entry's bottom) to `highest` (the current piece's top), in its own units; moved
    // there with the deal when `animated`.
    void fit(float lowest, float highest, bool animated);
    static PlayChainViewMorphologyEntry::ColourFunction queueColours(const boards::PlayChainGeneratorPreAllocated& g,
                                                                     int k);

    ViewContext& context;
    boards::PlayChain* playChain = nullptr;
    boards::PlayChainGeneratorPreAllocated* generator = nullptr;
    std::vector<PlayChainViewMorphologyEntry*> entries;
    PlayChainViewMorphologyEntry* currentPlayChainPlaceholder = nullptr;
    struct Band {
        float bottom = 0, top = 0, scale = 1;
    };
    std::optional<Band> band;
};

} // namespace tessaria::views
