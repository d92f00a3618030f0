/*
 * Arranges child actors in rows and columns. Cells sit in one list in reading order, and a flag on
 * the last cell of a row marks its end. Adding cells or changing settings marks the sizes invalid;
 * computeSize then derives minimum and preferred sizes per column and row, and layoutCells shares
 * the real area among them and sets the actors' bounds. The size getters run computeSize on
 * demand, so it also has to cope with a row the user has not finished. Defaults are copied into a
 * cell when it is created, so they must be set beforehand.
 */
#include "platform/ui/Table.h"

#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/Layout.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Label.h"
#include "platform/ui/Skin.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::ui {

using gfx::Align;
using scene::Actor;
using scene::Layout;

// --- cell -------------------------------------------------------------------------------------

void Cell::Props::merge(const Props& o) {
    // Only values that were set are taken over; a value set to 0 counts as set and replaces the
    // old one.
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(minWidth, o.minWidth);
    take(minHeight, o.minHeight);
    take(prefWidth, o.prefWidth);
    take(prefHeight, o.prefHeight);
    take(maxWidth, o.maxWidth);
    take(maxHeight, o.maxHeight);
    take(spaceTop, o.spaceTop);
    take(spaceLeft, o.spaceLeft);
    take(spaceBottom, o.spaceBottom);
    take(spaceRight, o.spaceRight);
    take(padTop, o.padTop);
    take(padLeft, o.padLeft);
    take(padBottom, o.padBottom);
    take(padRight, o.padRight);
    take(fillX, o.fillX);
    take(fillY, o.fillY);
    take(align, o.align);
    take(expandX, o.expandX);
    take(expandY, o.expandY);
    take(colspan, o.colspan);
    take(uniformX, o.uniformX);
    take(uniformY, o.uniformY);
}

Cell& Cell::size_(float width, float height) {
    // Equal minimum, preferred and maximum fix the size whatever the actor asks for, since sizesOf
    // holds the preferred size between the other two.
    p_.minWidth = p_.prefWidth = p_.maxWidth = width;
    p_.minHeight = p_.prefHeight = p_.maxHeight = height;
    return *this;
}

Cell& Cell::width(float width) {
    p_.minWidth = p_.prefWidth = p_.maxWidth = width;
    return *this;
}

Cell& Cell::height(float height) {
    p_.minHeight = p_.prefHeight = p_.maxHeight = height;
    return *this;
}

Cell& Cell::space(float top, float left, float bottom, float right) {
    p_.spaceTop = top;
    p_.spaceLeft = left;
    p_.spaceBottom = bottom;
    p_.spaceRight = right;
    return *this;
}

Cell& Cell::pad(float top, float left, float bottom, float right) {
    p_.padTop = top;
    p_.padLeft = left;
    p_.padBottom = bottom;
    p_.padRight = right;
    return *this;
}

Cell& Cell::top() {
    const int a = getAlign();
    // Only the vertical part changes: bottom and center are cleared and left or right stays, so
    // left() followed by top() gives the top left corner.
    p_.align = (a & ~(Align::bottom | Align::center)) | Align::top;
    return *this;
}

Cell& Cell::bottom() {
    const int a = getAlign();
    p_.align = (a & ~(Align::top | Align::center)) | Align::bottom;
    return *this;
}

Cell& Cell::left() {
    const int a = getAlign();
    p_.align = (a & ~(Align::right | Align::center)) | Align::left;
    return *this;
}

Cell& Cell::right() {
    const int a = getAlign();
    p_.align = (a & ~(Align::left | Align::center)) | Align::right;
    return *this;
}

Cell& Cell::row() {
    // The call goes on to the table, so a cell that belongs to none cannot be used here. What
    // comes back is the defaults cell of the next row, not this cell.
    assert(table_ != nullptr);
    return table_->row();
}

void Cell::setActor(Actor& actor) {
    if (actor_ == &actor) return;
    // The old actor leaves the table first. The new one is stored before it is added, so the cell
    // already knows it when the table reports its changed children.
    clearActor();
    actor_ = &actor;
    if (table_ != nullptr) table_->addActor(actor);
}

void Cell::clearActor() {
    Actor* old = actor_;
    // Emptied before the removal, so that childrenChanged finds nothing left to clear in this
    // cell.
    actor_ = nullptr;
    // An actor that has meanwhile moved to another parent is left there.
    if (old != nullptr && table_ != nullptr && old->getParent() == table_) table_->removeActor(*old);
    if (table_ != nullptr) table_->invalidateHierarchy();
}

