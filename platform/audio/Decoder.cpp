/*
 * Picks a decoder by a file's first bytes and supplies what the decoders share: the format check,
 * a seekable view of the compressed bytes, and a loop that decodes a whole stream into memory. The
 * codec libraries pull their input through Source, whose position stays between zero and the
 * file's size.
 */
#include "platform/audio/Decoder.h"

#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/OggDecoder.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::audio {
namespace {

bool startsWith(const std::vector<unsigned char>& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// An ID3 tag or an MPEG audio frame header (eleven set sync bits).
bool looksLikeMpegAudio(const std::vector<unsigned char>& bytes) {
    // The second byte's top three bits complete the sync: 0xFB & 0xE0 gives 0xE0, so FF FB is
    // accepted.
    return startsWith(bytes, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0);
}

} // namespace

std::unique_ptr<Decoder> Decoder::open(std::string fileName, std::vector<unsigned char> bytes) {
    if (startsWith(bytes, "OggS")) return std::make_unique<OggDecoder>(std::move(fileName), std::move(bytes));
    if (looksLikeMpegAudio(bytes)) return std::make_unique<Mp3Decoder>(std::move(fileName), std::move(bytes));
    // fileName is still intact here, since it is moved from only in the branches that return.
    throw Error(fileName, bytes.empty() ? "is empty, not an Ogg Vorbis or MP3 file" : "is not an Ogg Vorbis or MP3 file");
}

void Decoder::setFormat(int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        throw Error(fileName_, "has " + std::to_string(channels) + " channels; only mono and stereo are played");
    }
    if (sampleRate <= 0) throw Error(fileName_, "has no valid sample rate");
    channels_ = channels;
    sampleRate_ = sampleRate;
}

std::size_t Decoder::Source::read(void* into, std::size_t size) {
    // The subtraction cannot wrap because position does not pass the size; at the end n is 0,
    // which readers take as end of file.
    const std::size_t n = std::min(size, bytes->size() - position);
    std::memcpy(into, bytes->data() + position, n);
    position += n;
    return n;
}

long long Decoder::Source::seek(long long offset, int whence) {
    long long base = 0;
    if (whence == SEEK_CUR) base = static_cast<long long>(position);
    else if (whence == SEEK_END) base = static_cast<long long>(bytes->size());
    else if (whence != SEEK_SET) return -1;
    const long long target = base + offset;
    // The end itself is a valid position. In a 100-byte file, -128 from the end gives -28 and
    // fails, leaving position as it was.
    if (target < 0 || target > static_cast<long long>(bytes->size())) return -1;
    position = static_cast<std::size_t>(target);
    return target;
}

DecodedAudio decodeAll(Decoder& decoder) {
    DecodedAudio audio;
    audio.channels = decoder.channels();
    audio.sampleRate = decoder.sampleRate();
    audio.fileName = decoder.fileName();
    const auto channels = static_cast<std::size_t>(decoder.channels());
    constexpr std::size_t CHUNK_FRAMES = 4096;
    std::size_t frames = 0;
    for (;;) {
        // Grows by one chunk before each read. A stereo stream of 5000 frames resizes to 8192 and
        // then 16384 samples, reads 4096 and 904 frames, and is trimmed to 10000 samples below.
        audio.samples.resize((frames + CHUNK_FRAMES) * channels);
        const std::size_t got = decoder.read(audio.samples.data() + frames * channels, CHUNK_FRAMES);
        frames += got;
        // A short read means the end; a length that is an exact multiple of the chunk takes one
        // more pass that reads nothing.
        if (got < CHUNK_FRAMES) break;
    }
    audio.samples.resize(frames * channels);
    if (frames == 0) throw Error(decoder.fileName(), "holds no samples");
    return audio;
}

} // namespace platform::audio
