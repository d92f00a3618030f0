#pragma once
// A fixed spread of a sorted list, for checks that would cost too much on every item (baking each
// source twice): `count` items evenly apart, the first and the last among them. The same list gives
// the same sample on every run, so a failure can be repeated.

#include <cstddef>
#include <vector>

namespace testsample {

template <class T> std::vector<T> spread(const std::vector<T>& all, std::size_t count) {
    if (count == 0 || all.empty()) return {};
    if (all.size() <= count) return all;
    std::vector<T> sample;
    if (count == 1) {
        sample.push_back(all.front());
        return sample;
    }
    for (std::size_t i = 0; i < count; ++i) sample.push_back(all[i * (all.size() - 1) / (count - 1)]);
    return sample;
}

} // namespace testsample
