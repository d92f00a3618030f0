#pragma once
// The game's routing between scenes. Scenes never switch by scene identifier: they hand the
// graph a scene name, a choice code for the scene that follows them, or ask for the first scene
// of a new player; the graph applies the game's routing rules and asks the scene controller to
// switch.

#include <any>
#include <string_view>

namespace zoltra::app::newscenes {

class ISceneGraph {
public:
    virtual ~ISceneGraph() = default;

    // Goes to the scene named, applying the routing rules.
    virtual void gotoScene(std::string_view name) = 0;
    // Goes to the scene named with an argument for its start, without routing rules.
    virtual void gotoScene(std::string_view name, const std::any& argument) = 0;
    // Goes to the scene that follows the running one; -1 for back or no choice.
    virtual void next(int code) = 0;
    virtual void nextNewPlayer() = 0;
    virtual void setDefault(std::string_view name) = 0;
    virtual void setQuit(std::string_view name) = 0;
    // Goes to the first scene of the run.
    virtual void start(std::string_view name) = 0;
    // Goes on where a profile left off, its saved place as read from the file: a profile without
    // one at the first scene of a new player, a place the game cannot go to (a name it never
    // saves there, a level it does not have) on the world map, and the player told why.
    virtual void resume(std::string_view savedWhere) = 0;
};

} // namespace zoltra::app::newscenes
