/*
 * Turns an asset name into a file handle below a fixed absolute root, or throws an Error carrying
 * the name. The constructor normalises the root and derives the matching prefix; resolve checks
 * the characters, strips the prefix from absolute names, rejects parent components and joins what
 * is left to the root.
 */
#include "platform/assets/ResourceFolderResolver.h"

#include "platform/core/Error.h"

namespace platform::assets {
namespace {

[[noreturn]] void refuse(std::string_view fileName, const std::string& cause) {
    throw Error(std::string(fileName), cause);
}

bool hasParentComponent(std::string_view relative) {
    std::size_t start = 0;
    // Compares whole components: "a/.." is cut into "a" and "..", while "a..b" passes. Each round
    // moves start past the slash, so the loop ends after the last component.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        if (relative.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

} // namespace

ResourceFolderResolver::ResourceFolderResolver(std::filesystem::path root)
    : root_(root.lexically_normal()) {
    if (!root_.is_absolute()) throw Error(root.string(), "the resources folder must be an absolute path");
    std::string text = root_.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    root_ = text;
    // The closing slash makes the match end at a component: with root "/data/res", the name
    // "/data/res2/x" is refused.
    prefix_ = text == "/" ? text : text + "/";
}

FileHandle ResourceFolderResolver::resolve(std::string_view fileName) const {
    if (fileName.empty()) refuse(fileName, "an asset name must not be empty");
    if (fileName.find('\\') != std::string_view::npos) refuse(fileName, "an asset name must not contain a backslash");
    if (fileName.find('\0') != std::string_view::npos) refuse(fileName, "an asset name must not contain a NUL character");

    std::string_view relative = fileName;
    if (relative.front() == '/') {
        if (!relative.starts_with(prefix_)) refuse(fileName, "lies outside the resources folder " + root_.string());
        relative.remove_prefix(prefix_.size());
        // "root//x" still means "root/x"; left in place, the slash would make the path absolute again.
        while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
        if (relative.empty()) refuse(fileName, "names the resources folder itself, not an asset");
    }
    if (hasParentComponent(relative)) refuse(fileName, "an asset name must not contain a '..' component");
    // The path must be relative by now, because joining an absolute one would replace the root.
    return FileHandle(root_ / std::filesystem::path(relative));
}

} // namespace platform::assets
