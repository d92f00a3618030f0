#pragma once
// Cycles through suffix texts on a timer, each current for its own duration: a blinking cursor.

#include <string>
#include <string_view>
#include <vector>

namespace zoltra::external {

class Appender {
public:
    Appender(std::u32string appendix, float duration);
    Appender(std::vector<std::u32string> appendices, float duration);
    // Throws std::invalid_argument when the two lists differ in length.
    Appender(std::vector<std::u32string> appendices, std::vector<float> durations);

    void set(std::vector<std::u32string> appendices, float duration);
    // Throws std::invalid_argument (naming both lengths) when the two lists differ in length.
    void set(std::vector<std::u32string> appendices, std::vector<float> durations);

    const std::vector<std::u32string>& getAppendices() const { return appendices; }
    void setAppendices(std::vector<std::u32string> value) { appendices = std::move(value); }
    const std::vector<float>& getDurations() const { return durations; }
    void setDurations(std::vector<float> value) { durations = std::move(value); }
    float getTime() const { return time; }
    void setTime(float value) { time = value; }
    int getIndex() const { return index; }
    void setIndex(int value) { index = value; }

    // Advances the cycle; returns the current index.
    float update(float delta);
    // The text followed by the current suffix.
    std::u32string append(std::u32string_view text) const;
    // The text followed by the suffix current at an absolute time since the start of the cycle.
    std::u32string append(std::u32string_view text, float atTime) const;
    static std::u32string append(std::u32string_view a, std::u32string_view b);
    std::u32string appendixAt(float atTime) const { return appendixAt(atTime, appendices, durations); }
    // The first suffix whose running sum of durations reaches the time; past the whole cycle the
    // last one for a positive time, else the first.
    static std::u32string appendixAt(float atTime, const std::vector<std::u32string>& appendices,
                                     const std::vector<float>& durations);
    std::u32string updateAndAppend(std::u32string_view text, float delta) {
        update(delta);
        return append(text);
    }

private:
    std::vector<std::u32string> appendices;
    std::vector<float> durations;
    float time = 0;
    int index = 0;
};

} // namespace zoltra::external