namespace {

// A size the cell sets, else the actor's Layout size, else the actor's own size.
float cellSize(const std::optional<float>& set, const Actor* actor, float (Layout::*size)() const, bool horizontal) {
    if (set) return *set;
    // The cast of a null actor gives null, so an empty cell without a set size falls through to 0
    // below.
    if (const auto* l = dynamic_cast<const Layout*>(actor)) return (l->*size)();
    if (actor == nullptr) return 0;
    // A plain actor gives its current size as minimum, preferred and maximum alike. Filling
    // therefore does not stretch it, unless the cell sets other sizes or the actor's size is 0.
    return horizontal ? actor->getWidth() : actor->getHeight();
}

} // namespace

float Cell::getMinWidth() const { return cellSize(p_.minWidth, actor_, &Layout::getMinWidth, true); }
float Cell::getMinHeight() const { return cellSize(p_.minHeight, actor_, &Layout::getMinHeight, false); }
float Cell::getPrefWidth() const { return cellSize(p_.prefWidth, actor_, &Layout::getPrefWidth, true); }
float Cell::getPrefHeight() const { return cellSize(p_.prefHeight, actor_, &Layout::getPrefHeight, false); }
float Cell::getMaxWidth() const { return cellSize(p_.maxWidth, actor_, &Layout::getMaxWidth, true); }
float Cell::getMaxHeight() const { return cellSize(p_.maxHeight, actor_, &Layout::getMaxHeight, false); }

// --- table: cells -----------------------------------------------------------------------------

Table::Table() { setTouchable(scene::Touchable::childrenOnly); }

Table::Table(const Skin* skin) : Table() { skin_ = skin; }

Table::~Table() = default;

Cell& Table::newCell() {
    // The row ended only for a layout: the user goes on with it.
    if (implicitEndRow_) {
        // Takes back what computeSize did: the row count drops by one and the last cell is open
        // again, so the new cell joins its row. columns_ can stay, because the row only gets
        // longer.
        implicitEndRow_ = false;
        --rows_;
        cells_.back()->endRow_ = false;
    }
    auto cell = std::make_unique<Cell>(this);
    if (!cells_.empty()) {
        const Cell& last = *cells_.back();
        if (!last.endRow_) {
            // A spanning cell takes up several columns: after a cell in column 1 with colspan 2
            // the next one starts in column 3.
            cell->column_ = last.column_ + last.getColspan();
            cell->row_ = last.row_;
        } else {
            cell->column_ = 0;
            cell->row_ = last.row_ + 1;
        }
        if (cell->row_ > 0) {
            // Searches backwards for the nearest earlier cell that covers the new cell's first
            // column; computeSize needs it for the vertical space. With a cell over columns 0 and
            // 1 above, a new cell in column 1 finds that one. Earlier cells of the same row end
            // before this column and never match. If the row above is too short, a row further up
            // can match.
            for (std::size_t i = cells_.size(); i-- > 0 && cell->cellAboveIndex_ < 0;) {
                const Cell& other = *cells_[i];
                if (cell->column_ >= other.column_ && cell->column_ < other.column_ + other.getColspan())
                    cell->cellAboveIndex_ = static_cast<int>(i);
            }
        }
    }
    // Later steps win: the table's defaults first, then those of the column, then those of the
    // current row. The values are copied, so changing defaults later does not touch existing
    // cells.
    cell->p_ = defaults_.p_;
    if (cell->column_ < static_cast<int>(columnDefaults_.size()) &&
        columnDefaults_[static_cast<std::size_t>(cell->column_)])
        cell->p_.merge(columnDefaults_[static_cast<std::size_t>(cell->column_)]->p_);
    if (rowDefaults_) cell->p_.merge(rowDefaults_->p_);
    cells_.push_back(std::move(cell));
    invalidate();
    return *cells_.back();
}

Cell& Table::add(Actor& actor) {
    Cell& cell = newCell();
    cell.actor_ = &actor;
    addActor(actor);
    return cell;
}

Cell& Table::add() { return newCell(); }

Cell& Table::add(std::string_view text, std::string_view labelStyle) {
    // The label takes its look from the table's skin, so this overload needs a table that was
    // given one.
    if (skin_ == nullptr) throw Error({}, "a table without a skin cannot make the label \"" + std::string(text) + "\"");
    return add(std::make_unique<Label>(text, *skin_, labelStyle));
}

// Counts the columns of the open row back to the previous row's end and keeps the widest row in
// columns_. At least one cell must exist, which both callers check. It is const because
// computeSize calls it from the const size getters.
void Table::endRow() const {
    int rowColumns = 0;
    for (std::size_t i = cells_.size(); i-- > 0;) {
        const Cell& cell = *cells_[i];
        if (cell.endRow_) break;
        rowColumns += cell.getColspan();
    }
    columns_ = std::max(columns_, rowColumns);
    ++rows_;
    // Set only after the count, because the loop above stops at the first cell with this flag and
    // would otherwise count nothing.
    cells_.back()->endRow_ = true;
}

