#pragma once
// The part of a player profile that the framework understands: name, active flag, volumes,
// screen mode, window size and where the player continues. The game's profile derives from it.
//
// Contents:
//  - `BaseUser`: the base profile and its fields in file order;
//  - `UserClass`: the profile type the manager creates and reads, as a value.

#include "framework/app/users/TimeRecord.h"
#include "platform/core/json/Record.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zoltra::app::users {

class BaseUser {
public:
    // The saved scene of a profile that has none: the player starts as a new player.
    static constexpr std::string_view NO_SCENE = "";

    BaseUser() = default;
    BaseUser(const BaseUser&) = default;
    BaseUser& operator=(const BaseUser&) = default;
    virtual ~BaseUser() = default;

    // The recorded times of a level, by chapter index and level index; the base profile has none.
    virtual TimeRecord getFirstTime(int chapterIndex, int levelIndex) const;
    virtual TimeRecord getRoyalTime(int chapterIndex, int levelIndex) const;

    // A name as profiles carry it: without the spaces and control characters (every code point
    // up to U+0020) at both ends, so that names that differ only there are one name.
    static std::string trimmedName(std::string_view text);

    const std::string& getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    bool isActive() const { return active; }
    void setActive(bool value) { active = value; }
    float getSoundVolume() const { return soundVolume; }
    void setSoundVolume(float value) { soundVolume = value; }
    float getMusicVolume() const { return musicVolume; }
    void setMusicVolume(float value) { musicVolume = value; }
    bool isFullscreen() const { return fullscreen; }
    void setFullscreen(bool value) { fullscreen = value; }
    const std::string& getSavedWhere() const { return savedWhere; }
    void setSavedWhere(std::string value) { savedWhere = std::move(value); }
    int getWindowWidth() const { return winw; }
    int getWindowHeight() const { return winh; }
    void setWindowDimensions(int width, int height) {
        winw = width;
        winh = height;
    }

    // The control scheme the profile asks for, by ordinal (0 normal, 1 touch). The base profile
    // stores none; the game's profile does.
    virtual int getControlScheme() const { return 0; }

    // Called on a profile just read from the file: puts values the game cannot use back in range.
    // Volumes outside [0, 1] are clamped. Throws platform::Error for a value it cannot mend.
    virtual void checkValues();

    template <class V> void fields(V& v) {
        v("name", name);
        v("active", active);
        v("soundVolume", soundVolume);
        v("musicVolume", musicVolume);
        v("fullscreen", fullscreen);
        v("savedWhere", savedWhere);
        v("winw", winw);
        v("winh", winh);
    }

protected:
    std::string name;
    bool active = false;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    bool fullscreen = false;
    std::string savedWhere{NO_SCENE};
    int winw = 0;
    int winh = 0;
};

// The profile type the manager creates and reads: a new profile, and the profile's JSON mapping.
struct UserClass {
    std::string name;
    std::function<std::unique_ptr<BaseUser>()> create;
    std::function<platform::json::Value(const BaseUser&)> write;
    // Sets the members present in the JSON on a new profile of this type.
    std::function<void(const platform::json::Value&, BaseUser&, const platform::json::Context&)> read;

    // T derives from BaseUser and describes its fields (the base's first) with `fields`.
    template <class T> static UserClass of(std::string name) {
        return UserClass{
            std::move(name),
            [] { return std::unique_ptr<BaseUser>(std::make_unique<T>()); },
            [](const BaseUser& user) { return platform::json::toValue(static_cast<const T&>(user)); },
            [](const platform::json::Value& json, BaseUser& user, const platform::json::Context& ctx) {
                platform::json::fromValue(json, static_cast<T&>(user), ctx);
            },
        };
    }
};

} // namespace zoltra::app::users
