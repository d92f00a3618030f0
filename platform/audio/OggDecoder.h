#pragma once
// The Ogg Vorbis decoder (libvorbisfile over the file's bytes in memory).

#include "platform/audio/Decoder.h"

#include <vorbis/vorbisfile.h>

namespace platform::audio {

class OggDecoder final : public Decoder {
public:
    // Throws platform::Error naming the file when the bytes are no Vorbis stream.
    OggDecoder(std::string fileName, std::vector<unsigned char> bytes);
    ~OggDecoder() override;

    std::size_t read(std::int16_t* samples, std::size_t frames) override;
    void rewind() override;

private:
    Source source_;
    OggVorbis_File file_{};
};

} // namespace platform::audio
