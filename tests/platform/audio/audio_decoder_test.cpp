/*
 * Encodes a known sine tone to Ogg Vorbis and MP3, decodes it again and judges the result by its
 * length, pitch and loudness, because lossy codecs do not give the same samples back. Bytes that
 * hold no audio must end in an Error carrying the name that was passed to Decoder::open. A last
 * test covers how SampleBuffer grows and moves. No audio device is opened, so these tests need no
 * process of their own.
 */
#include "AudioFixtures.h"

#include "platform/audio/Decoder.h"
#include "platform/audio/SampleBuffer.h"

#include <gmock/gmock.h>

namespace audio_test {
namespace {

using platform::Error;
using namespace platform::audio;

struct EncodedTone {
    std::string name;
    int channels;
    bool mp3;
};

class DecoderTest : public testing::TestWithParam<EncodedTone> {
protected:
    // GoogleTest builds a new fixture for each parameter, so each format gets an empty folder that
    // goes away with the fixture.
    ScratchFolder folder;
};

TEST_P(DecoderTest, DecodesTheToneItWasGiven) {
    const EncodedTone& c = GetParam();
    const tools::sound::Pcm pcm = tone(0.5, c.channels);
    const FileHandle file = folder.file(c.name);
    if (c.mp3) ASSERT_TRUE(writeMp3(file, pcm)) << "lame failed";
    else writeOgg(file, pcm);

    std::unique_ptr<Decoder> decoder = Decoder::open(file.pathString(), file.readBytes());
    EXPECT_EQ(decoder->channels(), c.channels);
    EXPECT_EQ(decoder->sampleRate(), 44100);
    EXPECT_EQ(decoder->fileName(), file.pathString());

    // The read is counted in frames, not single samples: for stereo the buffer takes 2000 values
    // while the call asks for 1000. It also moves the decoder off its start, so that rewind has
    // something to undo.
    std::vector<std::int16_t> start(1000 * static_cast<std::size_t>(c.channels));
    ASSERT_EQ(decoder->read(start.data(), 1000), 1000u);
    decoder->rewind();
    DecodedAudio audio = decodeAll(*decoder);

    EXPECT_TRUE(std::equal(start.begin(), start.end(), audio.samples.data())) << "rewind did not go back to the start";
    // MP3 frames round the length up; Vorbis keeps it exactly.
    const auto expected = static_cast<double>(pcm.frames());
    // The tone has 22050 frames. An MP3 frame covers 1152 samples, so two of them (2304) are
    // allowed as a difference, while Vorbis must match to the frame.
    EXPECT_NEAR(static_cast<double>(audio.frames()), expected, c.mp3 ? 2 * 1152 : 0);
    Wave wave{audio.sampleRate, audio.channels, {}};
    for (std::size_t i = 0; i < audio.samples.size(); ++i) wave.samples.push_back(audio.samples.data()[i] / 32768.0f);
    for (int channel = 0; channel < c.channels; ++channel) {
        EXPECT_NEAR(toneFrequency(wave, channel), TONE_HZ, TONE_HZ * 0.02);
        // A sine with peak 0.5 has an RMS of 0.5 / sqrt(2), about 0.354.
        EXPECT_NEAR(rms(wave, channel), 0.5 / std::sqrt(2.0), 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderTest,
                         testing::Values(EncodedTone{"mono.ogg", 1, false}, EncodedTone{"stereo.ogg", 2, false},
                                         EncodedTone{"mono.mp3", 1, true}, EncodedTone{"stereo.mp3", 2, true}),
                         [](const testing::TestParamInfo<EncodedTone>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "mono.ogg" becomes "mono_ogg".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(DecoderRefusal, NamesTheFileOfBytesThatAreNoAudio) {
    ScratchFolder folder;
    const FileHandle ogg = folder.file("tone.ogg");
    writeOgg(ogg, tone(0.2, 1));
    const std::vector<unsigned char> good = ogg.readBytes();
    auto bytes = [](std::string_view text) { return std::vector<unsigned char>(text.begin(), text.end()); };
    std::vector<unsigned char> mpegSyncThenZeros(4096, 0);
    mpegSyncThenZeros[0] = 0xFF;
    mpegSyncThenZeros[1] = 0xFB;
    const struct {
        std::string what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", bytes("not a sound at all")},
        {"Ogg page marker and junk", bytes("OggS and then nothing that Vorbis could read")},
        {"Ogg cut inside its headers", std::vector<unsigned char>(good.begin(), good.begin() + 60)},
        {"MPEG sync and zeros", mpegSyncThenZeros},
    };
    for (const auto& c : cases) {
        const std::string name = "/resources/sounds/" + c.what + ".ogg";
        try {
            std::unique_ptr<Decoder> decoder = Decoder::open(name, c.bytes);
            // Either step may refuse the bytes: open at once, or the decoding that follows it.
            decodeAll(*decoder);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.file(), name) << c.what;
            EXPECT_FALSE(e.cause().empty()) << c.what;
        }
    }
}

TEST(SampleBufferTest, GrowsKeepingItsSamplesAndMovesOwnership) {
    SampleBuffer buffer(3);
    for (int i = 0; i < 3; ++i) buffer.data()[i] = static_cast<std::int16_t>(i + 1);
    buffer.resize(100000);
    EXPECT_EQ(buffer.size(), 100000u);
    EXPECT_GE(buffer.capacity(), 100000u);
    // The third sample was set to 3 before the growth, so it shows that resize carried the old
    // contents over.
    EXPECT_EQ(buffer.data()[2], 3);

    SampleBuffer moved = std::move(buffer);
    EXPECT_EQ(moved.data()[0], 1);
    EXPECT_TRUE(buffer.empty()); // NOLINT(bugprone-use-after-move): a moved-from buffer is empty
    EXPECT_EQ(buffer.data(), nullptr);
}

} // namespace
} // namespace audio_test
