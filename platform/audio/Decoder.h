#pragma once
// Decoding compressed audio to 16-bit PCM. Holds Decoder (a stream decoder over the bytes of one
// file, Ogg Vorbis or MP3), DecodedAudio (a whole sound in memory) and decodeAll.

#include "platform/audio/SampleBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

// Streams one file's samples. Decoders touch no audio device, so the loader thread may open
// one and the frame thread use it afterwards.
class Decoder {
public:
    // Opens the bytes of `fileName` as Ogg Vorbis or MP3, told apart by their first bytes.
    // Throws platform::Error naming the file when the bytes are neither, the stream is broken,
    // or it has other than one or two channels.
    static std::unique_ptr<Decoder> open(std::string fileName, std::vector<unsigned char> bytes);

    virtual ~Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::string& fileName() const { return fileName_; }

    // Reads up to `frames` frames of interleaved samples into `samples`; fewer only at the end
    // of the stream, none after it. Throws platform::Error when the stream breaks.
    virtual std::size_t read(std::int16_t* samples, std::size_t frames) = 0;
    // Back to the first sample.
    virtual void rewind() = 0;

    // The compressed file in memory, as the libraries' read callbacks see it.
    struct Source {
        const std::vector<unsigned char>* bytes = nullptr;
        std::size_t position = 0;
        std::size_t read(void* into, std::size_t size);
        // Same meaning as lseek; -1 for a position outside the file.
        long long seek(long long offset, int whence);
    };

protected:
    Decoder(std::string fileName, std::vector<unsigned char> bytes)
        : fileName_(std::move(fileName)), bytes_(std::move(bytes)) {}
    // The stream format, set once by the decoder; refuses what OpenAL cannot take.
    void setFormat(int channels, int sampleRate);
    Source source() const { return Source{&bytes_, 0}; }

private:
    std::string fileName_;
    std::vector<unsigned char> bytes_;
    int channels_ = 0;
    int sampleRate_ = 0;
};

// A sound decoded whole.
struct DecodedAudio {
    SampleBuffer samples; // interleaved
    int channels = 0;
    int sampleRate = 0;
    std::string fileName;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float duration() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
};

// Decodes the rest of the stream. Throws platform::Error when the stream breaks or is empty.
DecodedAudio decodeAll(Decoder& decoder);

} // namespace platform::audio
