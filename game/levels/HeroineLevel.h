#pragma once
// What the heroine's power level gives in a battle against a column of enemies: the damage of each
// conquered scale and the chance of a critical hit. The headless runs take it from here, and the
// village's power chamber (SceneVillage) for the level the profile holds.

#include <array>

namespace tessaria6::levels {

struct HeroineLevel {
    static constexpr int FIRST = 1;
    static constexpr int LAST = 4;

    // A level outside 1 to 4 counts as the highest, as in the power chamber.
    static constexpr int singleScaleDamage(int level) { return at(level, std::array{10, 15, 20, 25}); }
    static constexpr float criticalProb(int level) { return at(level, std::array{0.10f, 0.12f, 0.14f, 0.16f}); }

private:
    template <class T> static constexpr T at(int level, const std::array<T, 4>& values) {
        return level < FIRST || level > LAST ? values[3] : values[static_cast<std::size_t>(level - 1)];
    }
};

} // namespace tessaria6::levels
