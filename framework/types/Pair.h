#pragma once
// An ordered pair of comparable values: compared first by `first`, then by `second`.
// Level files store each member as a tagged value (`{class: int, value: 3}`).

#include "framework/types/SimplePair.h"
#include "platform/core/json/Record.h"

#include <compare>
#include <concepts>

namespace zoltra::types {

namespace detail {

// The comparison a pair passes through for its second members: a value's own `compareTo`
// when it has one, else -1, 0 or 1 from its ordering.
template <class T> int compareValues(const T& a, const T& b) {
    if constexpr (requires { { a.compareTo(b) } -> std::convertible_to<int>; }) {
        return a.compareTo(b);
    } else {
        const auto order = a <=> b;
        if (order < 0) return -1;
        if (order > 0) return 1;
        return 0;
    }
}

} // namespace detail

// A SimplePair whose members can be ordered.
template <class A, class B = A> class Pair : public SimplePair<A, B> {
public:
    using SimplePair<A, B>::SimplePair;

    // -1 or 1 when the first members differ; otherwise whatever the second members' comparison gives.
    int compareTo(const Pair& other) const {
        const int c = detail::compareValues(this->first, other.first);
        if (c < 0) return -1;
        if (c > 0) return 1;
        return detail::compareValues(this->second, other.second);
    }

    friend bool operator<(const Pair& a, const Pair& b) { return a.compareTo(b) < 0; }

    // Both members are declared as "any comparable value", so each is stored as a tagged value.
    template <class V> void fields(V& v) {
        v.tagged("first", this->first);
        v.tagged("second", this->second);
    }
};

// A pair's members stand for "any comparable value", of which a new pair holds none, so nothing
// is left out as a default: a written pair carries both members, zeros included (a cell at row 0
// is `{first: {class: int, value: 0}, second: ...}`, never `{second: ...}`).
template <class A, class B> platform::json::Value toJson(const Pair<A, B>& pair) {
    platform::json::Object members;
    members.emplace_back("first", platform::json::detail::taggedToValue(pair.first));
    members.emplace_back("second", platform::json::detail::taggedToValue(pair.second));
    return platform::json::Value(std::move(members));
}

// Reads the members present into a new pair, as every record is read.
template <class A, class B>
void fromJson(const platform::json::Value& json, Pair<A, B>& out, const platform::json::Context& ctx) {
    platform::json::detail::checkOwnTag<Pair<A, B>>(json, ctx);
    Pair<A, B> fresh;
    platform::json::detail::recordFromValue(json, fresh, ctx);
    out = std::move(fresh);
}

} // namespace zoltra::types
