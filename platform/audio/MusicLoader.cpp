/*
 * Splits music loading in two: loadAsync does the slow reading and header parsing without touching
 * the audio device, and loadSync hands the resulting decoder over to the device, which makes the
 * music.
 */
#include "platform/audio/MusicLoader.h"

namespace platform::audio {

std::unique_ptr<Decoder> MusicLoader::loadAsync(const std::string&, const FileHandle& file,
                                                const assets::LoaderParameters*) {
    return Decoder::open(file.pathString(), file.readBytes());
}

std::unique_ptr<Music> MusicLoader::loadSync(const assets::AssetManager&, const std::string&, const FileHandle&,
                                             const assets::LoaderParameters*, std::unique_ptr<Decoder> decoder) {
    return device_.newMusic(std::move(decoder));
}

} // namespace platform::audio
