/*
 * Builds scene and level names from the header's patterns, and converts between a scene's name,
 * its file name and its identifier.
 */
#include "game/SceneNames.h"

#include "framework/app/assets/ResourceLayout.h"

#include <fmt/format.h>

namespace tessaria6 {

// The runtime wrapper skips fmt's compile-time check, so a malformed pattern would throw when the
// name is built.
std::string SceneNames::board(int chapter) { return fmt::format(fmt::runtime(BOARD_FORMAT), chapter); }

std::string SceneNames::boardContext(int chapter) { return hasOwnBoard(chapter) ? board(chapter) : std::string(BOARD); }

std::string SceneNames::story(int number) { return fmt::format(fmt::runtime(STORY_FORMAT), number); }

std::string SceneNames::level(int chapter, int level) {
    return std::string(LEVEL_PREFIX) + std::to_string(chapter) + std::string(LEVEL_SEPARATOR) + std::to_string(level);
}

std::string SceneNames::fileOf(std::string_view name) {
    return zoltra::app::assets::fileName(name, zoltra::app::assets::SCENE_FOLDER);
}

// The folders go first, up to the last slash, then the extension; a bare name passes through
// unchanged. The result is an owned copy, independent of the caller's text.
std::string SceneNames::nameOf(std::string_view sceneID) {
    std::string_view name = sceneID;
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name.ends_with(zoltra::app::assets::SCENE_FOLDER.extension))
        name.remove_suffix(zoltra::app::assets::SCENE_FOLDER.extension.size());
    return std::string(name);
}

} // namespace tessaria6
