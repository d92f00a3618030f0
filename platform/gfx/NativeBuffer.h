/*
 * Each buffer is the sole owner of one block: the constructor takes it from nativeAllocate, a move
 * hands it over and leaves the source empty, and the destructor returns it through release.
 * Pointer and count change together, because nativeFree must be given the size that was asked for.
 */
#pragma once
// A fixed-size array of trivially copyable elements in memory from jemalloc, for the buffers
// handed to the graphics device (vertices, indices). Allocated once, never grown.

#include <cstddef>
#include <span>
#include <type_traits>

namespace platform::gfx {

namespace detail {
void* nativeAllocate(std::size_t bytes);
void nativeFree(void* p, std::size_t bytes) noexcept;
} // namespace detail

template <class T> class NativeBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    NativeBuffer() = default;
    // The elements start uninitialised. A count of 0 still gets a real block, as nativeAllocate
    // rounds 0 bytes up to 1, so data() is non-null here but null after default construction.
    explicit NativeBuffer(std::size_t count)
        : data_(static_cast<T*>(detail::nativeAllocate(count * sizeof(T)))), count_(count) {}
    NativeBuffer(NativeBuffer&& o) noexcept : data_(o.data_), count_(o.count_) { o.data_ = nullptr; o.count_ = 0; }
    NativeBuffer& operator=(NativeBuffer&& o) noexcept {
        if (this != &o) {
            // The old block goes back before its pointer is overwritten, or it would leak.
            release();
            data_ = o.data_; count_ = o.count_;
            o.data_ = nullptr; o.count_ = 0;
        }
        return *this;
    }
    NativeBuffer(const NativeBuffer&) = delete;
    NativeBuffer& operator=(const NativeBuffer&) = delete;
    ~NativeBuffer() { release(); }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return count_; }
    std::size_t bytes() const { return count_ * sizeof(T); }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    std::span<T> span() { return {data_, count_}; }
    std::span<const T> span() const { return {data_, count_}; }

private:
    void release() {
        if (data_) detail::nativeFree(data_, count_ * sizeof(T));
        data_ = nullptr;
        count_ = 0;
    }
    T* data_ = nullptr;
    std::size_t count_ = 0;
};

} // namespace platform::gfx
