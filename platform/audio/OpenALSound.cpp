/*
 * Keeps a sound's samples in a single OpenAL buffer and plays each instance on a voice taken from
 * the context. start() attaches the buffer and sets gain, pitch, looping and position before it
 * plays, so nothing is heard with a voice's earlier settings. The other calls look voices up by
 * this sound, and an id without a voice is ignored or reported as not playing.
 */
#include "platform/audio/OpenALSound.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

// NaN would pass through std::clamp, so it becomes the fallback: silence for volume, 1 for pitch,
// the centre for pan.
float clamped(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

} // namespace

OpenALSound::OpenALSound(std::shared_ptr<AudioContext> context, const DecodedAudio& audio)
    : context_(std::move(context)), mono_(audio.channels == 1), duration_(audio.duration()) {
    alGetError();
    alGenBuffers(1, &buffer_);
    if (alGetError() != AL_NO_ERROR) throw Error(audio.fileName, "no OpenAL buffer is left for this sound");
    alBufferData(buffer_, mono_ ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, audio.samples.data(),
                 static_cast<ALsizei>(audio.samples.size() * sizeof(std::int16_t)), audio.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer_);
        throw Error(audio.fileName, "OpenAL refuses its samples (error " + std::to_string(error) + ")");
    }
}

OpenALSound::~OpenALSound() {
    // Comes before the delete because OpenAL keeps a buffer that a source still holds.
    context_->releaseVoicesOf(this);
    alDeleteBuffers(1, &buffer_);
}

Sound::InstanceId OpenALSound::start(float volume, float pitch, float pan, bool looping) {
    AudioContext::Voice* voice = context_->takeVoice(this, looping);
    if (voice == nullptr) return NO_INSTANCE;
    const ALuint source = voice->source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer_));
    alSourcef(source, AL_GAIN, clamped(volume, 0, 1, 0));
    alSourcef(source, AL_PITCH, clamped(pitch, 0.5f, 2, 1));
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // A mono source is panned by placing it on a circle around the listener; stereo buffers
    // are never positioned by OpenAL.
    const float x = mono_ ? clamped(pan, -1, 1, 0) : 0.0f;
    // The distance to the listener stays 1, so panning does not change the attenuation: pan 0.6
    // gives z -0.8, and pan 1 gives z 0, fully to the side.
    alSource3f(source, AL_POSITION, x, 0, -std::sqrt(1 - x * x));
    alSourcePlay(source);
    return voice->id;
}

void OpenALSound::stop() {
    for (AudioContext::Voice* voice : context_->voicesOf(this)) alSourceStop(voice->source);
}

void OpenALSound::stop(InstanceId id) {
    if (AudioContext::Voice* voice = context_->findVoice(this, id)) alSourceStop(voice->source);
}

bool OpenALSound::isPlaying(InstanceId id) const {
    const AudioContext::Voice* voice = context_->findVoice(this, id);
    if (voice == nullptr) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace platform::audio
