#pragma once
// The cells laid in the current turn, used as a stack in laying order. Cells compare by identity.

#include <algorithm>
#include <span>
#include <vector>

namespace tessaria::boards {

class Hexagon;

class ScaleChain {
public:
    static const ScaleChain EMPTY;

    ScaleChain() = default;
    explicit ScaleChain(int capacity) { chain_.reserve(capacity < 0 ? 0 : static_cast<std::size_t>(capacity)); }

    void push(Hexagon* hexagon) { chain_.push_back(hexagon); }
    // The last cell, removed; null on an empty chain.
    Hexagon* pop() {
        if (chain_.empty()) return nullptr;
        Hexagon* last = chain_.back();
        chain_.pop_back();
        return last;
    }
    Hexagon* peek() const { return chain_.empty() ? nullptr : chain_.back(); }
    bool contains(const Hexagon* hexagon) const { return indexOf(hexagon) >= 0; }
    // The position of the cell, -1 when it is not in the chain.
    int indexOf(const Hexagon* hexagon) const {
        const auto it = std::find(chain_.begin(), chain_.end(), hexagon);
        return it == chain_.end() ? -1 : static_cast<int>(it - chain_.begin());
    }
    int getSize() const { return static_cast<int>(chain_.size()); }
    bool isEmpty() const { return chain_.empty(); }
    void clear() { chain_.clear(); }
    void set(std::span<Hexagon* const> cells) { chain_.assign(cells.begin(), cells.end()); }

    auto begin() const { return chain_.begin(); }
    auto end() const { return chain_.end(); }
    std::span<Hexagon* const> cells() const { return chain_; }

private:
    std::vector<Hexagon*> chain_;
};

inline const ScaleChain ScaleChain::EMPTY{};

} // namespace tessaria::boards
