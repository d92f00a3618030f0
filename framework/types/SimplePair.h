#pragma once
// A plain pair of two values, without an order: scratch coordinates (row, column) and records
// of moves (from cell, to cell).

#include <utility>

namespace zoltra::types {

template <class A, class B = A> class SimplePair {
public:
    A first{};
    B second{};

    SimplePair() = default;
    SimplePair(A first, B second) : first(std::move(first)), second(std::move(second)) {}

    const A& getFirst() const { return first; }
    const B& getSecond() const { return second; }
    void setFirst(A value) { first = std::move(value); }
    void setSecond(B value) { second = std::move(value); }
    void set(A a, B b) {
        first = std::move(a);
        second = std::move(b);
    }
    void copyValues(const SimplePair& other) { set(other.first, other.second); }

    bool sameValues(const SimplePair& other) const { return first == other.first && second == other.second; }
    bool equals(const SimplePair& other) const { return sameValues(other); }

    friend bool operator==(const SimplePair& a, const SimplePair& b) { return a.sameValues(b); }
};

} // namespace zoltra::types
