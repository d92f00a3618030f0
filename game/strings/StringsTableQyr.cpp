/*
 * Keeps the entries in a vector, for their order, and a hash index from key to vector position.
 * Entries are only appended or overwritten in place, so the stored positions stay valid.
 */
#include "game/strings/StringsTableQyr.h"

#include "framework/app/assets/custom/StringFiles.h"
#include "platform/core/Log.h"

namespace tessaria6 {

// The pointer leads into the vector, so a later `put` of a new key may invalidate it.
const std::pair<std::string, std::string>* StringsTableQyr::find(std::string_view key) const {
    const auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &table[it->second];
}

const std::string* StringsTableQyr::get(std::string_view key) const {
    const auto* entry = find(key);
    return entry ? &entry->second : nullptr;
}

const std::string* StringsTableQyr::getKey(std::string_view text) const {
    // Searched from the back: when several keys share a text, the last one in the table is
    // returned.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->second == text) return &it->first;
    return nullptr;
}

void StringsTableQyr::put(std::string key, std::string text) {
    if (const auto it = index_.find(key); it != index_.end()) {
        table[it->second].second = std::move(text);
        return;
    }
    // The index must be filled first: it copies the key before the move below empties it, and the
    // size is still the new entry's position.
    index_.emplace(key, table.size());
    table.emplace_back(std::move(key), std::move(text));
}

void StringsTableQyr::dump() const {
    std::string line;
    for (const auto& [key, text] : table) {
        if (!line.empty()) line += ' ';
        line.append(key).append(1, zoltra::app::assets::custom::StringFiles::SEPARATOR).append(text);
    }
    platform::Logger("StringsTableQyr").info("{}", line);
}

} // namespace tessaria6
