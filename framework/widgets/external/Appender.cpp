/*
 * Keeps a list of suffix texts with one duration each, and steps through them as time is added.
 * update moves the shared time and index, and the append overload without a time reads that index,
 * so it gives the same suffix until the next update. The overloads that take a time, and
 * appendixAt, ignore the running state and search the durations from the start.
 */
#include "framework/widgets/external/Appender.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zoltra::external {

Appender::Appender(std::u32string appendix, float duration) {
    set(std::vector<std::u32string>{std::move(appendix)}, duration);
}

Appender::Appender(std::vector<std::u32string> list, float duration) { set(std::move(list), duration); }

Appender::Appender(std::vector<std::u32string> list, std::vector<float> times) {
    set(std::move(list), std::move(times));
}

void Appender::set(std::vector<std::u32string> list, float duration) {
    // The size is read before the move, since the order in which the arguments below are evaluated
    // is unspecified and the list could already be empty.
    const std::size_t n = list.size();
    set(std::move(list), std::vector<float>(n, duration));
}

// The check comes before both moves, so a throw leaves the old lists in place. Time and index are
// not reset.
void Appender::set(std::vector<std::u32string> list, std::vector<float> times) {
    if (list.size() != times.size())
        throw std::invalid_argument("an appender needs one duration per text: " + std::to_string(list.size()) +
                                    " texts, " + std::to_string(times.size()) + " durations");
    appendices = std::move(list);
    durations = std::move(times);
}

float Appender::update(float delta) {
    if (durations.empty()) return 0;
    time += delta;
    const auto count = static_cast<int>(durations.size());
    // setIndex and setDurations accept anything, so the index may lie outside the list here.
    index = std::clamp(index, 0, count - 1);
    if (durations[static_cast<std::size_t>(index)] < time) {
        time -= durations[static_cast<std::size_t>(index)];
        index = index + 1 < count ? index + 1 : 0;
        const float next = durations[static_cast<std::size_t>(index)];
        if (next > 0 && next < time) time -= std::floor(time / next) * next;
    }
    return static_cast<float>(index);
}

std::u32string Appender::append(std::u32string_view text) const {
    if (appendices.empty()) return std::u32string(text);
    // Clamped against the texts, not the durations, because the separate setters can leave the two
    // lists with different lengths.
    const int i = std::clamp(index, 0, static_cast<int>(appendices.size()) - 1);
    return append(text, appendices[static_cast<std::size_t>(i)]);
}

std::u32string Appender::append(std::u32string_view text, float atTime) const {
    return append(text, appendixAt(atTime));
}

std::u32string Appender::append(std::u32string_view a, std::u32string_view b) {
    std::u32string joined(a);
    joined.append(b);
    return joined;
}

std::u32string Appender::appendixAt(float atTime, const std::vector<std::u32string>& list,
                                    const std::vector<float>& times) {
    if (list.empty()) return {};
    float sum = 0;
    for (std::size_t i = 0; i < times.size() && i < list.size(); ++i) {
        sum += times[i];
        if (sum >= atTime) return list[i];
    }
    // Reached when the durations run out first. There is no wrapping: with 0.5 and 0.5, a time of
    // 1.2 gives the last text.
    return atTime > 0 ? list.back() : list.front();
}

} // namespace zoltra::external
