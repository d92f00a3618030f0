#pragma once
// One cell of a board: the scale lying on it, its visible and hidden tokens, its flags and the
// view that shows it. Cells come from the board context's pool and go back to it.
//
//  - `Hexagon::View`: what the model asks of a cell's view (no drawing of its own);
//  - `Hexagon::NONE`: the immutable cell that stands for "no cell" where a cell value is kept;
//  - `HexagonPool`: the pool cells and their snapshots come from.

#include "platform/core/Pool.h"
#include "series/boards/PlayChainItem.h"
#include "series/boards/ScaleKind.h"
#include "series/boards/Trigger.h"

#include <array>
#include <cstdint>
#include <string>

namespace tessaria::boards {

class Hexagon;
using HexagonPool = platform::Pool<Hexagon>;

class Hexagon {
public:
    // The cell view as the model sees it: the real view (with its shaders) implements it.
    class View {
    public:
        // The overlay drawings a cell view knows: none, the outline given by six side values, or
        // the plain border outline of the cell.
        enum class Overlay { NONE, LINE, BORDER };

        virtual void setOverlayDraw(Overlay drawing) = 0;
        virtual void setOverlayDraw(Overlay drawing, const std::array<float, 6>& sides) = 0;
        // Marks a cell whose content moves around a ring.
        virtual void setDrawMovableParticles(bool draw) = 0;

    protected:
        ~View() = default;
    };

    static const Hexagon NONE;

    constexpr Hexagon() = default;

    // A cell from the pool, not placed in any grid; `free` gives it back (and resets it).
    static Hexagon* createHexagon(HexagonPool& pool) { return pool.obtain(); }
    static void free(HexagonPool& pool, Hexagon* hexagon) { pool.free(hexagon); }
    // A pooled snapshot of this cell's content and position, for animations; give it back with `free`.
    Hexagon* makeClone(HexagonPool& pool) const;
    // Makes `snapshot` what `makeClone` would hand out, whatever it held before.
    void copySnapshotInto(Hexagon& snapshot) const;

    // A cell that exists: neither absent nor `NONE`.
    static bool isPresent(const Hexagon* hexagon) { return hexagon != nullptr && hexagon != &NONE; }
    bool isNone() const { return this == &NONE; }

    // ---- position and view
    // A number for whoever needs to tell cells apart beyond their position; nothing in the rules
    // reads it. It survives `clear`, is not copied, and a cell from the pool starts at 0.
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    int getRow() const { return row_; }
    int getCol() const { return col_; }
    void setRow(int row) { row_ = row; }
    void setCol(int col) { col_ = col; }
    View* getView() const { return view_; }
    void setView(View* view) { view_ = view; }

    // ---- content
    ScaleKind getScaleKind() const { return kind_; }
    Trigger getTrigger() const { return trigger_; }
    Trigger getHiddenTrigger() const { return hiddenTrigger_; }
    ScaleKind getRestriction() const { return restriction_; }
    void take(ScaleKind kind) { kind_ = kind; }
    void takeItem(PlayChainItem item);
    void release();
    void setTrigger(Trigger trigger) { trigger_ = trigger; }
    void removeTrigger() { trigger_ = Trigger::DEFAULT; }
    void setHiddenTrigger(Trigger trigger) { hiddenTrigger_ = trigger; }
    void setRestricted(ScaleKind kind) { restriction_ = kind; }

    // ---- flags
    bool isVisible() const { return visible_; }
    bool isAdjacent() const { return adjacent_; }
    bool isPlayable() const { return playable_; }
    bool isPeripherySensible() const { return peripherySensible_; }
    bool isItemTaken() const { return itemTaken_; }
    // A mark for the level tools; the rules never read it. Kept like `index`.
    bool isFixed() const { return fixed_; }
    void setFixed(bool fixed) { fixed_ = fixed; }
    void setVisible(bool visible) { visible_ = visible; }
    void setAdjacent() { adjacent_ = true; }
    void setAdjacent(bool adjacent) { adjacent_ = adjacent; }
    void setPlayable(bool playable) { playable_ = playable; }
    void setPeripherySensible(bool sensible) { peripherySensible_ = sensible; }
    void setFallable(bool fallable) { fallable_ = fallable; }

    // ---- self-expiring tokens
    bool isUsingAutoCounter() const { return useAutoCounter_; }
    int getAutoCounter() const { return autoCounter_; }
    void setUseAutoCounter(bool use) { useAutoCounter_ = use; }
    void setUseAutoCounter(bool use, int counter) {
        useAutoCounter_ = use;
        autoCounter_ = counter;
    }
    void setAutoCounter(int counter) { autoCounter_ = counter; }
    void addAutoCounter(int delta) { autoCounter_ += delta; }
    void cancelAutoCounter();

    // ---- classification
    bool isTaken() const { return kind_ != ScaleKind::NONE; }
    bool isReleased() const { return !isTaken(); }
    bool isRestricted() const { return restriction_ != ScaleKind::NONE; }
    bool hasHiddenTrigger() const { return hiddenTrigger_ != Trigger::DEFAULT; }
    bool isOccupiedByTrigger() const;
    bool isFallableFromBoard() const { return trigger_ == Trigger::SKULL_GOAL; }
    bool isFallable() const;
    bool isCaptureGoal() const { return trigger_ == Trigger::CAPTURE_GOAL; }
    bool isCoverGoal() const { return trigger_ == Trigger::COVER_GOAL; }
    bool isColoredMinionGoal() const { return trigger_ == Trigger::COLORED_MINION_GOAL; }
    bool isFlowerGoal() const { return trigger_ == Trigger::FLOWER_GOAL; }
    bool isNonBreakableGoal() const { return isCaptureGoal() || isColoredMinionGoal(); }
    bool isCompatibleWith(const Hexagon* other) const { return other != nullptr && other->kind_ == kind_; }

    // ---- whole-cell operations
    // Back to the state of a new cell, position included; the view stays.
    void clear();
    // `clear`, and the view is dropped, with `index` and `fixed` back to their start: the pool
    // calls it on every cell given back, so a cell it hands out is as new.
    void reset();
    // Takes the content of another cell (not its position, view, playability or falling flag).
    void copy(const Hexagon& from);
    // Exchanges what moves under gravity: scale, token, falling flag, periphery mark, auto counter.
    void swapContent(Hexagon& other);

    std::string toString() const;

    // ---- scratch of the board's searches
    // A search stamps the cells it has reached with a value no other search ever uses, so that
    // "reached yet?" is one comparison instead of a walk along a list. Stamps mean nothing
    // outside the call that made them; content operations never copy or exchange them.
    using SearchMark = std::uint64_t;
    // `count` consecutive stamps that no other call in the process has been or will be given.
    static SearchMark reserveSearchMarks(SearchMark count);
    SearchMark getSearchMark() const { return searchMark_; }
    void setSearchMark(SearchMark mark) const { searchMark_ = mark; }

private:
    int index_ = 0;
    int row_ = -1;
    int col_ = -1;
    ScaleKind kind_;
    bool visible_ = true;
    bool adjacent_ = false;
    ScaleKind restriction_;
    Trigger trigger_;
    Trigger hiddenTrigger_;
    bool fallable_ = false;
    bool playable_ = true;
    bool fixed_ = false;
    bool itemTaken_ = false;
    bool peripherySensible_ = false;
    bool useAutoCounter_ = false;
    int autoCounter_ = 0;
    View* view_ = nullptr;
    mutable SearchMark searchMark_ = 0;
};

inline constexpr Hexagon Hexagon::NONE{};

} // namespace tessaria::boards
