/*
 * Turns interleaved PCM into a complete Ogg Vorbis stream held in memory. One Encoder serves one
 * stream: its constructor sets up libvorbis and libogg, encode() writes the headers, feeds the
 * samples in chunks and drains finished packets into pages after each chunk, and the page bytes
 * gather in bytes_. The headers must go in before any audio, and the end must be signalled before
 * the last drain.
 */
#include "tools/sound/OggVorbisWriter.h"

#include "platform/core/Error.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tools::sound {
namespace {

// Owns the encoder's state for one stream, cleared in reverse order of setup.
class Encoder {
public:
    Encoder(const Pcm& pcm, double quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, pcm.channels, pcm.rate, static_cast<float>(quality)) != 0) {
            // Throwing here skips the destructor, so info_, the one thing set up so far, is
            // cleared by hand.
            vorbis_info_clear(&info_);
            throw platform::Error("", "the Vorbis encoder refuses " + std::to_string(pcm.channels) + " channel(s) at " +
                                          std::to_string(pcm.rate) + " Hz");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, OGG_SERIAL);
    }
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The library structs hold raw pointers, so a copy would free the same memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Good for one call: the end of the stream is signalled and bytes_ is moved out.
    std::vector<unsigned char> encode(const Pcm& pcm) {
        writeHeaders();
        constexpr long CHUNK = 1024;
        const long frames = pcm.frames();
        for (long at = 0; at < frames; at += CHUNK) {
            // 2500 frames go in as 1024, 1024 and 452.
            const long n = std::min(CHUNK, frames - at);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                for (int c = 0; c < pcm.channels; ++c) {
                    // Interleaved to one row per channel: frame 3, channel 1 of a stereo sound is
                    // sample 3 * 2 + 1 = 7.
                    buffer[c][i] = pcm.samples[static_cast<std::size_t>(at + i) * pcm.channels + c];
                }
            }
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            drain(false);
        }
        // Zero frames tell libvorbis that the input has ended, so the next drain yields the
        // remaining blocks.
        vorbis_analysis_wrote(&dsp_, 0);
        drain(true);
        return std::move(bytes_);
    }

private:
    void writeHeaders() {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flushing closes the header pages, so that the audio starts on a page of its own, as
        // Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream_, &page) != 0) {
            append(page);
        }
    }

    void drain(bool last) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                // Gives out a page once libogg holds enough for one; what is left waits for later
                // packets or the final flush.
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    append(page);
                }
            }
        }
        if (last) {
            ogg_page page;
            while (ogg_stream_flush(&stream_, &page) != 0) {
                append(page);
            }
        }
    }

    // The page points into the stream's own buffers, which later libogg calls reuse, so its bytes
    // are copied at once.
    void append(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    std::vector<unsigned char> bytes_;
};

} // namespace

std::vector<unsigned char> encodeOggVorbis(const Pcm& pcm, double quality) {
    Encoder encoder(pcm, quality);
    return encoder.encode(pcm);
}

} // namespace tools::sound
