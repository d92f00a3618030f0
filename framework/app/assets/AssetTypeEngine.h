#pragma once
// The media kinds that the platform's asset manager loads itself. Their folders and extensions
// are those of ResourceLayout.h; the registry hands their assets out as the platform types
// named beside each constant.

#include "framework/app/assets/IAssetType.h"
#include "framework/app/assets/ResourceLayout.h"

#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetManager.h"

#include <array>
#include <memory>
#include <span>
#include <typeindex>

namespace platform {
class Random;
}
namespace platform::audio {
class AudioDevice;
}

namespace zoltra::app::assets {

class AssetTypeEngine final : public IAssetType {
public:
    static const AssetTypeEngine BITMAP_FONT;   // platform::gfx::BitmapFont
    static const AssetTypeEngine TEXTURE;       // platform::gfx::Texture
    static const AssetTypeEngine TEXTURE_ATLAS; // platform::gfx::TextureAtlas
    static const AssetTypeEngine SOUND;         // platform::audio::Sound
    static const AssetTypeEngine MUSIC;         // platform::audio::Music
    static const AssetTypeEngine SKIN;          // platform::ui::Skin
    static const AssetTypeEngine PARTICLE;      // platform::fx::ParticleEffect

    // Every constant, in declaration order.
    static std::span<const AssetTypeEngine* const> values();
    // The constant behind a kind of the engine family.
    static const AssetTypeEngine& of(const IAssetType& kind) {
        return *values()[static_cast<std::size_t>(kind.ordinal())];
    }

    Family getFamily() const override { return Family::ENGINE; }
    int ordinal() const override { return ordinal_; }
    std::string_view name() const override { return name_; }
    std::string_view getDefaultDirectory() const override { return folder_.folder; }
    std::string_view getDefaultExtension() const override { return folder_.extension; }

    bool operator==(const AssetTypeEngine& other) const { return ordinal_ == other.ordinal_; }

    // The type of the objects the kind's assets become.
    std::type_index getAssetClass() const;

    // What the loaders of the media kinds need beyond a resolver: sounds and music an audio
    // output, particle effects the display's random source. A kind whose need is missing gets
    // no loader (headless tests load only data files).
    struct LoaderServices {
        const platform::audio::AudioDevice* audio = nullptr;
        platform::Random* displayRandom = nullptr;
    };
    // The loaded object of the kind under `id` (as the manager names it), as getAssetClass();
    // throws platform::Error when it is not loaded as that type.
    void* getObject(const platform::assets::AssetManager& manager, std::string_view id) const;

    // The loader of this kind over the resolver, or none when a service it needs is missing.
    std::unique_ptr<platform::assets::AssetLoader> createDefaultLoader(
        const platform::assets::FileHandleResolver& resolver, const LoaderServices& services) const;

private:
    constexpr AssetTypeEngine(int ordinal, std::string_view name, ResourceFolder folder)
        : ordinal_(ordinal), name_(name), folder_(folder) {}

    int ordinal_;
    std::string_view name_;
    ResourceFolder folder_;
};

inline const AssetTypeEngine AssetTypeEngine::BITMAP_FONT{0, "BITMAP_FONT", BITMAP_FONT_FOLDER};
inline const AssetTypeEngine AssetTypeEngine::TEXTURE{1, "TEXTURE", TEXTURE_FOLDER};
inline const AssetTypeEngine AssetTypeEngine::TEXTURE_ATLAS{2, "TEXTURE_ATLAS", TEXTURE_ATLAS_FOLDER};
inline const AssetTypeEngine AssetTypeEngine::SOUND{3, "SOUND", SOUND_FOLDER};
inline const AssetTypeEngine AssetTypeEngine::MUSIC{4, "MUSIC", MUSIC_FOLDER};
inline const AssetTypeEngine AssetTypeEngine::SKIN{5, "SKIN", SKIN_FOLDER};
inline const AssetTypeEngine AssetTypeEngine::PARTICLE{6, "PARTICLE", PARTICLE_FOLDER};

inline std::span<const AssetTypeEngine* const> AssetTypeEngine::values() {
    static constexpr std::array<const AssetTypeEngine*, 7> all{&BITMAP_FONT, &TEXTURE, &TEXTURE_ATLAS, &SOUND,
                                                               &MUSIC,       &SKIN,    &PARTICLE};
    return all;
}

} // namespace zoltra::app::assets
