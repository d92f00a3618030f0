#include "framework/app/users/UserManager.h"

#include "platform/core/Error.h"
#include "platform/core/json/Json.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace zoltra::app::users {

using platform::FileHandle;
using platform::json::Context;
using platform::json::Value;

namespace {

// Lower case of one code point, the same on every system: the European alphabets that names
// are written in (Latin, Greek, Cyrillic); every other code point stands as it is.
char32_t lowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Decodes UTF-8 leniently: a byte that starts no valid sequence stands for itself.
std::u32string foldCase(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            length = 1;
            c = b;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) {
                length = 1;
                c = b;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(lowerCase(c));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// What two names are compared by: trimmed, then folded to one case.
std::u32string nameKey(std::string_view name) { return foldCase(BaseUser::trimmedName(name)); }

std::string displayName(const FileHandle& file) { return file.pathString(); }

// Whether the file exists and holds exactly `text`.
bool holds(const FileHandle& file, const std::string& text) {
    if (!file.exists()) return false;
    try {
        return file.readText() == text;
    } catch (const platform::Error&) {
        return false;
    }
}

} // namespace

FileHandle UserManager::dataDirectory(std::string_view gameName, std::string_view version) {
    return platform::userDataFolder().child(gameName).child(version);
}

std::string UserManager::fileName(std::string_view gameName) { return std::string(gameName) + std::string(FILE_SUFFIX); }

UserManager::UserManager(IProfileHost& host, FileHandle usersFile, UserClass userClass)
    : host_(host), usersFile_(std::move(usersFile)), userClass_(std::move(userClass)) {
    log_.info("profile file: {}", displayName(usersFile_));
}

std::unique_ptr<UserManager> UserManager::create(IProfileHost& host, FileHandle usersFile, UserClass userClass,
                                                 DefaultScreenMode mode) {
    auto manager = std::make_unique<UserManager>(host, std::move(usersFile), std::move(userClass));
    manager->setDefaultScreenMode(mode);
    return manager;
}

void UserManager::add(std::unique_ptr<BaseUser> profile) {
    if (profile) profiles_.push_back(std::move(profile));
}

void UserManager::clear() {
    profiles_.clear();
    activeUser_ = nullptr;
}

void UserManager::dispose() {
    usersFile_ = FileHandle();
    clear();
}

int UserManager::findUser(std::string_view name) const {
    const std::u32string key = nameKey(name);
    for (std::size_t i = 0; i < profiles_.size(); ++i)
        if (nameKey(profiles_[i]->getName()) == key) return static_cast<int>(i);
    return -1;
}

int UserManager::findChosenUser(std::string_view name) const {
    for (std::size_t i = 0; i < profiles_.size(); ++i)
        if (profiles_[i]->getName() == name) return static_cast<int>(i);
    return findUser(name);
}

BaseUser* UserManager::getUser(int index) const {
    if (index < 0 || index >= getSize()) return nullptr;
    return profiles_[static_cast<std::size_t>(index)].get();
}

IUserManager::ProfileError UserManager::createPlayer(std::string_view name) {
    if (findUser(name) >= 0) return ProfileError::DUPLICATED_USER;
    std::unique_ptr<BaseUser> profile;
    try {
        profile = userClass_.create ? userClass_.create() : nullptr;
    } catch (const std::exception& e) {
        log_.error("cannot create a profile of type {}: {}", userClass_.name, e.what());
    }
    if (!profile) return ProfileError::INVALID_USER_CLASS;
    profile->setName(std::string(name));
    if (activeUser_) host_.setPlayerVolumes(0.5f, 0.5f);
    profile->setSoundVolume(host_.getSoundPlayerVolume());
    profile->setMusicVolume(host_.getMusicPlayerVolume());
    profile->setFullscreen(!host_.isWindowedMode());
    profiles_.push_back(std::move(profile));
    return ProfileError::NONE;
}

IUserManager::ProfileError UserManager::renameUser(std::string_view oldName, std::string_view newName) {
    const int index = findChosenUser(oldName);
    if (index < 0) return ProfileError::USER_NOT_FOUND;
    if (findUser(newName) >= 0) return ProfileError::DUPLICATED_USER;
    profiles_[static_cast<std::size_t>(index)]->setName(std::string(newName));
    return ProfileError::NONE;
}

void UserManager::remove(std::string_view name) {
    const int index = findChosenUser(name);
    if (index < 0) return;
    const auto at = profiles_.begin() + index;
    const bool wasActive = at->get() == activeUser_;
    profiles_.erase(at);
    if (!wasActive) return;
    activeUser_ = nullptr;
    if (index < getSize()) setActiveUser(profiles_[static_cast<std::size_t>(index)]->getName());
}

void UserManager::setActiveUser(std::string_view name) {
    const int index = findChosenUser(name);
    if (index < 0) {
        log_.error("no profile named {}", name);
        return;
    }
    BaseUser* chosen = profiles_[static_cast<std::size_t>(index)].get();
    for (auto& profile : profiles_) profile->setActive(false);
    chosen->setActive(true);
    activeUser_ = chosen;
    applyUserOptions(chosen);
}

void UserManager::setNoActiveUser() {
    activeUser_ = nullptr;
    for (auto& profile : profiles_) profile->setActive(false);
}

void UserManager::applyActiveUserOptions() {
    if (activeUser_) {
        applyUserOptions(activeUser_);
    } else if (defaultScreenMode_ == DefaultScreenMode::FULLSCREEN) {
        host_.enterFullscreenMode();
    } else {
        host_.enterWindowedMode();
    }
}

void UserManager::applyUserOptions(const BaseUser* profile) {
    if (!profile) return;
    host_.setMusicVolume(profile->getMusicVolume());
    host_.setSoundVolume(profile->getSoundVolume());
    if (profile->isFullscreen()) {
        host_.enterFullscreenMode();
    } else {
        if (profile->getWindowWidth() > 0 && profile->getWindowHeight() > 0) {
            log_.info("window size from the profile: {}x{}", profile->getWindowWidth(), profile->getWindowHeight());
            host_.setWindowSize(profile->getWindowWidth(), profile->getWindowHeight());
        } else {
            log_.info("default window size: {}x{}", host_.getDefaultWindowWidth(), host_.getDefaultWindowHeight());
            host_.setWindowSize(host_.getDefaultWindowWidth(), host_.getDefaultWindowHeight());
        }
        host_.enterWindowedMode();
    }
    if (profile->getControlScheme() == 0) host_.enterNormalControl();
    else host_.enterTouchScreenControl();
}

// ---- the file ------------------------------------------------------------------------------

UserManager::Profiles UserManager::parseProfiles(const std::string& text, const FileHandle& file) const {
    const std::string source = displayName(file);
    const Value json = platform::json::parse(text, source);
    Profiles read;
    if (json.isNull()) return read;
    const Context ctx(source);
    if (!json.isArray()) ctx.fail(json, "expected a list of profiles");
    std::size_t i = 0;
    for (const Value& element : json.asArray()) {
        const Context at = ctx.index(i++);
        std::unique_ptr<BaseUser> profile = userClass_.create();
        if (!profile) throw platform::Error(source, "cannot create a profile of type " + userClass_.name);
        userClass_.read(element, *profile, at);
        try {
            profile->checkValues();
        } catch (const platform::Error& e) {
            // Give the cause the profile's place in the file.
            at.fail(element, e.cause());
        }
        read.push_back(std::move(profile));
    }
    return read;
}

void UserManager::readAll() {
    removeStaleTemporaries();
    std::optional<Profiles> read = usersFile_.exists() ? readFile() : restoreMissingFile();
    if (!read) return;
    takeProfiles(std::move(*read));
    // Written at once, so that the file holds the names the player is told of; the save keeps
    // the file as it was as the backup. (A file that could not be moved aside is never written.)
    if (makeNamesUnique() && !keepUnreadableFile_) saveAll();
}

std::optional<UserManager::Profiles> UserManager::readFile() {
    try {
        return parseProfiles(usersFile_.readText(), usersFile_);
    } catch (const std::exception& e) {
        log_.error("cannot read the profile file: {}", e.what());
        // A profile reached through a symbolic link is set aside and restored where it lies.
        const FileHandle where = resolvedFile();
        setAside(e.what(), where);
        return restoreFromBackup(platform::backupOf(where));
    }
}

bool UserManager::makeNamesUnique() {
    renamed_.clear();
    // A name is trimmed as a new player's is: a file edited by hand may hold "Hero " beside
    // "Hero", which every list shows alike. Trimmed, they are one name, told apart below.
    std::vector<std::string> asRead;
    asRead.reserve(profiles_.size());
    for (auto& profile : profiles_) {
        asRead.push_back(profile->getName());
        profile->setName(BaseUser::trimmedName(profile->getName()));
    }
    // Every name the file holds, so that a new name is none of them, earlier or later in the file.
    std::set<std::u32string> names;
    for (const auto& profile : profiles_) names.insert(foldCase(profile->getName()));
    std::set<std::u32string> seen;
    std::map<std::u32string, int> nextNumber;
    for (std::size_t i = 0; i < profiles_.size(); ++i) {
        BaseUser& profile = *profiles_[i];
        const std::u32string folded = foldCase(profile.getName());
        if (seen.insert(folded).second) continue;
        int& n = nextNumber.try_emplace(folded, 2).first->second;
        std::string name;
        std::u32string foldedName;
        do {
            // A name of spaces only is empty once trimmed; its number alone stays a trimmed name.
            const std::string number = "(" + std::to_string(n++) + ")";
            name = profile.getName().empty() ? number : profile.getName() + " " + number;
            foldedName = foldCase(name);
        } while (names.contains(foldedName));
        names.insert(foldedName);
        seen.insert(foldedName);
        log_.error("two profiles are named {}, letter case and spaces at the ends aside: the later one is renamed {}",
                   asRead[i], name);
        renamed_.push_back({asRead[i], name});
        profile.setName(name);
    }
    return !renamed_.empty();
}

void UserManager::takeProfiles(Profiles read) {
    profiles_ = std::move(read);
    activeUser_ = nullptr;
    for (auto& profile : profiles_) {
        if (!profile->isActive()) continue;
        if (!activeUser_) activeUser_ = profile.get();
        else profile->setActive(false); // the next save writes the correction
    }
}

std::optional<UserManager::Profiles> UserManager::restoreMissingFile() {
    // Saves never remove the profile file, so a backup without it is what a restore left whose
    // write failed (a full disk) or was cut short: the backup holds the players, and the first
    // save of a run that ignored it would soon rotate it away.
    const FileHandle backup = platform::backupOf(resolvedFile());
    if (!backup.exists()) return std::nullopt;
    log_.error("the profile file is missing beside its backup {}", displayName(backup));
    readFailure_ = ReadFailure{displayName(usersFile_), "", "the profile file is missing", "", false, true};
    keepUnreadableFile_ = false;
    std::optional<Profiles> restored = restoreFromBackup(backup);
    if (!restored) readFailure_.reset(); // nothing to tell: the game starts as on a first run
    return restored;
}

std::optional<UserManager::Profiles> UserManager::restoreFromBackup(const FileHandle& backup) {
    if (!backup.exists()) return std::nullopt;
    std::string text;
    Profiles read;
    try {
        text = backup.readText();
        read = parseProfiles(text, backup);
    } catch (const std::exception& e) {
        log_.error("the backup cannot be read either: {}", e.what());
        return std::nullopt;
    }
    log_.info("the profiles were restored from {}", displayName(backup));
    readFailure_->restoredFrom = displayName(backup);
    // The backup becomes the profile file again at once, so that a run that saves nothing still
    // leaves the profiles where the next start looks; the profile file is gone (moved aside), so
    // the backup is not replaced by this write.
    if (!keepUnreadableFile_) {
        try {
            platform::writeAtomically(usersFile_, text, writeOptions_);
        } catch (const std::exception& e) {
            log_.error("cannot write the restored profiles: {}", e.what());
        }
    }
    return read;
}

FileHandle UserManager::resolvedFile() const {
    try {
        return platform::resolveLinks(usersFile_);
    } catch (const std::exception& e) {
        log_.error("{}", e.what());
        return usersFile_;
    }
}

void UserManager::removeStaleTemporaries() {
    // Saves of a killed run leave their temporaries; this process has none under way yet.
    try {
        if (const int removed = platform::removeStaleTemporaries(resolvedFile()); removed > 0)
            log_.info("removed {} temporary files left by an interrupted save", removed);
    } catch (const std::exception& e) {
        log_.error("cannot look for temporary files left by an interrupted save: {}", e.what());
    }
}

void UserManager::setAside(const std::string& cause, const FileHandle& where) {
    ReadFailure failure{displayName(usersFile_), "", cause, "", where.isDirectory()};
    namespace fs = std::filesystem;
    FileHandle aside = where.sibling(where.name() + std::string(UNREADABLE_SUFFIX));
    for (int n = 2; aside.exists(); ++n)
        aside = where.sibling(where.name() + std::string(UNREADABLE_SUFFIX) + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(where.path(), aside.path(), ec);
    if (ec) {
        keepUnreadableFile_ = true;
        log_.error("cannot move the unreadable profile file aside ({}); it will not be written over", ec.message());
    } else {
        keepUnreadableFile_ = false;
        failure.movedTo = displayName(aside);
        log_.error("the unreadable profile file was moved to {}", failure.movedTo);
    }
    readFailure_ = std::move(failure);
}

bool UserManager::saveAll() {
    if (keepUnreadableFile_ && usersFile_.exists()) {
        log_.error("not saving: {} could not be read nor moved aside, and would be lost", displayName(usersFile_));
        return saveFailed("the profile file there could not be read nor moved aside, and would be lost");
    }
    try {
        Value list = Value::array();
        for (const auto& profile : profiles_) list.push(userClass_.write(*profile));
        const std::string text = platform::json::write(list, {platform::json::OutputType::Minimal, true});
        // Writing the same bytes again would only make the backup a copy of the file.
        if (holds(usersFile_, text)) {
            log_.info("{} profiles unchanged", profiles_.size());
            return true;
        }
        usersFile_.parent().mkdirs();
        platform::writeAtomically(usersFile_, text, writeOptions_);
        keepUnreadableFile_ = false;
        log_.info("saved {} profiles", profiles_.size());
        return true;
    } catch (const platform::Error& e) {
        log_.error("cannot save the profiles: {}", e.what());
        return saveFailed(e.cause());
    } catch (const std::exception& e) {
        log_.error("cannot save the profiles: {}", e.what());
        return saveFailed(e.what());
    }
}

bool UserManager::saveFailed(std::string cause) {
    ++saveFailures_.count;
    saveFailures_.folder = displayName(usersFile_.parent());
    saveFailures_.cause = std::move(cause);
    return false;
}

} // namespace zoltra::app::users
