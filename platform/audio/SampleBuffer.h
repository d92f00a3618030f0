#pragma once
// Native memory for 16-bit PCM samples on their way to OpenAL, taken from jemalloc.

#include <cstddef>
#include <cstdint>

namespace platform::audio {

// A growable array of interleaved 16-bit samples. Move-only; the memory comes from jemalloc's
// own entry points, so it stays apart from the heap of ordinary objects.
class SampleBuffer {
public:
    SampleBuffer() = default;
    explicit SampleBuffer(std::size_t samples);
    ~SampleBuffer();
    SampleBuffer(SampleBuffer&& other) noexcept;
    SampleBuffer& operator=(SampleBuffer&& other) noexcept;
    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;

    std::int16_t* data() { return data_; }
    const std::int16_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    // Keeps the first min(size, samples) samples; new ones are undefined until written.
    void resize(std::size_t samples);
    // Grows the capacity to at least `samples` (geometrically), keeping the contents.
    void reserve(std::size_t samples);

private:
    std::int16_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace platform::audio
