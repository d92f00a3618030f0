#pragma once
// Generated test sounds (a sine tone as WAV, Ogg Vorbis and MP3), a reader of the WAV files
// that OpenAL Soft's wave-file output writes, the measures taken on them, and the OpenAL
// configuration that sends the output to such a file.
//
// OpenAL Soft reads its configuration once per process, so every test that opens a device
// runs its scenario in a fresh process of its own (runScenario) and reports failures as text.

#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "tools/sound/OggVorbisWriter.h"
#include "tools/sound/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace audio_test {

namespace fs = std::filesystem;
using platform::FileHandle;

constexpr double TONE_HZ = 440.0;

// A sine tone at half of full scale.
inline tools::sound::Pcm tone(double seconds, int channels, int rate = 44100, double hz = TONE_HZ) {
    tools::sound::Pcm pcm;
    pcm.rate = rate;
    pcm.channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    pcm.samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) pcm.samples.push_back(value);
    }
    return pcm;
}

inline void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 16-bit PCM WAV file of the samples.
inline void writeWave(const FileHandle& file, const tools::sound::Pcm& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<unsigned char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLittleEndian(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, static_cast<std::uint32_t>(pcm.channels), 2);
    putLittleEndian(out, static_cast<std::uint32_t>(pcm.rate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(pcm.rate * pcm.channels * 2), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(pcm.channels * 2), 2);
    putLittleEndian(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittleEndian(out, dataBytes, 4);
    for (float s : pcm.samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        putLittleEndian(out, static_cast<std::uint16_t>(v), 2);
    }
    file.writeBytes(out.data(), out.size());
}

inline void writeOgg(const FileHandle& file, const tools::sound::Pcm& pcm) {
    const std::vector<unsigned char> bytes = tools::sound::encodeOggVorbis(pcm, 0.4);
    file.writeBytes(bytes.data(), bytes.size());
}

// Encodes through a WAV file with the `lame` command. False when lame fails.
inline bool writeMp3(const FileHandle& file, const tools::sound::Pcm& pcm) {
    const FileHandle wave = file.sibling(file.nameWithoutExtension() + "-source.wav");
    writeWave(wave, pcm);
    const std::string command = "lame --quiet -b 128 '" + wave.pathString() + "' '" + file.pathString() + "'";
    return std::system(command.c_str()) == 0 && file.exists();
}

// What a WAV file holds, as samples in -1..1.
struct Wave {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float at(std::size_t frame, int channel) const { return samples[frame * static_cast<std::size_t>(channels) + channel]; }
};

inline std::uint32_t readLittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
}

// Reads 16-bit integer or 32-bit float WAV files (plain or extensible). Throws platform::Error.
inline Wave readWave(const FileHandle& file) {
    const std::vector<unsigned char> bytes = file.readBytes();
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw platform::Error(file.pathString(), "is not a WAV file");
    }
    Wave wave;
    int bits = 0;
    int format = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        std::size_t size = readLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            format = static_cast<int>(readLittleEndian(bytes, body, 2));
            wave.channels = static_cast<int>(readLittleEndian(bytes, body + 2, 2));
            wave.rate = static_cast<int>(readLittleEndian(bytes, body + 4, 4));
            bits = static_cast<int>(readLittleEndian(bytes, body + 14, 2));
            if (format == 0xFFFE) format = static_cast<int>(readLittleEndian(bytes, body + 24, 2));
        } else if (id == "data") {
            size = std::min(size, bytes.size() - body); // a writer that never closed leaves no size
            if (format == 1 && bits == 16) {
                for (std::size_t i = 0; i + 1 < size; i += 2) {
                    const auto v = static_cast<std::int16_t>(readLittleEndian(bytes, body + i, 2));
                    wave.samples.push_back(static_cast<float>(v) / 32768.0f);
                }
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = 0; i + 3 < size; i += 4) {
                    const std::uint32_t v = readLittleEndian(bytes, body + i, 4);
                    float f = 0;
                    std::memcpy(&f, &v, 4);
                    wave.samples.push_back(f);
                }
            } else {
                throw platform::Error(file.pathString(), "has a sample format this reader does not know");
            }
            return wave;
        }
        at = body + size + (size & 1);
    }
    throw platform::Error(file.pathString(), "has no data chunk");
}

inline double rms(const Wave& wave, int channel) {
    double sum = 0;
    for (std::size_t i = 0; i < wave.frames(); ++i) sum += double(wave.at(i, channel)) * wave.at(i, channel);
    return wave.frames() > 0 ? std::sqrt(sum / static_cast<double>(wave.frames())) : 0;
}

// The frames from the first to the last sample louder than `threshold`, on any channel.
inline std::pair<std::size_t, std::size_t> audibleSpan(const Wave& wave, float threshold = 0.05f) {
    std::size_t first = wave.frames();
    std::size_t last = 0;
    for (std::size_t i = 0; i < wave.frames(); ++i) {
        for (int c = 0; c < wave.channels; ++c) {
            if (std::fabs(wave.at(i, c)) > threshold) {
                first = std::min(first, i);
                last = i;
            }
        }
    }
    return first < last ? std::pair{first, last} : std::pair{std::size_t{0}, std::size_t{0}};
}

inline double audibleSeconds(const Wave& wave) {
    const auto [first, last] = audibleSpan(wave);
    return wave.rate > 0 ? static_cast<double>(last - first) / wave.rate : 0;
}

// The pitch of a pure tone from its zero crossings over the audible span of one channel.
inline double toneFrequency(const Wave& wave, int channel) {
    const auto [first, last] = audibleSpan(wave);
    int crossings = 0;
    for (std::size_t i = first + 1; i <= last; ++i) {
        if ((wave.at(i - 1, channel) < 0) != (wave.at(i, channel) < 0)) ++crossings;
    }
    return last > first ? crossings / 2.0 / (static_cast<double>(last - first) / wave.rate) : 0;
}

// A folder of its own for one test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string clean;
        for (char c : name) clean += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        path_ = fs::temp_directory_path() / ("tessaria-audio-" + std::to_string(::getpid()) + "-" + clean);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    FileHandle file(const std::string& name) const { return FileHandle(path_ / name); }

private:
    fs::path path_;
};

// Points OpenAL Soft at a configuration that plays through `driver` (for the wave driver, into
// `waveFile`). Must come before the process's first OpenAL call.
inline void configureOpenAL(const ScratchFolder& folder, const std::string& driver, const FileHandle& waveFile = {}) {
    const FileHandle config = folder.file("alsoft.conf");
    config.writeText("[general]\ndrivers = " + driver +
                     "\nchannels = stereo\nsample-type = int16\nfrequency = 44100\nhrtf = false\n"
                     "[wave]\nfile = " + waveFile.pathString() + "\n");
    ::setenv("ALSOFT_CONF", config.pathString().c_str(), 1);
}

// Collects what went wrong in a scenario that runs in a process of its own.
class Findings {
public:
    void check(bool holds, const std::string& what) {
        if (!holds) text_ += what + "\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Runs a scenario in a fresh process and ends that process with its findings: for
// EXPECT_EXIT(runScenario(...), testing::ExitedWithCode(0), "").
template <class Scenario> [[noreturn]] void runScenario(Scenario scenario) {
    std::string findings;
    try {
        findings = scenario();
    } catch (const std::exception& e) {
        findings = std::string("failed: ") + e.what();
    }
    std::fprintf(stderr, "%s", findings.c_str());
    std::fflush(stderr);
    std::exit(findings.empty() ? 0 : 1);
}

// The fresh process of runScenario is a new run of this test program.
inline void useFreshProcesses() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

} // namespace audio_test
