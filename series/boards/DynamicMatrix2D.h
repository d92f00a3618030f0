#pragma once
// A jagged, growable matrix of object references, indexed [row][col]; empty entries hold null.
// Reading outside the matrix (negative indexes included) answers null instead of failing.

#include <stdexcept>
#include <string>
#include <vector>

namespace tessaria::boards {

template <class T> class DynamicMatrix2D {
public:
    DynamicMatrix2D() : DynamicMatrix2D(5, 5) {}
    DynamicMatrix2D(int rows, int cols)
        : matrix_(static_cast<std::size_t>(rows < 0 ? 0 : rows),
                  std::vector<T*>(static_cast<std::size_t>(cols < 0 ? 0 : cols), nullptr)) {}

    T* get(int row, int col) const {
        if (row < 0 || col < 0 || row >= getRows()) return nullptr;
        const auto& line = matrix_[static_cast<std::size_t>(row)];
        if (col >= static_cast<int>(line.size())) return nullptr;
        return line[static_cast<std::size_t>(col)];
    }

    // Grows to hold (row, col): rows are added up to `row` (those in between stay empty) and the
    // row is lengthened up to `col`.
    void set(int row, int col, T* value) {
        if (row < 0 || col < 0)
            throw std::out_of_range("matrix position (" + std::to_string(row) + ", " + std::to_string(col) +
                                    ") is negative");
        if (row >= getRows()) matrix_.resize(static_cast<std::size_t>(row) + 1);
        auto& line = matrix_[static_cast<std::size_t>(row)];
        if (col >= static_cast<int>(line.size())) line.resize(static_cast<std::size_t>(col) + 1, nullptr);
        line[static_cast<std::size_t>(col)] = value;
    }

    void fill(T* value) {
        for (auto& line : matrix_)
            for (auto& entry : line) entry = value;
    }

    int getRows() const { return static_cast<int>(matrix_.size()); }
    // The length of row 0; 0 for a matrix without rows.
    int getCols() const { return matrix_.empty() ? 0 : static_cast<int>(matrix_.front().size()); }

private:
    std::vector<std::vector<T*>> matrix_;
};

} // namespace tessaria::boards
