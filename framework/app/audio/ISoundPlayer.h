#pragma once
// The hub's sound player: sound effects fired by identifier.

#include "platform/audio/Sound.h"

#include <string_view>

namespace zoltra::app::audio {

class ISoundPlayer {
public:
    using InstanceId = platform::audio::Sound::InstanceId;
    static constexpr InstanceId NO_INSTANCE = platform::audio::Sound::NO_INSTANCE;

    virtual ~ISoundPlayer() = default;

    virtual float getVolume() const = 0;
    // Mutes what plays: every sound instance the player started is stopped, and its loops are
    // remembered to start again on resumeAll.
    virtual void pauseAll() = 0;
    virtual void play(std::string_view id) = 0;
    virtual void play(std::string_view id, float pitch) = 0;
    // The instance started, or NO_INSTANCE.
    virtual InstanceId playGetID(std::string_view id) = 0;
    virtual InstanceId playLoop(std::string_view id) = 0;
    // Starts again, at the current volume, the loops pauseAll stopped.
    virtual void resumeAll() = 0;
    virtual void setEnabled(bool enabled) = 0;
    // 0 to 1; anything else throws std::invalid_argument and changes nothing. Ignored while
    // the player is disabled.
    virtual void setVolume(float volume) = 0;
    // Plays the sound-test sound.
    virtual void soundTest() = 0;
    virtual void stopAll() = 0;
    // Stops every playing instance of the sound, then plays it once.
    virtual void stopAndPlay(std::string_view id) = 0;
    // Works whether the player is enabled or not.
    virtual void stopSound(std::string_view id, InstanceId instance) = 0;
};

} // namespace zoltra::app::audio
