#pragma once
// The asset manager's loader of sounds: the file is read and decoded whole on the loader
// thread; the OpenAL buffer is made on the frame thread.

#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Sound.h"

namespace platform::audio {

class SoundLoader final : public assets::AsynchronousAssetLoader<Sound, DecodedAudio> {
public:
    SoundLoader(const assets::FileHandleResolver& resolver, AudioDevice device)
        : AsynchronousAssetLoader(resolver), device_(std::move(device)) {}

    DecodedAudio loadAsync(const std::string& fileName, const FileHandle& file,
                           const assets::LoaderParameters* parameters) override;
    std::unique_ptr<Sound> loadSync(const assets::AssetManager& manager, const std::string& fileName,
                                    const FileHandle& file, const assets::LoaderParameters* parameters,
                                    DecodedAudio audio) override;

private:
    AudioDevice device_;
};

} // namespace platform::audio
