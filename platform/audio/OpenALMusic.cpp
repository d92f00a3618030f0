/*
 * Streams a decoder through one OpenAL source. play() fills and queues the buffers, refill()
 * replaces the ones the source has finished, and both get their samples through fill(). queued_
 * mirrors the source's own queue in order; together with framesPlayed_ and the passStart marks it
 * lets getPosition() follow the piece across loops. A decoder error ends in fail(), which sets
 * broken_ for good, and from then on play() and refill() return at once.
 */
#include "platform/audio/OpenALMusic.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

// NaN is caught first because std::clamp would hand it back unchanged.
float clampedVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

} // namespace

OpenALMusic::OpenALMusic(std::shared_ptr<AudioContext> context, std::unique_ptr<Decoder> decoder)
    : context_(std::move(context)), decoder_(std::move(decoder)),
      scratch_(BUFFER_FRAMES * static_cast<std::size_t>(decoder_->channels())),
      format_(decoder_->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16) {
    // OpenAL holds an error until it is read, so an older one is cleared here or it would be
    // blamed on alGenSources.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) throw Error(decoder_->fileName(), "no OpenAL source is left for this music");
    alGenBuffers(BUFFER_COUNT, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        // The destructor does not run when a constructor throws, so the source is given back by
        // hand.
        alDeleteSources(1, &source_);
        throw Error(decoder_->fileName(), "no OpenAL buffers are left for this music");
    }
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_GAIN, volume_);
    context_->addStream(this);
}

OpenALMusic::~OpenALMusic() {
    context_->removeStream(this);
    alSourceStop(source_);
    // The source must let go of its buffers first: OpenAL refuses to delete a buffer that is still
    // attached.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(BUFFER_COUNT, buffers_.data());
}

void OpenALMusic::play() {
    if (broken_ || isPlaying()) return;
    // A paused source still has its queue, so it resumes without decoding anything.
    if (paused_) {
        paused_ = false;
        alSourcePlay(source_);
        return;
    }
    try {
        for (ALuint buffer : buffers_) {
            if (!fill(buffer)) break;
        }
    } catch (const Error& e) {
        fail(e.cause());
        return;
    }
    if (queued_.empty()) return; // nothing to play
    playing_ = true;
    alSourcePlay(source_);
}

void OpenALMusic::pause() {
    if (!isPlaying()) return;
    paused_ = true;
    alSourcePause(source_);
}

void OpenALMusic::stop() {
    alSourceStop(source_);
    // Only after the source is stopped, since OpenAL rejects a change of AL_BUFFER while it plays
    // or is paused.
    detachBuffers();
    playing_ = paused_ = false;
    if (!broken_) rewindStream();
}

void OpenALMusic::setVolume(float volume) {
    volume_ = clampedVolume(volume);
    alSourcef(source_, AL_GAIN, volume_);
}

void OpenALMusic::setLooping(bool looping) {
    looping_ = looping;
    // Looping asked for after the last samples were queued: the piece goes on after them.
    if (looping && streamEnded_ && playing_ && !broken_) {
        try {
            decoder_->rewind();
        } catch (const Error& e) {
            fail(e.cause());
            return;
        }
        streamEnded_ = false;
        // The decoder is back at the start, so the next buffer filled must count its position from
        // 0.
        passStartsAtNextFill_ = true;
    }
}

// Moves a position on by `frames` of a chunk, starting over at its passStart. From 50000 with
// passStart 3000, 2000 frames give 52000, but 8192 frames give 5192.
std::size_t OpenALMusic::advance(std::size_t position, const Chunk& chunk, std::size_t frames) {
    if (chunk.passStart != NO_PASS_START && frames >= chunk.passStart) return frames - chunk.passStart;
    return position + frames;
}

float OpenALMusic::getPosition() const {
    if (!playing_) return 0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the head of the whole queue, including played buffers not yet
    // unqueued, so it is spread over the chunks in order.
    std::size_t remaining = offset > 0 ? static_cast<std::size_t>(offset) : 0;
    std::size_t position = framesPlayed_;
    for (const Chunk& chunk : queued_) {
        const std::size_t frames = std::min(remaining, chunk.frames);
        position = advance(position, chunk, frames);
        remaining -= frames;
        if (frames < chunk.frames) break;
    }
    return static_cast<float>(position) / static_cast<float>(decoder_->sampleRate());
}

void OpenALMusic::refill() {
    if (!playing_ || paused_ || broken_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    try {
        for (; processed > 0 && !queued_.empty(); --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            framesPlayed_ = advance(framesPlayed_, queued_.front(), queued_.front().frames);
            queued_.pop_front();
            // Once the stream has ended, buffers are no longer refilled and the queue drains until
            // stop() below rewinds for the next play().
            if (!streamEnded_) fill(buffer);
        }
    } catch (const Error& e) {
        fail(e.cause());
        return;
    }
    if (queued_.empty()) { // played to the end
        stop();
        return;
    }
    ALint state = AL_PLAYING;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_); // it ran dry before this refill
}

// Decodes and queues one buffer; false means no frames came and nothing was queued. Looping a
// piece of 10000 frames, the second buffer takes the last 1808, rewinds, marks passStart 1808 and
// takes 6384 from the start.
bool OpenALMusic::fill(ALuint buffer) {
    const auto channels = static_cast<std::size_t>(decoder_->channels());
    std::size_t filled = 0;
    std::size_t passStart = passStartsAtNextFill_ ? 0 : NO_PASS_START;
    passStartsAtNextFill_ = false;
    bool justRewound = false;
    while (filled < BUFFER_FRAMES) {
        const std::size_t got = decoder_->read(scratch_.data() + filled * channels, BUFFER_FRAMES - filled);
        filled += got;
        if (got > 0) justRewound = false;
        // A loop goes on within the same buffer, so that it has no gap; a rewind that gives
        // nothing means the stream is empty.
        if (filled == BUFFER_FRAMES || !looping_ || justRewound) break;
        decoder_->rewind();
        passStart = filled;
        justRewound = true;
    }
    if (filled == 0) {
        streamEnded_ = true;
        return false;
    }
    if (filled < BUFFER_FRAMES && !looping_) streamEnded_ = true;
    // OpenAL copies the samples, so scratch_ is free for the next fill.
    alBufferData(buffer, format_, scratch_.data(), static_cast<ALsizei>(filled * channels * sizeof(std::int16_t)),
                 decoder_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back(Chunk{buffer, filled, passStart});
    return true;
}

void OpenALMusic::rewindStream() {
    framesPlayed_ = 0;
    streamEnded_ = false;
    passStartsAtNextFill_ = false;
    try {
        decoder_->rewind();
    } catch (const Error& e) {
        fail(e.cause());
    }
}

void OpenALMusic::detachBuffers() {
    alSourcei(source_, AL_BUFFER, 0); // a stopped source lets go of its whole queue
    queued_.clear();
}

// Does not rewind the decoder as stop() does, because rewindStream() itself comes here when a
// rewind fails.
void OpenALMusic::fail(const std::string& cause) {
    log_.error("{}: {}; the music stops", decoder_->fileName(), cause);
    broken_ = true;
    alSourceStop(source_);
    detachBuffers();
    playing_ = paused_ = false;
}

} // namespace platform::audio
