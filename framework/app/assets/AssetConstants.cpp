/*
 * Turns a resources root, a kind's directory and a file name into asset identifiers. prefixOf
 * makes the root a prefix, getID joins the parts with their case kept, and normalise gives the
 * lower-cased form.
 */
#include "framework/app/assets/AssetConstants.h"

namespace zoltra::app::assets {

std::string AssetConstants::prefixOf(const std::filesystem::path& resourcesRoot) {
    std::string prefix = resourcesRoot.lexically_normal().generic_string();
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    // The file system root is already its own slash; another would give "//".
    if (prefix != "/") prefix.push_back('/');
    return prefix;
}

std::string AssetConstants::getID(std::string_view name, const IAssetType& kind) const {
    std::string id = globalPrefix_;
    id.append(kind.getDefaultDirectory()).append(name);
    return id;
}

std::string AssetConstants::lowerCased(std::string_view text) {
    std::string lower(text);
    // Only ASCII capitals change, whatever the locale; UTF-8 multibyte letters pass through
    // untouched.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string AssetConstants::normalise(std::string_view id) const {
    if (!globalPrefix_.empty() && id.starts_with(globalPrefix_))
        return globalPrefix_ + lowerCased(id.substr(globalPrefix_.size()));
    return lowerCased(id);
}

} // namespace zoltra::app::assets
