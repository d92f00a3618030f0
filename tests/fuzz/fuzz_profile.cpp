// The profile file with its backup: the input, split at a line "--8<--", is the profile file and
// its backup in a fresh folder, read with the game's profile class. A file that does not read is
// kept where it was or moved aside whole, never lost; every name read reaches its own profile;
// every profile read is made active in turn and saved. The saved file then reads again in a
// second manager, holding as many profiles, and a second save writes nothing new.

#include "NoProfileHost.h"
#include "framework/app/users/UserManager.h"
#include "game/profile/User.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FileHandle;
using zoltra::app::users::UserManager;

namespace {

std::optional<std::string> contents(const FileHandle& file) {
    if (!file.exists()) return std::nullopt;
    return file.readText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    static const FileHandle folder(fs::temp_directory_path() / ("tessaria-fuzz-profile-" + std::to_string(::getpid())));
    fs::remove_all(folder.path());
    folder.mkdirs();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string cut = "\n--8<--\n";
    const std::size_t at = input.find(cut);
    const FileHandle file = folder.child(UserManager::fileName("tessaria"));
    const FileHandle backup = platform::backupOf(file);
    file.writeText(at == std::string::npos ? input : input.substr(0, at));
    if (at != std::string::npos) backup.writeText(input.substr(at + cut.size()));
    const std::string original = file.readText();

    testsupport::NoProfileHost host;
    UserManager users(host, file, tessaria6::User::userClass());
    users.readAll();
    if (const auto& failure = users.getReadFailure()) {
        // Never lost: kept in place, or moved aside as it was.
        if (failure->movedTo.empty()) {
            if (contents(file) != original) std::abort();
        } else if (contents(FileHandle(failure->movedTo)) != original) {
            std::abort();
        }
    }
    const int count = users.getSize();
    // Names equal but for letter case were made unique: an action by name reaches that profile.
    for (int i = 0; i < count; ++i)
        if (users.findUser(users.getUser(i)->getName()) != i) std::abort();
    for (int i = 0; i < count; ++i) {
        zoltra::app::users::BaseUser* profile = users.getUser(i);
        users.setActiveUser(profile->getName());
        if (auto* user = tessaria6::User::of(users.getActiveUser())) {
            (void)user->getName();
        }
    }
    if (!users.saveAll()) return 0; // an unreadable file that could not be moved aside
    const std::optional<std::string> saved = contents(file);
    if (!saved) return 0; // nothing to save: no profile was read and none was there

    UserManager again(host, file, tessaria6::User::userClass());
    again.readAll();
    if (again.getReadFailure() || again.getSize() != count) std::abort();
    const std::optional<std::string> backupBefore = contents(backup);
    if (!again.saveAll() || contents(file) != saved || contents(backup) != backupBefore) std::abort();
    return 0;
}
