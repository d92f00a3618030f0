#pragma once
// What differs between builds of the game: its name and resources folder, the design and window
// resolutions, the profile type, the log level, cheats, whether a close request is trapped, the
// first scene and the music of a new player; and the window set-up before the loop starts.

#include "framework/app/users/BaseUser.h"
#include "framework/types/Pair.h"
#include "platform/app/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <optional>
#include <string>

namespace zoltra::app {

class JynApplicationListener;

class BuildConfig {
public:
    virtual ~BuildConfig() = default;

    // Prepares the window (listener, icons, title, size, limits, position) for the listener.
    virtual void configureApp(platform::app::WindowConfig& config, JynApplicationListener& listener) = 0;
    // The scene a player without a saved scene starts at.
    virtual std::string getFirstSceneForNewPlayer() const = 0;
    virtual platform::LogLevel getLogLevel() const = 0;
    // The identifier of the music for a new player, if any.
    virtual std::optional<std::string> getMusicForNewPlayer() const = 0;
    // The game's name: the profile file's folder and name are formed from it.
    virtual std::string getName() const = 0;
    // The design resolution (width, height).
    virtual types::Pair<int> getResolution() const = 0;
    // The resources folder, an absolute path.
    virtual platform::FileHandle getResources() const = 0;
    // The folder the level files are read from (and the board editor writes to): the resources'
    // own unless the build names another.
    virtual platform::FileHandle getLevels() const;
    // The profile type the profile manager creates and reads.
    virtual users::UserClass getUserClass() const = 0;
    // The window size (the size fitted to the monitor once configureApp has run).
    virtual types::Pair<int> getWindowResolution() const = 0;
    virtual bool hasCheats() const = 0;
    virtual void locateResources() = 0;
    virtual void setUserClass(users::UserClass userClass) = 0;
    // Whether a close request of the window opens the quit scene instead of closing.
    virtual bool trapQuit() const = 0;
};

} // namespace zoltra::app
