#pragma once
// The game's strings table: texts by key, in the order the keys first appeared in the file.

#include "framework/app/assets/custom/StringsTable.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessaria6 {

class StringsTableQyr : public zoltra::app::assets::custom::StringsTable {
public:
    bool contains(std::string_view key) const override { return find(key) != nullptr; }
    void dump() const override;
    const std::string* get(std::string_view key) const override;
    const std::string* getKey(std::string_view text) const override;
    void put(std::string key, std::string text) override;

    // The entries in table order.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return table; }

private:
    const std::pair<std::string, std::string>* find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> table;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace tessaria6
