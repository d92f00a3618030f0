#pragma once
// One cell of a Table: the actor it holds (or none) and how it is sized and placed. Setters
// chain: `table.add(std::move(label)).pad(4).left().expandX().fillX();`
//
// Sizes: min, preferred and maximum width and height come from the actor (its Layout sizes, or
// its own size for a plain actor) unless the cell sets them; size(w, h) sets all three.
// Around the actor: pad (inside the cell, always) and space (between cells only: the larger of
// two neighbours' spaces, none at the table's edges). fill makes the actor take that fraction of
// the cell (0 to 1), expand gives the column or row a share of the table's extra room, align
// places the actor in its cell, colspan joins columns, uniform makes all uniform cells equally
// wide (high). row() ends the table's row after this cell.
//
// Every setting is optional: a cell starts from the table's defaults(), then its column's
// columnDefaults(), then the row's defaults (row()), each only where those set something.

#include "platform/gfx/Align.h"

#include <memory>
#include <optional>

namespace platform::scene {
class Actor;
}

namespace platform::ui {

class Table;

class Cell {
public:
    explicit Cell(Table* table = nullptr) : table_(table) {}

    // --- actor -----------------------------------------------------------------------------------
    scene::Actor* getActor() const { return actor_; }
    template <class T> T* getActor() const { return dynamic_cast<T*>(actor_); }
    bool hasActor() const { return actor_ != nullptr; }
    // Puts another actor in the cell (the old one leaves the table); returns it.
    template <class T> T& setActor(std::unique_ptr<T> actor);
    void setActor(scene::Actor& actor);
    // Takes the actor out of the table; the cell stays.
    void clearActor();

    // --- sizes -----------------------------------------------------------------------------------
    Cell& size(float all) { return size_(all, all); }
    Cell& size(float width, float height) { return size_(width, height); }
    Cell& width(float width);
    Cell& height(float height);
    Cell& minSize(float width, float height) { return minWidth(width).minHeight(height); }
    Cell& minWidth(float width) { p_.minWidth = width; return *this; }
    Cell& minHeight(float height) { p_.minHeight = height; return *this; }
    Cell& prefSize(float width, float height) { return prefWidth(width).prefHeight(height); }
    Cell& prefWidth(float width) { p_.prefWidth = width; return *this; }
    Cell& prefHeight(float height) { p_.prefHeight = height; return *this; }
    // 0: no maximum.
    Cell& maxSize(float width, float height) { return maxWidth(width).maxHeight(height); }
    Cell& maxWidth(float width) { p_.maxWidth = width; return *this; }
    Cell& maxHeight(float height) { p_.maxHeight = height; return *this; }

    // --- spacing ---------------------------------------------------------------------------------
    Cell& space(float all) { return space(all, all, all, all); }
    Cell& space(float top, float left, float bottom, float right);
    Cell& spaceTop(float v) { p_.spaceTop = v; return *this; }
    Cell& spaceLeft(float v) { p_.spaceLeft = v; return *this; }
    Cell& spaceBottom(float v) { p_.spaceBottom = v; return *this; }
    Cell& spaceRight(float v) { p_.spaceRight = v; return *this; }
    Cell& pad(float all) { return pad(all, all, all, all); }
    Cell& pad(float top, float left, float bottom, float right);
    Cell& padTop(float v) { p_.padTop = v; return *this; }
    Cell& padLeft(float v) { p_.padLeft = v; return *this; }
    Cell& padBottom(float v) { p_.padBottom = v; return *this; }
    Cell& padRight(float v) { p_.padRight = v; return *this; }

