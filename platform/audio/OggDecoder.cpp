/*
 * Decodes Ogg Vorbis data held in memory to 16-bit samples through vorbisfile, which reads, seeks
 * and asks its position by callbacks on source_. The constructor opens the stream and records its
 * format, which read needs to convert frames to bytes. Library error codes become Error messages
 * through vorbisFailure.
 */
#include "platform/audio/OggDecoder.h"

#include "platform/core/Error.h"

namespace platform::audio {
namespace {

size_t readOgg(void* into, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    // Counts whole items, as fread does; the check above keeps the division from failing on a zero
    // size.
    return static_cast<Decoder::Source*>(source)->read(into, size * count) / size;
}

int seekOgg(void* source, ogg_int64_t offset, int whence) {
    // Follows fseek: 0 for success instead of the new position, which tellOgg reports.
    return static_cast<Decoder::Source*>(source)->seek(offset, whence) < 0 ? -1 : 0;
}

long tellOgg(void* source) { return static_cast<long>(static_cast<Decoder::Source*>(source)->position); }

std::string vorbisFailure(long code) {
    switch (code) {
    case OV_EREAD: return "cannot be read";
    case OV_ENOTVORBIS: return "is no Vorbis stream";
    case OV_EVERSION: return "has an unsupported Vorbis version";
    case OV_EBADHEADER: return "has a broken Vorbis header";
    case OV_EBADLINK: return "has a broken Ogg link";
    case OV_ENOSEEK: return "cannot be rewound";
    default: return "is a broken Ogg Vorbis stream (error " + std::to_string(code) + ")";
    }
}

} // namespace

OggDecoder::OggDecoder(std::string fileName, std::vector<unsigned char> bytes)
    : Decoder(std::move(fileName), std::move(bytes)), source_(source()) {
    // There is no close callback, because the bytes belong to the decoder and not to vorbisfile.
    const ov_callbacks callbacks{readOgg, seekOgg, nullptr, tellOgg};
    const int opened = ov_open_callbacks(&source_, &file_, nullptr, 0, callbacks);
    if (opened != 0) throw Error(this->fileName(), vorbisFailure(opened));
    const vorbis_info* info = ov_info(&file_, -1);
    try {
        if (info == nullptr) throw Error(this->fileName(), "has no Vorbis stream information");
        setFormat(info->channels, static_cast<int>(info->rate));
    } catch (...) {
        // The destructor will not run after a throw from here, so the opened stream is cleared by
        // hand.
        ov_clear(&file_);
        throw;
    }
}

OggDecoder::~OggDecoder() { ov_clear(&file_); }

std::size_t OggDecoder::read(std::int16_t* samples, std::size_t frames) {
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels());
    char* out = reinterpret_cast<char*>(samples);
    std::size_t wanted = frames * frameBytes;
    std::size_t done = 0;
    while (done < wanted) {
        int section = 0;
        // ov_read takes its length as an int, so each request is capped at 65536 bytes.
        const int chunk = static_cast<int>(std::min<std::size_t>(wanted - done, 1 << 16));
        // Asks for little-endian, 2-byte, signed samples. It often returns less than requested,
        // hence the loop.
        const long got = ov_read(&file_, out + done, chunk, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue; // a gap in the data: vorbisfile resynchronises
        if (got < 0) throw Error(fileName(), vorbisFailure(got));
        done += static_cast<std::size_t>(got);
    }
    return done / frameBytes;
}

void OggDecoder::rewind() {
    // A raw seek counts bytes of the file, not samples, so 0 is the very start.
    const int sought = ov_raw_seek(&file_, 0);
    if (sought != 0) throw Error(fileName(), vorbisFailure(sought));
}

} // namespace platform::audio
