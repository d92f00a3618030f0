#pragma once
// The MP3 decoder (libmpg123 over the file's bytes in memory).

#include "platform/audio/Decoder.h"

struct mpg123_handle_struct;

namespace platform::audio {

class Mp3Decoder final : public Decoder {
public:
    // Throws platform::Error naming the file when the bytes are no MPEG audio stream.
    Mp3Decoder(std::string fileName, std::vector<unsigned char> bytes);
    ~Mp3Decoder() override;

    std::size_t read(std::int16_t* samples, std::size_t frames) override;
    void rewind() override;

private:
    Source source_;
    mpg123_handle_struct* handle_ = nullptr;
    bool ended_ = false;
};

} // namespace platform::audio
