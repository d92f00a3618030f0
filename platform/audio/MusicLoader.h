#pragma once
// The asset manager's loader of music: the file is read and its decoder opened on the loader
// thread; the OpenAL source is made on the frame thread.

#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Music.h"

#include <memory>

namespace platform::audio {

class MusicLoader final : public assets::AsynchronousAssetLoader<Music, std::unique_ptr<Decoder>> {
public:
    MusicLoader(const assets::FileHandleResolver& resolver, AudioDevice device)
        : AsynchronousAssetLoader(resolver), device_(std::move(device)) {}

    std::unique_ptr<Decoder> loadAsync(const std::string& fileName, const FileHandle& file,
                                       const assets::LoaderParameters* parameters) override;
    std::unique_ptr<Music> loadSync(const assets::AssetManager& manager, const std::string& fileName,
                                    const FileHandle& file, const assets::LoaderParameters* parameters,
                                    std::unique_ptr<Decoder> decoder) override;

private:
    AudioDevice device_;
};

} // namespace platform::audio
