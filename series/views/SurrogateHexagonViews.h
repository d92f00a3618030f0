#pragma once
// Surrogates: pooled cell views bound to pooled cell models of their own, holding a copy of a
// board cell's content and placed in an animation layer exactly where the real view shows on
// the stage. Animations move, scale, fade or rotate them freely while the board's own views stay
// in their grid places, and release them back to the pools at the end.
//
// Each user keeps its own instance (it holds two scratch vectors). A surrogate's node is a full
// hexagon wide (Dimensions::width), so its token glyph centres on its scaled box.
//
//   HexagonView* s = surrogates.newEntry(cell);   layer.addActor(*s);
//   surrogates.mimicInStage(*s, *HexagonView::of(&cell));   ...   surrogates.release(s);

#include "platform/gfx/Vector2.h"
#include "series/views/HexagonView.h"

namespace tessaria::views {

class ViewContext;

class SurrogateHexagonViews {
public:
    explicit SurrogateHexagonViews(ViewContext& context) : context(context) {}
    virtual ~SurrogateHexagonViews() = default;

    virtual void free() {}
    // Places `target` over `source` in stage space: its position becomes the stage point of
    // source's local (x, y) ((0, 0) by default), its scale the product of the scales of source
    // and all its ancestors, its rotation source's own. The target is meant to sit in a group
    // with stage coordinates (an animation layer at the origin, unscaled).
    virtual void mimicInStage(platform::scene::Actor& target, const platform::scene::Actor& source);
    virtual void mimicInStage(platform::scene::Actor& target, const platform::scene::Actor& source, float x, float y);
    // A view and a cell model from their pools, bound, the view a full hexagon wide.
    virtual HexagonView* newEntry();
    // The same, with the content of `source` copied in (playability, position and view are not
    // copied: a surrogate is playable).
    virtual HexagonView* newEntry(const boards::Hexagon& source);
    // Back to the pools: the view (reset, out of its layer) and its cell model. Releasing a
    // surrogate twice does nothing the second time.
    virtual void release(HexagonView* surrogate);

    ViewContext& getContext() const { return context; }

private:
    ViewContext& context;
    platform::gfx::Vector2 botLeft;
    platform::gfx::Vector2 scaleActor;
};

} // namespace tessaria::views
