// resource-check: reads a hand-written data file the way the game will and, only if it reads
// cleanly, copies it into the resources folder, so a broken file stops the build rather than the
// game.
//
//     resource-check --kind particle|skin SOURCE OUTPUT
//
//   particle   a particle effect (platform/fx/ParticleEffectData.h); its images are looked up in
//              the atlas it names, which is found beside OUTPUT, as the game finds it
//   skin       a skin (platform/ui/Skin.h), read from OUTPUT with the atlas baked beside it and
//              the resource fonts it names from the resources folder's font folder (OUTPUT lies
//              in the skin folder of the resources folder); OUTPUT is removed again when it does
//              not read
//
// OUTPUT gets the permissions the umask gives a new file, also when it replaces a file of other
// permissions: a tree one user built is read by every user who may start its game.
//
// Any failure prints "resource-check: <file>: <reason>" and exits with 1.

#include "framework/app/assets/ResourceLayout.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Skin.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Error;
using platform::FileHandle;

void writeBaked(const FileHandle& output, const std::string& text) {
    platform::writeAtomically(output, text, {.keepBackup = false, .permissions = platform::FilePermissions::asNewFile});
}

// Every emitter's images must be regions of the effect's atlas; an effect that names no atlas
// is bound by whoever loads it, so only its reading is checked.
void checkParticleEffect(const FileHandle& source, const FileHandle& output) {
    const platform::fx::ParticleEffectData data = platform::fx::ParticleEffectData::parse(source);
    if (data.atlas.empty()) return;
    const FileHandle atlasFile((output.parent().path() / data.atlas).lexically_normal());
    if (!atlasFile.exists()) throw Error(source.pathString(), "its atlas '" + data.atlas + "' is not at " + atlasFile.pathString());
    const auto atlas = platform::gfx::TextureAtlas::loadDetached(atlasFile);
    platform::Random random(1);
    platform::fx::ParticleEffect(data, platform::fx::ParticleEffect::atlasLookup(*atlas), random, source.pathString());
}

// A skin reads the files it names from its own folder, so it is read where it is baked. Faults of
// the skin itself are reported against its source; those of the files it names, against them.
void bakeSkin(const FileHandle& source, const FileHandle& output) {
    output.parent().mkdirs();
    writeBaked(output, source.readText());
    const FileHandle resources = output.parent().parent();
    std::vector<std::unique_ptr<platform::gfx::BitmapFont>> fonts;
    platform::ui::SkinOptions options{.atlas = nullptr, .detached = true, .resourceFont = {}};
    options.resourceFont = [&](std::string_view name) -> platform::gfx::BitmapFont* {
        const FileHandle fnt = resources.child(
            zoltra::app::assets::resourcePath(name, zoltra::app::assets::BITMAP_FONT_FOLDER));
        if (!fnt.exists()) return nullptr;
        fonts.push_back(platform::gfx::BitmapFont::loadDetached(fnt));
        return fonts.back().get();
    };
    try {
        platform::ui::Skin::load(output, options);
    } catch (const Error& e) {
        output.remove();
        if (e.file() == output.pathString()) throw Error(source.pathString(), e.cause());
        throw;
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 5 || std::string(argv[1]) != "--kind") throw Error("", "usage: resource-check --kind particle|skin SOURCE OUTPUT");
        const std::string kind = argv[2];
        const FileHandle source(argv[3]);
        const FileHandle output(argv[4]);
        if (!source.exists()) throw Error(source.pathString(), "no such file");
        if (kind == "skin") {
            bakeSkin(source, output);
            return EXIT_SUCCESS;
        }
        if (kind == "particle") checkParticleEffect(source, output);
        else throw Error("", "unknown kind '" + kind + "' (particle, skin)");
        output.parent().mkdirs();
        writeBaked(output, source.readText());
        return EXIT_SUCCESS;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resource-check: %s\n", e.what());
        return EXIT_FAILURE;
    }
}
