// The baked resources folder as a whole: baking a sample again gives the same bytes, every baked
// sound decodes to its recipe's length, the hand-written effects and the default skin read as the
// game reads them, and every baking tool stops on a broken or missing source with the file's name
// and the reason.

#include "TestPaths.h"
#include "Sample.h"
#include "framework/app/assets/ResourceLayout.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Skin.h"
#include "tools/sound/Recipe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace layout = zoltra::app::assets;
using platform::FileHandle;

const fs::path SOURCES = fs::path(testpaths::sourceDir()) / "resources";
const fs::path BAKED = fs::path(testpaths::bakedDir());
const fs::path BAKE_COMMANDS = fs::path(testpaths::bakingTreeDir()) / "bake-commands.txt";
const fs::path SCRATCH = fs::path(testpaths::buildDir()) / "test-scratch" / "resources";

std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// A baking tool of the tree that baked, as this tree built it: the tools run again are this tree's
// own, so a tree that links in another's bake still runs its own build of every tool.
std::string ownTool(const std::string& tool) {
    const std::string baking = std::string(testpaths::bakingTreeDir()) + "/";
    if (!tool.starts_with(baking)) return tool;
    return (fs::path(testpaths::buildDir()) / tool.substr(baking.size())).string();
}

// The recorded bake: the folders it writes to, and its commands in order.
struct Bake {
    std::vector<std::string> roots;
    std::vector<std::vector<std::string>> commands;
};

Bake readBake() {
    Bake bake;
    std::ifstream in(BAKE_COMMANDS);
    std::string line;
    if (!std::getline(in, line) || line != "tessaria-bake-commands 1") {
        ADD_FAILURE() << BAKE_COMMANDS << " is missing or not a list of bake commands";
        return bake;
    }
    while (std::getline(in, line)) {
        std::vector<std::string> fields = split(line, '\t');
        if (fields.size() == 2 && fields[0] == "root") {
            bake.roots.push_back(fields[1]);
        } else if (fields.size() >= 2 && fields[0] == "run") {
            bake.commands.emplace_back(fields.begin() + 1, fields.end());
            bake.commands.back()[0] = ownTool(bake.commands.back()[0]);
        } else {
            ADD_FAILURE() << BAKE_COMMANDS << ": cannot read '" << line << "'";
        }
    }
    return bake;
}

// Runs a program without a shell; its output goes to `log`. Returns its exit status.
int run(const std::vector<std::string>& arguments, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint64_t checksum(const fs::path& file) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : readFile(file)) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The path of a baking tool the build made, found in the recorded bake.
std::string tool(const Bake& bake, const std::string& name) {
    for (const auto& command : bake.commands)
        if (fs::path(command[0]).filename() == name) return command[0];
    ADD_FAILURE() << "the bake uses no " << name;
    return name;
}

// The bake commands to run again: a spread of each tool's commands, in the order of the bake.
// Every tool runs again; baking every source twice would cost far more and show no more, each tool
// running the same code for each of its sources.
std::vector<std::size_t> sampledCommands(const Bake& bake) {
    std::map<std::string, std::vector<std::size_t>> byTool;
    for (std::size_t i = 0; i < bake.commands.size(); ++i)
        byTool[fs::path(bake.commands[i][0]).filename().string()].push_back(i);
    std::set<std::size_t> chosen;
    for (const auto& [name, commands] : byTool)
        for (const std::size_t i : testsample::spread(commands, 3)) chosen.insert(i);
    return {chosen.begin(), chosen.end()};
}

// Every file below the folder by its relative path, with the time it was last written.
std::map<std::string, fs::file_time_type> writeTimes(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> times;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) times[fs::relative(entry.path(), folder).generic_string()] = entry.last_write_time();
    return times;
}

