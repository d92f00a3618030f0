#include "series/views/SurrogateHexagonViews.h"

#include "series/boards/Utils.h"
#include "series/views/ViewContext.h"

namespace tessaria::views {

using D = HexagonView::Dimensions;

void SurrogateHexagonViews::mimicInStage(platform::scene::Actor& target, const platform::scene::Actor& source) {
    mimicInStage(target, source, 0, 0);
}

void SurrogateHexagonViews::mimicInStage(platform::scene::Actor& target, const platform::scene::Actor& source,
                                         float x, float y) {
    botLeft = source.localToStageCoordinates({x, y});
    target.setPosition(botLeft.x, botLeft.y);
    // The scale is the whole chain's product: a source at 0.5 in a parent at 0.8 gives 0.4.
    boards::Utils::getActorScale(&source, scaleActor);
    target.setScale(scaleActor.x, scaleActor.y);
    target.setRotation(source.getRotation());
}

HexagonView* SurrogateHexagonViews::newEntry() {
    HexagonView* view = HexagonView::createHexagonView(context);
    boards::Hexagon* model = boards::Hexagon::createHexagon(context.getCellPool());
    view->attach(model);
    view->setSize(D::width, D::height);
    return view;
}

HexagonView* SurrogateHexagonViews::newEntry(const boards::Hexagon& source) {
    HexagonView* view = newEntry();
    view->getHexagon()->copy(source);
    return view;
}

void SurrogateHexagonViews::release(HexagonView* surrogate) {
    if (surrogate == nullptr) return;
    // The model is fetched before the view is freed, because the view's reset drops the binding
    // and the model could no longer be reached.
    boards::Hexagon* model = surrogate->getHexagon();
    if (model == nullptr) return; // already released: its reset unbound it
    surrogate->free();
    boards::Hexagon::free(context.getCellPool(), model);
}

} // namespace tessaria::views
