// sound-bake: synthesises a sound recipe (tools/sound/Recipe.h) and writes it as Ogg Vorbis.
//
//     sound-bake RECIPE OUTPUT.ogg
//     sound-bake --info RECIPE      prints the length, peak and loudness, for tuning a recipe
//
// Any failure prints "sound-bake: <file>: <reason>" and exits with 1, so the build stops.

#include "tools/sound/OggVorbisWriter.h"
#include "tools/sound/Recipe.h"
#include "tools/sound/Synth.h"

#include "platform/core/Error.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Both forms run the same parsing and synthesis, so a recipe whose mix goes past full scale fails
// under --info too, without printing its figures.
int main(int argc, char** argv) {
    try {
        // Both forms have two arguments, so this test must come before the baking path, which
        // would otherwise take "--info" as the recipe's name.
        if (argc == 3 && std::string(argv[1]) == "--info") {
            const tools::sound::Recipe recipe = tools::sound::readRecipe(argv[2]);
            const tools::sound::Pcm pcm = tools::sound::synthesise(recipe, argv[2]);
            double peak = 0.0;
            double sum = 0.0;
            for (const float s : pcm.samples) {
                peak = std::max(peak, static_cast<double>(std::abs(s)));
                sum += static_cast<double>(s) * s;
            }
            // The mean runs over the samples of all channels together, so a stereo sound gets one
            // figure. An empty sound reports 0 instead of dividing by zero.
            const double rms = pcm.samples.empty() ? 0.0 : std::sqrt(sum / pcm.samples.size());
            std::printf("%s: %.3f s, %d channel(s), peak %.3f, rms %.3f\n", argv[2], recipe.length, pcm.channels, peak, rms);
            return 0;
        }
        if (argc != 3) {
            throw platform::Error("", "usage: sound-bake RECIPE OUTPUT.ogg | sound-bake --info RECIPE");
        }
        const std::filesystem::path source = argv[1];
        const std::filesystem::path target = argv[2];
        const tools::sound::Recipe recipe = tools::sound::readRecipe(source);
        const tools::sound::Pcm pcm = tools::sound::synthesise(recipe, source.string());
        // The sound is encoded completely in memory before the output is opened and truncated, so
        // a recipe that fails leaves an existing output file as it was.
        const std::vector<unsigned char> bytes = tools::sound::encodeOggVorbis(pcm, recipe.quality);
        // Opening a stream doesn't create missing directories. A bare file name has no parent path
        // and skips this.
        if (target.has_parent_path()) {
            std::filesystem::create_directories(target.parent_path());
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw platform::Error(target.string(), "cannot write the sound");
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound-bake: %s\n", e.what());
        return 1;
    }
}
