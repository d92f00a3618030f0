#pragma once
// What a scene needs of the game: the message table, the scene arguments, the random sources,
// the widget context, the box that tells of failed saves, the build configuration and the
// identifiers of the interface sounds. The application object implements it; a scene finds it
// behind its listener (`of`), so that the scenes build without the application object, which
// registers every scene type.

#include "framework/app/assets/ResourceLayout.h"
#include "game/strings/MessageBase.h"
#include "game/SceneArguments.h"
#include "platform/core/Random.h"

#include <string>
#include <string_view>

namespace zoltra::app {
class BuildConfig;
class JynApplicationListener;
} // namespace zoltra::app
namespace zoltra::widgets {
class WidgetContext;
}

namespace tessaria6 {

namespace scenes {
class SaveNotice;
}

class GameServices {
public:
    // The sound every top-level button plays when clicked.
    static constexpr std::string_view DEFAULT_BUTTON_SOUND = zoltra::app::assets::BUTTON_SOUND_NAME;
    // The string list of the story script, read at start-up.
    static constexpr std::string_view STORY_SCRIPT = "story";

    // The game behind a listener (every listener of the game is its application object).
    static GameServices& of(zoltra::app::JynApplicationListener& listener);

    virtual const zoltra::app::BuildConfig& getConfig() const = 0;
    virtual const MessageBase& getMessages() const = 0;
    virtual SceneArguments& getSceneArguments() = 0;
    virtual zoltra::widgets::WidgetContext& getWidgetContext() const = 0;
    virtual platform::RandomSources& getRandom() = 0;
    virtual scenes::SaveNotice& getSaveNotice() = 0;
    // The identifier of a sound named below the sound folder without its extension.
    virtual std::string soundID(std::string_view name) const = 0;

protected:
    ~GameServices() = default;
};

} // namespace tessaria6
