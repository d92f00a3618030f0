#pragma once
// A piece of music streamed from its file while it plays.

namespace platform::audio {

// Made by AudioDevice::newMusic (or the music loader). Without an audio device the music keeps
// its state (playing, paused, volume) and plays nothing.
class Music {
public:
    virtual ~Music() = default;

    // Starts from the beginning, or goes on after pause(); nothing while it plays.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the beginning.
    virtual void stop() = 0;
    // False once a piece that does not loop has played to its end.
    virtual bool isPlaying() const = 0;
    // 0 (silent) to 1; values outside are clamped.
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() const = 0;
    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
    // Seconds played since the beginning (of the current pass, when looping).
    virtual float getPosition() const = 0;
};

} // namespace platform::audio
