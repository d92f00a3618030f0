#pragma once
// The hub's music player: at most one looping piece at a time, switched by identifier.

#include <optional>
#include <string>
#include <string_view>

namespace zoltra::app::audio {

class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;

    // The identifier of the music for a player without a profile, if the build names one.
    virtual const std::optional<std::string>& getMusicForNewPlayer() const = 0;
    virtual float getVolume() const = 0;
    // Whether a piece was started and not stopped (not a query of the audio object).
    virtual bool isPlaying() const = 0;
    // Starts the piece looping; the piece that plays already goes on without a restart.
    virtual void play(std::string_view id) = 0;
    // Disabling stops the music; play is ignored until enabled again.
    virtual void setEnabled(bool enabled) = 0;
    // 0 to 1, applied at once to the piece that plays; anything else throws
    // std::invalid_argument and changes nothing.
    virtual void setVolume(float volume) = 0;
    virtual void stop() = 0;
    // The same as play(id); the second argument is not used.
    virtual void stopAndPlay(std::string_view id, bool restart) = 0;
};

} // namespace zoltra::app::audio