    // --- fill, expand, alignment -----------------------------------------------------------------
    Cell& fill() { return fill(1.0f, 1.0f); }
    Cell& fillX() { p_.fillX = 1.0f; return *this; }
    Cell& fillY() { p_.fillY = 1.0f; return *this; }
    Cell& fill(float x, float y) { p_.fillX = x; p_.fillY = y; return *this; }
    Cell& fill(bool x, bool y) { return fill(x ? 1.0f : 0.0f, y ? 1.0f : 0.0f); }
    Cell& expand() { return expand(1, 1); }
    Cell& expandX() { p_.expandX = 1; return *this; }
    Cell& expandY() { p_.expandY = 1; return *this; }
    // Weights of the share of extra room.
    Cell& expand(int x, int y) { p_.expandX = x; p_.expandY = y; return *this; }
    Cell& grow() { return expand().fill(); }
    Cell& growX() { return expandX().fillX(); }
    Cell& growY() { return expandY().fillY(); }
    Cell& align(int align) { p_.align = align; return *this; }
    Cell& center() { return align(gfx::Align::center); }
    // These keep the other axis' alignment.
    Cell& top();
    Cell& bottom();
    Cell& left();
    Cell& right();
    Cell& colspan(int columns) { p_.colspan = columns < 1 ? 1 : columns; return *this; }
    Cell& uniform() { return uniform(true, true); }
    Cell& uniformX() { p_.uniformX = true; return *this; }
    Cell& uniformY() { p_.uniformY = true; return *this; }
    Cell& uniform(bool x, bool y) { p_.uniformX = x; p_.uniformY = y; return *this; }

    // Ends the table's row after this cell; returns the defaults of the next row.
    Cell& row();

    // --- read back -------------------------------------------------------------------------------
    int getColumn() const { return column_; }
    int getRow() const { return row_; }
    bool isEndRow() const { return endRow_; }
    int getColspan() const { return p_.colspan.value_or(1); }
    int getAlign() const { return p_.align.value_or(gfx::Align::center); }
    int getExpandX() const { return p_.expandX.value_or(0); }
    int getExpandY() const { return p_.expandY.value_or(0); }
    float getFillX() const { return p_.fillX.value_or(0); }
    float getFillY() const { return p_.fillY.value_or(0); }
    float getPadTop() const { return p_.padTop.value_or(0); }
    float getPadLeft() const { return p_.padLeft.value_or(0); }
    float getPadBottom() const { return p_.padBottom.value_or(0); }
    float getPadRight() const { return p_.padRight.value_or(0); }
    float getSpaceTop() const { return p_.spaceTop.value_or(0); }
    float getSpaceLeft() const { return p_.spaceLeft.value_or(0); }
    float getSpaceBottom() const { return p_.spaceBottom.value_or(0); }
    float getSpaceRight() const { return p_.spaceRight.value_or(0); }
    bool isUniformX() const { return p_.uniformX.value_or(false); }
    bool isUniformY() const { return p_.uniformY.value_or(false); }
    // The sizes the table works with (the cell's, else the actor's).
    float getMinWidth() const;
    float getMinHeight() const;
    float getPrefWidth() const;
    float getPrefHeight() const;
    float getMaxWidth() const;
    float getMaxHeight() const;
    // Where the actor went at the last layout, in the table's coordinates (y up).
    float getActorX() const { return actorX_; }
    float getActorY() const { return actorY_; }
    float getActorWidth() const { return actorWidth_; }
    float getActorHeight() const { return actorHeight_; }

    Table* getTable() const { return table_; }

private:
    friend class Table;

    struct Props {
        std::optional<float> minWidth, minHeight, prefWidth, prefHeight, maxWidth, maxHeight;
        std::optional<float> spaceTop, spaceLeft, spaceBottom, spaceRight;
        std::optional<float> padTop, padLeft, padBottom, padRight;
        std::optional<float> fillX, fillY;
        std::optional<int> align, expandX, expandY, colspan;
        std::optional<bool> uniformX, uniformY;
        // Takes over what `other` sets.
        void merge(const Props& other);
    };

    Cell& size_(float width, float height);

    Table* table_;
    scene::Actor* actor_ = nullptr;
    Props p_;
    int column_ = 0, row_ = 0;
    int cellAboveIndex_ = -1;
    bool endRow_ = false;
    // Laid out by the table (the actor's place in the table's y-down layout space first).
    float actorX_ = 0, actorY_ = 0, actorWidth_ = 0, actorHeight_ = 0;
    float computedPadTop_ = 0, computedPadLeft_ = 0, computedPadBottom_ = 0, computedPadRight_ = 0;
};

} // namespace platform::ui
