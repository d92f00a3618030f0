#pragma once
// A grid layout: actors in cells, in rows, sized and placed by the cells' settings (Cell.h).
//
//   Table& t = stage.addActor(std::make_unique<Table>(&skin));
//   t.setFillParent(true);
//   t.add("Name:").right().padRight(8);
//   t.add(std::make_unique<TextField>("", skin)).width(300);
//   t.row();
//   t.add(std::make_unique<TextButton>("OK", skin)).colspan(2).padTop(12);
//
// Sizes. A column is as wide as its widest cell (cell size plus pad and space), a row as high
// as its highest; spanning cells share their extra width out among the spanned columns (the
// expanding ones first), uniform cells take the largest uniform size. The table's minimum and
// preferred sizes are the sums plus the table's padding (which defaults to the background's).
// Laid out at some size, columns grow from their minimum towards their preferred width in
// proportion to the room there is; room left over goes to expanding columns (by weight), the
// last one taking the rounding rest; the same for rows. The block of cells is then placed in the
// table by align (centred by default), each actor in its cell by the cell's fill and align.
// With round on (the default) actor bounds are whole units.
//
// Touchable: childrenOnly by default, so the empty parts of a layout never catch clicks.
// The layout is cached: nothing is computed again until the table or a child is invalidated.

#include "platform/scene/WidgetGroup.h"
#include "platform/ui/Cell.h"
#include "platform/ui/SkinKeys.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::ui {

class Drawable;
class Skin;

class Table : public scene::WidgetGroup {
public:
    Table();
    // With a skin, add(text) makes labels in its default label style.
    explicit Table(const Skin* skin);
    ~Table() override;

    // --- cells -----------------------------------------------------------------------------------
    template <class T> Cell& add(std::unique_ptr<T> actor) {
        T& ref = *actor;
        Cell& cell = newCell();
        cell.actor_ = &ref;
        addActor(std::move(actor));
        return cell;
    }
    // A borrowed actor (its owner keeps it alive).
    Cell& add(scene::Actor& actor);
    // An empty cell.
    Cell& add();
    // A label of the table's skin (throws platform::Error without a skin).
    Cell& add(std::string_view text, std::string_view labelStyle = skinkeys::DEFAULT_STYLE);
    // Ends the current row; returns the defaults of the cells of the next row.
    Cell& row();
    // What every new cell starts from.
    Cell& defaults() { return defaults_; }
    // What the cells of a column take over (after defaults()).
    Cell& columnDefaults(int column);

    Cell* getCell(const scene::Actor& actor) const;
    const std::vector<std::unique_ptr<Cell>>& getCells() const { return cells_; }
    // Takes every child out and forgets every cell, the defaults too.
    void clearTable();
    int getRows() const;
    int getColumns() const;

    // --- the table -------------------------------------------------------------------------------
    // Padding around the cells; unset sides take the background's padding.
    Table& pad(float all) { return pad(all, all, all, all); }
    Table& pad(float top, float left, float bottom, float right);
    Table& padTop(float v);
    Table& padLeft(float v);
    Table& padBottom(float v);
    Table& padRight(float v);
    float getPadTop() const;
    float getPadLeft() const;
    float getPadBottom() const;
    float getPadRight() const;
    // Where the block of cells sits when the table is larger (platform::gfx::Align flags).
    Table& align(int align);
    int getAlign() const { return align_; }
    void setBackground(Drawable* background);
    Drawable* getBackground() const { return background_; }
    void setRound(bool round);
    bool getRound() const { return round_; }
    const Skin* getSkin() const { return skin_; }

    // --- layout ----------------------------------------------------------------------------------
    float getMinWidth() const override;
    float getMinHeight() const override;
    float getPrefWidth() const override;
    float getPrefHeight() const override;
    void invalidate() override;
    void layout() override;
    // After a layout: the column widths and row heights (padding and spacing included).
    float getColumnWidth(int column) const;
    float getRowHeight(int row) const;
    float getColumnMinWidth(int column) const;
    float getColumnPrefWidth(int column) const;
    float getRowMinHeight(int row) const;
    float getRowPrefHeight(int row) const;

protected:
    // For tables made with a skin by a derived constructor.
    void setSkin(const Skin* skin) { skin_ = skin; }
    // Lays the cells out in (x, y, width, height) of the table (y up, lower-left corner).
    void layoutCells(float x, float y, float width, float height);
    // The background, then the children.
    void drawChildren(gfx::SpriteBatch& batch, float parentAlpha) override;
    void drawBackground(gfx::SpriteBatch& batch, float parentAlpha) const;
    void childrenChanged() override;

private:
    Cell& newCell();
    void endRow() const;
    void computeSize() const;

    const Skin* skin_ = nullptr;
    std::vector<std::unique_ptr<Cell>> cells_;
    Cell defaults_{this};
    std::vector<std::unique_ptr<Cell>> columnDefaults_;
    std::unique_ptr<Cell> rowDefaults_;
    mutable bool implicitEndRow_ = false;
    mutable int rows_ = 0, columns_ = 0;

    std::optional<float> padTop_, padLeft_, padBottom_, padRight_;
    int align_ = gfx::Align::center;
    Drawable* background_ = nullptr;
    bool round_ = true;

    // Sizes, computed when invalidated.
    mutable bool sizeInvalid_ = true;
    mutable std::vector<float> columnMinWidth_, rowMinHeight_, columnPrefWidth_, rowPrefHeight_;
    mutable std::vector<int> expandWidth_, expandHeight_;
    mutable float tableMinWidth_ = 0, tableMinHeight_ = 0, tablePrefWidth_ = 0, tablePrefHeight_ = 0;
    // Layout scratch and results.
    std::vector<float> columnWidth_, rowHeight_, columnWeightedWidth_, rowWeightedHeight_;
};

template <class T> T& Cell::setActor(std::unique_ptr<T> actor) {
    T& ref = *actor;
    clearActor();
    actor_ = &ref;
    if (table_ != nullptr) table_->addActor(std::move(actor));
    return ref;
}

} // namespace platform::ui