Cell& Table::row() {
    if (!cells_.empty()) {
        // A row that computeSize ended is already counted. Clearing the flag below is enough to
        // make that end final, and calling endRow() again would count the row twice.
        if (!implicitEndRow_) {
            if (cells_.back()->endRow_) {
                // A repeated row() adds no empty row; it hands back the same defaults cell, so
                // further settings still reach the coming row.
                if (!rowDefaults_) rowDefaults_ = std::make_unique<Cell>(this);
                return *rowDefaults_; // the row was ended already
            }
            endRow();
        }
        invalidate();
    }
    implicitEndRow_ = false;
    // Fresh defaults for each row: what was set for the previous row does not carry over.
    rowDefaults_ = std::make_unique<Cell>(this);
    return *rowDefaults_;
}

Cell& Table::columnDefaults(int column) {
    assert(column >= 0);
    const auto c = static_cast<std::size_t>(column);
    // Columns may be given defaults in any order; the skipped ones stay null, which newCell checks
    // for. The cells live on the heap, so references handed out earlier survive the growth.
    if (columnDefaults_.size() <= c) columnDefaults_.resize(c + 1);
    if (!columnDefaults_[c]) columnDefaults_[c] = std::make_unique<Cell>(this);
    return *columnDefaults_[c];
}

Cell* Table::getCell(const Actor& actor) const {
    for (const auto& cell : cells_)
        if (cell->actor_ == &actor) return cell.get();
    return nullptr;
}

void Table::clearTable() {
    // The cells let go of their actors first, so that childrenChanged has nothing to search for
    // while the children are removed. The table's general defaults, pads, background and alignment
    // are kept, but references to its cells, column defaults and row defaults become invalid.
    for (const auto& cell : cells_) cell->actor_ = nullptr;
    clearChildren();
    cells_.clear();
    columnDefaults_.clear();
    rowDefaults_.reset();
    implicitEndRow_ = false;
    rows_ = columns_ = 0;
    invalidate();
}

void Table::childrenChanged() {
    // A child taken out (or destroyed) leaves its cell empty: the layout keeps its place.
    const std::vector<Actor*>& children = getChildren();
    for (const auto& cell : cells_) {
        // The pointer is only compared with the current children and not followed, so this also
        // works for an actor that is being destroyed.
        if (cell->actor_ != nullptr && std::find(children.begin(), children.end(), cell->actor_) == children.end())
            cell->actor_ = nullptr;
    }
    WidgetGroup::childrenChanged();
}

int Table::getRows() const {
    // computeSize also ends an open row, so an unfinished last row is counted: two cells, row()
    // and one more cell give 2.
    if (sizeInvalid_) computeSize();
    return rows_;
}

int Table::getColumns() const {
    if (sizeInvalid_) computeSize();
    return columns_;
}

// --- table: settings --------------------------------------------------------------------------

Table& Table::pad(float top, float left, float bottom, float right) {
    padTop_ = top;
    padLeft_ = left;
    padBottom_ = bottom;
    padRight_ = right;
    invalidateHierarchy();
    return *this;
}

Table& Table::padTop(float v) { padTop_ = v; invalidateHierarchy(); return *this; }
Table& Table::padLeft(float v) { padLeft_ = v; invalidateHierarchy(); return *this; }
Table& Table::padBottom(float v) { padBottom_ = v; invalidateHierarchy(); return *this; }
Table& Table::padRight(float v) { padRight_ = v; invalidateHierarchy(); return *this; }

// A pad that was set wins, even when it is 0. Otherwise the background drawable gives its own
// border, and without a background the pad is 0.
float Table::getPadTop() const { return padTop_ ? *padTop_ : background_ ? background_->getTopHeight() : 0; }
float Table::getPadLeft() const { return padLeft_ ? *padLeft_ : background_ ? background_->getLeftWidth() : 0; }
float Table::getPadBottom() const {
    return padBottom_ ? *padBottom_ : background_ ? background_->getBottomHeight() : 0;
}
float Table::getPadRight() const { return padRight_ ? *padRight_ : background_ ? background_->getRightWidth() : 0; }

Table& Table::align(int align) {
    align_ = align;
    invalidate();
    return *this;
}

void Table::setBackground(Drawable* background) {
    if (background_ == background) return;
    // The old pads are read before the switch, because sides without a set pad take theirs from
    // the background. Only a changed pad is passed up the hierarchy; otherwise this table alone is
    // invalidated.
    const float oldTop = getPadTop(), oldLeft = getPadLeft(), oldBottom = getPadBottom(), oldRight = getPadRight();
    background_ = background;
    if (getPadTop() != oldTop || getPadLeft() != oldLeft || getPadBottom() != oldBottom || getPadRight() != oldRight)
        invalidateHierarchy();
    else
        invalidate();
}

