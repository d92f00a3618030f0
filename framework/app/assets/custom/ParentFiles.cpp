/*
 * Supplies the checks and the path step for the recursive build: the cycle check runs before a
 * file is read, the name check before a parent's path is formed.
 */
#include "framework/app/assets/custom/ParentFiles.h"

#include "framework/app/assets/AssetConstants.h"

#include <algorithm>

namespace zoltra::app::assets::custom {

// Two dots anywhere refuse a name, so "a..b" fails as well.
void ParentFiles::checkParentName(const platform::FileHandle& file, std::string_view name) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
    if (!plain)
        throw platform::Error(file.pathString(), "parent '" + std::string(name) +
                                                     "' must name a file in the same folder, without a path");
}

// The chain holds only the current path, so two branches may share a parent. With chain x, a, b
// and file a, the message reads "a -> b -> a", leaving out x.
void ParentFiles::checkNoCycle(const platform::FileHandle& file, const std::vector<platform::FileHandle>& chain) {
    const auto start = std::find(chain.begin(), chain.end(), file);
    if (start == chain.end()) return;
    std::string cycle;
    for (auto it = start; it != chain.end(); ++it) cycle += it->name() + " -> ";
    cycle += file.name();
    throw platform::Error(start->pathString(), "its parents form a cycle: " + cycle);
}

platform::FileHandle ParentFiles::parentFile(const platform::FileHandle& file, std::string_view name) {
    return file.sibling(AssetConstants::lowerCased(name));
}

} // namespace zoltra::app::assets::custom
