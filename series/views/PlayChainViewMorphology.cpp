/*
 * Shows the current piece on top of a column of the pieces dealt after it. Each piece is an entry
 * with its own hexagon views, a shape and a function that tells the colour of a slot. Attaching a
 * chain builds the entries from the dealer's queue and installs a callback on the chain; each
 * newly dealt piece then triggers update(), which refills the same entries and slides them up one
 * place. The whole column is scaled and moved by fit() when keepWithin() has set a band. The
 * entries belong to the group, and the lists here hold plain pointers to them.
 */
#include "series/views/PlayChainViewMorphology.h"

#include "platform/scene/Interpolation.h"
#include "series/views/ViewContext.h"

#include <algorithm>
#include <stdexcept>

namespace tessaria::views {

using boards::PlayChain;
using boards::PlayChainMorphology;
using D = HexagonView::Dimensions;
using Entry = PlayChainViewMorphologyEntry;

// ---- one piece

Entry::~PlayChainViewMorphologyEntry() { free(); }

// Returns the views before the list drops them. It runs at the start of each attach() as well as
// on destruction, so an empty piece has to pass through unharmed.
void Entry::free() {
    for (HexagonView* view : hexagonViews) views.release(view);
    hexagonViews.clear();
    views.free();
    clear();
}

// Keeps a pointer to the shape, not a copy, so the shape has to stay alive while the entry uses
// it. The cells are created and laid out here, but the colour function is first asked in update().
void Entry::attach(const PlayChainMorphology& m, int count, ColourFunction colours) {
    free();
    morphology = &m;
    getScale = std::move(colours);
    for (int i = 0; i < count; ++i) {
        HexagonView* view = views.newEntry();
        view->setTouchable(platform::scene::Touchable::disabled);
        hexagonViews.push_back(view);
        addActor(*view);
    }
    arrange(m, 0, 0);
    adjust();
}

void Entry::arrange() { arrange(*morphology, 0, 0); }

void Entry::arrange(const PlayChainMorphology& m, int row, int col) {
    rowCol = {row, col};
    for (std::size_t i = 0; i < hexagonViews.size(); ++i) {
        if (i > 0) {
            const int slot = static_cast<int>(i);
            // A shape shorter than the piece leaves the rest of the cells where the last one is.
            if (slot - 1 < m.getLinkCount()) PlayChainMorphology::transformRowCol(m.getLeftLink(slot - 1, slot), rowCol);
        }
        boards::Hexagon* cell = hexagonViews[i]->getHexagon();
        cell->setRow(rowCol.getFirst());
        cell->setCol(rowCol.getSecond());
    }
}

// Moves the piece so that its lower left corner is at 0, 0 and sizes the group to fit it; the
// column stacks entries by that height. Two views 90 wide at x -70 and 0 move to 0 and 70, giving
// a width of 160. An empty piece keeps the size it had.
void Entry::adjust() {
    float minX = 2000, minY = 2000;
    for (HexagonView* view : hexagonViews) {
        const boards::Hexagon* cell = view->getHexagon();
        view->setPosition(static_cast<float>(cell->getCol()) * (D::boxWidth + D::tw),
                          static_cast<float>(cell->getRow()) * D::boxHeightDiv2);
        minX = std::min(minX, view->getX());
        minY = std::min(minY, view->getY());
    }
    float right = -1, top = -1;
    for (HexagonView* view : hexagonViews) {
        view->moveBy(-minX, -minY);
        right = std::max(right, view->getX() + view->getWidth());
        top = std::max(top, view->getY() + view->getHeight());
    }
    if (!hexagonViews.empty()) setSize(right, top);
}

void Entry::update() {
    // Reuses the cells made in attach(), so a new shape or new colours never change their number.
    // Without a colour function each cell becomes empty.
    for (std::size_t i = 0; i < hexagonViews.size(); ++i)
        hexagonViews[i]->getHexagon()->take(getScale ? getScale(static_cast<int>(i)) : boards::ScaleKind::NONE);
    arrange();
    adjust();
    setVisible(true);
}

// ---- the column

PlayChainViewMorphology::~PlayChainViewMorphology() {
    // The callback points to this view, so it is taken off the chain before the view goes. The
    // chain therefore has to outlive the view.
    if (playChain != nullptr) playChain->operationCallback = zoltra::types::SimpleCallback::NONE;
    release();
}

// The function looks into the queue each time it is called, so it reports whatever piece is k-th
// at that moment. It refers to the dealer without owning it, and a slot outside the piece gives no
// scale.
Entry::ColourFunction PlayChainViewMorphology::queueColours(const boards::PlayChainGeneratorPreAllocated& g, int k) {
    return [&g, k](int slot) {
        const auto& scales = g.getQueueEntry(k).getPlayChain();
        return slot >= 0 && slot < static_cast<int>(scales.size()) ? scales[static_cast<std::size_t>(slot)].getScaleKind()
                                                                    : boards::ScaleKind::NONE;
    };
}

// Each entry is disposed of before it is removed, because the group owns it and the pointer must
// not be used afterwards.
void PlayChainViewMorphology::release() {
    for (Entry* entry : entries) {
        entry->dispose();
        removeActor(*entry);
    }
    entries.clear();
    if (currentPlayChainPlaceholder != nullptr) {
        currentPlayChainPlaceholder->dispose();
        removeActor(*currentPlayChainPlaceholder);
        currentPlayChainPlaceholder = nullptr;
    }
    clear();
}

void PlayChainViewMorphology::attach(PlayChain& chain) {
    release();
    // The column shows pieces ahead of time, so the chain needs a generator with a queue; another
    // kind is rejected with an exception.
    auto* dealer = dynamic_cast<boards::PlayChainGeneratorPreAllocated*>(&chain.getGenerator());
    if (dealer == nullptr) throw std::invalid_argument("a chain of pieces needs a dealer that deals ahead");
    playChain = &chain;
    generator = dealer;
    const int n = generator->getPreAllocationCount();
    float y = 0;
    // Limited by both the preallocation count and the last queued piece: with a count of 4 and a
    // last index of 1, two entries are made.
    for (int k = 0; k < n && k <= generator->getLastOfQueue(); ++k) {
        Entry& entry = addActor(std::make_unique<Entry>(context));
        const auto& queued = generator->getQueueEntry(k);
        entry.attach(queued.getMorphology(), static_cast<int>(queued.getPlayChain().size()), queueColours(*generator, k));
        // The first entry stands at y 0 and each later one lies below it by its own height plus
        // the gap.
        if (k > 0) y -= entry.getHeight() + ENTRY_GAP;
        entry.setPosition(0, y);
        entries.push_back(&entry);
    }
    // Until the first deal is announced, this shows the queue's first piece, directly above the
    // first entry. With an empty queue it has no cells.
    currentPlayChainPlaceholder = &addActor(std::make_unique<Entry>(context));
    if (!entries.empty()) {
        const auto& first = generator->getQueueEntry(0);
        currentPlayChainPlaceholder->attach(first.getMorphology(), static_cast<int>(first.getPlayChain().size()),
                                            queueColours(*generator, 0));
        currentPlayChainPlaceholder->update();
        currentPlayChainPlaceholder->setPosition(0, entries.front()->getY() + entries.front()->getHeight());
        fit(entries.back()->getY(), currentPlayChainPlaceholder->getY() + currentPlayChainPlaceholder->getHeight(), false);
    }
    // A value of another type than an operation is ignored.
    chain.operationCallback = zoltra::types::SimpleCallback([this](const std::any& value) {
        if (const auto* operation = std::any_cast<PlayChain::Operation>(&value)) update(*operation);
    });
}

void PlayChainViewMorphology::update(PlayChain::Operation operation) {
    if (operation == PlayChain::Operation::GENERATE) update();
}

void PlayChainViewMorphology::update() {
    if (playChain == nullptr || generator == nullptr) return;
    const platform::scene::Actions a = context.actions();
    PlayChain* chain = playChain;
    // From now on the top piece reads the chain itself, whose piece has left the queue; the
    // entries below read what has moved up behind it.
    currentPlayChainPlaceholder->setColours([chain](int slot) { return chain->getScaleKind(slot); });
    currentPlayChainPlaceholder->setMorphology(chain->getMorphology());
    currentPlayChainPlaceholder->update();
    for (std::size_t k = 0; k < entries.size() && static_cast<int>(k) <= generator->getLastOfQueue(); ++k) {
        const auto& queued = generator->getQueueEntry(static_cast<int>(k));
        entries[k]->setColours(queueColours(*generator, static_cast<int>(k)));
        entries[k]->setMorphology(queued.getMorphology());
        entries[k]->update();
    }
    float y = 0;
    const float bottom = getStage() != nullptr ? stageToLocalCoordinates({0, 0}).y : -1200;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) y -= entries[i]->getHeight() + ENTRY_GAP;
        // Each entry starts from where the next one stood and slides up. This relies on going from
        // the top down, since entry i + 1 must still have its old place when entry i reads it.
        // With old places 0, -150 and -300, the starts are -150, -300 and the bottom edge of the
        // stage, or -1200 without a stage.
        const float start = i + 1 < entries.size() ? entries[i + 1]->getY() : bottom;
        entries[i]->setPosition(0, start);
        entries[i]->addAction(
            a.sequence(a.delay(0.5f), a.moveTo(0, y, 0.3f, platform::scene::Interpolation::pow2Out)));
    }
    const float firstHeight = entries.empty() ? 0 : entries.front()->getHeight();
    // Starts where the first entry stood, so the piece seems to rise out of the queue. The move
    // takes about 0.8 s with its delay, and the board preview waits while it runs.
    currentPlayChainPlaceholder->setPosition(0, 0);
    currentPlayChainPlaceholder->setVisible(true);
    currentPlayChainPlaceholder->addAction(
        a.sequence(a.delay(0.5f), a.moveTo(0, firstHeight + ENTRY_GAP, 0.3f, platform::scene::Interpolation::pow2Out)));
    fit(y, firstHeight + ENTRY_GAP + currentPlayChainPlaceholder->getHeight(), true);
    setVisible(true);
}

