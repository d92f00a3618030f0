#pragma once
// The power chamber's rules, apart from its widgets: which rows it offers and where they stand,
// which buy buttons may be touched, what one purchase changes in the profile, where leaving
// leads, and where a power meter puts its thumb and fill for a level. The chamber scene draws
// what these say; the tests ask them directly.
//
// A purchase is all or nothing: the profile is saved once per purchase, and when that save fails
// the profile is put back as it was before the purchase (the file, written atomically, still
// holds that state), so what the player sees and what the file holds never part.

#include "game/scenes/village/SceneVillage.h"
#include "platform/core/json/Record.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class PowerChamber {
public:
    // Layout of the rows: the first offered power at the top, the next ones below without gaps.
    static constexpr float ROW_TOP = 900, ROW_STEP = 154, ICON_X = 324, METER_X = 500;
    // The developer key's purse.
    static constexpr int DEVELOPER_COINS = 74000;

    struct Row {
        bool offered = false;
        float y = 0; // meaningful only when offered
    };
    static std::array<Row, SceneVillage::MAX_POWERS> rows(const User& user);

    // The buy button of an offered power is shown and touchable: below the last level, and the
    // step's price is not above the coins.
    static bool canBuy(const User& user, int index);

    enum class Purchase {
        BOUGHT,
        REFUSED,     // unknown power, not offered, at its last level, or too dear: nothing changed
        SAVE_FAILED, // the save failed: the profile is back as it was before
    };
    // Raises the power by one level, takes the step's price, grants the village achievement when
    // every power stands at its last level, and saves once through `saveAll`.
    static Purchase buy(User& user, int index, const std::function<bool()>& saveAll);

    // Where leaving the chamber goes: the tavern when it is open (it then leads on to `nextScene`),
    // else the achievements gallery when achievements are pending and a gallery exists (it then
    // leads on to `nextScene`), else `nextScene` itself.
    enum class Detour { NONE, TAVERN, GALLERY };
    struct Exit {
        Detour detour = Detour::NONE;
        std::string target;     // the scene to go to now
        std::string handedOn;   // the route the detour leads on to (empty without one)
    };
    static bool isTavernAvailable(const User& user);
    static bool isAchievementPending(const User& user);
    static Exit exit(const User& user, const std::string& nextScene, bool galleryRegistered);

    // A meter's thumb x for a level, from the x of the step-2, step-3 and step-4 markers (meter
    // coordinates), and the fill fraction that reaches it.
    static constexpr float FIRST_THUMB_X = 118, MARKER_INSET = 3;
    static float thumbX(int level, float x2, float x3, float x4);
    static float fillFraction(int level, float x2, float x3, float x4);
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes

template <> struct platform::json::EnumTraits<tessaria6::scenes::PowerChamber::Purchase> {
    static constexpr std::string_view typeName = "tessaria6.scenes.PowerChamber.Purchase";
    static std::span<const EnumConstant<tessaria6::scenes::PowerChamber::Purchase>> constants() {
        using E = tessaria6::scenes::PowerChamber::Purchase;
        static constexpr std::array<EnumConstant<E>, 3> table{{
            {"BOUGHT", E::BOUGHT},
            {"REFUSED", E::REFUSED},
            {"SAVE_FAILED", E::SAVE_FAILED},
        }};
        return table;
    }
};

template <> struct platform::json::EnumTraits<tessaria6::scenes::PowerChamber::Detour> {
    static constexpr std::string_view typeName = "tessaria6.scenes.PowerChamber.Detour";
    static std::span<const EnumConstant<tessaria6::scenes::PowerChamber::Detour>> constants() {
        using E = tessaria6::scenes::PowerChamber::Detour;
        static constexpr std::array<EnumConstant<E>, 3> table{{
            {"NONE", E::NONE},
            {"TAVERN", E::TAVERN},
            {"GALLERY", E::GALLERY},
        }};
        return table;
    }
};
