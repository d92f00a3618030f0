#pragma once
// What an AudioDevice and the music and sounds made through it share: the OpenAL device and
// context, the pool of sources that sound instances play on, and the streams to refill.

#include "platform/audio/Sound.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio {

class OpenALMusic;

class AudioContext {
public:
    // Opens the named output (empty: the default); silent when that fails.
    AudioContext(const std::string& deviceName, int soundVoices);
    ~AudioContext();
    AudioContext(const AudioContext&) = delete;
    AudioContext& operator=(const AudioContext&) = delete;

    bool isSilent() const { return context_ == nullptr; }
    const std::string& deviceName() const { return deviceName_; }

    // One source of the pool and the sound instance it plays.
    struct Voice {
        ALuint source = 0;
        Sound::InstanceId id = Sound::NO_INSTANCE;
        const void* owner = nullptr; // the sound that played on it last
        std::uint64_t startedAt = 0;
        bool looping = false;
    };

    // A voice for a new instance of `owner`: an idle one, else the oldest that does not loop
    // (cut short); null when every voice loops. The voice is stopped and has a fresh id.
    Voice* takeVoice(const void* owner, bool looping);
    Voice* findVoice(const void* owner, Sound::InstanceId id);
    std::vector<Voice*> voicesOf(const void* owner);
    // Stops the owner's instances and lets go of its buffer.
    void releaseVoicesOf(const void* owner);

    void addStream(OpenALMusic* music);
    void removeStream(OpenALMusic* music);
    void update();

private:
    Logger log_{"AudioDevice"};
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string deviceName_;
    std::vector<Voice> voices_;
    std::vector<OpenALMusic*> streams_;
    Sound::InstanceId lastId_ = 0;
    std::uint64_t clock_ = 0;
};

} // namespace platform::audio
