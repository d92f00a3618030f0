#pragma once
// A sound held in one OpenAL buffer, its instances played on the context's pool of voices.

#include "platform/audio/AudioContext.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Sound.h"

#include <memory>

namespace platform::audio {

class OpenALSound final : public Sound {
public:
    // Throws platform::Error naming the sound's file when OpenAL refuses the buffer.
    OpenALSound(std::shared_ptr<AudioContext> context, const DecodedAudio& audio);
    ~OpenALSound() override;

    InstanceId play(float volume, float pitch, float pan) override { return start(volume, pitch, pan, false); }
    InstanceId loop(float volume, float pitch, float pan) override { return start(volume, pitch, pan, true); }
    void stop() override;
    void stop(InstanceId id) override;
    bool isPlaying(InstanceId id) const override;
    float getDuration() const override { return duration_; }

private:
    InstanceId start(float volume, float pitch, float pan, bool looping);

    std::shared_ptr<AudioContext> context_;
    ALuint buffer_ = 0;
    bool mono_ = true;
    float duration_ = 0;
};

} // namespace platform::audio
