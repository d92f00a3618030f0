/*
 * Owns the output device, its context and a fixed pool of sources, and keeps a list of music
 * streams to refill. Sounds borrow a voice through takeVoice and find it again by owner and
 * instance id; update passes control to each registered stream. A null context_ marks the silent
 * state, in which the pool stays empty.
 */
#include "platform/audio/AudioContext.h"

#include "platform/audio/OpenALMusic.h"

#include <algorithm>

namespace platform::audio {

AudioContext::AudioContext(const std::string& deviceName, int soundVoices) {
    device_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device_ != nullptr) {
        context_ = alcCreateContext(device_, nullptr);
        // A context that cannot be made current is of no use, so it is destroyed before its device
        // is closed, and both pointers end up null.
        if (context_ != nullptr && alcMakeContextCurrent(context_) == ALC_FALSE) {
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        if (context_ == nullptr) {
            alcCloseDevice(device_);
            device_ = nullptr;
        }
    }
    if (context_ == nullptr) {
        log_.info("no audio device could be opened{}: the game runs on without sound",
                  deviceName.empty() ? std::string() : " (" + deviceName + ")");
        return;
    }
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    deviceName_ = name != nullptr ? name : "OpenAL";
    // Clears any earlier error, so that the check in the loop reports on alGenSources alone.
    alGetError();
    for (int i = 0; i < soundVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // The output may offer fewer sources than asked for; the pool then keeps those made so
        // far.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        voices_.push_back(Voice{source});
    }
    log_.info("audio output: {}, {} sound voices", deviceName_, voices_.size());
}

AudioContext::~AudioContext() {
    if (context_ == nullptr) return;
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    // OpenAL refuses to destroy the current context, so it is detached first.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioContext::Voice* AudioContext::takeVoice(const void* owner, bool looping) {
    Voice* chosen = nullptr;
    for (Voice& voice : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            chosen = &voice;
            break;
        }
    }
    if (chosen == nullptr) {
        for (Voice& voice : voices_) {
            // With startedAt values 5, 3 (looping) and 7, the voice started at 5 is taken.
            if (!voice.looping && (chosen == nullptr || voice.startedAt < chosen->startedAt)) chosen = &voice;
        }
    }
    if (chosen == nullptr) return nullptr;
    alSourceStop(chosen->source);
    // A source accepts another buffer only when it is neither playing nor paused, hence the stop
    // before this.
    alSourcei(chosen->source, AL_BUFFER, 0);
    chosen->owner = owner;
    // The new id makes the previous instance's id stale: findVoice no longer matches it, so its
    // holder cannot disturb the new sound.
    chosen->id = ++lastId_;
    chosen->startedAt = ++clock_;
    chosen->looping = looping;
    return chosen;
}

AudioContext::Voice* AudioContext::findVoice(const void* owner, Sound::InstanceId id) {
    for (Voice& voice : voices_) {
        if (voice.owner == owner && voice.id == id) return &voice;
    }
    return nullptr;
}

// The pointers lead into voices_, which stays valid because the pool does not grow after
// construction.
std::vector<AudioContext::Voice*> AudioContext::voicesOf(const void* owner) {
    std::vector<Voice*> found;
    for (Voice& voice : voices_) {
        if (voice.owner == owner) found.push_back(&voice);
    }
    return found;
}

// The source stays in the pool with its other fields reset; detaching matters because OpenAL will
// not delete a buffer that a source still uses.
void AudioContext::releaseVoicesOf(const void* owner) {
    for (Voice* voice : voicesOf(owner)) {
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, 0);
        *voice = Voice{voice->source};
    }
}

void AudioContext::addStream(OpenALMusic* music) { streams_.push_back(music); }

// The list holds plain pointers, so a stream has to be removed before it is destroyed.
void AudioContext::removeStream(OpenALMusic* music) {
    streams_.erase(std::remove(streams_.begin(), streams_.end(), music), streams_.end());
}

void AudioContext::update() {
    for (OpenALMusic* music : streams_) music->refill();
}

} // namespace platform::audio
