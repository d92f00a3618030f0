/*
 * Makes music and sounds on a shared audio context, choosing OpenAL or silent versions by whether
 * that context opened. The file overloads open a decoder and pass on to the overloads that take
 * decoded input, so the choice is made there. Music keeps its decoder to stream from, while a
 * sound is decoded whole first.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioContext.h"
#include "platform/audio/OpenALMusic.h"
#include "platform/audio/OpenALSound.h"
#include "platform/audio/SilentAudio.h"

namespace platform::audio {

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(const Options& options)
    : context_(std::make_shared<AudioContext>(options.deviceName, options.soundVoices)) {}

bool AudioDevice::isSilent() const { return context_->isSilent(); }

std::string AudioDevice::getDeviceName() const { return context_->deviceName(); }

std::unique_ptr<Music> AudioDevice::newMusic(std::unique_ptr<Decoder> decoder) const {
    if (context_->isSilent()) return std::make_unique<SilentMusic>();
    return std::make_unique<OpenALMusic>(context_, std::move(decoder));
}

std::unique_ptr<Music> AudioDevice::newMusic(const FileHandle& file) const {
    // The file is opened even when the output is silent, so a broken one throws either way.
    return newMusic(Decoder::open(file.pathString(), file.readBytes()));
}

std::unique_ptr<Sound> AudioDevice::newSound(DecodedAudio audio) const {
    // The silent sound still gets the real duration.
    if (context_->isSilent()) return std::make_unique<SilentSound>(audio.duration());
    return std::make_unique<OpenALSound>(context_, audio);
}

std::unique_ptr<Sound> AudioDevice::newSound(const FileHandle& file) const {
    std::unique_ptr<Decoder> decoder = Decoder::open(file.pathString(), file.readBytes());
    return newSound(decodeAll(*decoder));
}

void AudioDevice::update() { context_->update(); }

} // namespace platform::audio
