#pragma once
// A short sound effect, decoded whole, played as any number of overlapping instances.

#include <cstdint>

namespace platform::audio {

// Made by AudioDevice::newSound (or the sound loader). Each play starts an instance with an
// id of its own; the ids of one device never repeat. Without an audio device nothing plays and
// every play answers NO_INSTANCE.
class Sound {
public:
    using InstanceId = std::int64_t;
    static constexpr InstanceId NO_INSTANCE = -1;

    virtual ~Sound() = default;

    // `volume` 0 to 1, `pitch` a speed factor 0.5 to 2, `pan` -1 (left) to 1 (right); values
    // outside are clamped. Pan applies to mono sounds; stereo ones keep their own balance.
    // NO_INSTANCE when nothing could be started.
    virtual InstanceId play(float volume = 1, float pitch = 1, float pan = 0) = 0;
    // The same, repeating until stopped.
    virtual InstanceId loop(float volume = 1, float pitch = 1, float pan = 0) = 0;
    // Stops every instance of this sound.
    virtual void stop() = 0;
    // Stops one instance; an id that is not playing (or not of this sound) is ignored.
    virtual void stop(InstanceId id) = 0;
    virtual bool isPlaying(InstanceId id) const = 0;
    // Seconds, at pitch 1.
    virtual float getDuration() const = 0;
};

} // namespace platform::audio
