#pragma once
// The resolver of the game's resources folder: the only way asset names become files.

#include "platform/assets/FileHandleResolver.h"

#include <filesystem>
#include <string>

namespace platform::assets {

// Resolves asset names below one absolute resources folder. A name is either relative to the
// folder ("scenes/menu.json") or an absolute path that begins with the folder itself (asset
// identifiers carry the folder as their prefix). Names come from data files, so anything that
// could reach outside the folder is refused: a ".." component, any other absolute path, a
// backslash, an empty name.
class ResourceFolderResolver final : public FileHandleResolver {
public:
    // `root` must be absolute; it is kept as given (lexically normalised), never lower-cased.
    explicit ResourceFolderResolver(std::filesystem::path root);

    FileHandle resolve(std::string_view fileName) const override;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::string prefix_; // the root followed by one slash
};

} // namespace platform::assets
