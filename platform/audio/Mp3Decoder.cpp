/*
 * Decodes MP3 data held in memory to 16-bit samples through libmpg123, which fetches its input by
 * callbacks on source_. The constructor restricts the output encoding, opens the stream, learns
 * its rate and channels and then pins them; read relies on that format to turn frames into bytes.
 * ended_ is shared by read and rewind.
 */
#include "platform/audio/Mp3Decoder.h"

#include "platform/core/Error.h"

#include <mpg123.h>

#include <sys/types.h>

namespace platform::audio {
namespace {

mpg123_ssize_t readMp3(void* source, void* into, size_t size) {
    return static_cast<mpg123_ssize_t>(static_cast<Decoder::Source*>(source)->read(into, size));
}

off_t seekMp3(void* source, off_t offset, int whence) {
    return static_cast<off_t>(static_cast<Decoder::Source*>(source)->seek(offset, whence));
}

// Older libmpg123 versions need the library set up once per process; newer ones ignore it.
void initialiseLibrary() {
    // A local static is initialised once, even when several threads make their first decoder
    // together.
    static const int initialised = mpg123_init();
    (void)initialised;
}

} // namespace

// source_ points at the bytes in the base class, which is built first. The library keeps the
// address of source_, which holds because decoders cannot be copied.
Mp3Decoder::Mp3Decoder(std::string fileName, std::vector<unsigned char> bytes)
    : Decoder(std::move(fileName), std::move(bytes)), source_(source()) {
    initialiseLibrary();
    int status = MPG123_OK;
    handle_ = mpg123_new(nullptr, &status);
    if (handle_ == nullptr) throw Error(this->fileName(), std::string("cannot start an MP3 decoder: ") + mpg123_plain_strerror(status));
    // The destructor does not run when a constructor throws, so the handle is deleted here.
    // Callers build their message first, as mpg123_strerror still needs the handle.
    const auto fail = [&](const std::string& cause) {
        mpg123_delete(handle_);
        handle_ = nullptr;
        throw Error(this->fileName(), cause);
    };
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Only signed 16-bit output, at whatever rate and channel count the stream has.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_replace_reader_handle(handle_, readMp3, seekMp3, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, &source_) != MPG123_OK) {
        fail(std::string("is not a readable MP3 stream: ") + mpg123_strerror(handle_));
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Asking for the format makes the library read on to the first frame, so data without any
    // valid frame fails here.
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) {
        fail(std::string("is not a valid MP3 stream: ") + mpg123_strerror(handle_));
    }
    if (encoding != MPG123_ENC_SIGNED_16) fail("cannot be decoded to 16-bit samples");
    // The format stays fixed from here on.
    mpg123_format_none(handle_);
    mpg123_format(handle_, rate, channels, encoding);
    try {
        setFormat(channels, static_cast<int>(rate));
    } catch (const Error& e) {
        // Passes on the cause alone, because fail adds the file name again.
        fail(e.cause());
    }
}

Mp3Decoder::~Mp3Decoder() {
    if (handle_ != nullptr) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

std::size_t Mp3Decoder::read(std::int16_t* samples, std::size_t frames) {
    // A stereo frame takes 4 bytes, so 1000 frames ask for 4000.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels());
    unsigned char* out = reinterpret_cast<unsigned char*>(samples);
    const std::size_t wanted = frames * frameBytes;
    std::size_t done = 0;
    while (done < wanted && !ended_) {
        size_t got = 0;
        const int status = mpg123_read(handle_, out + done, wanted - done, &got);
        // Counted before the status is looked at, since the library can hand over bytes together
        // with an end or format notice.
        done += got;
        if (status == MPG123_DONE) {
            // Remembered so that later reads return 0 without asking the library again.
            ended_ = true;
        } else if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle_, &rate, &channels, &encoding);
            // A notice that repeats the known rate and channels is harmless and the loop goes on;
            // a real change would break the fixed frame size.
            if (rate != sampleRate() || channels != this->channels()) {
                throw Error(fileName(), "changes its sample format in the middle of the stream");
            }
        } else if (status != MPG123_OK) {
            throw Error(fileName(), std::string("breaks while decoding: ") + mpg123_strerror(handle_));
        }
    }
    return done / frameBytes;
}

void Mp3Decoder::rewind() {
    if (mpg123_seek(handle_, 0, SEEK_SET) < 0) throw Error(fileName(), std::string("cannot be rewound: ") + mpg123_strerror(handle_));
    // Without this reset, every read after the rewind would return nothing.
    ended_ = false;
}

} // namespace platform::audio
