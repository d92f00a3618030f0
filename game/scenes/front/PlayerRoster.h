#pragma once
// The profiles as the profiles scene lists them, and the changes the player makes there:
// creating a profile from a typed name and deleting one. The scene shows what this answers; the
// rules live here so that they run without a window.
//
// Every change is written to the profile file at once.

#include "framework/app/users/IUserManager.h"
#include "platform/core/json/Record.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

class PlayerRoster {
public:
    enum class Outcome {
        // The typed text is no name (empty, reserved, too long, a character a name may not
        // have): nothing changed.
        REFUSED,
        // A profile of that name exists, letter case aside.
        DUPLICATE,
        CREATED,
    };
    struct Creation {
        Outcome outcome = Outcome::REFUSED;
        // CREATED: the new profile's name; DUPLICATE: the existing profile's, as it is written.
        std::string name;
    };

    // `users` outlives the roster.
    explicit PlayerRoster(zoltra::app::users::IUserManager& users) : users_(users) {}

    // Every profile's name, in list order.
    std::vector<std::string> names() const;
    // The names exactly as the profiles carry them, in the manager's order.
    std::vector<std::string> profileNames() const;
    // The list position of a name (exact), or -1.
    static int indexOf(const std::vector<std::string>& names, std::string_view name);

    // Creates the profile a typed name stands for. Unless the text is refused, every profile is
    // saved, whatever the outcome. The new profile is not made active.
    Creation create(std::string_view typed);

    // Deletes the profile of that name, shown at `selectedIndex` of the list, and answers the
    // list position selected afterwards: the same position, or the last one when it was the
    // last; -1 once the list is empty. The profile now selected becomes the active one, its
    // options applied unless it was active already (none is active once the list is empty).
    // Every profile is saved.
    int remove(std::string_view name, int selectedIndex);

    // The default name for a new profile (see PlayerNames::defaultName).
    std::string defaultName(std::string_view base, std::string_view numberedPattern) const;

private:
    zoltra::app::users::IUserManager& users_;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes

template <> struct platform::json::EnumTraits<tessaria6::scenes::PlayerRoster::Outcome> {
    static constexpr std::string_view typeName = "tessaria6.scenes.PlayerRoster.Outcome";
    static std::span<const EnumConstant<tessaria6::scenes::PlayerRoster::Outcome>> constants() {
        using E = tessaria6::scenes::PlayerRoster::Outcome;
        static constexpr std::array<EnumConstant<E>, 3> table{{
            {"REFUSED", E::REFUSED},
            {"DUPLICATE", E::DUPLICATE},
            {"CREATED", E::CREATED},
        }};
        return table;
    }
};

