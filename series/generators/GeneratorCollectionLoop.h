#pragma once
// A conveyor belt: the level lists a ring of cells (single cells, whole rows, whole columns) and
// every turn the contents of the ring move one step along it, the last content wrapping round to
// the first cell. What moves is what `Hexagon::copy` carries (scale, token, hidden token,
// restriction, visibility, periphery mark, auto counter); playability and the falling flag stay
// with their cells. No random draw.

#include "series/boards/HexagonSet.h"
#include "series/generators/Generator.h"

#include <vector>

namespace tessaria::generators {

class GeneratorCollectionLoop : public Generator {
public:
    explicit GeneratorCollectionLoop(DecoratorRunnable decoratorRunnable) : Generator(std::move(decoratorRunnable)) {}

    // Marks every cell of the ring, and every cell of the listed columns, as moving content
    // (cells without a view have nothing to mark).
    virtual void activateHighlight();
    // Appends h to the ring unless it is absent, `Hexagon::NONE` or already there.
    virtual GeneratorCollectionLoop& add(boards::Hexagon* hexagon);
    // The column's visible cells join the ring anew every turn, at its end, top to bottom.
    virtual GeneratorCollectionLoop& addColumn(int column);
    // Every cell of the row, in column order.
    virtual GeneratorCollectionLoop& addRow(int row);
    // One step of the ring; false (and nothing moves) for a ring of fewer than two cells.
    virtual bool loop();
    virtual void loopAdvance(const boards::Hexagon& from, boards::Hexagon& to) { to.copy(from); }

    void refreshColumn(int column);
    void refreshColumns();

    bool generate(Callback onDone, const Views& views) override;
    bool shouldGenerate() override { return true; }
    void dispose() override;

    const boards::HexagonSet& getCollection() const { return collection_; }
    const std::vector<int>& getColumnCollection() const { return columnCollection_; }

private:
    boards::HexagonSet collection_;
    std::vector<int> columnCollection_;
};

} // namespace tessaria::generators