// Only stores the band; it takes effect the next time attach() or update() calls fit(). The scale
// is an upper limit.
void PlayChainViewMorphology::keepWithin(float bottom, float top, float scale) { band = Band{bottom, top, scale}; }

// Shrinks the column if needed and puts its top at the top of the band. With a band from 100 to
// 900, a limit of 1, an extent from -600 to 400 and origin 0, the scale is 800 / 1000 = 0.8 and y
// is 900 - 320 = 580, so the lowest point lands on 100. An extent without height is skipped, which
// also avoids dividing by zero.
void PlayChainViewMorphology::fit(float lowest, float highest, bool animated) {
    if (!band || highest <= lowest) return;
    const float scale = std::min(band->scale, (band->top - band->bottom) / (highest - lowest));
    // A local y stands at getY() + originY + scale · (y − originY) in the parent.
    const float y = band->top - getOriginY() - scale * (highest - getOriginY());
    if (!animated) {
        setScale(scale);
        setY(y);
        return;
    }
    // Along with the pieces' own moves of the deal.
    const platform::scene::Actions a = context.actions();
    addAction(a.sequence(a.delay(0.5f), a.parallel(a.moveTo(getX(), y, 0.3f, platform::scene::Interpolation::pow2Out),
                                                   a.scaleTo(scale, scale, 0.3f, platform::scene::Interpolation::pow2Out))));
}