void Table::setRound(bool round) {
    round_ = round;
    invalidate();
}

// --- table: sizes -----------------------------------------------------------------------------

void Table::invalidate() {
    // Every size getter looks at this flag, so the next question for a size recomputes the cached
    // columns and rows.
    sizeInvalid_ = true;
    WidgetGroup::invalidate();
}

namespace {

// A cell's sizes with the preferred size kept between the minimum and the maximum.
struct CellSizes {
    float minWidth, minHeight, prefWidth, prefHeight, maxWidth, maxHeight;
};

CellSizes sizesOf(const Cell& c) {
    // All six values are asked for once here, as each may go to the actor's own layout code.
    CellSizes s{c.getMinWidth(), c.getMinHeight(), c.getPrefWidth(), c.getPrefHeight(), c.getMaxWidth(), c.getMaxHeight()};
    s.prefWidth = std::max(s.prefWidth, s.minWidth);
    s.prefHeight = std::max(s.prefHeight, s.minHeight);
    // A maximum of 0 or less means no limit. The maximum is applied last and so wins over a larger
    // minimum: minimum 50, preferred 80 and maximum 40 give a preferred size of 40.
    if (s.maxWidth > 0) s.prefWidth = std::min(s.prefWidth, s.maxWidth);
    if (s.maxHeight > 0) s.prefHeight = std::min(s.prefHeight, s.maxHeight);
    return s;
}

} // namespace

