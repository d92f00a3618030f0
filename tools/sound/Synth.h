#pragma once
// Synthesises a recipe (tools/sound/Recipe.h) into PCM samples.

#include "tools/sound/Recipe.h"

#include <string>
#include <vector>

namespace tools::sound {

// Interleaved samples in -1..1.
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    long frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
};

// Renders the recipe: exactly recipe.frames() frames. Throws platform::Error naming `fileName`
// when the mix goes past full scale (the recipe's gain or levels are too high).
Pcm synthesise(const Recipe& recipe, const std::string& fileName);

} // namespace tools::sound
