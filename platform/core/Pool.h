#pragma once
// A pool of reusable objects. The pool owns every object it ever made; `obtain` hands one out,
// `free` takes it back (calling its `reset()` when it has one) and keeps at most `max` idle.

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <class T> class Pool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    explicit Pool(std::size_t max = 1024, Factory factory = [] { return std::make_unique<T>(); })
        : max_(max), factory_(std::move(factory)) {}

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    T* obtain() {
        if (free_.empty()) {
            owned_.push_back(factory_());
            ++created_;
            return owned_.back().get();
        }
        T* object = free_.back();
        free_.pop_back();
        return object;
    }

    void free(T* object) {
        assert(object != nullptr);
        if constexpr (requires(T& t) { t.reset(); }) object->reset();
        if (free_.size() < max_) {
            free_.push_back(object);
        } else {
            drop(object);
        }
    }

    // Makes room for `count` objects so that the next obtains do not allocate.
    void fill(std::size_t count) {
        free_.reserve(free_.size() + count);
        owned_.reserve(owned_.size() + count);
        for (std::size_t i = 0; i < count && free_.size() < max_; ++i) {
            owned_.push_back(factory_());
            ++created_;
            free_.push_back(owned_.back().get());
        }
    }

    std::size_t idle() const { return free_.size(); }
    std::size_t created() const { return created_; }
    std::size_t max() const { return max_; }

private:
    void drop(T* object) {
        for (auto it = owned_.begin(); it != owned_.end(); ++it) {
            if (it->get() == object) {
                owned_.erase(it);
                return;
            }
        }
    }

    std::size_t max_;
    Factory factory_;
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> free_;
    std::size_t created_ = 0;
};

} // namespace platform
