#pragma once
// The audio output: an OpenAL Soft device and context, or silence when none can be opened.

#include "platform/audio/Decoder.h"
#include "platform/audio/Music.h"
#include "platform/audio/Sound.h"
#include "platform/core/Files.h"

#include <memory>
#include <string>

namespace platform::audio {

class AudioContext;

// A handle on the audio output; copies share one output. The output closes when the last
// handle and the last music and sound made through it are gone, so the order in which owners
// let go of them does not matter. When no device can be opened the handle is silent: it makes
// music and sounds that keep their state and play nothing, and the log says so once.
//
// Everything here is for the frame thread (the thread that made the device), and one device is
// open at a time (its OpenAL context is the current one). Streaming music is refilled by
// update(), which the frame loop calls once a frame; no thread of ours runs.
class AudioDevice {
public:
    struct Options {
        std::string deviceName;  // empty: the system's default output
        int soundVoices = 24;    // how many sound instances can play at once
    };

    AudioDevice();
    explicit AudioDevice(const Options& options);

    bool isSilent() const;
    // The name of the opened output, or empty when silent.
    std::string getDeviceName() const;

    // Music streamed by a decoder (which the music owns from now on).
    std::unique_ptr<Music> newMusic(std::unique_ptr<Decoder> decoder) const;
    // Reads and opens the file; throws platform::Error naming it when it is missing or broken.
    std::unique_ptr<Music> newMusic(const FileHandle& file) const;
    // A sound over decoded samples.
    std::unique_ptr<Sound> newSound(DecodedAudio audio) const;
    std::unique_ptr<Sound> newSound(const FileHandle& file) const;

    // Refills the buffers of every playing music and notices pieces that have ended.
    void update();

private:
    std::shared_ptr<AudioContext> context_;
};

} // namespace platform::audio
