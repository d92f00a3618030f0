/*
 * Validates typed player names, orders name lists and picks an unused default name. Typed text is
 * trimmed first, then refused if it is empty, reserved, too long or holds a character outside the
 * allowed ranges. Sorting goes through temporary UTF-16 keys, while the names themselves stay
 * UTF-8.
 */
#include "game/scenes/front/PlayerNames.h"

#include "framework/app/users/BaseUser.h"
#include "platform/core/Format.h"
#include "platform/ui/Utf8.h"

#include <algorithm>

namespace tessaria6::scenes {

namespace {

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char32_t c : platform::ui::utf8::decode(text)) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Splits the 20-bit offset into a surrogate pair: U+1F600 gives 0xF600, so 0xD83D then
            // 0xDE00.
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

} // namespace

bool PlayerNames::isNameCharacter(char32_t c) {
    const auto ranges = nameCharacterRanges();
    // Finds the first range starting beyond c, so only the one before it can contain c. This needs
    // the ranges sorted by start and not overlapping.
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                        [](char32_t value, const CodePointRange& r) { return value < r.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

std::string PlayerNames::trimmed(std::string_view text) { return zoltra::app::users::BaseUser::trimmedName(text); }

bool PlayerNames::isReserved(std::string_view name) {
    // The reserved name is plain lower-case ASCII, and no other letter folds onto its letters.
    if (name.size() != RESERVED.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != RESERVED[i]) return false;
    }
    return true;
}

std::optional<std::string> PlayerNames::fromTyped(std::string_view typed) {
    std::string name = trimmed(typed);
    if (name.empty() || isReserved(name)) return std::nullopt;
    // Length is counted in code points, not bytes, so accented letters don't use up the limit
    // faster.
    const std::u32string chars = platform::ui::utf8::decode(name);
    if (static_cast<int>(chars.size()) > MAX_LENGTH) return std::nullopt;
    if (!std::all_of(chars.begin(), chars.end(), isNameCharacter)) return std::nullopt;
    return name;
}

void PlayerNames::sortForList(std::vector<std::string>& names) {
    std::vector<std::pair<std::u16string, std::string>> keyed;
    keyed.reserve(names.size());
    // The move is only a cast here; the key is built before the pair's constructor empties the
    // name.
    for (std::string& name : names) keyed.emplace_back(toUtf16(name), std::move(name));
    // Compares UTF-16 code units, so characters above U+FFFF sort before U+E000 to U+FFFF, unlike
    // in UTF-8 byte order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

// Tries the bare base, then numbers from 1 up, matching case exactly. An empty result means every
// candidate was taken.
std::string PlayerNames::defaultName(std::string_view base, std::string_view numberedPattern,
                                     const std::vector<std::string>& taken) {
    const auto isTaken = [&](std::string_view name) {
        return std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    if (!isTaken(base)) return std::string(base);
    for (int n = 1; n <= MAX_NUMBERED_DEFAULT; ++n) {
        std::string candidate = platform::CheckedFormat::of(numberedPattern, base, n);
        if (!isTaken(candidate)) return candidate;
    }
    return {};
}

} // namespace tessaria6::scenes
