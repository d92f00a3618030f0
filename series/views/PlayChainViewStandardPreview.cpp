/*
 * Shows the chains still to come as a strip of miniatures next to the standard chain view. The
 * preview owns the strip but hangs it in the stage root, so the strip has to be attached, updated
 * and taken down alongside the base view. Operations arrive through the callback that the base
 * class sets, go to the base first and then to the strip, which drops its leftmost miniature at
 * each deal. Every miniature borrows its cells from the pools and gives them back before it leaves
 * the strip.
 */
#include "series/views/PlayChainViewStandardPreview.h"

#include "platform/core/Log.h"
#include "platform/scene/Interpolation.h"
#include "series/views/ViewContext.h"
#include "series/views/ViewNames.h"

#include <string>

namespace tessaria::views {

using Preview = PlayChainViewStandardPreview;
using Feed = Preview::PlayChainViewFeed;
using MiniView = Feed::PlayChainMiniView;
using D = HexagonView::Dimensions;

namespace {
const platform::Logger feedLog{"PlayChainViewFeed"};
} // namespace

// ---- miniatures

MiniView::PlayChainMiniView(ViewContext& context, std::span<const boards::ScaleKind> colours, int first, int count)
    : context(context) {
    // Gaps lie only between cells: four cells take four widths plus 3 × 12 = 36 units.
    setSize(static_cast<float>(count) * D::width + static_cast<float>(count - 1) * interHexagonGap, 50);
    for (int i = 0; i < count; ++i) {
        HexagonView* view = HexagonView::createHexagonView(context);
        boards::Hexagon* model = boards::Hexagon::createHexagon(context.getCellPool());
        view->attach(model);
        model->setVisible(true);
        const std::size_t colour = static_cast<std::size_t>(first + i);
        // A slot past the end of the feed gets no colour instead of reading beyond the span. The
        // span is read only during construction and not kept.
        model->take(colour < colours.size() ? colours[colour] : boards::ScaleKind::NONE);
        // The size is set before the position, which is worked out from the view's width.
        view->setSize(D::width, D::height);
        view->setPosition(static_cast<float>(i) * (view->getWidth() + interHexagonGap), 0);
        view->setName(std::string(names::FEED_MINIATURE_CELL) + std::to_string(i + 1));
        view->setTouchable(platform::scene::Touchable::disabled);
        view->setVisible(true);
        hexagons.push_back(model);
        hexagonViews.push_back(view);
        addActor(*view);
    }
}

// Often nothing is left to do here, because the strip frees a miniature before removing it; the
// emptied lists make the second call harmless.
MiniView::~PlayChainMiniView() { free(); }

void MiniView::free() {
    // The views first: a view's reset still reads its cell, which the pool may delete.
    for (HexagonView* view : hexagonViews) view->free();
    for (boards::Hexagon* model : hexagons) boards::Hexagon::free(context.getCellPool(), model);
    hexagons.clear();
    hexagonViews.clear();
}

// ---- the strip

Feed::~PlayChainViewFeed() { onDetach(); }

void Feed::onAttach(boards::PlayChain& chain) {
    playChain = &chain;
    const boards::PlayChainDescription::Feed feed = chain.getGenerator().getFeed();
    const int size = chain.getChainSize();
    const auto colours = feed.getAvailableScaleKinds();
    const int length = feed.getLength();
    // Also keeps the remainder and the division below from dividing by zero.
    if (size <= 0) return;
    if (length % size != 0)
        feedLog.error("a feed of {} colours does not divide into chains of {}: the last {} are not shown", length, size,
                      length % size);
    // Ten colours in chains of four give two miniatures, starting at colours 0 and 4; the last two
    // colours are left out.
    const int count = length / size;
    // This only forgets the pointers. Old miniatures are given back by onDetach, which has to run
    // first, as the preview's attach does.
    miniViews.clear();
    float x = 0, width = 0;
    for (int k = 0; k < count; ++k) {
        MiniView& mini = addActor(std::make_unique<MiniView>(context, colours, k * size, size));
        miniViews.push_back(&mini);
        mini.setPosition(x, 0);
        mini.setVisible(true);
        x += mini.getWidth() + interMiniViewGap;
        width += mini.getWidth();
    }
    setSize(width, 50);
}

void Feed::onDetach() {
    for (MiniView* mini : miniViews) {
        // The cells go back while the miniature still exists; after removeActor the pointer is not
        // to be used, as the group was given ownership.
        mini->free();
        removeActor(*mini);
    }
    miniViews.clear();
}

void Feed::update(boards::PlayChain::Operation operation) {
    if (operation == boards::PlayChain::Operation::GENERATE) popMiniViews();
}

void Feed::popMiniViews() {
    if (miniViews.empty()) return;
    MiniView* popped = miniViews.front();
    // Each miniature moves to where the one before it stood, so the vacated place is noted before
    // the first one goes. With miniatures at 0, 300 and 600, the second slides to 0 and the third
    // to 300.
    float previousX = popped->getX();
    miniViews.erase(miniViews.begin());
    // The shown chain's miniature gives its cells back: nothing keeps it after it leaves.
    popped->free();
    removeActor(*popped);
    const platform::scene::Actions a = context.actions();
    for (MiniView* mini : miniViews) {
        const float x = mini->getX();
        mini->clearActions();
        mini->addAction(a.moveTo(previousX, 0, 0.7f, platform::scene::Interpolation::pow2In));
        previousX = x;
    }
}

// ---- the preview view

Preview::PlayChainViewStandardPreview(ViewContext& context, platform::scene::Group& stageRoot)
    : PlayChainViewStandard(context),
      viewFeed(std::make_unique<PlayChainViewFeed>(context)),
      nameActorFeed(names::FEED_STRIP) {
    viewFeed->setName(nameActorFeed);
    showFeed(stageRoot);
}

Preview::~PlayChainViewStandardPreview() = default;

void Preview::showFeed(platform::scene::Group& stageRoot) {
    // The strip carries the placeholder's name itself, so it is excluded from the search result
    // and a repeated call does not remove it.
    if (platform::scene::Actor* placeholder = stageRoot.findActor(nameActorFeed);
        placeholder != nullptr && placeholder != viewFeed.get())
        placeholder->remove();
    // Added by reference: the strip's lifetime stays with viewFeed, not with the root.
    stageRoot.addActor(*viewFeed);
    viewFeed->setVisible(true);
    viewFeed->setScale(0.5f);
    viewFeed->setPosition(870, 505);
}

void Preview::attach(boards::PlayChain& chain) {
    PlayChainViewStandard::attach(chain);
    // The previous chain's miniatures must go first, since onAttach does not return them.
    viewFeed->onDetach();
    viewFeed->onAttach(chain);
}

void Preview::update(boards::PlayChain::Operation operation) {
    PlayChainViewStandard::update(operation);
    viewFeed->update(operation);
}

void Preview::dispose() {
    // The strip is no child of this view, so the base dispose would leave it standing in the stage
    // root.
    viewFeed->onDetach();
    viewFeed->remove();
    PlayChainViewStandard::dispose();
}

} // namespace tessaria::views
