/*
 * Manages one jemalloc block of samples. Growth goes through reserve(), and a moved-from buffer is
 * left null and empty, so its destructor frees nothing.
 */
#include "platform/audio/SampleBuffer.h"

#include <jemalloc/jemalloc.h>

#include <new>
#include <utility>

namespace platform::audio {

SampleBuffer::SampleBuffer(std::size_t samples) { resize(samples); }

SampleBuffer::~SampleBuffer() {
    if (data_ != nullptr) dallocx(data_, 0);
}

SampleBuffer::SampleBuffer(SampleBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept {
    if (this != &other) {
        if (data_ != nullptr) dallocx(data_, 0);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void SampleBuffer::reserve(std::size_t samples) {
    if (samples <= capacity_) return;
    // Doubling from 4096 keeps repeated growth cheap: 10000 samples from empty give a capacity of
    // 16384.
    std::size_t capacity = capacity_ == 0 ? 4096 : capacity_;
    while (capacity < samples) capacity *= 2;
    const std::size_t bytes = capacity * sizeof(std::int16_t);
    void* grown = data_ == nullptr ? mallocx(bytes, 0) : rallocx(data_, bytes, 0);
    // A failed rallocx leaves the old block valid, and data_ and capacity_ are not yet changed, so
    // the buffer survives the throw.
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<std::int16_t*>(grown);
    capacity_ = capacity;
}

void SampleBuffer::resize(std::size_t samples) {
    reserve(samples);
    size_ = samples;
}

} // namespace platform::audio