TEST(Resources, BakingASampleAgainGivesTheSameBytes) {
    const Bake bake = readBake();
    ASSERT_FALSE(bake.roots.empty());
    ASSERT_TRUE(fs::equivalent(bake.roots[0], BAKED)) << bake.roots[0] << " is not " << BAKED;
    const fs::path scratch = SCRATCH / "again";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // Each root moves to a scratch folder of its own, a copy of the built one: a command finds there
    // what earlier commands made (the pictures an atlas packs, the fonts a skin names). The copies
    // date from long ago, so what a command writes shows by its time.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (std::size_t r = 0; r < bake.roots.size(); ++r) {
        const fs::path copy = scratch / ("root" + std::to_string(r));
        fs::copy(bake.roots[r], copy, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(copy))
            if (entry.is_regular_file()) fs::last_write_time(entry.path(), longAgo);
    }
    auto moved = [&](const std::string& argument) {
        for (std::size_t r = 0; r < bake.roots.size(); ++r) {
            const std::string& root = bake.roots[r];
            if (argument == root || argument.starts_with(root + "/"))
                return (scratch / ("root" + std::to_string(r))).string() + argument.substr(root.size());
        }
        return argument;
    };
    const fs::path log = SCRATCH / "again.log";
    const std::vector<std::size_t> sample = sampledCommands(bake);
    std::set<std::string> tools;
    for (const std::size_t i : sample) {
        const auto& command = bake.commands[i];
        tools.insert(fs::path(command[0]).filename().string());
        std::vector<std::string> arguments;
        std::transform(command.begin(), command.end(), std::back_inserter(arguments), moved);
        ASSERT_EQ(run(arguments, log), 0) << arguments[0] << " failed: " << readFile(log);
    }
    EXPECT_LT(sample.size(), bake.commands.size());
    for (const auto& command : bake.commands)
        EXPECT_TRUE(tools.contains(fs::path(command[0]).filename().string())) << command[0] << " is not run again";

    // What the sample wrote into the resources folder is what the build wrote there.
    const fs::path again = scratch / "root0";
    int written = 0;
    for (const auto& [file, time] : writeTimes(again)) {
        if (time <= longAgo) continue;
        ++written;
        if (!fs::exists(BAKED / file))
            ADD_FAILURE() << file << " is baked but missing from " << BAKED;
        else
            EXPECT_EQ(checksum(again / file), checksum(BAKED / file)) << file << " came out different the second time";
    }
    EXPECT_GE(written, 10);
}

// The files resource-check bakes (the particle effects, the default skin) are read by whoever
// starts the tree's game, not only by who built it: baked again over private copies under a umask
// of 027, each comes out with the permissions that umask gives a new file (0640), as a file made
// by any other program would.
TEST(Resources, EveryFileTheCheckerBakesOverAPrivateOneGetsWhatTheUmaskGivesANewFile) {
    const Bake bake = readBake();
    ASSERT_FALSE(bake.roots.empty());
    const fs::path root = bake.roots[0];
    const fs::path scratch = SCRATCH / "umask";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // The folders the checker writes into are copied; the others (the fonts a skin names) are lent.
    std::vector<std::vector<std::string>> commands;
    std::set<std::string> written;
    for (const auto& command : bake.commands) {
        if (fs::path(command[0]).filename() != "resource-check") continue;
        const fs::path output = command.back();
        ASSERT_TRUE(output.string().starts_with(root.string() + "/")) << output;
        written.insert(fs::relative(output, root).begin()->string());
        commands.push_back(command);
    }
    ASSERT_GE(commands.size(), 3u);
    for (const auto& entry : fs::directory_iterator(root)) {
        const fs::path to = scratch / entry.path().filename();
        if (written.contains(entry.path().filename().string())) fs::copy(entry.path(), to, fs::copy_options::recursive);
        else fs::create_directory_symlink(entry.path(), to);
    }
    const auto moved = [&](const std::string& argument) {
        return argument.starts_with(root.string() + "/") ? (scratch / argument.substr(root.string().size() + 1)).string()
                                                         : argument;
    };
    for (auto& command : commands) {
        std::transform(command.begin(), command.end(), command.begin(), moved);
        fs::permissions(command.back(), fs::perms::owner_read | fs::perms::owner_write);
    }
    const fs::path log = SCRATCH / "umask.log";
    constexpr mode_t UMASK = 027;
    const mode_t before = ::umask(UMASK);
    std::vector<std::string> failed;
    for (const auto& command : commands)
        if (run(command, log) != 0) failed.push_back(command.back() + ": " + readFile(log));
    ::umask(before);
    EXPECT_EQ(failed, std::vector<std::string>{});
    const auto octal = [](fs::perms mode) { return (std::ostringstream() << std::oct << static_cast<unsigned>(mode)).str(); };
    const fs::perms expected = fs::perms(0666 & ~UMASK);
    for (const auto& command : commands)
        EXPECT_EQ(octal(fs::status(command.back()).permissions()), octal(expected)) << command.back();
}

