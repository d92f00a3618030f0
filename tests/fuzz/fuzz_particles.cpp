// Particle effect files: any text is refused with a platform::Error naming the file, or read as
// effect data that reads back the same from its written form. Read data is bound to images (any
// name but those beginning with "missing" finds one), started and run for 120 frames with scaling,
// flipping, moving, a half-second frame and completion allowed, drawn, copied and reset.

#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ParticleEffectData.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureRegion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using platform::fx::ParticleEffect;
using platform::fx::ParticleEffectData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string source = "particles/fuzz.json";
    ParticleEffectData effectData;
    try {
        effectData = ParticleEffectData::parse(text, source);
    } catch (const platform::Error& e) {
        if (e.file() != source) std::abort();
        return 0;
    }
    const std::string written = effectData.write();
    try {
        if (!(ParticleEffectData::parse(written, "written.json") == effectData)) std::abort();
    } catch (const platform::Error&) {
        std::abort(); // what was read must be written so that it reads
    }

    // Room for the particles is made at load: a few emitters of the largest size are all the
    // harness runs within its time.
    long room = 0;
    for (const auto& emitter : effectData.emitters) room += emitter.maxParticles;
    if (room > 20000) return 0;

    static const platform::gfx::Texture page = platform::gfx::Texture::detached(64, 64, "fuzz-page");
    static const platform::gfx::TextureRegion image(page, 0, 0, 16, 16);
    const platform::fx::RegionLookup lookup = [](std::string_view name) -> const platform::gfx::TextureRegion* {
        return name.starts_with("missing") ? nullptr : &image;
    };
    platform::Random random(size);
    ParticleEffect effect;
    try {
        effect = ParticleEffect(effectData, lookup, random, source);
    } catch (const platform::Error& e) {
        if (e.file() != source) std::abort();
        return 0;
    }
    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch(backend, 200);
    effect.setPosition(10, 20);
    effect.scaleEffect(1.5f, 0.5f);
    effect.start();
    batch.begin();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 30) effect.setFlip(true, frame % 2 == 0);
        if (frame == 50) effect.setPosition(-40, 7);
        if (frame == 60) effect.update(0.5f);
        if (frame == 90) effect.allowCompletion();
        effect.draw(batch, 1.0f / 60.0f);
    }
    ParticleEffect copy = effect.copy();
    copy.update(1.0f / 60.0f);
    copy.draw(batch);
    (void)copy.isComplete();
    effect.reset(false);
    effect.setScale(2.0f);
    effect.start();
    effect.draw(batch, 0.1f);
    batch.end();
    return 0;
}
