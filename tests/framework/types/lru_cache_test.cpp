/*
 * Checks which entry an LRUCache gives up when full, what counts as use, and when its removal
 * listener is told. Evictions records the notifications in order, and values() reads the cache
 * from least to most recently used, so both can be compared as plain vectors.
 */
#include "framework/types/LRUCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using zoltra::types::LRUCache;

namespace {

using Cache = LRUCache<std::string, int>;

class Evictions : public Cache::CacheEntryRemovedListener {
public:
    std::vector<std::pair<std::string, int>> removed;
    // Copies are recorded, so the list does not depend on the entry surviving the call.
    void notifyEntryRemoved(const std::string& key, const int& value) override { removed.emplace_back(key, value); }
};

std::vector<int> values(const Cache& cache) {
    std::vector<int> out;
    for (int v : cache.retrieveAll()) out.push_back(v);
    return out;
}

TEST(LRUCache, EvictsTheLeastRecentlyUsedEntryAndTellsTheListener) {
    Cache cache(2);
    Evictions evictions;
    cache.setEntryRemovedListener(&evictions);
    cache.add("a", 1);
    cache.add("b", 2);
    ASSERT_NE(cache.get("a"), nullptr); // a is now the most recently used
    cache.add("c", 3);

    EXPECT_EQ(evictions.removed, (std::vector<std::pair<std::string, int>>{{"b", 2}}));
    EXPECT_EQ(cache.get("b"), nullptr);
    EXPECT_EQ(values(cache), (std::vector<int>{1, 3}));
}

TEST(LRUCache, ReplacingAValueCountsAsUseAndNeverEvicts) {
    Cache cache(2);
    Evictions evictions;
    cache.setEntryRemovedListener(&evictions);
    cache.add("a", 1);
    cache.add("b", 2);
    // The cache is full, but the key exists, so the count stays at 2. The new value moves a behind
    // b, which makes b the next to go.
    cache.add("a", 10);
    EXPECT_TRUE(evictions.removed.empty());
    EXPECT_EQ(values(cache), (std::vector<int>{2, 10}));
    cache.add("c", 3);
    EXPECT_EQ(evictions.removed, (std::vector<std::pair<std::string, int>>{{"b", 2}}));
}

TEST(LRUCache, ACacheOfNoEntriesEvictsEveryInsertion) {
    Cache cache(0);
    Evictions evictions;
    cache.setEntryRemovedListener(&evictions);
    cache.add("a", 1);
    cache.add("b", 2);
    // Each entry is reported as removed even though the cache never keeps one.
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(evictions.removed, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
}

TEST(LRUCache, RetrieveAllIsALiveView) {
    Cache cache(3);
    // Taken while the cache is empty, the view must read the entries when iterated.
    const auto view = cache.retrieveAll();
    cache.add("a", 1);
    cache.add("b", 2);
    std::vector<int> seen(view.begin(), view.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

} // namespace
