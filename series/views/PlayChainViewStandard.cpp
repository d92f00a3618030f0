/*
 * Keeps a row of cell views in step with a dealt chain. Attaching builds one pooled view and one
 * pooled model per slot, fills the models from the chain, then hooks a callback into the chain,
 * and from then on the chain's operations drive the view through update. The two vectors run in
 * parallel: index i is slot i in both, and the chain's next index decides which cells are hidden
 * and which one is enlarged. Views, models and the callback must be let go together, since the
 * callback holds this view and each view reads its model.
 */
#include "series/views/PlayChainViewStandard.h"

#include "platform/core/Log.h"
#include "platform/scene/InputEvent.h"
#include "platform/scene/Interpolation.h"
#include "series/views/ViewContext.h"
#include "series/views/ViewNames.h"

#include <algorithm>

namespace tessaria::views {

using boards::PlayChain;
using D = HexagonView::Dimensions;
using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {
const platform::Logger chainViewLog{"PlayChainView"};
} // namespace

PlayChainViewStandard::PlayChainViewStandard(ViewContext& context) : context(context) {}

PlayChainViewStandard::~PlayChainViewStandard() {
    // The chain's callback captures this view, so it is taken off first; otherwise the chain's
    // next operation would call into a destroyed object.
    if (playChain != nullptr) playChain->operationCallback = zoltra::types::SimpleCallback::NONE;
    free();
}

// Read from the context at each use rather than copied, so a changed gap or scale counts from the
// next layout or highlight on.
PlayChainViewStandardSettings& PlayChainViewStandard::settings() const { return context.playChainSettings(); }

bool PlayChainViewStandard::CellListener::touchDown(platform::scene::InputEvent& event, float, float, int, int) {
    // The value handed over is a HexagonView*, so a receiver that casts it back must ask for
    // exactly that type.
    owner.clickCallback.run(dynamic_cast<HexagonView*>(event.getListenerActor()));
    return true;
}

void PlayChainViewStandard::free() {
    // Each view lets go before its model returns to the pool, because a view's reset still reads
    // the cell. The lists are emptied as well, which makes a second call harmless.
    for (HexagonView* view : hexagonViews) view->free();
    for (boards::Hexagon* model : modelsForViews) boards::Hexagon::free(context.getCellPool(), model);
    hexagonViews.clear();
    modelsForViews.clear();
    clear();
}

void PlayChainViewStandard::attach(PlayChain& chain) {
    // A chain attached earlier must stop reporting here, or its deals would overwrite the new
    // chain's cells. Attaching the same chain again is allowed and rebuilds the row.
    if (playChain != nullptr && playChain != &chain) playChain->operationCallback = zoltra::types::SimpleCallback::NONE;
    free();
    playChain = &chain;
    createHexagons();
    setScales(chain.getScales());
    if (settings().allowingSlideAppear) {
        setVisible(false);
        slideAppear();
    }
    // The call to update is virtual, so a derived view gets the operations through this one hook.
    // A value that is not an Operation gives a null pointer from any_cast and is ignored.
    chain.operationCallback = zoltra::types::SimpleCallback([this](const std::any& value) {
        if (const auto* operation = std::any_cast<PlayChain::Operation>(&value)) update(*operation);
    });
}

void PlayChainViewStandard::createHexagons() {
    const float step = D::width + settings().interHexagonGap;
    float x = 0;
    for (int i = 0; i < playChain->getChainSize(); ++i) {
        HexagonView* view = HexagonView::createHexagonView(context);
        hexagonViews.push_back(view);
        addActor(*view);
        view->setPosition(x, 0);
        x += step;
        boards::Hexagon* model = boards::Hexagon::createHexagon(context.getCellPool());
        view->attach(model);
        modelsForViews.push_back(model);
        view->addListener(hexagonListener);
        // Cells start out untouchable, so setClickCallback has to be called after attach for the
        // new cells to react.
        view->setTouchable(Touchable::disabled);
    }
}

void PlayChainViewStandard::setScales(const std::vector<boards::PlayChainScale>& scales) {
    // Only a chain with fewer slots than cells is refused. With a longer one the first slots fill
    // the cells and the rest are ignored.
    if (scales.size() < modelsForViews.size()) {
        chainViewLog.error("a chain of {} slots cannot fill a view of {} cells", scales.size(), modelsForViews.size());
        return;
    }
    for (std::size_t i = 0; i < modelsForViews.size(); ++i) modelsForViews[i]->take(scales[i].getScaleKind());
}

void PlayChainViewStandard::updateGenerate() {
    const auto& scales = playChain->getScales();
    if (scales.size() < modelsForViews.size()) {
        chainViewLog.error("a chain of {} slots cannot fill a view of {} cells", scales.size(), modelsForViews.size());
        return;
    }
    for (std::size_t i = 0; i < modelsForViews.size(); ++i) {
        // Clearing comes first so that it cannot wipe the token and colour set just after it.
        modelsForViews[i]->clear();
        modelsForViews[i]->setTrigger(scales[i].getTrigger());
        modelsForViews[i]->take(scales[i].getScaleKind());
    }
}

void PlayChainViewStandard::update(PlayChain::Operation operation) {
    if (playChain == nullptr) return;
    switch (operation) {
    case PlayChain::Operation::PLAY:
        updateVisibleScales();
        // The next slot has moved on by one, so the enlarged cell shrinks back and its neighbour
        // grows.
        updateHighlighter();
        break;
    case PlayChain::Operation::GENERATE:
        updateGenerate();
        updateVisibleScales();
        updateHighlighter();
        if (settings().allowingSlideAppear) {
            setVisible(false);
            slideAppear();
        }
        break;
    case PlayChain::Operation::CONTENT_CHANGED:
        // Only colours and tokens are reloaded: laid cells stay hidden and nothing slides in.
        updateGenerate();
        break;
    case PlayChain::Operation::CANCEL:
    case PlayChain::Operation::CANCEL_ALL:
    case PlayChain::Operation::FLY_BACK_SFX:
        break;
    }
}

void PlayChainViewStandard::updateVisibleScales() {
    const int next = playChain->getNext();
    // With next = 2 in a chain of four, cells 0 and 1 are hidden and cells 2 and 3 shown.
    for (std::size_t i = 0; i < hexagonViews.size(); ++i) hexagonViews[i]->setVisible(static_cast<int>(i) >= next);
}

void PlayChainViewStandard::slideAppear() {
    const platform::scene::Actions a = context.actions();
    for (std::size_t i = 0; i < hexagonViews.size(); ++i) {
        HexagonView* cell = hexagonViews[i];
        // Each cell starts 0.1 s after the one before it. Cell 3 waits 0.3 s, then fades in over
        // 0.4 s while it travels the 90 units back to its place.
        const float d = 0.1f * static_cast<float>(i);
        // This also drops a highlight still growing, which is why updateHighlighter runs again
        // after the loop.
        cell->clearActions();
        cell->setVisible(false);
        const float x = cell->getX(), y = cell->getY();
        cell->addAction(a.sequence(a.hide(), a.moveTo(x + 90, y), a.alpha(0), a.delay(d), a.show(), a.alpha(1, 0.4f)));
        cell->addAction(a.sequence(a.delay(d), a.moveBy(-90, 0, 0.4f)));
        const bool last = i + 1 == hexagonViews.size();
        // The sound hangs on the last cell, 0.3 s into its slide: in a chain of four it plays at
        // 0.6 s, shortly before the row comes to rest at 0.7 s.
        if (last && !playChain->isNone() && playChain->getGenerator().getGenerationCount() > 1)
            cell->addAction(a.sequence(a.delay(d + 0.3f), a.run([this] { context.playSound(names::SOUND_CHAIN_DEALT); })));
    }
    setVisible(true);
    updateHighlighter();
}

void PlayChainViewStandard::updateHighlighter() {
    if (playChain == nullptr) return;
    const int next = playChain->getNext();
    // Once the whole chain is laid, next equals the number of cells and there is nothing to
    // enlarge.
    if (next < 0 || next >= static_cast<int>(hexagonViews.size())) return;
    for (HexagonView* view : hexagonViews) view->setScale(1);
    HexagonView* cell = hexagonViews[static_cast<std::size_t>(next)];
    // Drawn above its neighbours, which it may overlap when enlarged. Only the drawing order
    // changes; hexagonViews keeps the slot order, so indices stay valid.
    cell->toFront();
    // The origin is the cell's centre, so it grows evenly to all sides instead of from a corner.
    cell->setOrigin(D::width / 2, D::height / 2);
    const float s = settings().firstHexagonScale;
    cell->addAction(context.actions().scaleTo(s, s, settings().firstHexagonScaleSpeed, Interpolation::swingOut));
}

HexagonView* PlayChainViewStandard::getNextScaleView() {
    if (playChain == nullptr) return nullptr;
    const int next = playChain->getNext();
    return next >= 0 && next < static_cast<int>(hexagonViews.size()) ? hexagonViews[static_cast<std::size_t>(next)]
                                                                       : nullptr;
}

HexagonView* PlayChainViewStandard::getCancelScaleView() {
    if (playChain == nullptr) return nullptr;
    const int next = playChain->getNext();
    // The cell of the slot laid last, one before next. With next = 1 that is cell 0; with next = 0
    // nothing is laid and the result is null. Unlike in getNextScaleView, next may equal the
    // number of cells here, which gives the last cell.
    return next > 0 && next <= static_cast<int>(hexagonViews.size())
               ? hexagonViews[static_cast<std::size_t>(next - 1)]
               : nullptr;
}

float PlayChainViewStandard::getHexagonAreaWidth() const {
    return static_cast<float>(hexagonViews.size()) * (D::width + settings().interHexagonGap) + 10;
}

float PlayChainViewStandard::getHexagonAreaHeight() const { return D::height + 10; }

void PlayChainViewStandard::dispose() {
    free();
    remove();
}

float PlayChainViewStandard::getHexagonX(int i) const {
    // An index out of range gives 0, which is also where cell 0 rests, so the result does not tell
    // the two apart. During a slide it is the moving position.
    return i >= 0 && i < static_cast<int>(hexagonViews.size()) ? hexagonViews[static_cast<std::size_t>(i)]->getX() : 0;
}

float PlayChainViewStandard::getHexagonY(int i) const {
    return i >= 0 && i < static_cast<int>(hexagonViews.size()) ? hexagonViews[static_cast<std::size_t>(i)]->getY() : 0;
}

int PlayChainViewStandard::getIndex(const HexagonView* view) const {
    const auto it = std::find(hexagonViews.begin(), hexagonViews.end(), view);
    return it == hexagonViews.end() ? -1 : static_cast<int>(it - hexagonViews.begin());
}

float PlayChainViewStandard::getLastHexagonRightX() const {
    return hexagonViews.empty() ? 0 : hexagonViews.back()->getX() + hexagonViews.back()->getWidth();
}

float PlayChainViewStandard::getVisualWidth() const {
    const float cells = static_cast<float>(hexagonViews.size());
    return getLastHexagonRightX() - getHexagonX(0) + settings().interHexagonGap * (cells - 1);
}

bool PlayChainViewStandard::isFilling() const {
    // Any action counts, so this is also true while the next cell grows after a move, not just
    // during the slide.
    return std::any_of(hexagonViews.begin(), hexagonViews.end(), [](const HexagonView* v) { return v->hasActions(); });
}

void PlayChainViewStandard::flatten() {
    for (HexagonView* view : hexagonViews) view->setScale(1);
}

void PlayChainViewStandard::scaleAllToSize(float scale) {
    for (HexagonView* view : hexagonViews) {
        // A highlight still growing would otherwise go on and override the size set here.
        view->clearActions();
        view->setScale(scale);
    }
}

void PlayChainViewStandard::clearTriggers() {
    for (boards::Hexagon* model : modelsForViews) model->setTrigger(boards::Trigger::DEFAULT);
    if (playChain == nullptr) return;
    // The slots are cleared along with the models, since updateGenerate copies tokens from the
    // chain and would bring them back at the next content change.
    for (int i = 0; i < playChain->getChainSize(); ++i) playChain->setTrigger(i, boards::Trigger::DEFAULT);
}

void PlayChainViewStandard::setClickCallback(zoltra::types::SimpleCallback callback) {
    clickCallback = std::move(callback);
    const Touchable touchable = clickCallback.empty() ? Touchable::disabled : Touchable::enabled;
    setTouchable(touchable);
    for (HexagonView* view : hexagonViews) view->setTouchable(touchable);
}

} // namespace tessaria::views
