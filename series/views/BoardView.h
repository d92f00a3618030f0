#pragma once
// The board of one level on the screen: a group holding one pooled cell view per board cell,
// placed on the doubled-row hexagon grid, which records the player's clicks on cells. A click
// only records its cell; the turn controller polls and clears it in its idle block and decides
// what it means. The board view also finds the cell under the pointer, lets a special click mode
// put its own listener on every cell for a while, scales the board down to fit the screen, and
// grows or shrinks by a top row or a right column for the board editor.
//
// "No cell" is a null pointer here, as on the board: no pending click, no hovered cell.
//
// Placement: the view of the cell at (row r, column c) stands at
//   x = offset.x + c × (boxWidth + tw) = c × 96.99899,   y = offset.y + r × boxHeightDiv2 = r × 56.99577.

#include "platform/gfx/Vector2.h"
#include "platform/scene/Group.h"
#include "platform/scene/InputListener.h"
#include "series/boards/Board.h"
#include "series/views/HexagonView.h"

#include <limits>
#include <vector>

namespace tessaria::views {

class ViewContext;

class BoardView : public platform::scene::Group {
public:
    // Board heights that fit the compact and the full screen layouts.
    static constexpr float COMPACT_HEIGHT = 470;
    static constexpr float FULL_HEIGHT = 550;

    explicit BoardView(ViewContext& context);
    ~BoardView() override;

    // Rebuilds the cell views for the board, in the order of its cell set.
    virtual void attach(boards::Board& board);
    // The board editor grows the model first, then the view; it shrinks the view first.
    virtual void addColumnRight(boards::Board& board);
    virtual void addRowTop(boards::Board& board);
    virtual void removeColumnRight(boards::Board& board);
    virtual void removeRowTop(boards::Board& board);

    // The exact extent of the placed textures, unscaled.
    virtual float getHexagonAreaWidth() const;
    virtual float getHexagonAreaHeight() const;
    // Shrinks the board (never enlarges it) to fit the height, and the width set here (none by
    // default): every later fit keeps to both.
    void setMaxWidth(float maxWidth) { widthLimit = maxWidth; }
    virtual void autoScale(float maxHeight);
    virtual void autoScale(bool compact) { autoScale(compact ? COMPACT_HEIGHT : FULL_HEIGHT); }
    // The same as an animation, once the actions running on the group have ended and 0.1 s more.
    virtual void autoScaleSmooth(bool compact);

    virtual boards::Hexagon* getLastClickedHexagon() const { return lastClickedHexagon; }
    virtual void clearLastClickedHexagon() { lastClickedHexagon = nullptr; }
    // Injects a click (keyboard and button shortcuts).
    virtual void forceLastClickedHexagon(boards::Hexagon* hexagon) { lastClickedHexagon = hexagon; }
    // The cell under the pointer, or none (also without a pointer or a stage).
    virtual boards::Hexagon* getHoveredHexagon();

    // A special click mode's listener in place of the cell click listener on every cell view.
    // Installing a second one, or cancelling none, is refused (std::logic_error).
    virtual void bypassInputListener(platform::scene::EventListener& listener);
    virtual void cancelBypassInputListener();
    virtual platform::scene::EventListener* getBypassedHexagonInputListener() const {
        return bypassedHexagonInputListener;
    }

    // The group takes no touches itself; its cells do, unless touch is disabled.
    virtual void enableTouch() { setTouchable(platform::scene::Touchable::childrenOnly); }
    virtual void disableTouch() { setTouchable(platform::scene::Touchable::disabled); }

    // Callers may change it before attaching.
    virtual platform::gfx::Vector2& getHexagonOffset() { return hexagonOffset; }
    // Returns every view to the pool and empties the group; `dispose` also leaves the parent.
    void free();
    virtual void dispose();

    // The process-wide switch of the original lives in the context: see ViewContext.
    bool isClickAllowed() const;
    void setClickAllowed(bool allowed);

    int getRows() const { return rows; }
    int getCols() const { return cols; }
    const std::vector<HexagonView*>& getHexagonViews() const { return hexagonViews; }
    platform::scene::EventListener& getHexagonInputListener() { return hexagonInputListener; }
    ViewContext& getContext() const { return context; }

private:
    class ClickListener : public platform::scene::InputListener {
    public:
        explicit ClickListener(BoardView& owner) : owner(owner) {}
        bool touchDown(platform::scene::InputEvent& event, float x, float y, int pointer, int button) override;

    private:
        BoardView& owner;
    };

    void addView(boards::Hexagon& hexagon, platform::scene::EventListener& listener);
    void place(HexagonView& view, const boards::Hexagon& hexagon) const;
    float fitScale(float maxHeight) const;
    void removeView(boards::Hexagon* hexagon);
    void releaseViews();

    ViewContext& context;
    int rows = 0;
    int cols = 0;
    float widthLimit = std::numeric_limits<float>::infinity();
    std::vector<HexagonView*> hexagonViews;
    platform::gfx::Vector2 hexagonOffset{0, 0};
    boards::Hexagon* lastClickedHexagon = nullptr;
    platform::gfx::Vector2 localV;
    platform::gfx::Vector2 descendantV;
    ClickListener hexagonInputListener{*this};
    platform::scene::EventListener* bypassedHexagonInputListener = nullptr;
};

} // namespace tessaria::views
