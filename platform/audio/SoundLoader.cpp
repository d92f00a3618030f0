/*
 * Loads a sound in two steps: loadAsync() turns the file into decoded samples without touching
 * device_, and loadSync() moves those samples into device_ to make the Sound.
 */
#include "platform/audio/SoundLoader.h"

namespace platform::audio {

DecodedAudio SoundLoader::loadAsync(const std::string&, const FileHandle& file, const assets::LoaderParameters*) {
    std::unique_ptr<Decoder> decoder = Decoder::open(file.pathString(), file.readBytes());
    return decodeAll(*decoder);
}

std::unique_ptr<Sound> SoundLoader::loadSync(const assets::AssetManager&, const std::string&, const FileHandle&,
                                             const assets::LoaderParameters*, DecodedAudio audio) {
    return device_.newSound(std::move(audio));
}

} // namespace platform::audio
