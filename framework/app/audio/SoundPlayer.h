#pragma once
// The sound player over the platform's sound objects, fetched through a lookup (the start-up
// hands it one into the asset registry). A sound the lookup does not find is logged once and
// skipped.
//
// Muting on focus loss: a platform sound cannot change the volume of an instance that plays, so
// pauseAll stops every instance the player started; the loops among them are started again by
// resumeAll (their callers keep the instance numbers they were given: stopSound finds the
// loop's current instance by them). Finished one-shot instances are forgotten as new ones start.

#include "framework/app/audio/ISoundPlayer.h"
#include "platform/core/Log.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace zoltra::app::audio {

class SoundPlayer : public ISoundPlayer {
public:
    static constexpr float DEFAULT_VOLUME = 0.5f;
    // Nullptr when the identifier names no loaded sound.
    using SoundGetter = std::function<platform::audio::Sound*(std::string_view id)>;

    // `soundTestFile` is the identifier of the sound soundTest plays.
    SoundPlayer(SoundGetter soundGetter, std::string soundTestFile);

    float getVolume() const override { return volume_; }
    void pauseAll() override;
    void play(std::string_view id) override { play(id, 1.0f); }
    void play(std::string_view id, float pitch) override;
    InstanceId playGetID(std::string_view id) override;
    InstanceId playLoop(std::string_view id) override;
    void resumeAll() override;
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    void setVolume(float volume) override;
    void soundTest() override { play(soundTestFile_); }
    void stopAll() override;
    void stopAndPlay(std::string_view id) override;
    void stopSound(std::string_view id, InstanceId instance) override;

    bool isPaused() const { return paused_; }
    const std::string& getSoundTestFile() const { return soundTestFile_; }

private:
    struct Playing {
        std::string id;
        platform::audio::Sound* sound = nullptr;
        InstanceId current = NO_INSTANCE;
        bool looping = false;
        bool stoppedByPause = false;
    };

    // The sound, or nullptr after a log line (once per identifier).
    platform::audio::Sound* find(std::string_view id);
    InstanceId start(std::string_view id, float pitch, bool loop);
    void forgetFinished();

    SoundGetter soundGetter_;
    std::string soundTestFile_;
    float volume_ = DEFAULT_VOLUME;
    bool enabled_ = true;
    bool paused_ = false;
    // By the instance number handed to the caller.
    std::map<InstanceId, Playing> playing_;
    std::set<std::string, std::less<>> missing_;
    platform::Logger log_{"SoundPlayer"};
};

} // namespace zoltra::app::audio
