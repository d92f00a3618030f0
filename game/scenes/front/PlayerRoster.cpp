#include "game/scenes/front/PlayerRoster.h"

#include "game/scenes/front/PlayerNames.h"

#include <algorithm>

namespace tessaria6::scenes {

using ProfileError = zoltra::app::users::IUserManager::ProfileError;

std::vector<std::string> PlayerRoster::profileNames() const {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(users_.getSize()));
    for (const auto& profile : users_.getAllProfiles()) names.push_back(profile->getName());
    return names;
}

std::vector<std::string> PlayerRoster::names() const {
    std::vector<std::string> names = profileNames();
    PlayerNames::sortForList(names);
    return names;
}

int PlayerRoster::indexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

PlayerRoster::Creation PlayerRoster::create(std::string_view typed) {
    const std::optional<std::string> name = PlayerNames::fromTyped(typed);
    if (!name) return {};
    const ProfileError result = users_.createPlayer(*name);
    users_.saveAll();
    if (result == ProfileError::DUPLICATED_USER) {
        const auto* existing = users_.getUser(users_.findUser(*name));
        return {Outcome::DUPLICATE, existing ? existing->getName() : *name};
    }
    if (result != ProfileError::NONE) return {};
    return {Outcome::CREATED, *name};
}

int PlayerRoster::remove(std::string_view name, int selectedIndex) {
    // The list shows names exactly as the profiles carry them; a hand-edited file may hold two
    // that differ only in letter case, and the one chosen is the one deleted.
    int at = indexOf(profileNames(), name);
    if (at < 0) at = users_.findUser(name);
    if (at < 0) return std::min(selectedIndex, static_cast<int>(names().size()) - 1);
    const bool wasActive = users_.getActiveUser() == users_.getUser(at);
    // With no profile active the manager activates nobody on its own, so the chosen neighbour's
    // options are applied once.
    if (wasActive) users_.setNoActiveUser();
    users_.remove(name);
    const std::vector<std::string> list = names();
    const int selected = std::min(std::max(selectedIndex, 0), static_cast<int>(list.size()) - 1);
    // The profile the list now shows selected is the one played as; one already active keeps its
    // options as they are.
    const auto* active = users_.getActiveUser();
    if (selected >= 0 && (!active || active->getName() != list[static_cast<std::size_t>(selected)]))
        users_.setActiveUser(list[static_cast<std::size_t>(selected)]);
    users_.saveAll();
    return selected;
}

std::string PlayerRoster::defaultName(std::string_view base, std::string_view numberedPattern) const {
    return PlayerNames::defaultName(base, numberedPattern, profileNames());
}

} // namespace tessaria6::scenes