// A baked sound as the game's decoder reads it: its format, its length and how loud it is overall.
struct Decoded {
    bool read = false;
    int rate = 0;
    int channels = 0;
    long frames = 0;
    long samples = 0;
    double rms = 0;
};

Decoded decodeOgg(const fs::path& file) {
    Decoded decoded;
    OggVorbis_File ogg;
    if (ov_fopen(file.c_str(), &ogg) != 0) return decoded;
    decoded.read = true;
    const vorbis_info* info = ov_info(&ogg, -1);
    decoded.rate = static_cast<int>(info->rate);
    decoded.channels = info->channels;
    decoded.frames = static_cast<long>(ov_pcm_total(&ogg, -1));
    double squares = 0;
    int section = 0;
    float** pcm = nullptr;
    for (long n; (n = ov_read_float(&ogg, &pcm, 4096, &section)) > 0;) {
        for (int c = 0; c < decoded.channels; ++c)
            for (long i = 0; i < n; ++i) squares += static_cast<double>(pcm[c][i]) * pcm[c][i];
        decoded.samples += n * decoded.channels;
    }
    ov_clear(&ogg);
    decoded.rms = decoded.samples > 0 ? std::sqrt(squares / static_cast<double>(decoded.samples)) : 0;
    return decoded;
}

