#pragma once
// Typing progress: turns the time typed so far into the number of characters of a text shown.
// With the linear easing, time x charsPerSecond characters show, never more than the text has.

#include "platform/scene/Interpolation.h"

#include <string>
#include <string_view>

namespace zoltra::external {

class CharSequenceInterpolator {
public:
    using Interpolation = platform::scene::Interpolation;

    explicit CharSequenceInterpolator(float charsPerSecond) : charsPerSecond(charsPerSecond) {}

    const Interpolation& getInterpolation() const { return interpolation; }
    void setInterpolation(Interpolation value) { interpolation = value; }
    float getCharsPerSecond() const { return charsPerSecond; }
    void setCharsPerSecond(float value) { charsPerSecond = value; }
    float getTime() const { return time; }
    void setTime(float value) { time = value; }

    void update(float delta) { time += delta; }
    // The shown prefix of the text at the current time.
    std::u32string interpolate(std::u32string_view text) const {
        return interpolate(text, time, charsPerSecond, interpolation);
    }
    std::u32string updateAndInterpolate(std::u32string_view text, float delta) {
        update(delta);
        return interpolate(text);
    }

    // The first floor(v) characters, v = the easing between 0 and the length at progress
    // time / duration, clamped to the length (NaN counts as 0).
    static std::u32string interpolate(std::u32string_view text, float time, float charsPerSecond,
                                      const Interpolation& interpolation);
    // The same over the characters begin..end: the characters from begin up to the revealed one.
    static std::u32string interpolate(std::u32string_view text, float time, float charsPerSecond, int begin, int end,
                                      const Interpolation& interpolation);
    // Seconds to type `length` characters.
    static float duration(float length, float charsPerSecond) { return length * (1.0f / charsPerSecond); }
    static float charsPerSecondFor(float duration, float length) { return length / duration; }
    // The linear progress, 0 to 1 (and beyond once typing is done).
    static float linear(float time, float charsPerSecond, float length) {
        return time / (length * (1.0f / charsPerSecond));
    }

    // How many of `length` characters show at that time.
    static int shownCount(int length, float time, float charsPerSecond, const Interpolation& interpolation);

private:
    Interpolation interpolation = Interpolation::linear;
    float charsPerSecond;
    float time = 0;
};

} // namespace zoltra::external
