#pragma once
// A board coat lies in a higher drawing layer than the board and repeats part of its drawing
// there. The glyph coat repeats the tokens of empty cells (stars, keys, chests, bombs, arrows
// and the like): one surrogate per board cell draws only the glyph group and follows its cell
// view's on-screen placement every frame, so loose tokens are drawn again above whatever the
// layers in between hold. Tokens that occupy a cell, and tokens on cells that hold a scale, are
// not repeated; nor is a token whose real view has its glyph group switched off (a decoration
// moving it), so no token ever shows twice.
//
// Holds: BoardCoat (the base), BoardCoatGlyphs.

#include "platform/scene/Group.h"
#include "series/boards/Board.h"
#include "series/views/SurrogateHexagonViews.h"

#include <vector>

namespace tessaria::views {

class ViewContext;

class BoardCoat : public platform::scene::Group {
public:
    explicit BoardCoat(ViewContext& context) : views(context) {}
    virtual void dispose() = 0;

protected:
    SurrogateHexagonViews views;
};

class BoardCoatGlyphs : public BoardCoat {
public:
    explicit BoardCoatGlyphs(ViewContext& context) : BoardCoat(context) {}
    ~BoardCoatGlyphs() override;

    // Rebuilds one copy per cell of the board, in the order of its cell set.
    virtual void attach(boards::Board& board);
    void dispose() override;
    // Refreshes every copy (rebuilding them when the board's size changed), then draws them.
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;

    void createTriggerSurrogates();
    void updateTriggerSurrogates();
    void freeTriggerSurrogates();

    // What the copy of a cell shows of its token.
    static boards::Trigger coatTrigger(const boards::Hexagon& hexagon);
    const std::vector<HexagonView*>& getTriggerSurrogates() const { return triggerSurrogates; }

private:
    void follow(HexagonView& copy, const boards::Hexagon& hexagon);

    std::vector<HexagonView*> triggerSurrogates;
    boards::Board* board = nullptr;
};

} // namespace tessaria::views
