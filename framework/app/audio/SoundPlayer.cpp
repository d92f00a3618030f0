/*
 * Starts sounds through one path, start, and records each instance under the number handed to the
 * caller. Stopping, pausing and resuming work on those records, so a loop can change its platform
 * instance while the caller's number stays valid. pauseAll drops the one-shots and marks the
 * loops, and resumeAll restarts just the marked ones.
 */
#include "framework/app/audio/SoundPlayer.h"

#include <stdexcept>

namespace zoltra::app::audio {

SoundPlayer::SoundPlayer(SoundGetter soundGetter, std::string soundTestFile)
    : soundGetter_(std::move(soundGetter)), soundTestFile_(std::move(soundTestFile)) {}

platform::audio::Sound* SoundPlayer::find(std::string_view id) {
    platform::audio::Sound* sound = soundGetter_(id);
    if (!sound && missing_.insert(std::string(id)).second) log_.error("sound {} is not loaded: not played", id);
    return sound;
}

void SoundPlayer::forgetFinished() {
    std::erase_if(playing_, [](const auto& entry) {
        const Playing& p = entry.second;
        // Loops stay even when silent, because a loop stopped by pauseAll is not playing yet must
        // still be there for resumeAll.
        return !p.looping && !p.sound->isPlaying(p.current);
    });
}

SoundPlayer::InstanceId SoundPlayer::start(std::string_view id, float pitch, bool loop) {
    if (!enabled_) return NO_INSTANCE;
    platform::audio::Sound* sound = find(id);
    if (!sound) return NO_INSTANCE;
    forgetFinished();
    const InstanceId instance = loop ? sound->loop(volume_, pitch) : sound->play(volume_, pitch);
    if (instance != NO_INSTANCE) playing_[instance] = Playing{std::string(id), sound, instance, loop, false};
    return instance;
}

void SoundPlayer::play(std::string_view id, float pitch) { start(id, pitch, false); }

SoundPlayer::InstanceId SoundPlayer::playGetID(std::string_view id) { return start(id, 1.0f, false); }

SoundPlayer::InstanceId SoundPlayer::playLoop(std::string_view id) {
    if (enabled_) log_.info("loop {}", id);
    return start(id, 1.0f, true);
}

void SoundPlayer::stopAndPlay(std::string_view id) {
    if (!enabled_) return;
    platform::audio::Sound* sound = find(id);
    if (!sound) return;
    sound->stop();
    // Matches by sound object, so loops of this sound lose their records too and resumeAll will
    // not bring them back.
    std::erase_if(playing_, [sound](const auto& entry) { return entry.second.sound == sound; });
    start(id, 1.0f, false);
}

void SoundPlayer::stopSound(std::string_view id, InstanceId instance) {
    platform::audio::Sound* sound = soundGetter_(id);
    if (!sound) return;
    log_.info("stop {} instance {}", id, instance);
    // If playLoop returned 7 and resumeAll restarted the loop as 12, the record under 7 has
    // current 12, and that is the instance stopped. A loop stopped by a pause is already silent;
    // erasing its record keeps it from starting again.
    const auto it = playing_.find(instance);
    if (it != playing_.end()) {
        if (!it->second.stoppedByPause) it->second.sound->stop(it->second.current);
        playing_.erase(it);
        return;
    }
    // No record is left, as after forgetFinished, so the number goes to the platform sound as
    // given.
    sound->stop(instance);
}

void SoundPlayer::pauseAll() {
    if (!enabled_ || paused_) return;
    paused_ = true;
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& p = it->second;
        p.sound->stop(p.current);
        if (!p.looping) {
            it = playing_.erase(it);
            continue;
        }
        p.stoppedByPause = true;
        ++it;
    }
}

void SoundPlayer::resumeAll() {
    if (!enabled_ || !paused_) return;
    paused_ = false;
    for (auto& [handed, p] : playing_) {
        if (!p.stoppedByPause) continue;
        p.current = p.sound->loop(volume_);
        p.stoppedByPause = false;
    }
}

// Kept as the interface has it: scenes stop their own loops by instance.
void SoundPlayer::stopAll() {}

void SoundPlayer::setVolume(float volume) {
    if (!enabled_) return;
    log_.info("volume {}", volume);
    if (!(volume >= 0.0f && volume <= 1.0f)) throw std::invalid_argument("a sound volume lies between 0 and 1");
    // Applies to sounds started from now on and to loops that resumeAll restarts; instances
    // already playing keep their volume.
    volume_ = volume;
}

} // namespace zoltra::app::audio
