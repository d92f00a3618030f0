#pragma once
// The profile manager: every player's profile in memory and in one JSON file in the per-user
// data folder, the active profile, and applying the active profile's options to the game.
//
// The file is written atomically with the previous version kept as a backup, so that a crash
// during a save leaves a whole file. A save that would write the bytes the file already holds
// writes nothing, so the backup is always the previous *different* content (the start-up saves
// several times over without changing anything). A file that cannot be read (broken JSON, a
// member that names no field, a value out of place) is moved aside, never written over, and
// reported through `getReadFailure` so that the start-up can tell the player; when its backup
// reads, the profiles come from the backup, which is written back as the profile file at once
// and itself left in place. A missing file beside a backup that reads is restored the same way:
// it is what a restore leaves whose write failed (a full disk) or was cut short by a kill. So a
// run always starts from the players of the file or, failing that, of its backup, and its saves
// drop only the players removed in the run.
//
// Names are the key of every operation on a profile, compared with letter case and the spaces and
// control characters at their ends aside. The read trims every name (BaseUser::trimmedName), as a
// new player's name is. A file edited by hand (or damaged) may hold two players whose names are
// then equal, letter case aside: the read renames every such later one ("Hero (2)"), saves the
// file so (the previous content kept as the backup) and reports the renames through
// `getRenamedProfiles`, so that the start-up tells the player.

#include "framework/app/users/IProfileHost.h"
#include "framework/app/users/IUserManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <string>
#include <string_view>

namespace zoltra::app::users {

class UserManager : public IUserManager {
public:
    // The profile file's name is the game's name followed by this.
    static constexpr std::string_view FILE_SUFFIX = "_users.json";
    // A file that could not be read is renamed to its name followed by this (and a number when
    // an earlier one is still there).
    static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable";

    // The folder of the profile file: the per-user data folder, then the game's name, then its
    // version. Throws platform::Error when there is no per-user data folder.
    static platform::FileHandle dataDirectory(std::string_view gameName, std::string_view version);
    static std::string fileName(std::string_view gameName);

    // `host` outlives the manager. No file is touched until `readAll` or `saveAll`.
    UserManager(IProfileHost& host, platform::FileHandle usersFile, UserClass userClass);
    static std::unique_ptr<UserManager> create(IProfileHost& host, platform::FileHandle usersFile,
                                               UserClass userClass, DefaultScreenMode mode);

    void add(std::unique_ptr<BaseUser> profile) override;
    void applyActiveUserOptions() override;
    // Empties the list; no profile is active afterwards.
    void clear() override;
    // Adds a new profile; it is neither made active nor saved.
    ProfileError createPlayer(std::string_view name) override;
    void dispose() override;
    // The index of the profile of that name, letter case and spaces at the ends aside, or -1.
    int findUser(std::string_view name) const override;
    // The profile an action names: the one whose name is exactly `name`, else findUser's. A file
    // edited by hand may hold names that differ only in letter case; the player picks one of them.
    int findChosenUser(std::string_view name) const;
    BaseUser* getActiveUser() const override { return activeUser_; }
    const Profiles& getAllProfiles() const override { return profiles_; }
    int getSize() const override { return static_cast<int>(profiles_.size()); }
    BaseUser* getUser(int index) const override;
    // Replaces the list from the file. A missing file changes nothing, unless its backup lies
    // there and reads: then the profiles come from the backup, as for an unreadable file.
    void readAll() override;
    // Removes the profile (findChosenUser); when it was the active one, the profile that followed
    // it becomes active. Nothing is saved.
    void remove(std::string_view name) override;
    ProfileError renameUser(std::string_view oldName, std::string_view newName) override;
    bool saveAll() override;
    // Makes the profile of that name (findChosenUser) the active one.
    void setActiveUser(std::string_view name) override;
    void setDefaultScreenMode(DefaultScreenMode mode) override { defaultScreenMode_ = mode; }
    void setNoActiveUser() override;

    const std::optional<ReadFailure>& getReadFailure() const override { return readFailure_; }
    void clearReadFailure() override { readFailure_.reset(); }
    const SaveFailures& getSaveFailures() const override { return saveFailures_; }
    const RenamedProfiles& getRenamedProfiles() const override { return renamed_; }
    void clearRenamedProfiles() override { renamed_.clear(); }

    const platform::FileHandle& getUsersFile() const { return usersFile_; }
    // How saves write the file (tests make a write fail midway).
    void setWriteOptions(platform::AtomicWriteOptions options) { writeOptions_ = options; }
    DefaultScreenMode getDefaultScreenMode() const { return defaultScreenMode_; }

private:
    Profiles parseProfiles(const std::string& text, const platform::FileHandle& file) const;
    // Moves the unreadable file `where` (the profile file, or the file its link leads to) aside.
    void setAside(const std::string& cause, const platform::FileHandle& where);
    // After the profile file was set aside: the profiles of its backup, when it reads.
    std::optional<Profiles> restoreFromBackup(const platform::FileHandle& backup);
    // The profiles of the profile file; when it cannot be read, it is set aside and the profiles
    // are those of its backup, when that reads.
    std::optional<Profiles> readFile();
    // When there is no profile file: the profiles of its backup, when it reads.
    std::optional<Profiles> restoreMissingFile();
    // The file the profile file's links lead to, or the profile file itself.
    platform::FileHandle resolvedFile() const;
    void removeStaleTemporaries();
    void takeProfiles(Profiles read);
    // Trims every name, then renames every profile whose name an earlier one has, letter case
    // aside; true when any was renamed.
    bool makeNamesUnique();
    void applyUserOptions(const BaseUser* profile);
    bool saveFailed(std::string cause);

    IProfileHost& host_;
    platform::FileHandle usersFile_;
    UserClass userClass_;
    Profiles profiles_;
    BaseUser* activeUser_ = nullptr;
    DefaultScreenMode defaultScreenMode_ = DefaultScreenMode::FULLSCREEN;
    std::optional<ReadFailure> readFailure_;
    SaveFailures saveFailures_;
    RenamedProfiles renamed_;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool keepUnreadableFile_ = false;
    platform::AtomicWriteOptions writeOptions_;
    platform::Logger log_{"UserManager"};
};

} // namespace zoltra::app::users
