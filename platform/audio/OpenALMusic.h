#pragma once
// Music streamed through one OpenAL source from a decoder, a few buffers ahead.

#include "platform/audio/AudioContext.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Music.h"
#include "platform/audio/SampleBuffer.h"

#include <array>
#include <deque>
#include <memory>

namespace platform::audio {

class OpenALMusic final : public Music {
public:
    // Throws platform::Error naming the decoder's file when OpenAL has no source or buffer left.
    OpenALMusic(std::shared_ptr<AudioContext> context, std::unique_ptr<Decoder> decoder);
    ~OpenALMusic() override;

    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return playing_ && !paused_; }
    void setVolume(float volume) override;
    float getVolume() const override { return volume_; }
    void setLooping(bool looping) override;
    bool isLooping() const override { return looping_; }
    float getPosition() const override;

    // Called by the context once a frame: queues fresh samples in place of the played ones.
    void refill();

private:
    // About 0.75 s ahead at 44.1 kHz: a frame that comes late does not starve the source.
    static constexpr int BUFFER_COUNT = 4;
    static constexpr std::size_t BUFFER_FRAMES = 8192;
    static constexpr std::size_t NO_PASS_START = static_cast<std::size_t>(-1);

    // One queued buffer: its frames, and where in it the piece starts over, if it does.
    struct Chunk {
        ALuint buffer = 0;
        std::size_t frames = 0;
        std::size_t passStart = NO_PASS_START;
    };

    bool fill(ALuint buffer);
    void rewindStream();
    void detachBuffers();
    void fail(const std::string& cause);
    static std::size_t advance(std::size_t position, const Chunk& chunk, std::size_t frames);

    std::shared_ptr<AudioContext> context_;
    std::unique_ptr<Decoder> decoder_;
    SampleBuffer scratch_;
    ALuint source_ = 0;
    std::array<ALuint, BUFFER_COUNT> buffers_{};
    std::deque<Chunk> queued_;
    ALenum format_ = AL_FORMAT_MONO16;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    bool streamEnded_ = false;
    bool passStartsAtNextFill_ = false;
    bool broken_ = false;
    std::size_t framesPlayed_ = 0; // of the current pass, in buffers already unqueued
    Logger log_{"Music"};
};

} // namespace platform::audio
