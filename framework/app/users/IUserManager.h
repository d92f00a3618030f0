#pragma once
// The profiles of every player of the installation, kept in one file; the active profile.

#include "framework/app/users/BaseUser.h"
#include "platform/core/json/Record.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::app::users {

class IUserManager {
public:
    // The screen mode used while no profile is active.
    enum class DefaultScreenMode { WINDOWED, FULLSCREEN };

    // The result of the profile operations that can fail.
    enum class ProfileError { NONE, DUPLICATED_USER, USER_NOT_FOUND, INVALID_USER_CLASS };

    // A profile file that could not be read: where it was, where it was moved to (empty when it
    // could not be moved, and then it is not written over either), why it was refused, the
    // backup whose profiles were taken instead (empty when there was none that could be read),
    // whether a folder stood at the file's place, and whether no file stood there at all while
    // its backup did (and the profiles came from it). The start-up tells the player.
    struct ReadFailure {
        std::string file;
        std::string movedTo;
        std::string cause;
        std::string restoredFrom;
        bool folder = false;
        bool missing = false;
    };

    // The saves that failed so far in this run: how many, and the folder of the profile file and
    // the cause of the last one. The profiles stay in memory as they were, for the next save.
    struct SaveFailures {
        int count = 0;
        std::string folder;
        std::string cause;
    };

    // A profile the file named like an earlier one, letter case aside, renamed when the file was
    // read so that every name reaches one profile: its name in the file and its name now.
    struct RenamedProfile {
        std::string from;
        std::string to;
    };
    using RenamedProfiles = std::vector<RenamedProfile>;

    using Profiles = std::vector<std::unique_ptr<BaseUser>>;

    virtual ~IUserManager() = default;

    virtual void add(std::unique_ptr<BaseUser> profile) = 0;
    virtual void applyActiveUserOptions() = 0;
    virtual void clear() = 0;
    virtual ProfileError createPlayer(std::string_view name) = 0;
    virtual void dispose() = 0;
    virtual int findUser(std::string_view name) const = 0;
    virtual BaseUser* getActiveUser() const = 0;
    virtual const Profiles& getAllProfiles() const = 0;
    virtual int getSize() const = 0;
    virtual BaseUser* getUser(int index) const = 0;
    virtual void readAll() = 0;
    virtual void remove(std::string_view name) = 0;
    virtual ProfileError renameUser(std::string_view oldName, std::string_view newName) = 0;
    // True when the file was written.
    virtual bool saveAll() = 0;
    virtual void setActiveUser(std::string_view name) = 0;
    virtual void setDefaultScreenMode(DefaultScreenMode mode) = 0;
    virtual void setNoActiveUser() = 0;

    // The last profile file that could not be read, until the player has been told.
    virtual const std::optional<ReadFailure>& getReadFailure() const = 0;
    virtual void clearReadFailure() = 0;
    virtual const SaveFailures& getSaveFailures() const = 0;
    // The profiles the last read renamed, until the player has been told.
    virtual const RenamedProfiles& getRenamedProfiles() const = 0;
    virtual void clearRenamedProfiles() = 0;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace zoltra::app::users

template <> struct platform::json::EnumTraits<zoltra::app::users::IUserManager::ProfileError> {
    static constexpr std::string_view typeName = "zoltra.app.users.IUserManager.ProfileError";
    static std::span<const EnumConstant<zoltra::app::users::IUserManager::ProfileError>> constants() {
        using E = zoltra::app::users::IUserManager::ProfileError;
        static constexpr std::array<EnumConstant<E>, 4> table{{
            {"NONE", E::NONE},
            {"DUPLICATED_USER", E::DUPLICATED_USER},
            {"USER_NOT_FOUND", E::USER_NOT_FOUND},
            {"INVALID_USER_CLASS", E::INVALID_USER_CLASS},
        }};
        return table;
    }
};