void Table::computeSize() const {
    sizeInvalid_ = false;
    // Measuring needs complete rows, so an open last row is ended for now. The flag lets newCell
    // reopen it or row() make the end final.
    if (!cells_.empty() && !cells_.back()->endRow_) {
        endRow();
        implicitEndRow_ = true;
    }
    const int columns = columns_, rows = rows_;
    const auto nc = static_cast<std::size_t>(columns), nr = static_cast<std::size_t>(rows);
    columnMinWidth_.assign(nc, 0);
    columnPrefWidth_.assign(nc, 0);
    rowMinHeight_.assign(nr, 0);
    rowPrefHeight_.assign(nr, 0);
    expandWidth_.assign(nc, 0);
    expandHeight_.assign(nr, 0);

    // Pads and spaces per cell (the larger of two neighbours' spaces, none at the edges), and the
    // columns and rows of single cells.
    float spaceRightLast = 0;
    for (const auto& cp : cells_) {
        Cell& c = *cp;
        const auto column = static_cast<std::size_t>(c.column_), row = static_cast<std::size_t>(c.row_);
        const int colspan = c.getColspan();
        // The first cell with a weight decides for its row, and likewise for its column. Spanning
        // cells give no column weight.
        if (c.getExpandY() != 0 && expandHeight_[row] == 0) expandHeight_[row] = c.getExpandY();
        if (colspan == 1 && c.getExpandX() != 0 && expandWidth_[column] == 0) expandWidth_[column] = c.getExpandX();
        // The left neighbour's right space is already in its own padding, so only the excess is
        // added here. With 10 on its right and 15 on this cell's left, the gap is 10 + 5 = 15;
        // with 4 on the left it stays 10.
        c.computedPadLeft_ = c.getPadLeft() + (c.column_ == 0 ? 0 : std::max(0.0f, c.getSpaceLeft() - spaceRightLast));
        c.computedPadTop_ = c.getPadTop();
        // The same rule vertically, against the cell found by newCell. Without a cell above, the
        // top space is dropped.
        if (c.cellAboveIndex_ != -1) {
            const Cell& above = *cells_[static_cast<std::size_t>(c.cellAboveIndex_)];
            c.computedPadTop_ += std::max(0.0f, c.getSpaceTop() - above.getSpaceBottom());
        }
        const float spaceRight = c.getSpaceRight();
        // The space towards a neighbour is left out at the table's right edge, where the cell ends
        // at the last column; a shorter row keeps it.
        c.computedPadRight_ = c.getPadRight() + (c.column_ + colspan == columns ? 0 : spaceRight);
        c.computedPadBottom_ = c.getPadBottom() + (c.row_ == rows - 1 ? 0 : c.getSpaceBottom());
        spaceRightLast = spaceRight;

        const CellSizes size = sizesOf(c);
        if (colspan == 1) { // spanned columns get their share below
            const float hpadding = c.computedPadLeft_ + c.computedPadRight_;
            columnPrefWidth_[column] = std::max(columnPrefWidth_[column], size.prefWidth + hpadding);
            columnMinWidth_[column] = std::max(columnMinWidth_[column], size.minWidth + hpadding);
        }
        // Cells cannot span rows, so each one counts towards its row's height whatever its
        // colspan.
        const float vpadding = c.computedPadTop_ + c.computedPadBottom_;
        rowPrefHeight_[row] = std::max(rowPrefHeight_[row], size.prefHeight + vpadding);
        rowMinHeight_[row] = std::max(rowMinHeight_[row], size.minHeight + vpadding);
    }

    // Uniform cells take the largest uniform size.
    float uniformMinWidth = 0, uniformMinHeight = 0, uniformPrefWidth = 0, uniformPrefHeight = 0;
    for (const auto& cp : cells_) {
        const Cell& c = *cp;
        const auto column = static_cast<std::size_t>(c.column_), row = static_cast<std::size_t>(c.row_);
        if (c.isUniformX() && c.getColspan() == 1) {
            const float hpadding = c.computedPadLeft_ + c.computedPadRight_;
            // Padding is taken off before comparing and each cell's own is added back below.
            // Columns of 60 with padding 10 and of 80 without padding give a uniform 80, and end
            // at 90 and 80.
            uniformMinWidth = std::max(uniformMinWidth, columnMinWidth_[column] - hpadding);
            uniformPrefWidth = std::max(uniformPrefWidth, columnPrefWidth_[column] - hpadding);
        }
        if (c.isUniformY()) {
            const float vpadding = c.computedPadTop_ + c.computedPadBottom_;
            uniformMinHeight = std::max(uniformMinHeight, rowMinHeight_[row] - vpadding);
            uniformPrefHeight = std::max(uniformPrefHeight, rowPrefHeight_[row] - vpadding);
        }
    }
    if (uniformPrefWidth > 0 || uniformPrefHeight > 0) {
        for (const auto& cp : cells_) {
            const Cell& c = *cp;
            const auto column = static_cast<std::size_t>(c.column_), row = static_cast<std::size_t>(c.row_);
            if (uniformPrefWidth > 0 && c.isUniformX() && c.getColspan() == 1) {
                const float hpadding = c.computedPadLeft_ + c.computedPadRight_;
                columnMinWidth_[column] = uniformMinWidth + hpadding;
                columnPrefWidth_[column] = uniformPrefWidth + hpadding;
            }
            if (uniformPrefHeight > 0 && c.isUniformY()) {
                const float vpadding = c.computedPadTop_ + c.computedPadBottom_;
                rowMinHeight_[row] = uniformMinHeight + vpadding;
                rowPrefHeight_[row] = uniformPrefHeight + vpadding;
            }
        }
    }

    // Spanning cells share what they need beyond the spanned columns among them: by the
    // columns' expand weights, or evenly when none expands.
    for (const auto& cp : cells_) {
        const Cell& c = *cp;
        const int colspan = c.getColspan();
        if (colspan == 1) continue;
        const CellSizes size = sizesOf(c);
        const float minWidth = size.minWidth, prefWidth = size.prefWidth;
        // The column widths include padding, but this cell's content cannot use its own, so the
        // sum starts below zero. For a preferred 200, padding 10 and columns of 80 and 60 the
        // columns offer 130; the missing 70 adds 35 to each when none expands, and 115 + 95 = 210
        // fits content and padding.
        float spannedMinWidth = -(c.computedPadLeft_ + c.computedPadRight_), spannedPrefWidth = spannedMinWidth;
        int totalExpandWidth = 0;
        const auto first = static_cast<std::size_t>(c.column_), end = first + static_cast<std::size_t>(colspan);
        for (std::size_t i = first; i < end; ++i) {
            spannedMinWidth += columnMinWidth_[i];
            spannedPrefWidth += columnPrefWidth_[i];
            totalExpandWidth += expandWidth_[i];
        }
        const float extraMinWidth = std::max(0.0f, minWidth - spannedMinWidth);
        const float extraPrefWidth = std::max(0.0f, prefWidth - spannedPrefWidth);
        for (std::size_t i = first; i < end; ++i) {
            const float ratio = totalExpandWidth == 0 ? 1.0f / static_cast<float>(colspan)
                                                      : static_cast<float>(expandWidth_[i]) / static_cast<float>(totalExpandWidth);
            columnMinWidth_[i] += extraMinWidth * ratio;
            columnPrefWidth_[i] += extraPrefWidth * ratio;
        }
    }

    tableMinWidth_ = tablePrefWidth_ = tableMinHeight_ = tablePrefHeight_ = 0;
    for (std::size_t i = 0; i < nc; ++i) {
        tableMinWidth_ += columnMinWidth_[i];
        tablePrefWidth_ += columnPrefWidth_[i];
    }
    for (std::size_t i = 0; i < nr; ++i) {
        tableMinHeight_ += rowMinHeight_[i];
        tablePrefHeight_ += std::max(rowMinHeight_[i], rowPrefHeight_[i]);
    }
    const float hpadding = getPadLeft() + getPadRight(), vpadding = getPadTop() + getPadBottom();
    tableMinWidth_ += hpadding;
    tableMinHeight_ += vpadding;
    // The preferred size never ends up below the minimum, so the room to grow that layoutCells
    // computes from the two is not negative.
    tablePrefWidth_ = std::max(tablePrefWidth_ + hpadding, tableMinWidth_);
    tablePrefHeight_ = std::max(tablePrefHeight_ + vpadding, tableMinHeight_);
}

