/*
 * Plays encoded tones through OpenAL Soft's wave-file output and measures the recording. Each
 * scenario is a function returning its findings as text, empty when all went well, and its test
 * runs it through runScenario inside EXPECT_EXIT. In a scenario, throughWaveFile writes the
 * configuration, opens the device, lends it to a lambda and reads the file back once the device is
 * closed; meanwhile pumpUntil keeps the device updated. The last scenario names a driver that does
 * not exist and checks that music, sounds and loading carry on without a device.
 */
#include "AudioFixtures.h"

#include "platform/assets/AssetManager.h"
#include "platform/assets/ResourceFolderResolver.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicLoader.h"
#include "platform/audio/SoundLoader.h"

#include <chrono>
#include <fcntl.h>
#include <thread>

namespace audio_test {
namespace {

using namespace platform::audio;
using platform::assets::AssetManager;
using platform::assets::ResourceFolderResolver;
using Clock = std::chrono::steady_clock;

// A manager over the scratch folder that loads music and sounds for `device`.
std::unique_ptr<AssetManager> audioAssets(const ScratchFolder& folder, const AudioDevice& device) {
    // The manager has to exist before the loaders, since they are built with the resolver it
    // holds.
    auto manager = std::make_unique<AssetManager>(std::make_unique<ResourceFolderResolver>(folder.path()));
    const auto& resolver = manager->getFileHandleResolver();
    manager->setLoader<Music>(std::make_unique<MusicLoader>(resolver, device));
    manager->setLoader<Sound>(std::make_unique<SoundLoader>(resolver, device));
    return manager;
}

// Runs the frame loop's audio step until `done` holds: the output plays in real time, so this
// waits for it, polling; the deadline only stops a scenario that would never end.
template <class Done> bool pumpUntil(AudioDevice& device, Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    // The condition is asked before the first update and then about every 5 ms. It is called once
    // a round, so a caller's lambda may also sample and keep values in it, as the position checks
    // below do.
    while (!done()) {
        if (Clock::now() > deadline) return false;
        device.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Opens the wave-file output, lets `play` use it, closes it (which completes the file) and
// returns what was written.
template <class Play> Wave throughWaveFile(const ScratchFolder& folder, Play play) {
    const FileHandle output = folder.file("output.wav");
    // The configuration must be in place before the AudioDevice is constructed, because OpenAL
    // Soft reads it only once.
    configureOpenAL(folder, "wave", output);
    {
        // The inner block destroys the device before readWave runs. What `play` creates on the
        // device should be local to it, so that it is gone before the device is.
        AudioDevice device;
        // Without an output there would be no recording to measure. runScenario turns the
        // exception into a finding, so the test fails with this reason.
        if (device.isSilent()) throw std::runtime_error("the wave-file output did not open");
        play(device);
    }
    return readWave(output);
}

struct Piece {
    std::string name;
    bool mp3;
};

class MusicOutputTest : public testing::TestWithParam<Piece> {
protected:
    // This has to be set before EXPECT_EXIT. The "threadsafe" style starts the test program anew
    // instead of only forking it, so no OpenAL state is inherited from an earlier test.
    void SetUp() override { useFreshProcesses(); }
};

std::string playsToItsEnd(const Piece& piece) {
    Findings findings;
    // The folder belongs to the scenario and not to the fixture: runScenario leaves through
    // std::exit, which destroys no local objects, so the folder must already be gone when the
    // scenario returns.
    ScratchFolder folder;
    const FileHandle file = folder.file(piece.name);
    const tools::sound::Pcm pcm = tone(0.6, 2);
    // writeOgg returns nothing, so the comma expression supplies false for it; only the MP3 branch
    // can report a failure. The returned text is itself a finding and makes the process exit with
    // 1.
    if (piece.mp3 ? !writeMp3(file, pcm) : (writeOgg(file, pcm), false)) return "lame failed";
    const Wave wave = throughWaveFile(folder, [&](AudioDevice& device) {
        std::unique_ptr<AssetManager> assets = audioAssets(folder, device);
        assets->request<Music>(file.pathString());
        // The request has to be completed here, because get is called for the loaded music right
        // after it.
        assets->finishUpdate();
        Music& music = assets->get<Music>(file.pathString());
        music.setVolume(1);
        music.play();
        findings.check(music.isPlaying(), "the music does not play");
        float lastPosition = 0;
        bool positionRose = false;
        // Each round samples the position before asking whether the music has ended. Keeping the
        // largest value seen means that a position which falls back at the end does not hide how
        // far it got.
        findings.check(pumpUntil(device, [&] {
                           positionRose |= music.getPosition() > lastPosition;
                           lastPosition = std::max(lastPosition, music.getPosition());
                           return !music.isPlaying();
                       }),
                       "the music never ended");
        findings.check(positionRose, "the position never moved");
        // The tone lasts 0.6 s, which leaves 0.01 s of slack.
        findings.check(lastPosition <= 0.61f, "the position ran past the end: " + std::to_string(lastPosition));
    });
    findings.check(wave.channels == 2, "the output is not stereo");
    for (int channel = 0; channel < 2; ++channel) {
        // The RMS is taken over the whole recording, including any silence around the tone, so the
        // bound lies far below the 0.354 of the bare tone at full volume.
        findings.check(rms(wave, channel) > 0.05, "channel " + std::to_string(channel) + " is silent");
        const double hz = toneFrequency(wave, channel);
        // Three percent of 440 Hz allows roughly 427 to 453 Hz, so playback at a wrong sample
        // rate, such as 48000 for 44100, would be noticed.
        findings.check(std::fabs(hz - TONE_HZ) < TONE_HZ * 0.03, "the tone came out at " + std::to_string(hz) + " Hz");
    }
    const double seconds = audibleSeconds(wave);
    findings.check(seconds > 0.5 && seconds < 0.7, "the tone lasted " + std::to_string(seconds) + " s");
    return findings.text();
}

TEST_P(MusicOutputTest, PlaysToItsEndThroughTheOutput) {
    EXPECT_EXIT(runScenario([&] { return playsToItsEnd(GetParam()); }), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, MusicOutputTest, testing::Values(Piece{"tone.ogg", false}, Piece{"tone.mp3", true}),
                         [](const testing::TestParamInfo<Piece>& info) { return info.param.mp3 ? "mp3" : "ogg"; });

class AudioOutputTest : public testing::Test {
protected:
    void SetUp() override { useFreshProcesses(); }
};

std::string loopsUntilStopped() {
    Findings findings;
    ScratchFolder folder;
    const FileHandle file = folder.file("short.ogg");
    writeOgg(file, tone(0.3, 1));
    const Wave wave = throughWaveFile(folder, [&](AudioDevice& device) {
        // This music comes straight from the device, without an asset manager. The lambda owns it,
        // so it is destroyed before the device closes.
        std::unique_ptr<Music> music = device.newMusic(file);
        music->setLooping(true);
        music->play();
        // Three passes: the position starts over twice.
        int wraps = 0;
        float last = 0;
        findings.check(pumpUntil(device, [&] {
                           const float position = music->getPosition();
                           // Only a fall of more than 0.1 s counts as a new pass: from 0.28 to
                           // 0.02 counts, since 0.12 is below 0.28, while a small step back from
                           // 0.20 to 0.19 does not.
                           if (position + 0.1f < last) ++wraps;
                           last = position;
                           // Waiting until 0.1 s into the third pass makes the calls below act on
                           // music in the middle of a pass, after about 0.7 s of playing.
                           return wraps == 2 && position > 0.1f;
                       }),
                       "the looping music never started over twice");
        findings.check(music->isPlaying(), "the looping music stopped by itself");
        music->pause();
        findings.check(!music->isPlaying(), "pause did not pause");
        music->play();
        findings.check(music->isPlaying(), "play did not resume");
        // Unlike the check after pause, this one also wants the position back at 0.
        music->stop();
        findings.check(!music->isPlaying() && music->getPosition() == 0, "stop did not stop");
    });
    // More than 0.5 s cannot come from a single pass, so the recording itself proves that the loop
    // was heard again.
    const double seconds = audibleSeconds(wave);
    // One pass lasts 0.3 s; the loop was stopped in its third.
    findings.check(seconds > 0.5, "the loop was heard for only " + std::to_string(seconds) + " s");
    return findings.text();
}

TEST_F(AudioOutputTest, LoopingMusicGoesOnPastItsEndUntilStopped) {
    EXPECT_EXIT(runScenario(loopsUntilStopped), testing::ExitedWithCode(0), "");
}

// Losing the window's focus mutes the music by its volume while it plays on.
std::string playsMutedInSilence() {
    Findings findings;
    ScratchFolder folder;
    const FileHandle file = folder.file("tone.ogg");
    writeOgg(file, tone(0.3, 2));
    const Wave wave = throughWaveFile(folder, [&](AudioDevice& device) {
        std::unique_ptr<Music> music = device.newMusic(file);
        // The volume is set before play, so that no part of the tone goes out at another volume.
        music->setVolume(0);
        music->play();
        findings.check(music->isPlaying() && music->getVolume() == 0, "muted music does not play on");
        findings.check(pumpUntil(device, [&] { return !music->isPlaying(); }), "muted music never ended");
    });
    // rms returns 0 for a recording without frames, so the silence check below would pass on an
    // empty file if this one did not come first.
    findings.check(wave.frames() > 0, "nothing was written");
    findings.check(rms(wave, 0) < 1e-3 && rms(wave, 1) < 1e-3, "muted music was heard");
    return findings.text();
}

TEST_F(AudioOutputTest, MutedMusicPlaysOnInSilence) {
    EXPECT_EXIT(runScenario(playsMutedInSilence), testing::ExitedWithCode(0), "");
}

std::string playsPannedInstances() {
    Findings findings;
    ScratchFolder folder;
    const FileHandle file = folder.file("beep.ogg");
    // The sound has one channel because OpenAL places only mono buffers in space; a stereo buffer
    // would be played without panning.
    writeOgg(file, tone(0.4, 1));
    const Wave wave = throughWaveFile(folder, [&](AudioDevice& device) {
        std::unique_ptr<AssetManager> assets = audioAssets(folder, device);
        assets->request<Sound>(file.pathString());
        assets->finishUpdate();
        Sound& sound = assets->get<Sound>(file.pathString());
        findings.check(std::fabs(sound.getDuration() - 0.4f) < 0.01f, "the sound's duration is wrong");

        // A loop and a plain instance that are stopped at once never reach the output.
        const Sound::InstanceId looped = sound.loop(1, 1, 1);
        const Sound::InstanceId cut = sound.play(1, 1.5f, 1);
        findings.check(looped != Sound::NO_INSTANCE && cut != Sound::NO_INSTANCE && looped != cut,
                       "instances have no ids of their own");
        // The plain instance is stopped while the loop still runs, which shows that stopping by id
        // leaves the others alone. The loop would not end by itself, so the stop() without an id
        // has to end it.
        sound.stop(cut);
        findings.check(!sound.isPlaying(cut) && sound.isPlaying(looped), "stop(id) did not stop that instance alone");
        sound.stop();
        findings.check(!sound.isPlaying(looped), "stop() left an instance playing");

        // The third argument is the pan, with -1 for left. The two instances stopped above were
        // given 1, so if they were heard, they would raise the right channel and upset the
        // comparison of levels below.
        const Sound::InstanceId left = sound.play(1, 1, -1);
        findings.check(sound.isPlaying(left), "the sound does not play");
        findings.check(pumpUntil(device, [&] { return !sound.isPlaying(left); }), "the sound never ended");
    });
    const double leftLevel = rms(wave, 0);
    const double rightLevel = rms(wave, 1);
    findings.check(leftLevel > 0.05, "the sound is silent");
    // The right channel need not be fully silent; the left one must be more than three times as
    // strong.
    findings.check(leftLevel > 3 * rightLevel, "panned left, the sound is not on the left: " + std::to_string(leftLevel) +
                                                   " against " + std::to_string(rightLevel));
    const double hz = toneFrequency(wave, 0);
    findings.check(std::fabs(hz - TONE_HZ) < TONE_HZ * 0.03, "the sound came out at " + std::to_string(hz) + " Hz");
    return findings.text();
}

TEST_F(AudioOutputTest, SoundInstancesPlayPannedAndStopByTheirIds) {
    EXPECT_EXIT(runScenario(playsPannedInstances), testing::ExitedWithCode(0), "");
}

// Counts the lines of the log (standard error) that say `text` while `work` runs.
template <class Work> int logLinesSaying(const ScratchFolder& folder, const std::string& text, Work work) {
    const FileHandle log = folder.file("stderr.txt");
    // Text still buffered from before must go to the old standard error, not into the log being
    // counted. The flush after `work` likewise pushes its last lines into the file before the
    // descriptor is switched back.
    std::fflush(stderr);
    // This duplicate keeps the original standard error reachable. It is restored afterwards
    // because runScenario prints the findings there. Redirecting descriptor 2 itself also catches
    // output that does not pass through this program's streams.
    const int saved = ::dup(2);
    const int into = ::open(log.pathString().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(into, 2);
    ::close(into);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    int count = 0;
    // A line counts once, however often it contains the text.
    for (const std::string& line : log.readLines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::string runsOnSilently() {
    Findings findings;
    ScratchFolder folder;
    const FileHandle music = folder.file("tone.ogg");
    const FileHandle beep = folder.file("beep.ogg");
    writeOgg(music, tone(0.3, 2));
    writeOgg(beep, tone(0.2, 1));
    // With an unknown name as the only allowed driver, OpenAL Soft has no output to open, whatever
    // hardware the machine has.
    configureOpenAL(folder, "nosuchdriver");
    const int said = logLinesSaying(folder, "no audio device", [&] {
        AudioDevice device;
        findings.check(device.isSilent(), "a device opened with no driver");
        findings.check(device.getDeviceName().empty(), "a silent device has a name");
        std::unique_ptr<AssetManager> assets = audioAssets(folder, device);
        assets->request<Music>(music.pathString());
        assets->request<Sound>(beep.pathString());
        assets->request<Music>(folder.file("missing.ogg").pathString());
        int failures = 0;
        // The file that was never written makes an update throw. Catching that inside the loop
        // lets the remaining requests load, and the limit of 100 steps ends the loop even if the
        // manager never finishes.
        for (int step = 0; step < 100 && !assets->isUpdated(); ++step) {
            try {
                assets->update(std::chrono::seconds(20));
            } catch (const platform::Error&) {
                ++failures;
            }
        }
        // Exactly one failure is expected, from missing.ogg; the other two files must load even
        // without a device.
        findings.check(failures == 1, "a missing file is still reported while silent");
        Music& piece = assets->get<Music>(music.pathString());
        Sound& sound = assets->get<Sound>(beep.pathString());
        piece.setLooping(true);
        piece.setVolume(0.5f);
        piece.play();
        findings.check(piece.isPlaying() && piece.getVolume() == 0.5f, "silent music does not keep its state");
        // Sounds and music differ here: silent music still reports that it plays, but a silent
        // sound gives out no id. Passing that NO_INSTANCE back to stop, as done below, has to be
        // accepted.
        findings.check(sound.play(1, 1, 0) == Sound::NO_INSTANCE, "a silent sound claims an instance");
        findings.check(std::fabs(sound.getDuration() - 0.2f) < 0.01f, "a silent sound lost its duration");
        sound.stop(Sound::NO_INSTANCE);
        for (int frame = 0; frame < 10; ++frame) device.update();
        piece.stop();
        findings.check(!piece.isPlaying(), "silent music does not stop");
        AudioDevice(device).update(); // copies share the one silent output
    });
    // One line is expected for the whole scenario, although the device is handed to two loaders,
    // updated repeatedly and copied.
    findings.check(said == 1, "the log said " + std::to_string(said) + " times that there is no device");
    return findings.text();
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameRunsOnSilently) {
    EXPECT_EXIT(runScenario(runsOnSilently), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace audio_test
