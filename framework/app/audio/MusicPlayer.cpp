/*
 * Keeps at most one looping piece going: play stops the old piece before it fetches and starts the
 * new one, stop drops the pointer, and the stored volume carries over to later pieces.
 */
#include "framework/app/audio/MusicPlayer.h"

#include <stdexcept>

namespace zoltra::app::audio {

MusicPlayer::MusicPlayer(MusicGetter musicGetter, std::optional<std::string> musicForNewPlayer)
    : musicGetter_(std::move(musicGetter)), musicForNewPlayer_(std::move(musicForNewPlayer)) {}

void MusicPlayer::play(std::string_view id) {
    if (!enabled_) return;
    // Asks the music object itself, so a piece that is no longer sounding starts again even under
    // the same identifier.
    if (musicBeingPlayed_ && musicBeingPlayed_->isPlaying() && id == currentMusic_) return;
    log_.info("music {}", id);
    stop();
    musicBeingPlayed_ = &musicGetter_(id);
    musicBeingPlayed_->setVolume(volume_);
    musicBeingPlayed_->setLooping(true);
    musicBeingPlayed_->play();
    playingMusic_ = true;
    currentMusic_ = std::string(id);
}

void MusicPlayer::stopAndPlay(std::string_view id, bool) { play(id); }

void MusicPlayer::stop() {
    if (musicBeingPlayed_) {
        log_.info("music {} stopped", currentMusic_);
        musicBeingPlayed_->stop();
    }
    musicBeingPlayed_ = nullptr;
    playingMusic_ = false;
}

void MusicPlayer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) stop();
}

void MusicPlayer::setVolume(float volume) {
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(volume >= 0.0f && volume <= 1.0f)) throw std::invalid_argument("a music volume lies between 0 and 1");
    volume_ = volume;
    if (musicBeingPlayed_) musicBeingPlayed_->setVolume(volume);
}

} // namespace zoltra::app::audio