float Table::getMinWidth() const {
    if (sizeInvalid_) computeSize();
    return tableMinWidth_;
}

float Table::getMinHeight() const {
    if (sizeInvalid_) computeSize();
    return tableMinHeight_;
}

float Table::getPrefWidth() const {
    if (sizeInvalid_) computeSize();
    // The background's minimum only enlarges the answer. The cached value stays the cells' own,
    // and layoutCells shares out space by that.
    return background_ != nullptr ? std::max(tablePrefWidth_, background_->getMinWidth()) : tablePrefWidth_;
}

float Table::getPrefHeight() const {
    if (sizeInvalid_) computeSize();
    return background_ != nullptr ? std::max(tablePrefHeight_, background_->getMinHeight()) : tablePrefHeight_;
}

namespace {

// An index outside the table gives 0, as does a column or row before the first layout.
float at(const std::vector<float>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}

} // namespace

// The width from the last layout; unlike the minimum and preferred getters below, this one
// computes nothing anew.
float Table::getColumnWidth(int column) const { return at(columnWidth_, column); }
float Table::getRowHeight(int row) const { return at(rowHeight_, row); }
float Table::getColumnMinWidth(int column) const {
    if (sizeInvalid_) computeSize();
    return at(columnMinWidth_, column);
}
float Table::getColumnPrefWidth(int column) const {
    if (sizeInvalid_) computeSize();
    return at(columnPrefWidth_, column);
}
float Table::getRowMinHeight(int row) const {
    if (sizeInvalid_) computeSize();
    return at(rowMinHeight_, row);
}
float Table::getRowPrefHeight(int row) const {
    if (sizeInvalid_) computeSize();
    return at(rowPrefHeight_, row);
}

// --- table: layout ----------------------------------------------------------------------------

void Table::layout() {
    // Children are placed in the table's own coordinates, so the area starts at 0, 0.
    layoutCells(0, 0, getWidth(), getHeight());
    // Children lay themselves out now, so that their sizes are right before anything draws.
    for (Actor* child : getChildren())
        if (auto* l = dynamic_cast<Layout*>(child)) l->validate();
}