// The view comes from the first queued entry, not from the piece on top. There is none once the
// next slot lies past that entry's cells.
HexagonView* PlayChainViewMorphology::getNextScaleView() {
    if (playChain == nullptr || entries.empty()) return nullptr;
    const auto& views = entries.front()->getHexagonViews();
    const int next = playChain->getNext();
    return next >= 0 && next < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(next)] : nullptr;
}

// With the next slot at 0 nothing has been laid, so there is nothing to fly back. Otherwise the
// slot before it is meant: next 3 gives view 2.
HexagonView* PlayChainViewMorphology::getCancelScaleView() {
    if (playChain == nullptr || entries.empty() || playChain->getNext() == 0) return nullptr;
    const auto& views = entries.front()->getHexagonViews();
    const int index = playChain->getNext() - 1;
    return index < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(index)] : nullptr;
}

// Covers the queued entries only; the piece on top is laid out through its own update().
void PlayChainViewMorphology::adjust() {
    for (Entry* entry : entries) entry->adjust();
}

void PlayChainViewMorphology::arrange() {
    for (Entry* entry : entries) entry->arrange();
}

// The pieces are given up first, and leaving the parent comes last.
void PlayChainViewMorphology::dispose() {
    release();
    remove();
}

} // namespace tessaria::views
