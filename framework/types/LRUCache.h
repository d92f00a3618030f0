#pragma once
// A cache that holds at most a fixed number of entries and, when an insertion goes past that,
// evicts the entry used least recently, telling a listener about it.

#include <cstddef>
#include <functional>
#include <list>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace zoltra::types {

template <class K, class V, class Hash = std::hash<K>> class LRUCache {
    using Entries = std::list<std::pair<K, V>>;

public:
    // Told about every entry the cache evicts.
    class CacheEntryRemovedListener {
    public:
        virtual ~CacheEntryRemovedListener() = default;
        virtual void notifyEntryRemoved(const K& key, const V& value) = 0;
    };

    explicit LRUCache(std::size_t maxEntries) : maxEntries_(maxEntries) { index_.reserve(maxEntries + 1); }

    LRUCache(const LRUCache&) = delete;
    LRUCache& operator=(const LRUCache&) = delete;

    // Inserts or replaces the entry of `key` and makes it the most recently used. Replacing
    // never evicts; a new entry evicts the least recently used one when the cache overflows.
    void add(const K& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            it->second->second = std::move(value);
            touch(it->second);
            return;
        }
        entries_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(entries_.end()));
        if (entries_.size() > maxEntries_) evictOldest();
    }

    // The value of `key`, or null; a hit makes the entry the most recently used. The pointer
    // stays valid until the entry is replaced or evicted.
    V* get(const K& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        touch(it->second);
        return &it->second->second;
    }

    // The values, least recently used first: a live view of the cache. (A view of its own: the
    // standard library's range adaptors do not compile with every compiler the project uses.)
    class Values {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = V;
            using difference_type = std::ptrdiff_t;
            using pointer = const V*;
            using reference = const V&;

            iterator() = default;
            explicit iterator(typename Entries::const_iterator at) : at_(at) {}
            reference operator*() const { return at_->second; }
            pointer operator->() const { return &at_->second; }
            iterator& operator++() {
                ++at_;
                return *this;
            }
            iterator operator++(int) {
                iterator was = *this;
                ++at_;
                return was;
            }
            bool operator==(const iterator&) const = default;

        private:
            typename Entries::const_iterator at_{};
        };

        explicit Values(const Entries& entries) : entries_(&entries) {}
        iterator begin() const { return iterator(entries_->begin()); }
        iterator end() const { return iterator(entries_->end()); }

    private:
        const Entries* entries_;
    };
    Values retrieveAll() const { return Values(entries_); }

    std::size_t size() const { return entries_.size(); }

    // Sets or replaces the listener (not owned; null removes it).
    void setEntryRemovedListener(CacheEntryRemovedListener* listener) { listener_ = listener; }

private:
    void touch(typename Entries::iterator entry) { entries_.splice(entries_.end(), entries_, entry); }

    void evictOldest() {
        auto oldest = entries_.begin();
        index_.erase(oldest->first);
        // Taken out before the listener hears of it, so that the listener sees a consistent cache.
        std::pair<K, V> removed = std::move(*oldest);
        entries_.erase(oldest);
        if (listener_) listener_->notifyEntryRemoved(removed.first, removed.second);
    }

    std::size_t maxEntries_;
    Entries entries_;
    std::unordered_map<K, typename Entries::iterator, Hash> index_;
    CacheEntryRemovedListener* listener_ = nullptr;
};

} // namespace zoltra::types
