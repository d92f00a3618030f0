#pragma once
// The play-chain view as the rest of the game talks to it: a group that shows the dealt chain,
// bound to the chain with `attach`, after which the chain announces each change through the
// callback `attach` installs. Decorations ask it for the cell of the next slot (a scale flying
// to the board) and of the last laid slot (a cancelled scale flying back).
//
// Kinds: PlayChainViewStandard (the row), PlayChainViewStandardPreview (the row and a strip of
// the coming chains of a fixed feed), PlayChainViewMorphology (multi-scale pieces).

#include "platform/scene/Group.h"
#include "series/boards/PlayChain.h"

namespace tessaria::views {

class HexagonView;

class PlayChainView : public platform::scene::Group {
public:
    virtual void attach(boards::PlayChain& chain) = 0;
    // The cell of the last laid slot, or none.
    virtual HexagonView* getCancelScaleView() = 0;
    virtual float getHexagonAreaHeight() const = 0;
    virtual float getHexagonAreaWidth() const = 0;
    // The cell of the next slot to lay, or none.
    virtual HexagonView* getNextScaleView() = 0;
    virtual void update(boards::PlayChain::Operation operation) = 0;
    // Marks the next slot.
    virtual void updateHighlighter() = 0;
    // Releases everything and leaves the scene graph.
    virtual void dispose() = 0;
};

} // namespace tessaria::views
