#pragma once
// The music player over the platform's music objects, which it fetches through a lookup (the
// start-up hands it one into the asset registry), so that it knows nothing of files.

#include "framework/app/audio/IMusicPlayer.h"
#include "platform/audio/Music.h"
#include "platform/core/Log.h"

#include <functional>

namespace zoltra::app::audio {

class MusicPlayer : public IMusicPlayer {
public:
    static constexpr float DEFAULT_VOLUME = 0.5f;
    // `musicGetter` must resolve every identifier the scenes pass (their music loads with them).
    using MusicGetter = std::function<platform::audio::Music&(std::string_view id)>;

    MusicPlayer(MusicGetter musicGetter, std::optional<std::string> musicForNewPlayer);

    const std::optional<std::string>& getMusicForNewPlayer() const override { return musicForNewPlayer_; }
    float getVolume() const override { return volume_; }
    bool isPlaying() const override { return playingMusic_; }
    void play(std::string_view id) override;
    void setEnabled(bool enabled) override;
    void setVolume(float volume) override;
    void stop() override;
    void stopAndPlay(std::string_view id, bool restart) override;

    const std::string& getCurrentMusic() const { return currentMusic_; }

private:
    std::string currentMusic_ = "<none>";
    platform::audio::Music* musicBeingPlayed_ = nullptr;
    MusicGetter musicGetter_;
    float volume_ = DEFAULT_VOLUME;
    std::optional<std::string> musicForNewPlayer_;
    bool playingMusic_ = false;
    bool enabled_ = true;
    platform::Logger log_{"MusicPlayer"};
};

} // namespace zoltra::app::audio