void Table::layoutCells(float layoutX, float layoutY, float layoutWidth, float layoutHeight) {
    if (sizeInvalid_) computeSize();
    const float padLeft = getPadLeft(), padTop = getPadTop();
    const float hpadding = padLeft + getPadRight(), vpadding = padTop + getPadBottom();
    const auto nc = static_cast<std::size_t>(columns_), nr = static_cast<std::size_t>(rows_);

    // Each column grows from its minimum towards its preferred width by its share of the room.
    columnWeightedWidth_.assign(nc, 0);
    const float totalGrowWidth = tablePrefWidth_ - tableMinWidth_;
    // With nothing to grow, the minimum is the final size, and the division by the total growth
    // below must not run.
    if (totalGrowWidth == 0) {
        columnWeightedWidth_.assign(columnMinWidth_.begin(), columnMinWidth_.end());
    } else {
        // The room above the minimum, but no more than the columns want. Without pads, columns
        // growing from 40 to 100 and from 60 to 100 in a width of 150 have 50 to share: they get
        // 50 * 0.6 = 30 and 50 * 0.4 = 20, so 70 and 80.
        const float extraWidth = std::min(totalGrowWidth, std::max(0.0f, layoutWidth - tableMinWidth_));
        for (std::size_t i = 0; i < nc; ++i) {
            const float growWidth = columnPrefWidth_[i] - columnMinWidth_[i];
            columnWeightedWidth_[i] = columnMinWidth_[i] + extraWidth * (growWidth / totalGrowWidth);
        }
    }
    rowWeightedHeight_.assign(nr, 0);
    const float totalGrowHeight = tablePrefHeight_ - tableMinHeight_;
    if (totalGrowHeight == 0) {
        rowWeightedHeight_.assign(rowMinHeight_.begin(), rowMinHeight_.end());
    } else {
        const float extraHeight = std::min(totalGrowHeight, std::max(0.0f, layoutHeight - tableMinHeight_));
        for (std::size_t i = 0; i < nr; ++i) {
            const float growHeight = rowPrefHeight_[i] - rowMinHeight_[i];
            rowWeightedHeight_[i] = rowMinHeight_[i] + extraHeight * (growHeight / totalGrowHeight);
        }
    }

    // Actor sizes before expanding and filling; column and row sizes from them.
    columnWidth_.assign(nc, 0);
    rowHeight_.assign(nr, 0);
    for (const auto& cp : cells_) {
        Cell& c = *cp;
        const auto column = static_cast<std::size_t>(c.column_), row = static_cast<std::size_t>(c.row_);
        const int colspan = c.getColspan();
        float spannedWeightedWidth = 0;
        for (std::size_t i = column; i < column + static_cast<std::size_t>(colspan); ++i)
            spannedWeightedWidth += columnWeightedWidth_[i];
        const float weightedHeight = rowWeightedHeight_[row];
        const CellSizes size = sizesOf(c);
        // The actor gets at most its preferred size; going beyond that is left to the fill step
        // further down.
        c.actorWidth_ = std::min(spannedWeightedWidth - c.computedPadLeft_ - c.computedPadRight_, size.prefWidth);
        c.actorHeight_ = std::min(weightedHeight - c.computedPadTop_ - c.computedPadBottom_, size.prefHeight);
        // A column without any single cell keeps width 0 here and gets its share from the step for
        // spanning cells.
        if (colspan == 1) columnWidth_[column] = std::max(columnWidth_[column], spannedWeightedWidth);
        rowHeight_[row] = std::max(rowHeight_[row], weightedHeight);
    }

    // Room left over goes to the expanding columns and rows, by weight; the last takes the rest.
    int totalExpandWidth = 0, totalExpandHeight = 0;
    for (int e : expandWidth_) totalExpandWidth += e;
    for (int e : expandHeight_) totalExpandHeight += e;
    if (totalExpandWidth > 0) {
        float extra = layoutWidth - hpadding;
        for (float w : columnWidth_) extra -= w;
        if (extra > 0) {
            float used = 0;
            std::size_t lastIndex = 0;
            for (std::size_t i = 0; i < nc; ++i) {
                if (expandWidth_[i] == 0) continue;
                // An extra of 90 with weights 1 and 2 gives 30 and 60.
                const float amount = extra * static_cast<float>(expandWidth_[i]) / static_cast<float>(totalExpandWidth);
                columnWidth_[i] += amount;
                used += amount;
                lastIndex = i;
            }
            // Adds what float rounding left over, so that the columns together use up the whole
            // room.
            columnWidth_[lastIndex] += extra - used;
        }
    }
    if (totalExpandHeight > 0) {
        float extra = layoutHeight - vpadding;
        for (float h : rowHeight_) extra -= h;
        if (extra > 0) {
            float used = 0;
            std::size_t lastIndex = 0;
            for (std::size_t i = 0; i < nr; ++i) {
                if (expandHeight_[i] == 0) continue;
                const float amount = extra * static_cast<float>(expandHeight_[i]) / static_cast<float>(totalExpandHeight);
                rowHeight_[i] += amount;
                used += amount;
                lastIndex = i;
            }
            rowHeight_[lastIndex] += extra - used;
        }
    }

    // Spanning cells that got more than their columns: the difference goes to the columns.
    for (const auto& cp : cells_) {
        const Cell& c = *cp;
        const int colspan = c.getColspan();
        if (colspan == 1) continue;
        const auto first = static_cast<std::size_t>(c.column_), end = first + static_cast<std::size_t>(colspan);
        float extraWidth = 0;
        // Columns with single cells already have at least their weighted width and add nothing
        // positive. What remains comes from columns that are still at 0, and it is spread evenly
        // over all the spanned ones.
        for (std::size_t i = first; i < end; ++i) extraWidth += columnWeightedWidth_[i] - columnWidth_[i];
        extraWidth -= std::max(0.0f, c.computedPadLeft_ + c.computedPadRight_);
        extraWidth /= static_cast<float>(colspan);
        if (extraWidth > 0)
            for (std::size_t i = first; i < end; ++i) columnWidth_[i] += extraWidth;
    }

    // The block of cells inside the table (y runs down from the top here).
    float tableWidth = hpadding, tableHeight = vpadding;
    for (float w : columnWidth_) tableWidth += w;
    for (float h : rowHeight_) tableHeight += h;
    float x = layoutX + padLeft;
    // With neither left nor right set the block is centred: a block of 200 in an area of 300 moves
    // by 50, or by 100 when aligned right. A block larger than the area gives a negative shift and
    // sticks out.
    if (Align::isRight(align_))
        x += layoutWidth - tableWidth;
    else if (!Align::isLeft(align_))
        x += (layoutWidth - tableWidth) / 2;
    float y = padTop; // from the top of the layout area
    if (Align::isBottom(align_))
        y += layoutHeight - tableHeight;
    else if (!Align::isTop(align_))
        y += (layoutHeight - tableHeight) / 2;

    // Each actor in its cell.
    float currentX = x, currentY = y;
    for (const auto& cp : cells_) {
        Cell& c = *cp;
        const auto column = static_cast<std::size_t>(c.column_), row = static_cast<std::size_t>(c.row_);
        float spannedCellWidth = 0;
        for (std::size_t i = column; i < column + static_cast<std::size_t>(c.getColspan()); ++i)
            spannedCellWidth += columnWidth_[i];
        spannedCellWidth -= c.computedPadLeft_ + c.computedPadRight_;
        // currentX now stands at the cell's content, with the left padding behind it; the end of
        // the loop adds the content width and the right padding.
        currentX += c.computedPadLeft_;

        const float fillX = c.getFillX(), fillY = c.getFillY();
        // A fill of 0 keeps the size found before expanding. Otherwise the fill is a fraction of
        // the content width, held between the cell's minimum and maximum, where the maximum wins
        // and 0 means no limit.
        if (fillX > 0) {
            c.actorWidth_ = std::max(spannedCellWidth * fillX, c.getMinWidth());
            const float maxWidth = c.getMaxWidth();
            if (maxWidth > 0) c.actorWidth_ = std::min(c.actorWidth_, maxWidth);
        }
        if (fillY > 0) {
            // Here the fraction applies to the whole row height and the padding comes off
            // afterwards: a row of 100 with fill 0.5 and padding 5 above and below gives 40.
            c.actorHeight_ = std::max(rowHeight_[row] * fillY - c.computedPadTop_ - c.computedPadBottom_, c.getMinHeight());
            const float maxHeight = c.getMaxHeight();
            if (maxHeight > 0) c.actorHeight_ = std::min(c.actorHeight_, maxHeight);
        }

        const int a = c.getAlign();
        if (Align::isLeft(a))
            c.actorX_ = currentX;
        else if (Align::isRight(a))
            c.actorX_ = currentX + spannedCellWidth - c.actorWidth_;
        else
            c.actorX_ = currentX + (spannedCellWidth - c.actorWidth_) / 2;
        float top = 0; // distance from the top of the layout area to the actor's top
        if (Align::isTop(a))
            top = currentY + c.computedPadTop_;
        else if (Align::isBottom(a))
            top = currentY + rowHeight_[row] - c.actorHeight_ - c.computedPadBottom_;
        else
            top = currentY + (rowHeight_[row] - c.actorHeight_ + c.computedPadTop_ - c.computedPadBottom_) / 2;
        // Turns the distance from the top into a y that grows upwards. In an area 200 high, an
        // actor 50 high whose top is 30 down gets layoutY + 120.
        c.actorY_ = layoutY + layoutHeight - top - c.actorHeight_;

        // computeSize ended the last row too, so every row gets back to the left edge and moves
        // down by its height.
        if (c.endRow_) {
            currentX = x;
            currentY += rowHeight_[row];
        } else {
            currentX += spannedCellWidth + c.computedPadRight_;
        }
    }

    for (const auto& cp : cells_) {
        Cell& c = *cp;
        // Rounding waits until all cells are placed, so that rounding errors do not add up along a
        // row. Position and size are rounded separately.
        if (round_) {
            c.actorX_ = std::round(c.actorX_);
            c.actorY_ = std::round(c.actorY_);
            c.actorWidth_ = std::round(c.actorWidth_);
            c.actorHeight_ = std::round(c.actorHeight_);
        }
        // Empty cells have taken part in all the sums and keep their place; there is just no actor
        // to move.
        if (c.actor_ != nullptr) c.actor_->setBounds(c.actorX_, c.actorY_, c.actorWidth_, c.actorHeight_);
    }
}

// --- drawing ----------------------------------------------------------------------------------

void Table::drawBackground(gfx::SpriteBatch& batch, float parentAlpha) const {
    if (background_ == nullptr) return;
    const gfx::Color c = getColor();
    // The table's colour gives only red, green and blue here; the alpha is the one handed in.
    batch.setColor(c.r, c.g, c.b, parentAlpha);
    background_->draw(batch, 0, 0, getWidth(), getHeight());
}

void Table::drawChildren(gfx::SpriteBatch& batch, float parentAlpha) {
    // The background is drawn first so that the children appear on top of it.
    drawBackground(batch, parentAlpha);
    WidgetGroup::drawChildren(batch, parentAlpha);
}

} // namespace platform::ui
