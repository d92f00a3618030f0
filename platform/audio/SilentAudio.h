#pragma once
// Music and sounds of a silent audio device: they keep their state and play nothing. Holds
// SilentMusic and SilentSound.

#include "platform/audio/Music.h"
#include "platform/audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

// Music that "plays" until stopped or paused, so that callers see the states they set.
class SilentMusic final : public Music {
public:
    void play() override {
        playing_ = true;
        paused_ = false;
    }
    void pause() override { paused_ = playing_; }
    void stop() override { playing_ = paused_ = false; }
    bool isPlaying() const override { return playing_ && !paused_; }
    void setVolume(float volume) override { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
    float getVolume() const override { return volume_; }
    void setLooping(bool looping) override { looping_ = looping; }
    bool isLooping() const override { return looping_; }
    float getPosition() const override { return 0; }

private:
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
};

// A sound with no instances.
class SilentSound final : public Sound {
public:
    explicit SilentSound(float duration) : duration_(duration) {}
    InstanceId play(float, float, float) override { return NO_INSTANCE; }
    InstanceId loop(float, float, float) override { return NO_INSTANCE; }
    void stop() override {}
    void stop(InstanceId) override {}
    bool isPlaying(InstanceId) const override { return false; }
    float getDuration() const override { return duration_; }

private:
    float duration_;
};

} // namespace platform::audio
