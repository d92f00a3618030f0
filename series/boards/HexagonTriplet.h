#pragma once
// One entry of a level file's per-cell lists: a position and the value lying there (a scale kind
// or a token). The value is stored tagged with its enumeration:
// `{row: 2, col: 4, value: {class: tessaria.boards.ScaleKind, value: RED}}`.

#include "series/boards/ScaleKind.h"
#include "series/boards/Trigger.h"

#include <optional>
#include <variant>

namespace tessaria::boards {

class HexagonTriplet {
public:
    using Value = std::variant<ScaleKind, Trigger>;

    int row = -1;
    int col = -1;
    // Nothing in a new triplet.
    std::optional<Value> value;

    HexagonTriplet() = default;
    HexagonTriplet(Value value, int row, int col) : row(row), col(col), value(value) {}

    void set(Value v, int r, int c) {
        value = v;
        row = r;
        col = c;
    }

    // The value when it is of that type: a list of scale kinds holding a token is a broken file.
    std::optional<ScaleKind> getScaleKind() const { return valueAs<ScaleKind>(); }
    std::optional<Trigger> getTrigger() const { return valueAs<Trigger>(); }

    // Ordered by row, then column; the value does not count.
    friend bool operator<(const HexagonTriplet& a, const HexagonTriplet& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    }
    friend bool operator==(const HexagonTriplet&, const HexagonTriplet&) = default;

    template <class V> void fields(V& v) {
        v("row", row);
        v("col", col);
        v("value", value);
    }

private:
    template <class T> std::optional<T> valueAs() const {
        if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
        return std::nullopt;
    }
};

} // namespace tessaria::boards
