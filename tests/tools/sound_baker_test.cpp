/*
 * Checks the sound pipeline from recipe text to encoded bytes, partly on the recipes in the
 * resources folder and partly on small recipes written inline. A recipe is read or parsed,
 * synthesised to Pcm and, for the determinism test alone, encoded as Ogg Vorbis. The other audio
 * tests measure the Pcm directly, through rms and loudestWindow or sample by sample. The refusal
 * tests expect a platform::Error and compare its file and cause. The tests share no mutable state,
 * so they can run in any order.
 */
#include "TestPaths.h"
#include "Sample.h"
#include "tools/sound/OggVorbisWriter.h"
#include "tools/sound/Recipe.h"
#include "tools/sound/Synth.h"

#include "platform/core/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tools::sound::Pcm;
using tools::sound::Recipe;

const std::filesystem::path RESOURCES = std::filesystem::path(testpaths::sourceDir()) / "resources";

// Collects the ".sound" files directly inside one resources folder, without descending into
// subfolders. A folder that does not exist makes directory_iterator throw, which fails the calling
// test.
std::vector<std::filesystem::path> recipesIn(const std::string& folder) {
    std::vector<std::filesystem::path> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(RESOURCES / folder)) {
        if (entry.path().extension() == ".sound") {
            recipes.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the list, and any choice made
    // by position in it, the same on every machine.
    std::sort(recipes.begin(), recipes.end());
    return recipes;
}

// Sounds come first and music after them, each group sorted on its own, so the list as a whole is
// not in path order.
std::vector<std::filesystem::path> allRecipes() {
    std::vector<std::filesystem::path> all = recipesIn("sounds");
    const std::vector<std::filesystem::path> music = recipesIn("music");
    all.insert(all.end(), music.begin(), music.end());
    return all;
}

// Runs the whole pipeline in memory and writes nothing to disk. The path goes to synthesise as
// well, as the name its errors are reported under.
std::vector<unsigned char> bake(const std::filesystem::path& recipeFile) {
    const Recipe recipe = tools::sound::readRecipe(recipeFile);
    return tools::sound::encodeOggVorbis(tools::sound::synthesise(recipe, recipeFile.string()), recipe.quality);
}

// Root mean square of up to count samples starting at from. The range counts single samples, not
// frames, so the channels of a stereo mix are pooled. It is cut at the end of the data, and an
// empty range or a start past the end gives 0 rather than a division by zero.
double rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    double sum = 0.0;
    const std::size_t end = std::min(samples.size(), from + count);
    for (std::size_t i = from; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
}

// The loudness of a sound where it is loudest: the RMS of its loudest 40 ms.
double loudestWindow(const Pcm& pcm) {
    // The window is a whole number of frames: at 1000 Hz it holds 40 samples in mono and 80 in
    // stereo.
    const std::size_t window = static_cast<std::size_t>(0.04 * pcm.rate) * pcm.channels;
    double loudest = 0.0;
    // Windows overlap by about three quarters, so a short peak is not split between two of them: a
    // window of 40 moves on by 11. The added 1 keeps the loop advancing even when the window is
    // tiny. Windows near the end are shorter, and rms averages them over the samples they really
    // have.
    for (std::size_t at = 0; at < pcm.samples.size(); at += window / 4 + 1) {
        loudest = std::max(loudest, rms(pcm.samples, at, window));
    }
    return loudest;
}

// Parses and synthesises inline text under the name "test.sound", which the full-scale test later
// expects to find in the error.
Pcm synthesiseText(const std::string& text) {
    return tools::sound::synthesise(tools::sound::parseRecipe(text, "test.sound"), "test.sound");
}

// A spread of the recipes, the menu music (the longest, last of the list) among them.
TEST(SoundBaker, BakingASampleTwiceGivesIdenticalBytes) {
    const std::vector<std::filesystem::path> recipes = testsample::spread(allRecipes(), 4);
    ASSERT_FALSE(recipes.empty());
    for (const std::filesystem::path& recipe : recipes) {
        EXPECT_EQ(bake(recipe), bake(recipe)) << recipe;
    }
}

// The music is measured as an average over the whole loop, each sound by its loudest 40 ms. A
// sound's own average would be pulled down by its fading tail and make a short click look quieter
// than it is heard.
TEST(SoundBaker, InterfaceSoundsAreShortAndTheMusicLoopIsLongAndQuieterThanEverySound) {
    for (const char* name : {"click", "hover", "open", "close", "sound-test"}) {
        const Recipe recipe = tools::sound::readRecipe(RESOURCES / "sounds" / (std::string(name) + ".sound"));
        EXPECT_LT(recipe.length, 0.15) << name;
    }
    const std::filesystem::path menu = RESOURCES / "music" / "menu.sound";
    const Recipe music = tools::sound::readRecipe(menu);
    EXPECT_TRUE(music.loop);
    EXPECT_GE(music.length, 30.0);
    EXPECT_LE(music.length, 90.0);
    const Pcm loop = tools::sound::synthesise(music, menu.string());
    const double musicLoudness = rms(loop.samples, 0, loop.samples.size());
    for (const std::filesystem::path& file : recipesIn("sounds")) {
        const Pcm sound = tools::sound::synthesise(tools::sound::readRecipe(file), file.string());
        EXPECT_LT(musicLoudness, loudestWindow(sound)) << file;
    }
}

TEST(SoundBaker, TheMenuMusicLoopsWithoutASeam) {
    const std::filesystem::path menu = RESOURCES / "music" / "menu.sound";
    const Pcm loop = tools::sound::synthesise(tools::sound::readRecipe(menu), menu.string());
    // The step from the last frame back to the first is no bigger than the steps inside the loop.
    for (int c = 0; c < loop.channels; ++c) {
        // Samples are interleaved, so channel c of frame i sits at i * channels + c: in stereo,
        // channel 1 of frame 3 is sample 7. The largest step within the loop is the yardstick,
        // because a fixed limit would depend on how loud and bright the music is.
        double largestStep = 0.0;
        for (long i = 1; i < loop.frames(); ++i) {
            largestStep = std::max(largestStep, std::abs(static_cast<double>(loop.samples[i * loop.channels + c]) -
                                                         loop.samples[(i - 1) * loop.channels + c]));
        }
        const double seam = std::abs(static_cast<double>(loop.samples[c]) -
                                     loop.samples[(loop.frames() - 1) * loop.channels + c]);
        EXPECT_LE(seam, largestStep) << "channel " << c;
    }
}

// The same late note is rendered with and without "loop yes". The plain mix must be exactly silent
// in its first tenth of a second, so whatever is heard there in the looped mix can only be the
// tail carried round. Equal frame counts show that the tail is folded in, not appended.
TEST(SoundBaker, ALoopFoldsWhatRingsPastItsEndOntoItsStart) {
    const std::string note = "length 1\nvoice\nwave sine\nenv 0.01 0.1 0.8 0.6\nat 0.8\nstep 0.15\nnotes A4\n";
    const Pcm once = synthesiseText(note);
    const Pcm looped = synthesiseText("loop yes\n" + note);
    const std::size_t start = static_cast<std::size_t>(0.1 * once.rate);
    // An exact comparison works here because a sum of squares is zero only when the samples
    // themselves are zero or vanishingly small.
    EXPECT_EQ(rms(once.samples, 0, start), 0.0);
    EXPECT_GT(rms(looped.samples, 0, start), 0.01);
    EXPECT_EQ(once.frames(), looped.frames());
}

TEST(SoundBaker, ReversePlaysTheMixBackwards) {
    const std::string tap = "length 0.2\nvoice\nwave saw\nenv 0.001 0.1 0 0.05\nstep 0.1\nnotes C5\n";
    const Pcm forward = synthesiseText(tap);
    const Pcm backward = synthesiseText("reverse yes\n" + tap);
    // Must stop the test on a mismatch, since the loop below indexes both buffers by the frame
    // count of the first.
    ASSERT_EQ(forward.frames(), backward.frames());
    // A hundredth of the rate is 10 ms of frames, left out at both ends.
    const long edge = forward.rate / 100; // the end fades of the two differ
    for (long i = edge; i < forward.frames() - edge; ++i) {
        // Frame i is compared with its mirror, so in a mix of 100 frames number 10 pairs with 89.
        // Using frame numbers as sample indexes holds only for a mono mix.
        ASSERT_FLOAT_EQ(forward.samples[i], backward.samples[forward.frames() - 1 - i]) << i;
    }
}

// Pitches follow equal temperament from A4 = 440 Hz: C4 lies 9 semitones below, 440 * 2^(-9/12) =
// 261.626, and F#3 lies 15 below, 184.997. A flat and the sharp of the same key must agree. An
// unknown letter, an octave out of range and a missing octave all give an empty result instead of
// an exception.
TEST(SoundBaker, NotesNameTheirPitches) {
    EXPECT_DOUBLE_EQ(*tools::sound::noteFrequency("A4"), 440.0);
    EXPECT_NEAR(*tools::sound::noteFrequency("C4"), 261.626, 0.001);
    EXPECT_NEAR(*tools::sound::noteFrequency("F#3"), 184.997, 0.001);
    EXPECT_DOUBLE_EQ(*tools::sound::noteFrequency("Bb5"), *tools::sound::noteFrequency("A#5"));
    EXPECT_FALSE(tools::sound::noteFrequency("H4"));
    EXPECT_FALSE(tools::sound::noteFrequency("C9"));
    EXPECT_FALSE(tools::sound::noteFrequency("C"));
}

TEST(SoundBaker, ABadRecipeIsRefusedWithItsFileLineAndReason) {
    struct Case {
        // The place is "file:line", with lines counted from 1, when one line is at fault, and the
        // bare file name when the recipe as a whole lacks something. It must match exactly, while
        // the reason need only occur within the cause.
        const char* text;
        const char* where;
        const char* reason;
    };
    const Case cases[] = {
        {"length 1\nvolume 3\nvoice\nnotes C4\n", "bad.sound:2", "volume: unknown field"},
        {"length 1\nvoice\nwave sine\nwobble 3\nnotes C4\n", "bad.sound:4", "wobble: unknown field"},
        {"length 1\nvoice\nwave organ\nnotes C4\n", "bad.sound:3", "unknown wave 'organ'"},
        {"length 1\nvoice\nnotes C4 Q7\n", "bad.sound:3", "'Q7' is not a note"},
        {"length 1\nvoice\nnotes C4:0\n", "bad.sound:3", "the steps after ':' must be a number above 0"},
        {"length 1\nvoice\nenv 0.1 0.1 2 0.1\nnotes C4\n", "bad.sound:3", "'2' is outside 0 to 1"},
        {"length 1\nvoice\nfilter-to 200 1\nnotes C4\n", "bad.sound:3", "needs a filter line before it"},
        {"length 1\nchannels 3\nvoice\nnotes C4\n", "bad.sound:2", "'3' is outside 1 to 2"},
        {"length one\nvoice\nnotes C4\n", "bad.sound:1", "'one' is not a number"},
        {"voice\nnotes C4\n", "bad.sound", "the recipe needs a length"},
        {"length 1\n", "bad.sound", "the recipe needs at least one voice"},
        {"length 1\nvoice\nwave sine\n", "bad.sound", "voice 1 has no notes"},
    };
    for (const Case& c : cases) {
        try {
            tools::sound::parseRecipe(c.text, "bad.sound");
            // Without this, a recipe that parsed without an error would pass unnoticed, as the
            // checks live in the catch block.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), c.where) << c.text;
            EXPECT_THAT(e.cause(), ::testing::HasSubstr(c.reason)) << e.what();
        }
    }
}

TEST(SoundBaker, AMissingRecipeOrAMixPastFullScaleIsRefused) {
    const std::filesystem::path missing = std::filesystem::path(testpaths::buildDir()) / "no-such-recipe.sound";
    try {
        tools::sound::readRecipe(missing);
        ADD_FAILURE() << "read a missing recipe";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), missing.string());
        EXPECT_EQ(e.cause(), "no such file");
    }
    try {
        // The text itself must parse; the refusal is expected from the mix, where a full-level
        // square wave is multiplied by a gain of 16. That is why the expected place has no line
        // number.
        synthesiseText("length 0.2\ngain 16\nvoice\nwave square\nlevel 1\nnotes A4\n");
        ADD_FAILURE() << "a clipping mix was baked";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), "test.sound");
        EXPECT_THAT(e.cause(), ::testing::HasSubstr("past full scale")) << e.what();
    }
}

} // namespace