// What the build baked for every recipe, read back: each decodes to the recipe's format and length
// and is not silent.
TEST(Resources, EveryBakedSoundDecodesToItsRecipesLengthAndIsNotSilent) {
    int checked = 0;
    for (const layout::ResourceFolder& folder : {layout::SOUND_FOLDER, layout::MUSIC_FOLDER}) {
        for (const auto& entry : fs::directory_iterator(SOURCES / folder.folder)) {
            if (entry.path().extension() != ".sound") continue;
            const tools::sound::Recipe recipe = tools::sound::readRecipe(entry.path());
            const fs::path baked = BAKED / folder.folder / (entry.path().stem().string() + std::string(folder.extension));
            const Decoded decoded = decodeOgg(baked);
            ASSERT_TRUE(decoded.read) << baked << " is missing or no Ogg Vorbis stream";
            EXPECT_EQ(decoded.rate, recipe.rate) << baked;
            EXPECT_EQ(decoded.channels, recipe.channels) << baked;
            EXPECT_EQ(decoded.frames, recipe.frames()) << baked;
            EXPECT_EQ(decoded.samples, recipe.frames() * recipe.channels) << baked;
            EXPECT_GT(decoded.rms, 0.01) << baked << " is silent";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// The effects that keep playing until their holder lets them go.
// The story's snow and the results page's confetti fall for as long as their scene shows them.
const std::set<std::string> SUSTAINED_EFFECTS{"ambient-motes", "confetti", "embers", "flame", "glow", "story-snow", "stream", "token-glints",
                                              "token-glow", "map-motes", "ach-sparks", "ach-fire", "ach-sweep"};

TEST(Resources, EveryShippedParticleEffectReadsBindsItsImagesAndEndsSoon) {
    int effects = 0;
    for (const auto& entry : fs::directory_iterator(SOURCES / layout::PARTICLE_FOLDER.folder)) {
        if (entry.path().extension() != layout::PARTICLE_FOLDER.extension) continue;
        ++effects;
        const std::string name = entry.path().filename().string();
        try {
            const auto data = platform::fx::ParticleEffectData::parse(FileHandle(entry.path()));
            // The atlas it names, looked up beside the baked copy as the game does.
            const fs::path baked = BAKED / layout::resourcePath(entry.path().stem().string(), layout::PARTICLE_FOLDER);
            ASSERT_TRUE(fs::exists(baked)) << name << " is not baked";
            EXPECT_EQ(readFile(baked), readFile(entry.path())) << name;
            const FileHandle atlasFile((baked.parent_path() / data.atlas).lexically_normal());
            const auto atlas = platform::gfx::TextureAtlas::loadDetached(atlasFile);
            platform::Random random(7);
            platform::fx::ParticleEffect effect(data, platform::fx::ParticleEffect::atlasLookup(*atlas), random, name);
            // Small and brief: a burst, not a stream, gone within two seconds. The few that play for
            // as long as what holds them lasts (a trail under the chain being laid, the glow of a
            // token lying on its cell, a marker) are named here, and end within two seconds of
            // being let go.
            // The board scenes' ambient effects (pollen, fireflies, mist) drift for the whole level and,
            // once let go, fade within their slow particles' lives: twenty seconds at the most.
            const bool ambient = entry.path().stem().string().starts_with("ambient-");
            const bool sustained = ambient || SUSTAINED_EFFECTS.contains(entry.path().stem().string());
            for (const auto& emitter : data.emitters) {
                if (!sustained) {
                    EXPECT_FALSE(emitter.continuous) << name << ": " << emitter.name;
                }
                EXPECT_LE(emitter.maxParticles, 50) << name << ": " << emitter.name;
            }
            effect.start();
            if (sustained) {
                for (int frames = 0; frames < 180; ++frames) effect.update(1.0f / 60.0f);
                EXPECT_FALSE(effect.isComplete()) << name << " is named sustained but stops by itself";
                effect.allowCompletion();
            }
            const int limit = ambient ? 20 * 60 : 120;
            int frames = 0;
            for (; frames < limit && !effect.isComplete(); ++frames) effect.update(1.0f / 60.0f);
            EXPECT_TRUE(effect.isComplete()) << name << " still runs after " << limit / 60 << " seconds";
        } catch (const platform::Error& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
    EXPECT_GE(effects, 2);
    // The one a widget gets when its data names none is among them, and light adds while dust blends.
    const auto blendOf = [](const std::string& effect) {
        return platform::fx::ParticleEffectData::parse(
                   FileHandle(SOURCES / layout::resourcePath(effect, layout::PARTICLE_FOLDER)))
            .emitters.front()
            .blend;
    };
    EXPECT_EQ(blendOf(std::string(layout::DEFAULT_PARTICLES_NAME)), platform::fx::Blending::ADDITIVE);
    EXPECT_EQ(blendOf("sparkle"), platform::fx::Blending::ADDITIVE);
    EXPECT_EQ(blendOf("dust"), platform::fx::Blending::ALPHA);
}

TEST(Resources, TheDefaultSkinHoldsTheStylesWidgetsStartFromAndTheBakedFonts) {
    const fs::path file = BAKED / layout::resourcePath(layout::DEFAULT_SKIN_NAME, layout::SKIN_FOLDER);
    // Its fonts are the game's own fonts of those names, one object each wherever they are used.
    std::vector<std::unique_ptr<platform::gfx::BitmapFont>> fonts;
    std::vector<std::string> lent;
    platform::ui::SkinOptions options{.atlas = nullptr, .detached = true, .resourceFont = {}};
    options.resourceFont = [&](std::string_view name) -> platform::gfx::BitmapFont* {
        const fs::path fnt = BAKED / layout::resourcePath(name, layout::BITMAP_FONT_FOLDER);
        if (!fs::exists(fnt)) return nullptr;
        lent.emplace_back(name);
        fonts.push_back(platform::gfx::BitmapFont::loadDetached(FileHandle(fnt)));
        return fonts.back().get();
    };
    const auto skin = platform::ui::Skin::load(FileHandle(file), options);
    EXPECT_EQ(lent, platform::ui::Skin::resourceFonts(FileHandle(file)));
    EXPECT_EQ(lent, (std::vector<std::string>{"body", "heading", "small"}));
    EXPECT_EQ(skin->findFont("body"), fonts.front().get());
    // No copies of fonts lie beside the skin any more.
    EXPECT_FALSE(fs::exists(file.parent_path() / "body.fnt"));
    using namespace platform::ui;
    EXPECT_NE(skin->get<LabelStyle>().font, nullptr);
    const TextButtonStyle& button = skin->get<TextButtonStyle>();
    for (const Drawable* state : {button.up, button.over, button.down, button.disabled}) EXPECT_NE(state, nullptr);
    EXPECT_NE(button.up, button.down);
    EXPECT_LT(button.pressedOffsetY, 0.0f) << "a pressed caption sinks with the face";
    EXPECT_NE(button.font, nullptr);
    EXPECT_NE(skin->get<CheckBoxStyle>().checkboxOn, skin->get<CheckBoxStyle>().checkboxOff);
    EXPECT_NE(skin->get<ProgressBarStyle>().knobBefore, nullptr);
    EXPECT_NE(skin->get<SliderStyle>().knob, nullptr);
    EXPECT_NE(skin->get<ScrollPaneStyle>().vScrollKnob, nullptr);
    EXPECT_NE(skin->get<WindowStyle>().background, nullptr);
    EXPECT_NE(skin->get<WindowStyle>().titleFont, nullptr);
    // The placeholder is the skin's own drawable, one object however often it is asked for.
    Drawable& placeholder = skin->getDrawable(layout::PLACEHOLDER_DRAWABLE_NAME);
    EXPECT_TRUE(skin->isPlaceholder(placeholder));
    EXPECT_EQ(&skin->getDrawable(layout::PLACEHOLDER_DRAWABLE_NAME), &placeholder);
    EXPECT_EQ(skin->findFont(layout::DEFAULT_FONT_NAME), skin->get<LabelStyle>().font);

    // What the skin carries beside it (its atlas and the atlas's pages) are the very files the
    // rest of the game loads, byte for byte.
    const fs::path skins = file.parent_path();
    int carried = 0;
    for (const auto& entry : fs::directory_iterator(skins)) {
        if (entry.path().extension() == layout::SKIN_FOLDER.extension) continue;
        ++carried;
        std::vector<fs::path> originals;
        for (const auto& other : fs::recursive_directory_iterator(BAKED))
            if (other.path().filename() == entry.path().filename() && other.path().parent_path() != skins)
                originals.push_back(other.path());
        ASSERT_EQ(originals.size(), 1u) << entry.path().filename() << " in " << skins << " is not one baked atlas file";
        EXPECT_EQ(checksum(entry.path()), checksum(originals[0])) << entry.path() << " differs from " << originals[0];
    }
    EXPECT_GE(carried, 2);
}

TEST(Resources, EveryBakingToolStopsOnABrokenOrMissingSourceNamingItAndWhy) {
    const Bake bake = readBake();
    const fs::path folder = SCRATCH / "broken";
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    const std::string missing = (folder / "missing.svg").string();
    const std::string brokenSvg = write("broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect</svg>)");
    const std::string recipe = write("glow.sound", "length 0.1\nglow 3\nvoice\nwave sine\nnotes C4\n");
    const std::string effect = write("glow.json", "{emitters: [{images: [sparkle], maxParticles: 4, glow: 3}]}");
    const std::string skin = write("glow.json.skin", "{styles: {label: {default: {glow: 3}}}}");
    // The story script with story 2's scene line mistyped: a stray line, and story 2 with no scene.
    fs::create_directories(folder / "mistyped");
    const std::string script = (folder / "mistyped" / "story.txt").string();
    std::ofstream(script) << "scene story-1\nbg meadow\nend\nscen story-2\nbg meadow\nend\n";
    const std::string out = (folder / "out").string();
    struct Case {
        std::vector<std::string> command;
        std::string file;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{tool(bake, "svg-render"), "--out", out, brokenSvg}, brokenSvg, "not a readable SVG"},
        {{tool(bake, "svg-render"), "--out", out, missing}, missing, "no such file"},
        {{tool(bake, "sound-bake"), recipe, out + "/glow.ogg"}, recipe, "glow"},
        {{tool(bake, "sound-bake"), (folder / "none.sound").string(), out + "/none.ogg"}, (folder / "none.sound").string(),
         "no such file"},
        {{tool(bake, "font-baker"), "--ttf", (folder / "none.ttf").string(), "--name", "x", "--out", out, "--size", "20"},
         (folder / "none.ttf").string(), "not found"},
        {{tool(bake, "resource-check"), "--kind", "particle", effect, out + "/glow.json"}, effect, "glow"},
        {{tool(bake, "resource-check"), "--kind", "particle", (folder / "none.json").string(), out + "/none.json"},
         (folder / "none.json").string(), "no such file"},
        {{tool(bake, "resource-check"), "--kind", "skin", skin, out + "/glow.json"}, skin, "glow"},
        {{tool(bake, "data-check"), "--kind", "strings", script, out + "/story.txt"}, script,
         "story.txt:4: the line belongs to no scene"},
    };
    const fs::path log = folder / "tool.log";
    for (const Case& c : cases) {
        EXPECT_NE(run(c.command, log), 0) << fs::path(c.command[0]).filename() << " accepted " << c.file;
        const std::string message = readFile(log);
        EXPECT_THAT(message, ::testing::HasSubstr(c.file)) << message;
        EXPECT_THAT(message, ::testing::HasSubstr(c.reason)) << message;
    }
    EXPECT_FALSE(fs::exists(out + "/glow.json")) << "a skin that does not read is left in place";
}

} // namespace
