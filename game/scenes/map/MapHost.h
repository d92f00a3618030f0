#pragma once
// What the world map and the achievements gallery need of the scene that shows them: the default
// stage and its widgets, the active profile and its saving, routing, sounds and music, texts, the
// run's scene arguments, the level files, the keyboard, the build's cheat flag and a message box.
// The scenes implement it over the game; the tests over a stage built from the baked layout.

#include "game/SceneArguments.h"
#include "platform/app/Keys.h"
#include "platform/core/Files.h"
#include "platform/scene/Stage.h"

#include <string_view>

namespace tessaria6 {
class MessageBase;
class User;
} // namespace tessaria6

namespace tessaria6::scenes::map {

class MapHost {
public:
    virtual ~MapHost() = default;

    virtual platform::scene::Stage& getStage() = 0;
    // The widget of that name in the default stage, or none.
    virtual platform::scene::Actor* findWidget(std::string_view name) = 0;
    // The active profile, or none.
    virtual User* getPlayer() = 0;
    virtual void saveAll() = 0;
    // A scene name as the scene graph takes it (a level name, a routing name, a scene).
    virtual void gotoScene(std::string_view name) = 0;
    // Sounds and music by their file names below their folders, without extension.
    virtual void playSound(std::string_view name) = 0;
    virtual void playMusic(std::string_view name) = 0;
    virtual const MessageBase& getMessages() const = 0;
    virtual SceneArguments& getArguments() = 0;
    // The level file of that chapter and level, as the scene graph reads it.
    virtual platform::FileHandle getLevelFile(int world, int level) const = 0;
    virtual bool isKeyPressed(platform::app::Key key) const = 0;
    virtual bool hasCheats() const = 0;
    // A box over the scene with a title and a text, closed by its OK button.
    virtual void showMessage(std::string_view title, std::string_view text) = 0;
};

} // namespace tessaria6::scenes::map
